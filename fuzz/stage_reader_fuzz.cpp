// The stage reader on eight files cut from one input (four tile floors, then four enemy floors, at the
// zero bytes), then the run start that builds the objects and 120 play passes with keys from the ninth
// part, one byte a pass (bits: arrows, Z, X, Escape, Return). The play state must stay sound after every
// pass.
#include <cstring>
#include <string>

#include "field_checks.h"
#include "fuzz_support.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/window.h"
#include "platform/draw.h"
#include "scenes/game_ctrl.h"
#include "system/key.h"
#include "scenes/fade.h"
#include "scenes/play_flow_flags.h"
#include "scenes/run_start.h"
#include "stage/stage_builder.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/system.h"

namespace {

constexpr int kPlayPasses = 120;
constexpr int kDrawEvery = 60;
constexpr int kSlot = 0;
const int kKeyOfBit[8] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyZ, kKeyX, kKeyEscape, kKeyReturn};

std::string StageFile(bool enemy, int floor) {
    return std::string("Stage/stage00/") + (enemy ? "Enemy00-" : "stage00-") + std::to_string(floor) + ".csv";
}

void HoldKeys(unsigned char bits) {
    HeadlessReleaseAllKeys();
    for (int bit = 0; bit < 8; ++bit) {
        if (bits & (1 << bit)) HeadlessSetKey(kKeyOfBit[bit], true);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    KeepArgumentPathsAbsolute(argc, argv);
    StartFuzzGame();
    WarmGlyphCaches();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    System_c& system = StartFuzzGame();
    const std::vector<std::string> parts = SplitAtZeros(data, size, 9);
    for (int file = 0; file < 8; ++file) {
        const std::string path = StageFile(file >= 4, file % 4);
        if (file < static_cast<int>(parts.size())) {
            WriteFuzzFile(path, reinterpret_cast<const uint8_t*>(parts[file].data()), parts[file].size());
        } else {
            RemoveFuzzFile(path);
        }
    }
    // As at start-up: cells no file reaches hold 0.
    std::memset(g_StageMapOrg[kSlot], 0, sizeof g_StageMapOrg[kSlot]);
    std::memset(g_EnemyMapOrg[kSlot], 0, sizeof g_EnemyMapOrg[kSlot]);
    LoadStageCsv(kSlot);

    // What the previous input left of menus and fades must not decide this one.
    g_FadeState = g_FadeAlpha = g_FadeDone = 0;
    g_MenuFadeState = g_MenuFadeAlpha = 0;
    g_GoalReached = g_RespawnRequest = 0;
    // Challenge run of area 0's first stage, slot 0.
    StartRun(0, 1);
    const std::string keys = parts.size() > 8 ? parts[8] : std::string();
    std::string fault;
    for (int pass = 0; pass < kPlayPasses; ++pass) {
        HoldKeys(pass < static_cast<int>(keys.size()) ? static_cast<unsigned char>(keys[pass]) : 0);
        // A main-loop pass, drawn only now and then: the drawing costs most and reads the same state.
        if (PumpWindowMessages() != 0) FuzzFault("the window closed");
        CKey::GetInstance()->UpdateCounters();
        system.gameCtrl->UpdateScene();
        if (pass % kDrawEvery == 0 || pass == kPlayPasses - 1) {
            ClearDrawTarget();
            system.gameCtrl->DrawScene();
        }
        if (!CheckFieldState(fault)) FuzzFault(fault.c_str());
    }
    HeadlessReleaseAllKeys();
    // The next input builds its own objects; these would only stay behind until then.
    DestroyStageObjects();
    EndFuzzInput();
    return 0;
}
