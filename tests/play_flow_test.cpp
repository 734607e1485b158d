// The play flow: restart, give-up, the exit in both modes, game over, pause and the status strip.
#include <algorithm>
#include <vector>

#include "objects/block.h"
#include "objects/player.h"
#include "objects/switch_channels.h"
#include "objects/text_ctrl.h"
#include "platform/kit.h"
#include "platform/text.h"
#include "scenes/fade.h"
#include "scenes/game_ctrl.h"
#include "scenes/hud.h"
#include "scenes/play_flow_flags.h"
#include "scenes/stage_clear.h"
#include "scenes/stage_scroll.h"
#include "scenes/sub_menu.h"
#include "stage/object_tables.h"
#include "support/play_fixture.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

using PlayFlowTest = PlayFixture;

constexpr int kDoorClosed = 7;

// Centre of tile (x, y) on the screen.
int TileCentreX(int x) { return 32 * x + 16; }
int TileCentreY(int y) { return 88 + 32 * y + 16; }

const Text_Ctrl_c* TextSquareAt(int x, int y) {
    for (int i = 0; i < g_TextCtrlList.count; ++i) {
        const Text_Ctrl_c* square = g_TextCtrlList.items[i];
        if (square->x == x && square->y == y && square->floor == 0) return square;
    }
    return nullptr;
}

TEST_F(PlayFlowTest, RestartRestoresTextSquaresExitsAndChannelsUnderLeftBlocks) {
    StageSketch stage = OpenStage();
    stage.Set(0, PassLayer, 3, 4, 20).Set(0, PassLayer, 5, 15, kCellExit);
    StartRun(stage, 1, 5);
    AddHardenedBlock(0, 3, 4, 0, 0);
    AddHardenedBlock(0, 5, 15, 1, 0);
    g_SwitchState[60] = 1;
    g_Player->hardenMode = 1;
    ASSERT_EQ(LivePass(0, 3, 4), kCellBlocked);
    ASSERT_EQ(LivePass(0, 5, 15), kCellBlocked);

    g_GameCtrl->RestartStage();
    EXPECT_EQ(LivePass(0, 3, 4), 20);
    EXPECT_EQ(LivePass(0, 5, 15), kCellExit);
    EXPECT_EQ(g_BlockList.count, 0);
    ASSERT_NE(TextSquareAt(3, 4), nullptr);
    EXPECT_EQ(TextSquareAt(3, 4)->link, 20);
    EXPECT_EQ(TextSquareAt(3, 4)->active, 1);
    EXPECT_EQ(g_SwitchState[60], 0);
    EXPECT_EQ(g_Player->hardenMode, 0);
    EXPECT_EQ(g_Player->tileX, 7);
    // The reset has already run the new slime's first update: one frame of its slide in is done.
    EXPECT_DOUBLE_EQ(g_Player->stepOffset, 32 - 2.7182818284);
    EXPECT_EQ(g_Player->pixelY, -32);
}

TEST_F(PlayFlowTest, HoldingXGivesUpTheSlimeInTheTwelfthFrameOnly) {
    StartRun(OpenStage(), 1, 5);
    Passes(11, {kKeyX});  // also while the slime still slides in
    EXPECT_EQ(g_Player->dying, 0);
    Pass({kKeyX});
    EXPECT_EQ(g_Player->dying, 1);
    EXPECT_EQ(g_Player->dyingFrames, 32);
    EXPECT_EQ(g_Player->inputAllowed, 0);
    EXPECT_EQ(SoundPlays(12), 1);
    Passes(10, {kKeyX});
    EXPECT_EQ(SoundPlays(12), 1);
}

// The walk-in through the row-0 doors, given up halfway: the slime dies where it stands with the doors
// open, and the next one walks in through them again.
TEST_F(PlayFlowTest, GiveUpDuringTheWalkInThroughTheRowZeroDoors) {
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 7, 0, kDoorClosed).Set(0, PassLayer, 7, 0, 0);
    stage.Set(1, ObjectLayer, 3, 0, kDoorClosed).Set(1, PassLayer, 3, 0, 0);
    StartRun(stage, 1, 5);
    ASSERT_EQ(g_DoorList.count, 2);
    Passes(11, {kKeyX});
    EXPECT_EQ(g_Player->dying, 0);
    Pass({kKeyX});
    EXPECT_EQ(g_Player->dying, 1);
    EXPECT_EQ(g_Player->tileY, 0);
    EXPECT_EQ(g_Player->drawY, 1);  // on its way into row 1
    EXPECT_EQ(SoundPlays(12), 1);
    EXPECT_EQ(LivePass(0, 7, 0), kCellEmpty);
    const double offset = g_Player->stepOffset;
    Passes(31);
    EXPECT_EQ(g_Player->stepOffset, offset);  // the dying slime stands still
    EXPECT_EQ(g_Lives, 5);
    Pass();
    EXPECT_EQ(g_Lives, 4);
    EXPECT_EQ(g_Player->dying, 0);
    EXPECT_EQ(g_Player->entered, 0);
    Passes(30);
    EXPECT_EQ(g_Player->tileY, 1);
    EXPECT_EQ(g_Player->entered, 1);
    EXPECT_EQ(LivePass(0, 7, 0), kCellBlocked);
    EXPECT_EQ(LivePass(1, 3, 0), kCellBlocked);
}

TEST_F(PlayFlowTest, ChallengeExitCapturesTheFieldWithoutTheSlimeForTheClearScreen) {
    StartRun(OpenStage({"........E"}), 1, 3);
    Settle();
    for (int i = 0; i < 40 && g_Scene == 3; ++i) Pass({kKeyRight});
    ASSERT_EQ(g_Scene, 5);
    EXPECT_EQ(g_PlayerX, 8);
    EXPECT_EQ(g_GoalReached, 1);
    for (int i = 0; i < g_TextCtrlList.count; ++i) EXPECT_EQ(g_TextCtrlList.items[i]->active, 0);
    const int capture = g_StageClear->capture;
    EXPECT_EQ(Pixel(capture, TileCentreX(8), TileCentreY(0)), kGroundColor);
    EXPECT_EQ(Pixel(capture, TileCentreX(8), 100), kGroundColor);
    EXPECT_EQ(Pixel(capture, 8 + 16 + 64, 24), kSlimeColor);  // third life icon
    EXPECT_NE(Pixel(capture, 8 + 16 + 96, 24), kSlimeColor);
}

TEST_F(PlayFlowTest, AreaExitOfTheLastStageAlsoClears) {
    StartRun(OpenStage({"........E"}), 0, 3, 5, 0, 5);
    Settle();
    for (int i = 0; i < 40 && g_Scene == 3; ++i) Pass({kKeyRight});
    EXPECT_EQ(g_Scene, 5);
    EXPECT_EQ(g_Stage, 5);
}

// The last step into the exit was sideways: the next stage's slime enters at the column the slime was
// recorded at in that frame, the one it came from.
TEST_F(PlayFlowTest, AreaExitMovesOnToTheNextStageAtTheRecordedColumn) {
    StoreStage(OpenStage({"#"}), 1);
    StartRun(OpenStage({"...........E"}), 0, 3, 0, 0, 0);
    Settle();
    for (int i = 0; i < 80 && g_Scene == 3; ++i) Pass({kKeyRight});
    ASSERT_EQ(g_Scene, 8);
    EXPECT_EQ(g_Stage, 1);
    EXPECT_EQ(g_GameCtrl->stageAdvanced, 1);
    EXPECT_EQ(g_Player->tileX, 10);
    EXPECT_EQ(g_Player->tileY, 0);
    EXPECT_EQ(LivePass(0, 11, 0), kCellEmpty);  // stage 1's grid, not the old exit
    ASSERT_NE(g_StageScroll, nullptr);
    EXPECT_EQ(Pixel(g_StageScroll->newField, 16, 16), kWallColor);
    EXPECT_EQ(Pixel(g_StageScroll->oldField, 32 * 11 + 16, 16), kSlimeColor);
}

TEST_F(PlayFlowTest, LastSlimeSpentStartsGameOverOverAResetStage) {
    StartRun(OpenStage(), 1, 1);
    Settle();
    g_Player->hardenMode = 1;
    KillPlayer(32);
    Passes(32);
    EXPECT_EQ(g_Scene, 9);
    EXPECT_EQ(g_Lives, 0);
    EXPECT_EQ(g_BlockList.count, 0);
    EXPECT_EQ(g_Player->dying, 0);
    EXPECT_EQ(g_Player->hardenMode, 0);
    EXPECT_GT(g_Player->stepOffset, 29);
    EXPECT_NE(Pixel(g_PauseBack, 8 + 16, 24), kSlimeColor);  // no life icon left
    EXPECT_EQ(Pixel(g_PauseBack, TileCentreX(7), TileCentreY(0)), kGroundColor);
}

TEST_F(PlayFlowTest, EscapeOpensThePauseOverTheFinishedFrame) {
    StartRun(OpenStage(), 1, 2);
    Settle();
    Pass({kKeyEscape});
    EXPECT_EQ(g_Scene, 7);
    // Drawn 8 pixels above its cell: over the strip's edge, leaving the cell's last rows to the ground.
    EXPECT_EQ(Pixel(g_PauseBack, 32 * 7 + 16, 81), kSlimeColor);
    EXPECT_EQ(Pixel(g_PauseBack, 32 * 7 + 16, 111), kSlimeColor);
    EXPECT_EQ(Pixel(g_PauseBack, 32 * 7 + 16, 113), kGroundColor);
    EXPECT_EQ(Pixel(g_PauseBack, 8 + 16 + 32, 24), kSlimeColor);
    const int playTime = g_PlayTime;
    Passes(3, {kKeyEscape});
    EXPECT_EQ(g_Scene, 7);
    EXPECT_EQ(g_PlayTime, playTime);
}

// The play time stops at its longest rather than overflow, as a held key's counter stops.
TEST_F(PlayFlowTest, PlayTimeStopsAtItsLongest) {
    StartRun(OpenStage(), 1, 2);
    Settle();
    g_PlayTime = kLongestPlayTime - 1;
    Passes(3);
    EXPECT_EQ(g_Scene, 3);
    EXPECT_EQ(g_PlayTime, kLongestPlayTime);
}

struct HudCase {
    int lives;
    int icons;
    bool count;  // "×%d" beside one icon
};

TEST_F(PlayFlowTest, StatusStripShowsOneIconPerSlimeUpToTenThenACount) {
    const HudCase kCases[] = {{0, 0, false},   {-2, 0, false}, {3, 3, false},
                              {10, 10, false}, {11, 1, true},  {25, 1, true}};
    for (const HudCase& c : kCases) {
        g_Lives = c.lives;
        ClearDrawTarget();
        DrawHud();
        for (int k = 0; k < 12; ++k) {
            EXPECT_EQ(Pixel(kBackBuffer, 8 + 32 * k + 16, 24) == kSlimeColor, k < c.icons)
                << c.lives << " icon " << k;
        }
        int white = 0;
        for (int y = 8; y < 40; ++y) {
            for (int x = 40; x < 200; ++x) white += Pixel(kBackBuffer, x, y) == 0xFFFFFFFFu;
        }
        EXPECT_EQ(white > 0, c.count) << c.lives;
    }
}

// The second line of the strip: stage and floor counted from 1, the time in seconds of 60 frames.
TEST_F(PlayFlowTest, StatusStripShowsStageFloorAndTheTimeInSeconds) {
    g_Lives = 0;
    g_Stage = 2;
    g_Floor = 1;
    g_PlayTime = 96;
    ClearDrawTarget();
    DrawHud();
    const std::vector<unsigned int> drawn = ScreenRegion(0, 40, 560, 90);
    ASSERT_TRUE(std::count(drawn.begin(), drawn.end(), 0xFFFFFFFFu) > 0);

    ClearDrawTarget();
    DrawTextWithFont(8, 48, "Stage:3  Floor:2", 0xFFFFFFFFu, g_Font30, 0, 0);
    DrawTextWithFont(300, 48, "Time:1.6", 0xFFFFFFFFu, g_Font30, 0, 0);
    EXPECT_TRUE(drawn == ScreenRegion(0, 40, 560, 90));
}

// The play frame draws both fades, one box each, and advances both.
TEST_F(PlayFlowTest, PlayFrameDrawsAndAdvancesBothFades) {
    StartRun(OpenStage(), 1, 3);
    Settle();
    g_FadeState = g_MenuFadeState = 1;
    g_FadeAlpha = 128;
    g_MenuFadeAlpha = 64;
    g_FadeCount = g_MenuFadeCount = 1;
    Pass();
    EXPECT_EQ(g_FadeCount, 2);
    EXPECT_EQ(g_MenuFadeCount, 2);
    const unsigned int drawn = Pixel(kBackBuffer, 300, 400);

    ClearDrawTarget();
    DrawRectShape(0, 0, 800, 600, kGroundColor, 1);
    for (int alpha : {128, 64}) {
        SelectBlendMode(kBlendAlpha, alpha);
        DrawRectShape(0, 0, 800, 600, PackColor(0, 0, 0), 1);
    }
    SelectBlendMode(kBlendNone, 0);
    EXPECT_EQ(drawn, Pixel(kBackBuffer, 300, 400));
}

}  // namespace
