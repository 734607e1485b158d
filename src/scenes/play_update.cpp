// One play frame and the give-up gesture.
#include "objects/player.h"
#include "objects/text_ctrl.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "progress/progress.h"
#include "progress/records.h"
#include "scenes/game_ctrl.h"
#include "scenes/hud.h"
#include "scenes/play_flow_flags.h"
#include "scenes/stage_clear.h"
#include "scenes/stage_scroll.h"
#include "scenes/sub_menu.h"
#include "stage/object_tables.h"
#include "stage/stage_builder.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/key.h"
#include "system/resources.h"

namespace {

constexpr int kGiveUpFrames = 12;
constexpr int kGiveUpDyingFrames = 32;

// The area run goes on after this stage (area mode and not the area's last stage).
bool MoreStagesFollow() {
    if (g_PlayMode != 0) return false;
    const AreaRecord* area = FindAreaRecord(g_Area);
    if (area == nullptr) return false;
    // The global stage number must stay a stage slot whatever the records say.
    return g_AreaStage != area->stageCount - 1 && g_Stage + 1 < kStageCount;
}

}  // namespace

void GameCtrl_c::CheckGiveUp() {
    if (CKey::GetInstance()->X != kGiveUpFrames) return;
    g_Player->dying = 1;
    g_Player->inputAllowed = 0;
    g_Player->dyingFrames = kGiveUpDyingFrames;
    PlayEventSound(12);
}

void GameCtrl_c::ClearStage() {
    g_Scene = 5;
    DrawImageAt(0, 0, g_FrameImage, 1);
    DrawHud();
    DrawField();
    CaptureDrawTarget(0, 0, 800, 600, g_StageClear->capture, 1);
    RecordStageClear();
}

void GameCtrl_c::AdvanceToNextStage() {
    RecordStageClear();
    DrawField();
    delete g_StageScroll;
    g_StageScroll = new StageScroll_c();
    if (stageAdvanced == 0) {
        // The column recorded in this frame's update: resetting the old stage updates the old slime
        // once more, which would record the exit's column instead.
        const int entryColumn = g_LastTileX;
        // The old stage once more, so that its objects leave nothing behind in the channels.
        ResetStage();
        g_Stage += 1;
        ReplacePlayer(entryColumn);
        ResetStage();
        stageAdvanced = 1;
    }
    UpdateObjects();
    DrawField();
    CaptureDrawTarget(0, 88, 512, 600, g_StageScroll->newField, 1);
    g_Scene = 8;
}

void GameCtrl_c::UpdatePlay() {
    g_Player->Update();
    g_PlayerX = static_cast<int>(g_Player->tileX);
    g_PlayerY = static_cast<int>(g_Player->tileY);
    CheckGiveUp();
    UpdateObjects();
    UpdateSoundGates();

    if (g_RespawnRequest == 1) {
        ReplacePlayer(7);
        g_Player->Update();
        g_RespawnRequest = 0;
    }

    if (g_RunStartRequest == 1) {
        ResetStage();
        g_RunStartRequest = 0;
    }

    if (g_Floor >= 0 && g_Floor < kFloorCount && LivePass(g_Floor, g_PlayerX, g_PlayerY) == kCellExit) {
        for (int i = 0; i < g_TextCtrlList.count; ++i) g_TextCtrlList.items[i]->active = 0;
        g_GoalReached = 1;
        if (MoreStagesFollow()) {
            AdvanceToNextStage();
        } else {
            ClearStage();
        }
    } else {
        stageAdvanced = 0;
    }

    if (g_Lives <= 0) {
        ReplacePlayer(7);
        ResetStage();
        g_Scene = 9;
        DrawImageAt(0, 0, g_FrameImage, 1);
        DrawHud();
        DrawField();
        CaptureDrawTarget(0, 0, 800, 600, g_PauseBack, 1);
    }
}
