#include "frame_recording.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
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

std::string ReplayPath(int stage) {
    char name[32];
    std::snprintf(name, sizeof name, "/tests/replays/stage%02d.keys", stage);
    return SourceDir() + name;
}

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
    if (!ReadHeader(stage, options.runArea, options.runLine, passes) || pass > passes) {
        error = "no replay " + ReplayPath(stage) + " of " + std::to_string(pass) + " passes";
        return false;
    }
    std::vector<KeySpan> keys;
    if (!LoadKeyScript(ReplayPath(stage), keys, error)) return false;
    char previous[PATH_MAX];
    if (getcwd(previous, sizeof previous) == nullptr || chdir((SourceDir() + "/data").c_str()) != 0) {
        error = "cannot enter " + SourceDir() + "/data";
        return false;
    }
    // Static, as in the game's main: the controller it holds stays reachable until the process ends.
    static System_c system;
    StartGame(system);
    bool running = system.PresentFirstFrame();
    uint8_t held[256];
    for (int p = 1; running && p <= pass; ++p) {
        KeysHeldInPass(keys, p, held);
        HeadlessSetKeys(held);
        StartScriptedRunIfDue(options, p);
        if (p == pass) SetDrawLog(&out.log);
        running = system.RunPass();
        SetDrawLog(nullptr);
        if (p == pass) out.presented = BackBuffer();
    }
    FinishGame();
    if (chdir(previous) != 0) previous[0] = '\0';
    if (!running) error = "the main loop ended before pass " + std::to_string(pass);
    return running;
}
