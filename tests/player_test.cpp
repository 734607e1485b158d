// The slime: walk-in, step cadence, the direction queue, walls, fast mode and pass-through, dying,
// the hardening block and the Z gesture.
#include <vector>

#include "objects/block.h"
#include "objects/door.h"
#include "objects/player.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/window.h"
#include "scenes/message_window.h"
#include "scenes/play_flow_flags.h"
#include "stage/object_tables.h"
#include "support/play_fixture.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kDoorClosed = 7;

// A unit just built at row 0 of column 7, sliding in (the allocator may reuse the old one's address).
bool FreshUnitAtTheTop() {
    return g_Player->dying == 0 && g_Player->dead == 0 && g_Player->tileX == 7 && g_Player->tileY == 0 &&
           g_Player->stepOffset > 29;
}

using PlayerTest = PlayFixture;

TEST_F(PlayerTest, WalksInToRowOneThroughTheDoorsWhenTheStageHasTwo) {
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 7, 0, kDoorClosed).Set(0, PassLayer, 7, 0, 0);
    stage.Set(1, ObjectLayer, 3, 0, kDoorClosed).Set(1, PassLayer, 3, 0, 0);
    g_GoalReached = 1;
    StartRun(stage, 1, 5);
    ASSERT_EQ(g_DoorList.count, 2);
    Pass();  // the first update that sees the new stage's doors
    EXPECT_EQ(g_GoalReached, 0);
    EXPECT_EQ(g_DoorList.items[0]->open, 1);
    EXPECT_EQ(LivePass(0, 7, 0), kCellEmpty);

    Passes(30);
    EXPECT_EQ(g_Player->tileX, 7);
    EXPECT_EQ(g_Player->tileY, 1);
    EXPECT_EQ(g_Player->entered, 1);
    EXPECT_EQ(g_Player->direction, kDirNone);
    // Once in, the row-0 doors on every floor stay shut behind the slime.
    for (int i = 0; i < g_DoorList.count; ++i) EXPECT_EQ(g_DoorList.items[i]->open, 0);
    EXPECT_EQ(LivePass(0, 7, 0), kCellBlocked);
    EXPECT_EQ(LivePass(1, 3, 0), kCellBlocked);
}

TEST_F(PlayerTest, StopsInRowZeroWithFewerThanTwoDoors) {
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 7, 0, kDoorClosed).Set(0, PassLayer, 7, 0, 0);
    g_GoalReached = 1;
    StartRun(stage, 1, 5);
    Passes(30);
    EXPECT_EQ(g_Player->tileY, 0);
    EXPECT_EQ(g_Player->entered, 0);
    EXPECT_EQ(g_Player->stepOffset, 0);
    EXPECT_EQ(g_GoalReached, 1);
}

// Holding Right from rest: a step starts at once and then every 13 frames; the tile changes 6 frames
// after each start and the slime stands still for one frame between steps.
TEST_F(PlayerTest, HeldArrowStepsOneTilePerThirteenFrames) {
    StartRun(OpenStage(), 1, 5);
    Settle();
    PlaceSlime(2, 5);
    std::vector<int> starts;
    std::vector<int> tileChanges;
    std::vector<int> stillFrames;
    int lastTile = 2;
    for (int frame = 0; frame < 40; ++frame) {
        Pass({kKeyRight});
        if (g_Player->stepOffset > 29) starts.push_back(frame);
        if (g_Player->stepOffset == 0) stillFrames.push_back(frame);
        if (g_Player->tileX != lastTile) tileChanges.push_back(frame);
        lastTile = static_cast<int>(g_Player->tileX);
    }
    EXPECT_EQ(starts, (std::vector<int>{0, 13, 26, 39}));
    EXPECT_EQ(tileChanges, (std::vector<int>{6, 19, 32}));
    EXPECT_EQ(stillFrames, (std::vector<int>{11, 12, 24, 25, 37, 38}));
    EXPECT_EQ(g_Player->tileY, 5);
}

TEST_F(PlayerTest, NewestHeldArrowWinsAndReleasingItFallsBack) {
    StartRun(OpenStage(), 1, 5);
    Settle();
    PlaceSlime(7, 7);
    Pass({kKeyUp});
    EXPECT_EQ(g_Player->direction, kDirUp);
    Passes(12, {kKeyUp, kKeyRight});  // Right pressed while Up is held, during Up's step
    Passes(13, {kKeyUp, kKeyRight});
    EXPECT_EQ(g_Player->direction, kDirRight);
    EXPECT_EQ(g_Player->tileX, 8);
    EXPECT_EQ(g_Player->tileY, 6);
    Passes(13, {kKeyUp});
    EXPECT_EQ(g_Player->direction, kDirUp);
    EXPECT_EQ(g_Player->tileX, 8);
    EXPECT_EQ(g_Player->tileY, 5);

    // Pressed in the same frame, Down is queued after Left.
    Passes(20);
    Passes(8, {kKeyLeft, kKeyDown});
    EXPECT_EQ(g_Player->direction, kDirDown);
    EXPECT_EQ(g_Player->tileY, 6);
    EXPECT_EQ(g_Player->tileX, 8);
}

TEST_F(PlayerTest, WallsAndTheFieldEdgeTurnTheSlimeWithoutMovingIt) {
    StartRun(OpenStage({"", "", "", "", "", "...#"}), 1, 5);
    Settle();
    PlaceSlime(2, 5);
    Passes(30, {kKeyRight});
    EXPECT_EQ(g_Player->tileX, 2);
    EXPECT_EQ(g_Player->direction, kDirRight);

    PlaceSlime(0, 5);
    Passes(30, {kKeyLeft});
    EXPECT_EQ(g_Player->tileX, 0);
    EXPECT_EQ(g_Player->direction, kDirLeft);
}

TEST_F(PlayerTest, PassThroughCrossesWallsButNotTheFieldEdge) {
    g_PassThrough = 1;
    StartRun(OpenStage({"", "", "", "", "", "...#"}), 1, 5);
    Settle();
    PlaceSlime(2, 5);
    Passes(13, {kKeyRight});
    EXPECT_EQ(g_Player->tileX, 3);

    PlaceSlime(15, 5);
    Passes(40, {kKeyRight});
    EXPECT_EQ(g_Player->tileX, 15);
    EXPECT_EQ(g_Player->drawX, 15);
}

TEST_F(PlayerTest, FastModeMovesTenPixelsAFrameAndStepsOnHeldFramesNotDivisibleByThree) {
    g_FastMode = 1;
    StartRun(OpenStage(), 1, 5);
    Settle();
    PlaceSlime(0, 5);
    std::vector<double> offsets;
    for (int frame = 0; frame < 10; ++frame) {
        Pass({kKeyRight});
        offsets.push_back(g_Player->stepOffset);
    }
    // Steps start in held frames 1, 5 and 10; frame 9 (divisible by 3) may not start one.
    EXPECT_EQ(offsets, (std::vector<double>{22, 12, 2, 0, 22, 12, 2, 0, 0, 22}));
    EXPECT_EQ(g_Player->drawX, 3);
}

TEST_F(PlayerTest, KilledSlimeShowsDyingPicturesAndIsSpentThirtyTwoFramesLater) {
    StartRun(OpenStage(), 1, 5);
    Settle();
    KillPlayer(32);
    std::vector<int> dieFrames;
    for (int frame = 1; frame <= 31; ++frame) {
        Pass();
        ASSERT_EQ(g_Player->dying, 1) << frame;
        dieFrames.push_back(g_Player->dieFrame);
    }
    EXPECT_EQ(dieFrames[6], 0);
    EXPECT_EQ(dieFrames[7], 1);  // a new dying picture every 8 draws
    EXPECT_EQ(dieFrames[15], 2);
    EXPECT_EQ(g_Lives, 5);
    Pass();
    EXPECT_TRUE(FreshUnitAtTheTop());  // spent and replaced in the same frame
    EXPECT_EQ(g_Lives, 4);
    EXPECT_EQ(g_RespawnRequest, 0);
    EXPECT_EQ(g_BlockList.count, 0);
}

TEST_F(PlayerTest, HardenedSlimeLeavesABlockAndTheNextComesThirtyFramesLater) {
    StartRun(OpenStage(), 1, 5);
    Settle();
    PlaceSlime(4, 6);
    g_Player->hardenMode = 1;
    g_Player->movableBlock = 1;
    g_Player->lightLevel = 3;
    KillPlayer(32);
    Passes(32);
    EXPECT_EQ(g_Lives, 4);
    ASSERT_EQ(g_BlockList.count, 1);
    const Block_c* block = g_BlockList.items[0];
    EXPECT_EQ(block->x, 4);
    EXPECT_EQ(block->y, 6);
    EXPECT_EQ(block->pushable, 1);
    EXPECT_EQ(block->lightLevel, 3);
    EXPECT_EQ(LivePass(0, 4, 6), kCellBlocked);
    EXPECT_EQ(SoundPlays(5), 1);

    Passes(28);
    EXPECT_EQ(g_Player->dead, 1);
    EXPECT_EQ(g_Player->tileY, 6);
    Pass();
    EXPECT_TRUE(FreshUnitAtTheTop());
    EXPECT_EQ(g_Lives, 4);
    EXPECT_EQ(g_BlockList.count, 1);  // a respawn keeps the stage
}

TEST_F(PlayerTest, HardenedSlimeWithAFullBlockTableIsSpentWithoutABlock) {
    StartRun(OpenStage(), 1, 5);
    Settle();
    for (int i = 0; !g_BlockList.Full(); ++i) AddHardenedBlock(1, i % 16, i / 16, 0, 0);
    PlaceSlime(4, 6);
    g_Player->hardenMode = 1;
    KillPlayer(32);
    Passes(61);
    EXPECT_EQ(g_BlockList.count, 251);
    EXPECT_EQ(LivePass(0, 4, 6), kCellEmpty);
    EXPECT_EQ(g_Lives, 4);
    EXPECT_TRUE(FreshUnitAtTheTop());
}

TEST_F(PlayerTest, HoldingZTogglesHardeningOnceInTheTwelfthFrame) {
    StartRun(OpenStage(), 1, 5);
    Settle();
    Passes(11, {kKeyZ});
    EXPECT_EQ(g_Player->hardenMode, 0);
    Pass({kKeyZ});
    EXPECT_EQ(g_Player->hardenMode, 1);
    EXPECT_EQ(SoundPlays(6), 1);
    Passes(40, {kKeyZ});
    EXPECT_EQ(g_Player->hardenMode, 1);
    Pass();
    Passes(12, {kKeyZ});
    EXPECT_EQ(g_Player->hardenMode, 0);
    EXPECT_EQ(SoundPlays(6), 2);
}

// The gesture works whatever the slime's state; the mode is read again in every dead frame, so a
// hardened slime switched back to normal while dead is spent at its next update, keeping its block.
TEST_F(PlayerTest, ZTogglesWhileDyingAndWhileDeadAndTheDeadFramesFollowTheNewMode) {
    StartRun(OpenStage(), 1, 5);
    Settle();
    KillPlayer(40);
    Passes(12, {kKeyZ});
    EXPECT_EQ(g_Player->dying, 1);
    EXPECT_EQ(g_Player->hardenMode, 1);
    Passes(28);
    EXPECT_EQ(g_Player->dead, 1);
    EXPECT_EQ(g_Lives, 4);
    EXPECT_EQ(g_BlockList.count, 1);

    Passes(11, {kKeyZ});
    EXPECT_EQ(g_Player->dead, 1);
    Pass({kKeyZ});
    EXPECT_EQ(g_Player->dead, 1);
    EXPECT_EQ(g_Player->hardenMode, 0);
    EXPECT_EQ(SoundPlays(6), 2);
    Pass();
    EXPECT_TRUE(FreshUnitAtTheTop());
    EXPECT_EQ(g_Lives, 4);
    EXPECT_EQ(g_BlockList.count, 1);
}

// A second kill while dying sets the new length; the frames already counted stay counted.
TEST_F(PlayerTest, KillingADyingSlimeAgainRunsOnTowardTheNewLength) {
    StartRun(OpenStage(), 1, 5);
    Settle();
    KillPlayer(32);
    Passes(10);
    KillPlayer(20);
    Passes(9);
    EXPECT_EQ(g_Player->dying, 1);
    EXPECT_EQ(g_Lives, 5);
    Pass();
    EXPECT_TRUE(FreshUnitAtTheTop());
    EXPECT_EQ(g_Lives, 4);
}

// A text lock keeps the slime from stepping and from turning toward the arrows.
TEST_F(PlayerTest, TextLockStopsStepsAndTurns) {
    StartRun(OpenStage(), 1, 5);
    Settle();
    PlaceSlime(5, 5);
    g_TextLock = 1;
    Passes(14, {kKeyRight});
    EXPECT_EQ(g_Player->direction, kDirNone);
    EXPECT_EQ(g_Player->drawX, 5);
    EXPECT_EQ(g_Player->stepOffset, 0);
    g_TextLock = 0;
    Pass();
    Pass({kKeyRight});
    EXPECT_EQ(g_Player->direction, kDirRight);
    EXPECT_EQ(g_Player->drawX, 6);
}

TEST_F(PlayerTest, BeltRideIsBlockedAtTheFieldEdgeEvenWhenAStepIsUnderway) {
    StartRun(OpenStage(), 1, 5);
    Settle();
    PlaceSlime(14, 5);
    Pass({kKeyRight});  // a step toward column 15 starts
    for (int i = 0; i < 30; ++i) {
        PushPlayer(kDirRight);
        Pass();
    }
    EXPECT_EQ(g_Player->tileX, 15);
    EXPECT_EQ(g_Player->drawX, 15);
}

struct PictureCase {
    int direction;
    int movableBlock;
    int animFrame;
    int dieFrame;  // -1: not dying
    int cell;
};

// Rows of eight cells: down, up, left, right, dying; four pictures each, then four with the movable
// potion drunk. Facing nowhere looks down.
TEST_F(PlayerTest, PictureCellFollowsDirectionPotionAndDying) {
    StartRun(OpenStage(), 1, 5);
    Settle();
    PlaceSlime(5, 5);
    auto color = [](int cell) {
        return 0xFF000000u | static_cast<unsigned int>(cell * 5 + 10) << 16 | 0x4080u;
    };
    for (int cell = 0; cell < 48; ++cell) g_PlayerImage[cell] = SolidImage(32, 32, color(cell));
    const PictureCase kCases[] = {
        {kDirNone, 0, 5, -1, 2},   {kDirDown, 0, 0, -1, 0},   {kDirUp, 0, 7, -1, 11},
        {kDirLeft, 0, 2, -1, 17},  {kDirRight, 0, 4, -1, 26}, {kDirNone, 1, 6, -1, 7},
        {kDirDown, 1, 1, -1, 4},   {kDirUp, 1, 0, -1, 12},    {kDirLeft, 1, 3, -1, 21},
        {kDirRight, 1, 1, -1, 28}, {kDirLeft, 0, 4, 2, 34},   {kDirUp, 1, 0, 3, 39},
    };
    for (const PictureCase& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.direction << " potion " << c.movableBlock
                                          << " anim " << c.animFrame << " die " << c.dieFrame);
        g_Player->direction = c.direction;
        g_Player->movableBlock = c.movableBlock;
        g_Player->animFrame = c.animFrame;
        g_PlayerAnimClock = 2;  // the draw's tick leaves the animation frame as it is
        g_Player->dying = c.dieFrame >= 0 ? 1 : 0;
        g_Player->dieFrame = c.dieFrame;
        g_Player->dieAnimCount = 0;
        ClearDrawTarget();
        g_Player->Draw();
        EXPECT_EQ(Pixel(kBackBuffer, 32 * 5 + 16, 32 * 5 + 80 + 16), color(c.cell));
    }
}

}  // namespace
