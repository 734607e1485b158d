// Switches, doors, holes, warps and lasers, played frame by frame on sketched stages.
#include <algorithm>
#include <string>
#include <vector>

#include "objects/block.h"
#include "objects/door.h"
#include "objects/hall.h"
#include "objects/player.h"
#include "objects/ray.h"
#include "objects/switch.h"
#include "objects/switch_channels.h"
#include "objects/warp_hall.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/input.h"
#include "scenes/fade.h"
#include "scenes/game_ctrl.h"
#include "stage/object_tables.h"
#include "support/play_fixture.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kSwitch = 23;
constexpr int kDoorClosed = 7;
constexpr int kDoorOpen = 9;
constexpr int kHoleOpen = 52;
constexpr int kHoleClosed = 53;
constexpr int kWarpGreen = 132;
constexpr int kWarpBlue = 148;
constexpr int kLaserRight = 144;
constexpr int kLaserLeft = 176;
constexpr int kLaserDown = 160;
constexpr int kLaserUp = 128;

constexpr unsigned int kMarkColor = 0xFFE02020u;

// Free ground on the given floors (floor 0 always).
StageSketch OpenFloors(int floors) {
    StageSketch sketch = OpenStage();
    const std::vector<std::string> open(kFieldSize, std::string(kFieldSize, '.'));
    for (int f = 1; f < floors; ++f) sketch.Floor(f, open);
    return sketch;
}

StageSketch& PutObject(StageSketch& sketch, int floor, int x, int y, int code, int link = kCellEmpty) {
    return sketch.Set(floor, ObjectLayer, x, y, code).Set(floor, LinkLayer, x, y, link);
}

unsigned int ScreenPixelOfTile(int x, int y) {
    return ReadImagePixel(kBackBuffer, 32 * x + 16, 32 * y + 88 + 16);
}

// A solid picture for a tile-sheet cell, so the drawn field can be read back.
void MarkTile(int code) {
    const int image = CreateDrawableImage(32, 32, 0);
    const int previous = CurrentDrawTarget();
    SelectDrawTarget(image);
    DrawRectShape(0, 0, 32, 32, kMarkColor, 1);
    SelectDrawTarget(previous);
    g_TileImage[code] = image;
}

class SwitchDoorWarpTest : public PlayFixture {
protected:
    SwitchDoorWarpTest() { g_WarpLock = g_WarpPending = 0; }

    // Starts the run and leaves the slime at rest on (x, y) of floor 0.
    void StartAt(const StageSketch& sketch, int x, int y) {
        StartRun(sketch, 1, 5);
        Settle();
        PlaceSlime(x, y);
    }

    // Passes until the condition holds, at most limit; returns the passes taken or -1.
    template <class Condition>
    int PassUntil(Condition done, int limit, std::initializer_list<int> keys = {}) {
        for (int i = 1; i <= limit; ++i) {
            Pass(keys);
            if (done()) return i;
        }
        return -1;
    }
};

TEST_F(SwitchDoorWarpTest, SwitchTogglesItsChannelOncePerVisitAndShowsItsState) {
    StageSketch stage = OpenStage();
    PutObject(stage, 0, 3, 5, kSwitch, 60);
    PutObject(stage, 0, 6, 5, kSwitch, 60);  // a second switch on the same channel
    StartAt(stage, 3, 5);
    ASSERT_EQ(g_SwitchList.count, 2);
    MarkTile(kSwitch + 1);

    Passes(20);
    EXPECT_EQ(g_SwitchState[60], 1);
    EXPECT_EQ(SoundPlays(9), 1);
    EXPECT_EQ(ScreenPixelOfTile(6, 5), kMarkColor);  // the other switch shows the channel on

    PlaceSlime(4, 5);
    Pass();
    EXPECT_EQ(g_SwitchState[60], 1);
    PlaceSlime(3, 5);
    Pass();
    EXPECT_EQ(g_SwitchState[60], 0);
    EXPECT_NE(ScreenPixelOfTile(6, 5), kMarkColor);
    PlaceSlime(6, 5);
    Pass();
    EXPECT_EQ(g_SwitchState[60], 1);
    EXPECT_EQ(SoundPlays(9), 3);
}

// A slime on another floor stands on no switch of this one.
TEST_F(SwitchDoorWarpTest, SwitchIgnoresASlimeOnAnotherFloor) {
    StageSketch stage = OpenFloors(2);
    PutObject(stage, 1, 3, 5, kSwitch, 60);
    StartAt(stage, 4, 5);
    MarkTile(kSwitch);
    Pass();
    EXPECT_NE(ScreenPixelOfTile(3, 5), kMarkColor);  // nor is it drawn there
    PlaceSlime(3, 5);
    Passes(5);
    EXPECT_EQ(g_SwitchState[60], 0);
}

TEST_F(SwitchDoorWarpTest, LinkedDoorsFollowTheirChannelAndWriteTheirCellOnlyOnAChange) {
    StageSketch stage = OpenStage();
    PutObject(stage, 0, 3, 5, kSwitch, 60);
    PutObject(stage, 0, 5, 8, kDoorClosed, 60);
    PutObject(stage, 0, 6, 8, kDoorClosed, 60);
    PutObject(stage, 0, 9, 8, kDoorOpen, 61);
    PutObject(stage, 0, 11, 8, kDoorClosed);  // no link
    StartAt(stage, 1, 5);
    ASSERT_EQ(g_DoorList.count, 4);
    const Door_c* closed = g_DoorList.items[0];
    const Door_c* builtOpen = g_DoorList.items[2];
    const Door_c* unlinked = g_DoorList.items[3];
    EXPECT_EQ(LivePass(0, 5, 8), kCellBlocked);
    EXPECT_EQ(LivePass(0, 9, 8), kCellEmpty);
    EXPECT_EQ(builtOpen->frame, 2);

    // The door follows a switch toggled in the same frame; two doors changing sound once.
    PlaceSlime(3, 5);
    g_SwitchState[kCellEmpty] = 1;
    Pass();
    std::vector<int> frames = {closed->frame};
    EXPECT_EQ(closed->open, 1);
    EXPECT_EQ(LivePass(0, 5, 8), kCellEmpty);
    EXPECT_EQ(LivePass(0, 6, 8), kCellEmpty);
    EXPECT_EQ(SoundPlays(7), 1);
    EXPECT_EQ(unlinked->open, 0);
    EXPECT_EQ(LivePass(0, 11, 8), kCellBlocked);

    // The picture steps toward open once per 6 frames: the middle picture lasts exactly 6.
    for (int i = 0; i < 13; ++i) {
        Pass();
        frames.push_back(closed->frame);
    }
    EXPECT_EQ(std::count(frames.begin(), frames.end(), 1), 6);
    EXPECT_EQ(frames.back(), 2);
    EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));

    // Any channel value but 1 counts as off.
    g_SwitchState[60] = 2;
    Pass();
    EXPECT_EQ(closed->open, 0);
    EXPECT_EQ(LivePass(0, 5, 8), kCellBlocked);

    // A cell freed behind a closed door (a block leaving the doorway) stays free; meanwhile the
    // picture steps back to closed.
    SetLivePass(0, 5, 8, kCellEmpty);
    frames = {closed->frame};
    for (int i = 0; i < 12; ++i) {
        Pass();
        frames.push_back(closed->frame);
    }
    EXPECT_EQ(LivePass(0, 5, 8), kCellEmpty);
    EXPECT_EQ(frames.front(), 1);  // the first step back came with the change
    EXPECT_EQ(frames.back(), 0);
    EXPECT_TRUE(std::is_sorted(frames.rbegin(), frames.rend()));

    // A door built open closes when its channel turns on.
    g_SwitchState[61] = 1;
    Pass();
    EXPECT_EQ(builtOpen->open, 0);
    EXPECT_EQ(LivePass(0, 9, 8), kCellBlocked);
}

TEST_F(SwitchDoorWarpTest, OpenDoorInTheBottomRowIsAnExitFromTheFrameItOpens) {
    StageSketch stage = OpenStage();
    PutObject(stage, 0, 4, 15, kDoorClosed, 62);
    StartAt(stage, 1, 5);
    g_SwitchState[62] = 1;
    Pass();
    EXPECT_EQ(LivePass(0, 4, 15), kCellExit);
    SetLivePass(0, 4, 15, kCellEmpty);
    Pass();
    EXPECT_EQ(LivePass(0, 4, 15), kCellExit);  // written again in every open frame
    g_SwitchState[62] = 0;
    Pass();
    EXPECT_EQ(LivePass(0, 4, 15), kCellBlocked);
}

TEST_F(SwitchDoorWarpTest, SlimeOnAnOpenHoleFallsInItsFortyEighthFrameWithTheFade) {
    StageSketch stage = OpenFloors(2);
    PutObject(stage, 0, 5, 6, kHoleOpen);
    StartAt(stage, 5, 6);
    Passes(47);
    EXPECT_EQ(g_Floor, 0);
    EXPECT_EQ(g_Player->visible, 0);
    EXPECT_EQ(g_Player->inputAllowed, 0);
    EXPECT_NE(g_FadeState, 0);  // held dark
    EXPECT_EQ(SoundPlays(4), 1);
    Pass();
    EXPECT_EQ(g_Floor, 1);
    EXPECT_EQ(g_Player->tileX, 5);
    EXPECT_EQ(g_Player->tileY, 6);

    EXPECT_GT(PassUntil([] { return g_FadeState == 0; }, 120), 0);
    EXPECT_EQ(g_Player->visible, 1);
    EXPECT_EQ(g_Floor, 1);
    EXPECT_EQ(SoundPlays(4), 1);
}

struct LandingCase {
    std::vector<std::pair<int, int>> walls;  // on the floor below
    int landX;
    int landY;
};

TEST_F(SwitchDoorWarpTest, SlimeBelowABlockedCellLandsOnTheFirstFreeNeighbour) {
    const LandingCase kCases[] = {
        {{{5, 6}}, 5, 5},
        {{{5, 6}, {5, 5}}, 5, 7},
        {{{5, 6}, {5, 5}, {5, 7}}, 4, 6},
        {{{5, 6}, {5, 5}, {5, 7}, {4, 6}}, 6, 6},
        {{{5, 6}, {5, 5}, {5, 7}, {4, 6}, {6, 6}}, 5, 6},
    };
    for (const LandingCase& c : kCases) {
        StageSketch stage = OpenFloors(2);
        PutObject(stage, 0, 5, 6, kHoleOpen);
        for (const auto& [x, y] : c.walls) stage.Set(1, PassLayer, x, y, kCellBlocked);
        StartAt(stage, 5, 6);
        Passes(48);
        EXPECT_EQ(g_Floor, 1);
        EXPECT_EQ(g_Player->tileX, c.landX) << c.walls.size();
        EXPECT_EQ(g_Player->tileY, c.landY) << c.walls.size();
    }
}

TEST_F(SwitchDoorWarpTest, HoleClosedBeforeTheFallLeavesTheSlimeOnItsFloor) {
    StageSketch stage = OpenFloors(2);
    PutObject(stage, 0, 5, 6, kHoleOpen, 63);
    StartAt(stage, 5, 6);
    Passes(20);
    g_SwitchState[63] = 1;
    Passes(120);
    EXPECT_EQ(g_Floor, 0);
    EXPECT_EQ(g_FadeState, 0);
    EXPECT_EQ(g_Player->visible, 1);
}

TEST_F(SwitchDoorWarpTest, BlockOnAHoleFallsWhenTheHoleOpensAndFreesTheCell) {
    StageSketch stage = OpenFloors(2);
    PutObject(stage, 0, 8, 8, kHoleClosed, 64);
    stage.Set(1, PassLayer, 8, 8, kCellBlocked);
    StartAt(stage, 1, 1);
    ASSERT_TRUE(AddHardenedBlock(0, 8, 8, 0, 1));
    const Block_c* block = g_BlockList.items[0];
    Passes(5);
    EXPECT_EQ(block->floor, 0);

    g_SwitchState[64] = 1;
    Pass();
    EXPECT_EQ(block->floor, 1);
    EXPECT_EQ(block->x, 8);
    EXPECT_EQ(block->y, 7);
    EXPECT_EQ(LivePass(0, 8, 8), kCellEmpty);
    EXPECT_EQ(LivePass(1, 8, 7), kCellBlocked);
    EXPECT_EQ(SoundPlays(4), 1);
    EXPECT_EQ(g_Floor, 0);  // no fade, the slime stays
    EXPECT_EQ(g_FadeState, 0);
}

// There is no fifth floor: a hole on the bottom floor holds the slime and blocks.
// A block pushed onto an open hole slides all the way in first; it falls in the frame after its move
// has ended, and the hole's cell is free again.
TEST_F(SwitchDoorWarpTest, BlockPushedOntoAnOpenHoleFallsOnceItsMoveHasEnded) {
    StageSketch stage = OpenFloors(2);
    stage.Set(0, ObjectLayer, 5, 5, 55);
    PutObject(stage, 0, 4, 5, kHoleOpen);
    StartAt(stage, 6, 5);
    const Block_c* block = g_BlockList.items[0];
    EXPECT_GT(PassUntil([block] { return block->x == 4; }, 30, {kKeyLeft}), 0);
    EXPECT_GT(block->offsetX, 0);
    while (block->offsetX != 0) {
        EXPECT_EQ(block->floor, 0);
        Pass();
    }
    EXPECT_EQ(block->floor, 0);  // at rest on the hole in this frame
    Pass();
    EXPECT_EQ(block->floor, 1);
    EXPECT_EQ(block->x, 4);
    EXPECT_EQ(LivePass(0, 4, 5), kCellEmpty);
    EXPECT_EQ(LivePass(1, 4, 5), kCellBlocked);
}

// A block pushed into an open doorway that closes on it: the cell is freed when the block is pushed on,
// and the closed door can then be passed.
TEST_F(SwitchDoorWarpTest, BlockPushedThroughADoorwayThatClosedOnItFreesTheDoorsCell) {
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 5, 5, 55);
    PutObject(stage, 0, 4, 5, kDoorOpen, 61);
    StartAt(stage, 6, 5);
    const Block_c* block = g_BlockList.items[0];
    EXPECT_GT(PassUntil([block] { return block->x == 4 && block->offsetX == 0; }, 60, {kKeyLeft}), 0);
    EXPECT_EQ(LivePass(0, 4, 5), kCellBlocked);
    g_SwitchState[61] = 1;
    Pass();
    EXPECT_EQ(g_DoorList.items[0]->open, 0);
    EXPECT_GT(PassUntil([block] { return block->x == 3 && block->offsetX == 0; }, 80, {kKeyLeft}), 0);
    EXPECT_EQ(LivePass(0, 3, 5), kCellBlocked);
    EXPECT_EQ(LivePass(0, 4, 5), kCellEmpty);
    EXPECT_EQ(g_DoorList.items[0]->open, 0);
}

TEST_F(SwitchDoorWarpTest, HoleOnTheBottomFloorDropsNothing) {
    StageSketch stage = OpenFloors(4);
    PutObject(stage, 3, 5, 6, kHoleOpen);
    StartAt(stage, 5, 6);
    g_Floor = 3;
    ASSERT_TRUE(AddHardenedBlock(3, 5, 6, 0, 1));  // resting on the hole
    Passes(60);
    EXPECT_EQ(g_Floor, 3);
    EXPECT_EQ(g_Player->visible, 1);
    EXPECT_EQ(g_BlockList.items[0]->floor, 3);
    EXPECT_EQ(SoundPlays(4), 0);
}

TEST_F(SwitchDoorWarpTest, WarpMovesTheSlimeToItsPartnerOnAnotherFloorAndLocksUntilItLeaves) {
    StageSketch stage = OpenFloors(3);
    PutObject(stage, 0, 3, 5, kWarpGreen, 10);
    PutObject(stage, 1, 10, 12, kWarpBlue, 11);
    StartAt(stage, 3, 5);
    Pass();
    EXPECT_EQ(g_FadeState, 1);
    EXPECT_EQ(g_Player->visible, 0);
    EXPECT_EQ(g_Player->inputAllowed, 0);

    const int passes = PassUntil([] { return g_Floor == 1; }, 60);
    ASSERT_GT(passes, 30);  // only once the screen is black
    EXPECT_EQ(g_Player->tileX, 10);
    EXPECT_EQ(g_Player->tileY, 12);
    EXPECT_EQ(g_WarpLock, 1);
    EXPECT_EQ(g_WarpPending, 0);
    EXPECT_EQ(SoundPlays(8), 1);

    // It stays on the partner: no way back while the lock holds.
    EXPECT_GT(PassUntil([] { return g_FadeState == 0; }, 120), 0);
    EXPECT_EQ(g_Floor, 1);
    EXPECT_EQ(g_Player->visible, 1);
    EXPECT_EQ(g_WarpLock, 1);

    // Only a warp of the slime's own floor lets go of the lock: on a floor without one it holds.
    g_Floor = 2;
    PlaceSlime(4, 4);
    Passes(2);
    EXPECT_EQ(g_WarpLock, 1);
    g_Floor = 1;

    PlaceSlime(10, 11);
    Pass();
    EXPECT_EQ(g_WarpLock, 0);
    PlaceSlime(10, 12);
    EXPECT_GT(PassUntil([] { return g_Floor == 0; }, 60), 0);
    EXPECT_EQ(g_Player->tileX, 3);
    EXPECT_EQ(g_Player->tileY, 5);
}

// A blocked partner cell (a wall, a block or an enemy on it) gives way to its first free neighbour in
// the order up, down, left, right; off the field counts as blocked.
TEST_F(SwitchDoorWarpTest, WarpOntoABlockedPartnerLandsOnTheFirstFreeNeighbour) {
    struct Case {
        const char* name;
        int partnerX, partnerY;
        std::vector<std::pair<int, int>> walls;
        int objectOnPartner;  // a block (54) or an enemy (84) standing on the partner, or 255
        int landX, landY;
    };
    const Case kCases[] = {
        {"edge", 15, 0, {{15, 0}, {15, 1}}, 255, 14, 0},
        {"up", 10, 10, {{10, 10}}, 255, 10, 9},
        {"down", 10, 10, {{10, 10}, {10, 9}}, 255, 10, 11},
        {"left", 10, 10, {{10, 10}, {10, 9}, {10, 11}}, 255, 9, 10},
        {"right", 10, 10, {{10, 10}, {10, 9}, {10, 11}, {9, 10}}, 255, 11, 10},
        {"block", 10, 10, {}, 54, 10, 9},
        {"enemy", 10, 10, {{10, 9}}, 84, 10, 11},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        StageSketch stage = OpenStage();
        PutObject(stage, 0, 3, 5, kWarpGreen, 21);
        PutObject(stage, 0, c.partnerX, c.partnerY, kWarpGreen, 20);
        for (const auto& [x, y] : c.walls) stage.Set(0, PassLayer, x, y, kCellBlocked);
        if (c.objectOnPartner != 255) {
            // The object stands on the partner's cell, which the stage marks as held: the warp is
            // found by its link alone.
            stage.Set(0, ObjectLayer, c.partnerX, c.partnerY, c.objectOnPartner);
            if (c.objectOnPartner == 84) stage.Set(0, PassLayer, c.partnerX, c.partnerY, kCellBlocked);
        }
        StartAt(stage, 3, 5);
        EXPECT_GT(PassUntil([] { return g_PlayerX != 3; }, 60), 0);
        EXPECT_EQ(g_Player->tileX, c.landX);
        EXPECT_EQ(g_Player->tileY, c.landY);
        EXPECT_EQ(g_WarpLock, 1);
    }
}

// A warp with no partner in the stage (or no link) does nothing, so the slime is never hidden for good.
TEST_F(SwitchDoorWarpTest, WarpWithoutAPartnerIsInert) {
    StageSketch stage = OpenStage();
    PutObject(stage, 0, 3, 5, kWarpGreen, 12);
    PutObject(stage, 0, 6, 5, kWarpGreen);
    StartAt(stage, 3, 5);
    Passes(60);
    PlaceSlime(6, 5);
    Passes(60);
    EXPECT_EQ(g_FadeState, 0);
    EXPECT_EQ(g_WarpPending, 0);
    EXPECT_EQ(g_Player->visible, 1);
    EXPECT_EQ(g_Player->tileX, 6);
    EXPECT_EQ(g_Floor, 0);
    EXPECT_EQ(SoundPlays(8), 0);
}

TEST_F(SwitchDoorWarpTest, FindLinkReturnsTheFirstCellInFloorColumnRowOrder) {
    StageSketch stage = OpenFloors(2);
    stage.Set(0, LinkLayer, 5, 1, 30).Set(0, LinkLayer, 4, 9, 30).Set(1, LinkLayer, 0, 0, 30);
    stage.Set(1, LinkLayer, 2, 3, 31);
    StartRun(stage, 1, 5);
    EXPECT_EQ(FindLinkX(30), 4);
    EXPECT_EQ(FindLinkY(30), 9);
    EXPECT_EQ(FindLinkFloor(30), 0);
    EXPECT_EQ(FindLinkX(31), 2);
    EXPECT_EQ(FindLinkY(31), 3);
    EXPECT_EQ(FindLinkFloor(31), 1);
    EXPECT_EQ(FindLinkX(32), 4);
    EXPECT_EQ(FindLinkY(32), 4);
    EXPECT_EQ(FindLinkFloor(32), 4);
}

TEST_F(SwitchDoorWarpTest, LaserStrikesASlimeArrivingOnItsBeamAndShowsTheBeam) {
    StageSketch stage = OpenStage();
    PutObject(stage, 0, 0, 5, kLaserRight);
    StartAt(stage, 6, 4);
    for (int tile = 122; tile <= 127; ++tile) MarkTile(tile);
    EXPECT_EQ(LivePass(0, 0, 5), kCellBlocked);

    // Walking down into the row: on the line in the step's first frame (not yet on the beam's tiles, so
    // no strike, though the fire timer starts) and again once the step has nearly ended.
    Pass({kKeyDown});
    for (int i = 0; i < 9; ++i) {
        Pass();
        EXPECT_EQ(g_Player->dying, 0) << i;
    }
    Pass();
    EXPECT_EQ(g_Player->dying, 1);
    EXPECT_EQ(g_Player->dyingFrames, 20);
    EXPECT_EQ(SoundPlays(3), 1);
    const Ray_c* laser = g_RayList.items[0];
    EXPECT_EQ(laser->struck, 1);
    EXPECT_EQ(laser->beamLength, 16);
    EXPECT_EQ(ScreenPixelOfTile(3, 5), kMarkColor);
    Passes(30);
    EXPECT_NE(ScreenPixelOfTile(3, 5), kMarkColor);  // gone once the fire timer has run out

    // The emitter's cell stays blocked whatever is written there.
    SetLivePass(0, 0, 5, kCellEmpty);
    Pass();
    EXPECT_EQ(LivePass(0, 0, 5), kCellBlocked);
}

TEST_F(SwitchDoorWarpTest, HardenedSlimeIsStruckForFortyFramesOfDying) {
    StageSketch stage = OpenStage();
    PutObject(stage, 0, 2, 0, kLaserDown);
    StartAt(stage, 2, 9);
    g_Player->hardenMode = 1;
    Pass();
    EXPECT_EQ(g_Player->dying, 1);
    EXPECT_EQ(g_Player->dyingFrames, 40);
}

// The gates re-arm after the objects ran: two strikes in the arrival frame sound once, since the
// frame before was spent standing still.
TEST_F(SwitchDoorWarpTest, TwoLasersStrikingInOneFrameSoundOnce) {
    StageSketch stage = OpenStage();
    PutObject(stage, 0, 0, 5, kLaserRight);
    PutObject(stage, 0, 6, 0, kLaserDown);
    StartAt(stage, 9, 9);
    Passes(2);
    PlaceSlime(6, 5);
    Pass();
    EXPECT_EQ(g_RayList.items[0]->struck, 1);
    EXPECT_EQ(g_RayList.items[1]->struck, 1);
    EXPECT_EQ(SoundPlays(3), 1);
}

TEST_F(SwitchDoorWarpTest, LaserStrikesOnlyOnArrivalAndNotBehindAWall) {
    StageSketch stage = OpenStage();
    PutObject(stage, 0, 0, 5, kLaserRight);
    stage.Set(0, PassLayer, 3, 5, kCellBlocked);
    StartAt(stage, 6, 5);
    for (int tile = 122; tile <= 127; ++tile) MarkTile(tile);
    Passes(5);
    EXPECT_EQ(g_Player->dying, 0);
    EXPECT_EQ(g_RayList.items[0]->beamLength, 3);
    EXPECT_EQ(g_RayList.items[0]->firing, 1);
    EXPECT_NE(ScreenPixelOfTile(1, 5), kMarkColor);  // firing without a strike shows no beam

    SetLivePass(0, 3, 5, kCellEmpty);  // the wall goes while the slime stays
    Passes(5);
    EXPECT_EQ(g_Player->dying, 0);

    PlaceSlime(6, 6);
    Pass();
    PlaceSlime(6, 5);
    Pass();
    EXPECT_EQ(g_Player->dying, 1);
}

// The strike reaches beamLength cells from the emitter, so the blocked cell ending the beam counts:
// a slime standing on it is struck, whichever way the emitter shoots.
TEST_F(SwitchDoorWarpTest, LaserStrikesASlimeOnTheCellThatEndsItsBeam) {
    struct Case {
        const char* what;
        int code;
        int dx, dy;  // the beam's step
    };
    const Case cases[] = {
        {"right", kLaserRight, 1, 0},
        {"left", kLaserLeft, -1, 0},
        {"down", kLaserDown, 0, 1},
        {"up", kLaserUp, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The emitter mid-field, the beam ended by a blocked cell three steps on; the slime comes from
        // beside that cell, off the line.
        const int endX = 8 + 3 * c.dx, endY = 8 + 3 * c.dy;
        StageSketch stage = OpenStage();
        PutObject(stage, 0, 8, 8, c.code);
        stage.Set(0, PassLayer, endX, endY, kCellBlocked);
        StartRun(stage, 1, 5);
        ReplacePlayer(7);  // a fresh slime: the last case's was struck
        PlaceSlime(endX + (c.dx == 0 ? 1 : 0), endY + (c.dy == 0 ? 1 : 0));
        Passes(2);
        ASSERT_EQ(g_Player->dying, 0);
        PlaceSlime(endX, endY);
        Pass();
        EXPECT_EQ(g_RayList.items[0]->beamLength, 3);
        EXPECT_EQ(g_Player->dying, 1);
    }
}

TEST_F(SwitchDoorWarpTest, LaserSparesASlimeArrivingWhileAFadeRuns) {
    StageSketch stage = OpenStage();
    PutObject(stage, 0, 0, 5, kLaserRight);
    StartAt(stage, 6, 6);
    g_FadeState = 1;
    g_FadeAlpha = 64;
    PlaceSlime(6, 5);
    Passes(3);
    EXPECT_EQ(g_Player->dying, 0);
    EXPECT_EQ(g_RayList.items[0]->inLine, 0);
    EXPECT_EQ(SoundPlays(3), 0);
}

// A slime warped onto a laser's line is spared while the fade runs and struck once it has ended.
TEST_F(SwitchDoorWarpTest, SlimeWarpedOntoALaserLineIsStruckWhenTheFadeEnds) {
    StageSketch stage = OpenStage();
    PutObject(stage, 0, 3, 5, kWarpGreen, 21);
    PutObject(stage, 0, 10, 12, kWarpGreen, 20);
    PutObject(stage, 0, 0, 12, kLaserRight);
    StartAt(stage, 3, 5);
    EXPECT_GT(PassUntil([] { return g_PlayerX == 10; }, 60), 0);
    EXPECT_GT(PassUntil([] { return g_FadeState == 0; }, 60), 0);
    EXPECT_EQ(g_Player->dying, 0);
    EXPECT_EQ(SoundPlays(3), 0);
    Pass();
    EXPECT_EQ(g_Player->dying, 1);
    EXPECT_EQ(SoundPlays(3), 1);
}

TEST_F(SwitchDoorWarpTest, PassThroughLasersNeitherMeasureNorStrike) {
    g_PassThrough = 1;
    StageSketch stage = OpenStage();
    PutObject(stage, 0, 0, 5, kLaserRight);
    StartAt(stage, 6, 5);
    Passes(5);
    EXPECT_EQ(g_Player->dying, 0);
    EXPECT_EQ(g_RayList.items[0]->beamLength, 0);
    EXPECT_EQ(g_RayList.items[0]->inLine, 1);
    EXPECT_EQ(SoundPlays(3), 0);
}

// Link values come from stage files: ones outside the channel table touch no channel.
TEST_F(SwitchDoorWarpTest, LinksOutsideTheChannelTableReadAsOffAndWriteNothing) {
    StageSketch stage = OpenStage();
    PutObject(stage, 0, 3, 5, kSwitch, 5000);
    PutObject(stage, 0, 5, 8, kDoorClosed, -7);
    PutObject(stage, 0, 7, 8, kHoleClosed, 1024);
    StartAt(stage, 3, 5);
    Passes(3);
    for (int channel = 0; channel < kSwitchChannelCount; ++channel) ASSERT_EQ(g_SwitchState[channel], 0);
    EXPECT_EQ(g_DoorList.items[0]->open, 0);
    EXPECT_EQ(g_HallList.items[0]->closed, 1);
    EXPECT_EQ(SoundPlays(9), 1);
}

}  // namespace
