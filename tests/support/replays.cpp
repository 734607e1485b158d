/*
 * Finds the stage replay key files, reads their header line, and checks that a run started with
 * the runner's --run option plays the same as one started through the title and stage select.
 * PlayThroughRunAndSelect loads the key script and runs the runner as a separate process, which
 * gives a trace of each pass and its state. It then forks a child that starts the run through the
 * select, plays the same keys and writes its own trace. The two traces are compared pass by pass
 * from the run's first pass, and the child reports back only through files in a temporary
 * directory.
 */
#include "support/replays.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "key_script.h"
#include "pass_trace.h"
#include "support/headless_game.h"
#include "support/linked_data.h"
#include "support/runner_process.h"
#include "support/select_start.h"

// The parent of RepoDataDir() joined with tests/replays.
std::filesystem::path ReplayDir() {
    return std::filesystem::path(RepoDataDir()).parent_path() / "tests" / "replays";
}

std::string ReplayName(int stage) {
    char name[32];
    // Stage 7 gives "stage07.keys"; the 32-byte buffer holds the name for any int.
    std::snprintf(name, sizeof name, "stage%02d.keys", stage);
    return name;
}

bool ReadReplayHeader(const std::filesystem::path& file, ReplayHeader& header) {
    std::ifstream in(file);
    std::string first;
    if (!std::getline(in, first)) return false;
    return std::sscanf(first.c_str(), "# run %d:%d passes %d used %d item %d", &header.area, &header.line,
                       &header.passes, &header.used, &header.item) == 5;
}

std::string KeysFileTestName(const std::string& fileName) {
    std::string name;
    // With no dot, find returns npos and the whole name is used; "stage07.keys" gives "stage07".
    for (char c : fileName.substr(0, fileName.find('.')))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

namespace {

// A trace by pass: "PASS LINE" lines; entry p is pass p's line, up to the first gap.
std::vector<std::string> ReadTrace(const std::string& path) {
    // Entry 0 is an empty placeholder, so index p holds pass p's line, and a full trace of passes
    // 1..P has P + 1 entries.
    std::vector<std::string> lines(1);
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        const size_t space = text.find(' ');
        // Reading stops at a line with no space, or one whose leading number is not the next pass,
        // such as a gap or a repeat.
        if (space == std::string::npos || std::atoi(text.c_str()) != static_cast<int>(lines.size())) break;
        lines.push_back(text.substr(space + 1));
    }
    return lines;
}

// The keys played after title, select and go, in this process's game: from the pass in which the select
// starts the run, numbered as the runner's pass first, to pass passes. What went wrong goes to
// errorPath.
void PlayThroughSelect(const std::vector<KeySpan>& spans, int area, int line, int first, int passes,
                       const std::string& tracePath, const std::string& errorPath) {
    std::string error;
    LinkedDataDir data;
    // The save opens every node up to the area and the wanted line, so the select can reach them.
    if (error = WriteSaveOpening(data.path(), area, line); error.empty()) {
        PlayedGame game(data.path());
        game.RunThroughLoading();
        error = StartRunThroughSelect(game, area, line);
        // The trace is opened only when the select started the run; otherwise the error goes to
        // errorPath below.
        FILE* out = error.empty() ? std::fopen(tracePath.c_str(), "w") : nullptr;
        if (out != nullptr) {
            uint8_t keys[256];
            // Numbered from 1 up to first - 1 with the lines of the passes before the start, so the
            // trace reads as the runner's.
            for (int pass = 1; pass < first; ++pass) std::fprintf(out, "%d -\n", pass);
            // StartRunThroughSelect returns after pass first, so that pass is recorded before any
            // key is played. Each later pass p plays the keys held in p and records the state
            // after it, stopping once pass passes is written.
            for (int pass = first;; ++pass) {
                std::fprintf(out, "%d %s\n", pass, PassTraceLine().c_str());
                if (pass == passes) break;
                KeysHeldInPass(spans, pass + 1, keys);
                game.Pass(keys);
            }
            std::fclose(out);
        }
    }
    // The file is written only when there is an error, so its absence or emptiness means success;
    // if it cannot be opened, the error is lost.
    if (FILE* out = error.empty() ? nullptr : std::fopen(errorPath.c_str(), "w")) {
        std::fputs(error.c_str(), out);
        std::fclose(out);
    }
}

}  // namespace

// Failures are reported with ADD_FAILURE rather than fatal assertions, so the caller still gets
// the runner's state. The map is empty only when the key script fails to load.
std::map<std::string, std::string> PlayThroughRunAndSelect(const std::filesystem::path& keysFile, int area,
                                                           int line, int passes) {
    std::vector<KeySpan> spans;
    std::string error;
    if (!LoadKeyScript(keysFile.string(), spans, error)) {
        ADD_FAILURE() << error;
        return {};
    }
    LinkedDataDir runData;
    TempDir traces;
    const std::string runTrace = traces.path() + "/run.txt";
    // Paths are single-quoted for the shell. run.firstPass in the returned state is the pass in
    // which the run starts.
    auto state = RunnerState("--data '" + runData.path() + "' --run " + std::to_string(area) + ":" +
                             std::to_string(line) + " --frames " + std::to_string(passes) + " --keys '" +
                             keysFile.string() + "' --trace '" + runTrace + "'");
    const std::vector<std::string> run = ReadTrace(runTrace);
    const int first = std::atoi(state["run.firstPass"].c_str());
    // A complete trace has passes + 1 entries: the placeholder plus one per pass.
    if (first <= 0 || static_cast<int>(run.size()) != passes + 1) {
        ADD_FAILURE() << "the runner's --run gave no trace of " << passes << " passes";
        return state;
    }
    // The child applies keys only from pass first + 1 on, so a span starting at or before first
    // could not be replayed the same way.
    for (const KeySpan& span : spans) {
        if (span.from <= first) {
            ADD_FAILURE() << "keys in pass " << span.from << ", before the run starts in pass " << first;
            return state;
        }
    }

    // The game's state is global: a child of this process plays it, from the state every game starts in.
    const std::string selectTrace = traces.path() + "/select.txt";
    const std::string selectError = traces.path() + "/error.txt";
    // All stdio buffers are flushed before fork, so that output buffered here is not written by
    // both parent and child.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        PlayThroughSelect(spans, area, line, first, passes, selectTrace, selectError);
        std::fflush(nullptr);
        // _exit skips atexit handlers and static destructors, including the test framework's, in
        // the child. Its status is always 0, and what went wrong travels through the error file.
        _exit(0);
    }
    int status = 0;
    // A failed fork, a failed wait, a child ended by a signal or a nonzero exit all count as an
    // abnormal end.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the play through the select did not end normally";
        return state;
    }
    if (const std::string why = ReadText(selectError); !why.empty()) {
        ADD_FAILURE() << "through the select: " << why;
        return state;
    }
    const std::vector<std::string> select = ReadTrace(selectTrace);
    // Only passes first..passes are compared, since earlier select lines are "-" placeholders. The
    // loop stops at the first short trace or difference.
    for (int pass = first; pass <= passes; ++pass) {
        if (pass >= static_cast<int>(select.size())) {
            ADD_FAILURE() << "the play through the select ended before pass " << pass;
            break;
        }
        if (select[pass] != run[pass]) {
            ADD_FAILURE() << "after pass " << pass << " (" << pass - first
                          << " after the run started) the two starts differ:\n--run:  " << run[pass]
                          << "\nselect: " << select[pass];
            break;
        }
    }
    return state;
}
