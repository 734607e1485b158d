/*
 * Records one pass of a shipped stage's replay. It first reads the replay's header and keys, then
 * links the shipped data folders into a temporary folder and works from there. It starts the game
 * on the headless backend with a fixed clock and feeds it each pass's held keys. The draw log is
 * attached only for the wanted pass, and the back buffer is taken right after that pass. The game
 * is finished and the previous working directory restored before the temporary folder is removed
 * when LinkedData goes out of scope.
 */
#include "frame_recording.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "key_script.h"
#include "platform/headless.h"
#include "play_run.h"
#include "runner_options.h"
#include "system/system.h"

namespace {

std::string SourceDir() {
    const char* source = std::getenv("MF_SOURCE_DIR");
    return source != nullptr ? source : ".";
}

// Stage 7 gives "<source>/tests/replays/stage07.keys".
std::string ReplayPath(int stage) {
    char name[32];
    std::snprintf(name, sizeof name, "/tests/replays/stage%02d.keys", stage);
    return SourceDir() + name;
}

// The shipped data's folders linked into a fresh folder: no save file left by an earlier run of the
// game in data/ changes the frame.
class LinkedData {
public:
    LinkedData() {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::path base = fs::temp_directory_path(error) / "miltafone-frame-XXXXXX";
        std::string pattern = base.string();
        // mkdtemp fills in the XXXXXX in place; on failure path_ stays empty, which
        // RecordReplayFrame treats as a failure to link.
        if (mkdtemp(pattern.data()) == nullptr) return;
        path_ = pattern;
        for (const char* part : {"Stage", "image", "sound", "text"}) {
            // Errors are collected but not checked, so a part that cannot be linked is simply
            // absent from the folder.
            fs::create_directory_symlink(fs::absolute(fs::path(SourceDir()) / "data" / part, error),
                                         fs::path(path_) / part, error);
        }
    }
    ~LinkedData() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Reads a first line such as "# run 3:2 passes 400"; it is false unless the file opens and all
// three numbers are read.
bool ReadHeader(int stage, int& area, int& line, int& passes) {
    FILE* file = std::fopen(ReplayPath(stage).c_str(), "r");
    if (file == nullptr) return false;
    const bool read = std::fscanf(file, "# run %d:%d passes %d", &area, &line, &passes) == 3;
    std::fclose(file);
    return read;
}

}  // namespace

bool RecordReplayFrame(int stage, int pass, RecordedFrame& out, std::string& error) {
    RunnerOptions options;
    int passes = 0;
    // A pass beyond the number the header records is refused before anything starts.
    if (!ReadHeader(stage, options.runArea, options.runLine, passes) || pass > passes) {
        error = "no replay " + ReplayPath(stage) + " of " + std::to_string(pass) + " passes";
        return false;
    }
    std::vector<KeySpan> keys;
    if (!LoadKeyScript(ReplayPath(stage), keys, error)) return false;
    LinkedData data;
    char previous[PATH_MAX];
    if (data.path().empty() || getcwd(previous, sizeof previous) == nullptr ||
        chdir(data.path().c_str()) != 0) {
        error = "cannot link " + SourceDir() + "/data";
        return false;
    }
    // Animations run by the clock: the frame is the same whatever ran in the process before.
    HeadlessSetClock(1000000);
    // Static, as in the game's main: the controller it holds stays reachable until the process ends.
    static System_c system;
    StartGame(system);
    bool running = system.PresentFirstFrame();
    uint8_t held[256];
    for (int p = 1; running && p <= pass; ++p) {
        KeysHeldInPass(keys, p, held);
        HeadlessSetKeys(held);
        StartScriptedRunIfDue(options, p);
        // The log is attached only for the last pass and detached right after it, so FinishGame's
        // draws stay out of it.
        if (p == pass) SetDrawLog(&out.log);
        running = system.RunPass();
        SetDrawLog(nullptr);
        if (p == pass) out.presented = BackBuffer();
    }
    FinishGame();
    // Goes back before returning, so the temporary folder is no longer the working directory when
    // LinkedData removes it.
    if (chdir(previous) != 0) previous[0] = '\0';
    if (!running) error = "the main loop ended before pass " + std::to_string(pass);
    return running;
}
