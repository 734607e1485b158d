// Scene drawing, and the play scene's own drawing.
#include "objects/player.h"
#include "platform/draw.h"
#include "scenes/ending.h"
#include "scenes/fade.h"
#include "scenes/game_ctrl.h"
#include "scenes/hud.h"
#include "scenes/message_window.h"
#include "scenes/play_flow_flags.h"
#include "scenes/stage_clear.h"
#include "scenes/stage_scroll.h"
#include "scenes/stage_select.h"
#include "scenes/sub_menu.h"
#include "scenes/title.h"
#include "stage/stage_builder.h"
#include "system/game_globals.h"
#include "system/key.h"
#include "system/resources.h"

// The fades cover the field and slime, but the frame image and HUD are drawn after them so they
// stay visible. Messages only advance while the slime is off an exit, and Escape captures the
// pause screen before switching to scene 7.
void GameCtrl_c::DrawPlay() {
    DrawField();
    g_Player->Draw();
    DrawFade();
    DrawMenuFade();
    DrawImageAt(0, 0, g_FrameImage, 1);
    DrawHud();
    if (g_GoalReached == 0) UpdateMessageWindow();
    // Repeats every frame until the next fade starts, overriding the belts' and dying's locks.
    if (g_FadeDone == 1) g_Player->inputAllowed = 1;
    if (CKey::GetInstance()->Escape == 1) {
        CapturePauseScreen();
        g_Scene = 7;
    }
}

// Uses the same scene numbers as UpdateScene. Scene 8 puts the frame and HUD under the stage
// scroll, and scene 11 draws the field, slime, frame and HUD under the ending.
void GameCtrl_c::DrawScene() {
    switch (g_Scene) {
        case 0:
            DrawTitle();
            break;
        case 3:
            DrawPlay();
            break;
        case 5:
            DrawStageClear();
            break;
        case 7:
            DrawSubMenu(g_PauseMenu);
            break;
        case 8:
            DrawImageAt(0, 0, g_FrameImage, 1);
            DrawHud();
            DrawStageScroll();
            break;
        case 9:
            DrawSubMenu(g_GameOverMenu);
            break;
        case 10:
            DrawStageSelect();
            break;
        case 11:
            DrawField();
            g_Player->Draw();
            DrawImageAt(0, 0, g_FrameImage, 1);
            DrawHud();
            DrawEnding();
            break;
        default:
            break;
    }
}
