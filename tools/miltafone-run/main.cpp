// miltafone-run: the game's real start-up and main loop on the headless backend, for a number of passes,
// with scripted keys, screenshots and a dump of the state.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "key_script.h"
#include "pass_trace.h"
#include "play_run.h"
#include "platform/headless.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "runner_options.h"
#include "soak.h"
#include "state_lines.h"
#include "editor/editor_host.h"
#include "system/launch_options.h"
#include "system/system.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailed = 1;

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "miltafone-run: %s\n", message.c_str());
    if (status == kExitUsage) std::fputs(kRunnerUsage, stderr);
    return status;
}

// Written after the pass; false when a file could not be written.
bool WriteShots(const std::vector<ScreenshotRequest>& shots, int pass) {
    bool ok = true;
    for (const ScreenshotRequest& shot : shots) {
        if (shot.pass != pass) continue;
        if (SaveImageAsPng(kBackBuffer, shot.path.c_str()) != 0) {
            std::fprintf(stderr, "miltafone-run: cannot write '%s'\n", shot.path.c_str());
            ok = false;
        }
    }
    return ok;
}

// Outside mouse lines the pointer stays where the last one left it, with no button held.
void ApplyScriptedMouse(const MouseInPass& mouse) {
    static int lastX = 0, lastY = 0;
    if (mouse.placed) {
        lastX = mouse.x;
        lastY = mouse.y;
    }
    HeadlessSetMouse(lastX, lastY, mouse.placed ? mouse.held : 0);
    if (mouse.clicked != 0) HeadlessClickMouse(lastX, lastY, mouse.clicked);
}

}  // namespace

int main(int argc, char** argv) {
    RunnerOptions options;
    std::string error;
    if (!ParseRunnerOptions(argc, argv, options, error)) return Fail(kExitUsage, error);
    if (options.help) {
        std::fputs(kRunnerUsage, stdout);
        return 0;
    }
    if (options.soakSeconds > 0) return RunSoak(options);
    std::vector<KeySpan> keyScript;
    if (!options.keysFile.empty() && !LoadKeyScript(options.keysFile, keyScript, error)) {
        return Fail(kExitUsage, error);
    }
    // Shots name files relative to where the runner started, not to the data directory.
    std::error_code pathError;
    for (ScreenshotRequest& shot : options.shots) {
        shot.path = std::filesystem::absolute(shot.path, pathError).string();
    }
    if (!options.traceFile.empty())
        options.traceFile = std::filesystem::absolute(options.traceFile, pathError).string();
    // The stage folder too, and it must be one the editor can take.
    if (!options.editorFolder.empty()) {
        options.editorFolder =
            std::filesystem::absolute(options.editorFolder, pathError).lexically_normal().string();
        if (!options.editorFolder.empty() && options.editorFolder.back() == '/' &&
            options.editorFolder.size() > 1)
            options.editorFolder.pop_back();
        if (!CheckStageFolder(options.editorFolder, error)) return Fail(kExitUsage, error);
    }
    if (chdir(options.dataDir.c_str()) != 0) {
        return Fail(kExitUsage, "cannot enter data directory '" + options.dataDir + "'");
    }

    FILE* trace = nullptr;
    if (!options.traceFile.empty() && (trace = std::fopen(options.traceFile.c_str(), "w")) == nullptr) {
        return Fail(kExitUsage, "cannot write '" + options.traceFile + "'");
    }
    static System_c system;
    StartGame(system);
    if (!options.editorFolder.empty()) EnterEditorWithFolder(options.editorFolder.c_str());
    bool shotsOk = true;
    int passesRun = 0;
    bool running = system.PresentFirstFrame();
    uint8_t keys[256];
    while (running && passesRun < options.frames) {
        KeysHeldInPass(keyScript, passesRun + 1, keys);
        HeadlessSetKeys(keys);
        ApplyScriptedMouse(MouseOfPass(keyScript, passesRun + 1));
        StartScriptedRunIfDue(options, passesRun + 1);
        running = system.RunPass();
        if (!running) break;
        ++passesRun;
        shotsOk = WriteShots(options.shots, passesRun) && shotsOk;
        if (trace != nullptr) std::fprintf(trace, "%d %s\n", passesRun, PassTraceLine().c_str());
    }
    if (passesRun < options.frames) {
        std::fprintf(stderr, "miltafone-run: the main loop ended after %d passes\n", passesRun);
    }
    if (options.printState) PrintStateLines(stdout, passesRun);
    FinishGame();
    const bool traceOk = trace == nullptr || std::fclose(trace) == 0;
    return shotsOk && traceOk ? 0 : kExitFailed;
}
