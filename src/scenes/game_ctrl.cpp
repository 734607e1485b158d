/*
 * Builds the one game controller and drives scene updates and stage restarts. The constructor
 * deletes and recreates the slime, the pause and game-over menus, the clear, select and ending
 * screens, then empties the live grids before loading texts and building stage objects.
 * UpdateScene dispatches on g_Scene, and several scenes return to play through RestartStage, which
 * in turn runs ResetStage.
 */
#include "scenes/game_ctrl.h"

#include "objects/player.h"
#include "objects/switch_channels.h"
#include "platform/image.h"
#include "platform/sound.h"
#include "scenes/ending.h"
#include "scenes/message_window.h"
#include "scenes/stage_clear.h"
#include "scenes/stage_scroll.h"
#include "scenes/stage_select.h"
#include "scenes/sub_menu.h"
#include "scenes/text_files.h"
#include "scenes/title.h"
#include "stage/stage_builder.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

GameCtrl_c* g_GameCtrl = nullptr;

// The old slime is deleted before the new one exists, so no pointer to it may be kept across this
// call.
void ReplacePlayer(int column) {
    delete g_Player;
    g_Player = new Player(column);
}

GameCtrl_c::GameCtrl_c() {
    g_GameCtrl = this;
    stageAdvanced = 0;
    g_Scene = 0;

    ReplacePlayer(7);
    g_Player->Update();

    delete g_PauseMenu;
    delete g_GameOverMenu;
    g_PauseMenu = new SubMenu_c(0);
    g_GameOverMenu = new SubMenu_c(1);
    ReleaseImageHandle(g_PauseBack);
    g_PauseBack = CreateBlankImage(800, 600, 0);

    delete g_StageClear;
    g_StageClear = new StageClear_c();
    delete g_StageSelect;
    g_StageSelect = new StageSelect_c();
    delete g_Ending;
    g_Ending = new Ending_c();

    g_Stage = 0;
    g_Floor = 0;
    // The grids must be emptied before BuildStageObjects, which is the last step here.
    FillLiveGrids(kCellEmpty);

    LoadTextFiles();
    BuildStageObjects();
}

void GameCtrl_c::UpdateScene() {
    switch (g_Scene) {
        case 0:
            UpdateTitle();
            break;
        case 3:
            UpdatePlay();
            // Counted also when the play update has just left the play scene.
            if (g_PlayTime < kLongestPlayTime) g_PlayTime += 1;
            break;
        case 5:
            // A result of 1 means the clear screen has just left for the stage select, so the
            // stage is rebuilt from stage 0.
            if (UpdateStageClear() == 1) {
                g_Stage = 0;
                RestartStage();
            }
            break;
        case 7: {
            // Choice 2 restarts the current stage and choice 3 restarts from stage 0; other
            // results leave the scene to the menu.
            const int chosen = UpdateSubMenu(g_PauseMenu);
            if (chosen == 2) {
                RestartStage();
            } else if (chosen == 3) {
                g_Stage = 0;
                RestartStage();
            }
            break;
        }
        case 8:
            if (UpdateStageScroll() == 1) g_Scene = 3;
            break;
        case 9:
            // The slime and the stage were renewed when the game over began.
            UpdateSubMenu(g_GameOverMenu);
            break;
        case 10:
            UpdateStageSelect();
            break;
        case 11:
            // On 1, the ending is done: the title music stops, the stage is rebuilt and play
            // returns to the title scene 0.
            if (UpdateEnding() == 1) {
                StopSoundPlayback(g_BgmTitle);
                RestartStage();
                ResetStage();
                g_Scene = 0;
            }
            break;
        default:
            break;
    }
}

void GameCtrl_c::RestartStage() {
    ReplacePlayer(7);
    ResetStage();
}

// Objects are destroyed before the grids are restored and rebuilt afterwards, so one stage's
// objects never coexist with the next build; the text lock and queue are cleared last.
void GameCtrl_c::ResetStage() {
    ClearMessageWindow();
    g_Player->Update();
    DestroyStageObjects();
    RestoreLiveGrids();
    g_Floor = 0;
    // Nothing of an earlier stage or attempt may leak into the channels this stage follows.
    ClearSwitchChannels();
    BuildStageObjects();
    g_TextLock = 0;
    ResetMessageQueue();
}
