#include "system/system.h"

#include "editor/editor_close.h"
#include "editor/editor_entry.h"
#include "editor/editor_host.h"
#include "platform/kit.h"
#include "scenes/game_ctrl.h"
#include "stage/stage_builder.h"
#include "stage/stage_grid.h"
#include "system/key.h"
#include "system/launch_options.h"
#include "system/resources.h"

int g_SysState = 0;
int g_LoadStage = 0;
int g_LoadingRow = 0;
int g_LoadingDots = 0;
unsigned int g_LoadingDotTime = 0;
int g_LoadDoneTime = 0;

namespace {

constexpr int kLoadingDotIntervalMs = 125;
constexpr int kLoadingFramesPerRow = 4;
constexpr int kLoadingRowCount = 12;

const char* const kLoadingTexts[kLoadingFramesPerRow] = {"Now Loading", "Now Loading.", "Now Loading..",
                                                         "Now Loading..."};

}  // namespace

void DrawLoadingScreen(int textX) {
    int cell = g_LoadingDots + kLoadingFramesPerRow * g_LoadingRow;
    if (cell >= 0 && cell < kLoadingFramesPerRow * kLoadingRowCount) {
        DrawImageRotated(400, 200, 4.0, 0.0, g_PlayerImage[cell], 1, 0);
    }
    if (g_LoadingDots >= 0 && g_LoadingDots < kLoadingFramesPerRow) {
        DrawTextWithFont(textX, 400, kLoadingTexts[g_LoadingDots], PackColor(255, 255, 255), g_Font80, 0, 0);
    }
}

// One stage slot per frame keeps the animation moving while the 64 slots are read.
bool AdvanceStageLoading(void (*readStage)()) {
    // The reader indexes the grids by g_LoadStage, so it never sees a slot past the last.
    if (g_LoadStage < kStageCount) {
        readStage();
        ++g_LoadStage;
    }
    unsigned int now = timeGetTime();
    if (now - g_LoadingDotTime > static_cast<unsigned int>(kLoadingDotIntervalMs)) {
        g_LoadingDotTime = now;
        g_LoadingDots = (g_LoadingDots + 1) % kLoadingFramesPerRow;
    }
    if (g_LoadStage < kStageCount) return false;
    g_LoadDoneTime = static_cast<int>(now);
    return true;
}

namespace {

void StepLoadingScreen() {
    DrawLoadingScreen(150);
    // The pictures start-up only checked are decoded here, one a frame after the first, before
    // anything shows them.
    if (g_LoadStage > 0) DecodeNextDeferredImage();
    if (AdvanceStageLoading(LoadStageCsv)) g_SysState = 1;
}

}  // namespace

void System_c::InitSystem() {
    g_SysState = 0;
    ConfigureScreenMode(800, 600, 32, 60);
    SetWindowCaption("ミルタフォーネver1.01");
    ChangeWindowMode(1);
    // Without a window there is nothing to load for: the kit has said why, and the run ends.
    if (InitializeLibrary() != 0) return;
    SelectDrawTarget(kBackBuffer);
    SetLogFileOutput(0);
    SetRunInBackground(1);
    SetWindowResizable(1, 1);
    EnableFileDrop(1);
    ClearDroppedFiles();
    // Only the loading screen's own pictures are decoded before its first frame.
    SetImageDecodeDeferred(1);
    LoadResources();
    InitEditor();
    g_LoadingRow = RandomUpTo(kLoadingRowCount - 1);
}

bool System_c::PresentFirstFrame() { return PresentFrame() == 0; }

bool QuitAllowed() { return g_SysState < 3 || EditorAllowsQuit(); }

bool System_c::RunPass() {
    if (PumpWindowMessages() != 0) {
        if (QuitAllowed()) return false;
        KeepWindowOpen();
    }
    if (ClearDrawTarget() != 0) return false;
    if (ClearScreenLog() != 0) return false;
    CKey::GetInstance()->UpdateCounters();
    UpdateEditorInput();
    StepFrame();
    return PresentFrame() == 0;
}

void System_c::MainLoop() {
    if (!PresentFirstFrame()) return;
    while (RunPass()) {
    }
}

void System_c::StepFrame() {
    switch (g_SysState) {
        case 0:
            StepLoadingScreen();
            break;
        case 1:
            // The live grids still hold 255 here, so this build leaves every table empty.
            BuildStageObjects();
            g_SysState = 2;
            [[fallthrough]];
        case 2:
            if (gameCtrl != nullptr) {
                gameCtrl->UpdateScene();
                gameCtrl->DrawScene();
            }
            break;
        case 3:
            StepFolderPrompt();
            break;
        case 4:
            StepEditorLoading();
            break;
        case 5:
            StepEditorFrame();
            break;
        case 6:
            StepTestStart();
            break;
        case 7:
            StepTestPlay();
            break;
        default:
            break;
    }
}

void StartGame(System_c& system) {
    // Every file the kit opens may come from an archive, so the key goes first.
    SetArchiveKey(MILTAFONE_ARCHIVE_KEY);
    system.gameCtrl = nullptr;
    system.InitSystem();
    if (IsLibraryRunning() == 0) return;
    system.gameCtrl = new GameCtrl_c();
    SetImageDecodeDeferred(0);
}

void FinishGame() {
    ReleaseAnyHandle(g_Font20);
    ShutdownLibrary();
}

int GameMain() { return GameMain(LaunchOptions{}); }

int GameMain(const LaunchOptions& options) {
    // Static rather than on the stack so that the controller stays reachable until the process ends.
    static System_c system;
    StartGame(system);
    // Without a window nobody could see or end the game.
    if (IsLibraryRunning() == 0) {
        FinishGame();
        return 1;
    }
    // Start-up is the game's whichever way the program was started; the editor follows it.
    if (options.editor)
        EnterEditorWithFolder(options.stageFolder.empty() ? nullptr : options.stageFolder.c_str());
    system.MainLoop();
    FinishGame();
    return 0;
}
