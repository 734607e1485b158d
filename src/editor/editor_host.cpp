#include "editor/editor_host.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "editor/edit_model.h"
#include "editor/editor_close.h"
#include "editor/editor_input.h"
#include "editor/editor_notice.h"
#include "editor/editor_screen.h"
#include "editor/stage_checker.h"
#include "editor/stage_importer.h"
#include "editor/stage_io.h"
#include "editor/test_play_records.h"
#include "platform/kit.h"
#include "scenes/game_ctrl.h"
#include "stage/stage_builder.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"
#include "system/system.h"

char g_StageFolder[kStageFolderSize] = {};
int g_LoadStartTime = 0;

namespace {

// The editor's screen reaches x 1017; the game's picture is only 800 wide.
constexpr int kEditorPictureWidth = 1024;
constexpr int kEditorPictureHeight = 600;
constexpr int kTestLives = 1024;
constexpr int kPanelBack = 3;
// Larger than any path the system hands over, so a refusal here always means "too long for the editor".
constexpr int kDropBufferSize = 4096;

// Why the last drop was refused; the prompt says so until a folder is taken.
enum DropRefusal { kDropTaken, kDropTooLong, kDropNotAFolder };
DropRefusal g_DropRefusal = kDropTaken;

// The game's picture is 800 wide; whatever a scene draws beyond it belongs under the side panel.
constexpr int kGamePictureWidth = 800;

unsigned int White() { return PackColor(255, 255, 255); }

void EnsureEditorPicture() {
    int width = 0, height = 0;
    GetImageSize(kBackBuffer, &width, &height);
    if (width >= kEditorPictureWidth && height >= kEditorPictureHeight) return;
    ConfigureScreenMode(kEditorPictureWidth, kEditorPictureHeight, 32, 60);
}

// A path the editor's buffers cannot hold is refused whole: a shortened one would name another folder.
bool TakeStageFolder() {
    static char dropped[kDropBufferSize];
    dropped[0] = '\1';  // the kit leaves the buffer alone when nothing waits, empties it for a refusal
    if (TakeDroppedFilePath(dropped, kDropBufferSize) != 0) {
        if (dropped[0] == '\0') g_DropRefusal = kDropTooLong;
        return false;
    }
    size_t length = std::strlen(dropped);
    if (length > static_cast<size_t>(kStageFolderMaxLength)) {
        g_DropRefusal = kDropTooLong;
        return false;
    }
    // A file dropped by a slip of the mouse would load as 64 empty stages, and an output would then
    // write 64 folders beside it.
    std::error_code error;
    if (!std::filesystem::is_directory(dropped, error)) {
        g_DropRefusal = kDropNotAFolder;
        return false;
    }
    std::memcpy(g_StageFolder, dropped, length + 1);
    g_DropRefusal = kDropTaken;
    return true;
}

// Files that could not be read whole are named in the stage log at once, before any output.
void ReportLoad() {
    const int damaged = CountDamagedFiles();
    if (damaged > 0) {
        OpenStageLog();
        LogDamagedFiles();
        CloseStageLog();
    }
    ShowLoadNotice(damaged, g_StageLogComplete, CountFoundFiles() > 0, g_LoadDoneTime - g_LoadStartTime);
}

void DrawPanelButton(int y1, int y2, int* toggle) {
    if (PointerIn(810, y1, 990, y2)) {
        DrawRectShape(810, y1, 990, y2, PackColor(100, 100, 100), 1);
        if (toggle != nullptr && g_MouseLeft == 1) *toggle = 1 - *toggle;
    }
    if (toggle != nullptr && *toggle == 1) DrawRectShape(810, y1, 990, y2, PackColor(50, 50, 50), 1);
}

}  // namespace

void EnterEditorHost() {
    // The editor's loading counts the stages from 0 and ends exactly at 64.
    g_LoadStage = 0;
    g_SysState = 3;
    EnsureEditorPicture();
}

void EnterEditorWithFolder(const char* folder) {
    EnterEditorHost();
    if (folder != nullptr) QueueDroppedFilePath(folder);
}

void StepFolderPrompt() {
    EnsureEditorPicture();
    DrawTextWithFont(10, 50, "編集する\"Stageフォルダ\"を", White(), g_Font80, 0, 0);
    DrawTextWithFont(10, 150, "   ドラッグしてください   ", White(), g_Font80, 0, 0);
    DrawTextWithFont(10, 400, "   *バックアップ必須!!    ", White(), g_Font80, 0, 0);
    if (g_DropRefusal == kDropTooLong) {
        DrawTextWithFont(10, 520, "フォルダのパスが長すぎます(247バイトまで)", PackColor(255, 80, 80),
                         g_Font30, 0, 0);
    } else if (g_DropRefusal == kDropNotAFolder) {
        DrawTextWithFont(10, 520, "ファイルではなくフォルダをドラッグしてください", PackColor(255, 80, 80),
                         g_Font30, 0, 0);
    }
    if (!TakeStageFolder()) return;
    g_SysState = 4;
    g_LoadStartTime = static_cast<int>(timeGetTime());
    g_LoadingDotTime = timeGetTime();
}

void StepEditorLoading() {
    DrawLoadingScreen(200);
    if (AdvanceStageLoading(LoadEditStageCsv)) {
        g_SysState = 5;
        ImportStages();
        BuildStageObjects();
        ReportLoad();
    }
}

void StepEditorFrame() {
    if (UpdateEditor() != 0) g_SysState = 6;
    DrawCloseQuestion(CloseQuestionPlace::kAboveTabs);
}

void StepTestStart() {
    BeginTestPlayRecords();
    g_Stage = g_EditStage;
    g_Scene = 3;
    g_Lives = kTestLives;
    if (g_GameCtrl != nullptr) g_GameCtrl->RestartStage();
    g_SysState = 7;
    StepTestPlay();
}

void StepTestPlay() {
    if (g_GameCtrl != nullptr) {
        g_GameCtrl->UpdateScene();
        g_GameCtrl->DrawScene();
    }
    int width = 0, height = 0;
    GetImageSize(kBackBuffer, &width, &height);
    DrawRectShape(kGamePictureWidth, 0, width, height, PackColor(0, 0, 0), 1);
    if (UpdateTestPanel() != 0) {
        EndTestPlayRecords();
        g_SysState = 5;
        return;
    }
    DrawCloseQuestion(CloseQuestionPlace::kSidePanel);
}

int UpdateTestPanel() {
    DrawPanelButton(190, 260, &g_PassThrough);
    DrawPanelButton(290, 360, &g_FastMode);
    DrawPanelButton(440, 510, nullptr);
    if (PointerIn(810, 440, 990, 510) && g_MouseLeft == 1) {
        StopSoundPlayback(g_BgmSelect);
        StopSoundPlayback(g_BgmPlay1);
        return kPanelBack;
    }
    DrawTextWithFont(820, 50, "テスト中", White(), g_Font50, 0, 0);
    DrawTextWithFont(820, 450, "もどる", White(), g_Font50, 0, 0);
    DrawRectShape(810, 440, 990, 510, White(), 0);
    DrawTextWithFont(820, 200, " 透過", White(), g_Font50, 0, 0);
    DrawRectShape(810, 190, 990, 260, White(), 0);
    DrawTextWithFont(820, 300, " 高速", White(), g_Font50, 0, 0);
    DrawRectShape(810, 290, 990, 360, White(), 0);
    return 0;
}
