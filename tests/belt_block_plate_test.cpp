// Belts, blocks and pressure plates, frame by frame: the belt ride, belts on their channels, carried
// and pushed blocks with the cells they hold, plates held and released.
#include <iterator>
#include <string>
#include <vector>

#include "objects/belt.h"
#include "objects/block.h"
#include "objects/player.h"
#include "objects/pressure.h"
#include "objects/switch_channels.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/input.h"
#include "stage/object_tables.h"
#include "support/play_fixture.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kDragSound = 22;
constexpr int kPlateSound = 14;
constexpr int kChannel = 50;

int SolidTile(unsigned int color) {
    const int image = CreateDrawableImage(32, 32, 0);
    const int previous = CurrentDrawTarget();
    SelectDrawTarget(image);
    DrawRectShape(0, 0, 32, 32, color, 1);
    SelectDrawTarget(previous);
    return image;
}

unsigned int ScreenAtTile(int x, int y) { return ReadImagePixel(kBackBuffer, 32 * x + 16, 32 * y + 88 + 16); }

Block_c* BlockAt(int index) { return g_BlockList.items[index]; }

using BeltBlockPlate = PlayFixture;

// Standing on a row of right belts, the slime moves one tile after 5 frames and then every 11; a
// belt under the same tile on another floor does not add its own ride.
TEST_F(BeltBlockPlate, BeltRideMovesTheSlimeAfterFiveFramesThenEveryEleven) {
    StageSketch stage = OpenStage();
    for (int x = 2; x <= 12; ++x) {
        stage.Set(0, GroundLayer, x, 5, 64);
        stage.Set(1, GroundLayer, x, 5, 96);
    }
    StartRun(stage, 1, 5);
    Settle();
    PlaceSlime(2, 5);
    std::vector<int> moves;
    double lastDrawX = 2;
    for (int frame = 0; frame < 30; ++frame) {
        Pass();
        if (g_Player->drawX != lastDrawX) moves.push_back(frame);
        lastDrawX = g_Player->drawX;
    }
    EXPECT_EQ(moves, (std::vector<int>{4, 15, 26}));
    EXPECT_EQ(g_Player->tileY, 5);
}

// A belt running up a walled channel with a free pocket on each side of row 10. The slime steps from
// the left pocket onto the belt and straight off it again into either pocket, at every timing against
// the belt's ride (its countdown as an earlier ride may have left it): it always ends at rest on a
// cell it could walk onto, never inside the walls beside the pockets.
TEST_F(BeltBlockPlate, SteppingOffARunningBeltNeverEndsInAWall) {
    std::vector<std::string> rows(kFieldSize, std::string(kFieldSize, '#'));
    for (int y = 7; y <= 12; ++y) rows[y][5] = '.';
    rows[10][4] = rows[10][6] = '.';
    int inPocket = 0;
    int cases = 0;
    for (const int side : {kKeyLeft, kKeyRight}) {
        for (int countdown = 0; countdown <= 11; ++countdown) {
            for (int wait = 0; wait <= 12; ++wait) {
                StageSketch stage = OpenStage(rows);
                for (int y = 7; y <= 12; ++y) stage.Set(0, GroundLayer, 5, y, 48);
                StartRun(stage, 1, 5);
                Settle();
                PlaceSlime(4, 10);
                g_Player->beltCountdown = countdown;
                Pass({kKeyRight});
                Passes(wait);
                Pass({side});
                Passes(50);  // long enough to ride to the top of the channel
                const int x = static_cast<int>(g_Player->tileX);
                const int y = static_cast<int>(g_Player->tileY);
                SCOPED_TRACE(testing::Message()
                             << "side " << side << " countdown " << countdown << " wait " << wait);
                EXPECT_NE(LivePass(0, x, y), kCellBlocked) << "at " << x << "," << y;
                EXPECT_EQ(g_Player->drawX, g_Player->tileX);
                EXPECT_EQ(g_Player->drawY, g_Player->tileY);
                EXPECT_EQ(g_Player->stepOffset, 0);
                if (y == 10 && x != 5) ++inPocket;
                ++cases;
            }
        }
    }
    // The timings cover steps that get off the belt as well as rides that carry the slime away.
    EXPECT_GT(inPocket, 0);
    EXPECT_LT(inPocket, cases);
}

struct BeltChannelCase {
    int code;
    int link;
    int channelOn;  // the state of channel link, when it is one
    int running;
};

// A switched-on channel turns a running belt off and a stopped belt on; a belt without a link keeps
// its kind, and a link that names no channel reads as a channel that is off.
TEST_F(BeltBlockPlate, BeltsRunOrStopByTheirChannel) {
    const BeltChannelCase cases[] = {
        {48, 255, 0, 1}, {68, 255, 0, 0},  {64, 50, 0, 1},   {64, 51, 1, 0}, {71, 52, 1, 1},
        {71, 53, 0, 0},  {96, 5000, 0, 1}, {69, 5000, 0, 0}, {80, -3, 0, 1}, {70, -3, 0, 0},
    };
    StageSketch stage = OpenStage();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        stage.Set(0, GroundLayer, i, 10, cases[i].code).Set(0, LinkLayer, i, 10, cases[i].link);
    }
    StartRun(stage, 1, 5);
    g_SwitchState[255] = 1;  // a belt without a link never reads channel 255
    for (const BeltChannelCase& c : cases) SwitchChannel(c.link) = c.channelOn;
    Pass();
    ASSERT_EQ(g_BeltList.count, static_cast<int>(std::size(cases)));
    for (int i = 0; i < g_BeltList.count; ++i) EXPECT_EQ(g_BeltList.items[i]->running, cases[i].running) << i;
}

// A running belt stopped by its channel shows its still picture and keeps its animation frame.
TEST_F(BeltBlockPlate, StoppedBeltShowsItsStillPictureAndResumesItsAnimation) {
    StageSketch stage = OpenStage();
    stage.Set(0, GroundLayer, 3, 10, 64).Set(0, LinkLayer, 3, 10, kChannel);
    StartRun(stage, 1, 5);
    const unsigned int running[4] = {0xFF100000u, 0xFF200000u, 0xFF300000u, 0xFF400000u};
    for (int f = 0; f < 4; ++f) g_TileImage[64 + f] = SolidTile(running[f]);
    g_TileImage[71] = SolidTile(0xFF0000F0u);
    g_SwitchState[kChannel] = 0;
    const Belt_c* belt = g_BeltList.items[0];

    std::vector<int> frames;
    for (int i = 0; i < 14; ++i) {
        Pass();
        frames.push_back(belt->frame);
    }
    // A new picture every 6 running frames.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(ScreenAtTile(3, 10), running[2]);

    g_SwitchState[kChannel] = 1;
    Passes(20);
    EXPECT_EQ(belt->running, 0);
    EXPECT_EQ(belt->frame, 2);
    EXPECT_EQ(ScreenAtTile(3, 10), 0xFF0000F0u);

    g_SwitchState[kChannel] = 0;
    Passes(4);
    EXPECT_EQ(belt->frame, 3);  // the counter went on from where it stopped
    EXPECT_EQ(ScreenAtTile(3, 10), running[3]);
}

// A fixed block on a chain of belts on floor 1 (the slime is on floor 0) slides cell by cell, 16 frames
// a cell, holding both cells while it moves; it crosses an exit cell, which it leaves plain free, and
// comes to rest where the belts end.
TEST_F(BeltBlockPlate, BeltsCarryABlockCellByCellAndFreeTheCellsBehindIt) {
    StageSketch stage = OpenStage();
    for (int x = 2; x <= 4; ++x) stage.Set(1, GroundLayer, x, 8, 64);
    stage.Set(1, ObjectLayer, 2, 8, 54).Set(1, PassLayer, 3, 8, kCellExit);
    stage.Set(0, ObjectLayer, 2, 8, 54);  // the same cell on floor 0 has no belt
    StartRun(stage, 1, 5);
    ASSERT_EQ(g_BlockList.count, 2);
    const Block_c* block = BlockAt(1);
    ASSERT_EQ(block->x, 2);

    Pass();
    EXPECT_EQ(block->x, 3);
    EXPECT_EQ(block->offsetX, -30);
    EXPECT_EQ(LivePass(1, 2, 8), kCellBlocked);
    EXPECT_EQ(LivePass(1, 3, 8), kCellBlocked);
    Passes(14);
    EXPECT_EQ(block->offsetX, -2);
    EXPECT_EQ(LivePass(1, 2, 8), kCellBlocked);
    Pass();  // the 16th frame ends the move
    EXPECT_EQ(block->offsetX, 0);
    EXPECT_EQ(LivePass(1, 2, 8), kCellEmpty);

    Pass();  // the next belt takes it at once
    EXPECT_EQ(block->x, 4);
    Passes(15);
    EXPECT_EQ(LivePass(1, 3, 8), kCellEmpty);  // not the exit it was
    Passes(16);
    EXPECT_EQ(block->x, 5);
    EXPECT_EQ(block->offsetX, 0);
    Passes(20);
    EXPECT_EQ(block->x, 5);  // no belt under it now
    EXPECT_EQ(LivePass(1, 4, 8), kCellEmpty);
    EXPECT_EQ(LivePass(1, 5, 8), kCellBlocked);
    EXPECT_EQ(BlockAt(0)->x, 2);
}

// A belt waits for a hardened block to finish appearing, then may carry it onto the slime's own cell,
// which the slime never blocks; a belt toward a blocked cell carries nothing.
TEST_F(BeltBlockPlate, BeltSkipsAnAppearingBlockAndMayCarryOneOntoTheSlime) {
    StageSketch stage = OpenStage();
    stage.Set(0, GroundLayer, 4, 9, 96).Set(0, GroundLayer, 10, 9, 48).Set(0, PassLayer, 10, 8, 0);
    stage.Set(0, ObjectLayer, 10, 9, 54);
    StartRun(stage, 1, 5);
    Settle();
    PlaceSlime(3, 9);
    ASSERT_TRUE(AddHardenedBlock(0, 4, 9, 0, 1));
    const Block_c* hardened = BlockAt(1);
    Passes(24);
    EXPECT_EQ(hardened->appearing, 0);
    EXPECT_EQ(hardened->x, 4);
    Pass();
    EXPECT_EQ(hardened->x, 3);
    Passes(15);
    EXPECT_EQ(hardened->offsetX, 0);
    EXPECT_EQ(g_Player->tileX, 3);
    EXPECT_EQ(BlockAt(0)->y, 9);  // stopped by the wall above its belt
}

// Holding the arrow toward a pushable block: the 20th held frame moves it and drags; the slime walks
// after it and the next push comes 20 frames after it stands next to the block again.
TEST_F(BeltBlockPlate, HeldArrowPushesABlockOnItsTwentiethFrame) {
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 5, 5, 55);
    StartRun(stage, 1, 5);
    Settle();
    PlaceSlime(6, 5);
    const Block_c* block = BlockAt(0);
    Passes(19, {kKeyLeft});
    EXPECT_EQ(block->x, 5);
    EXPECT_EQ(block->pushHold, 19);
    EXPECT_EQ(SoundPlays(kDragSound), 0);
    Pass({kKeyLeft});
    EXPECT_EQ(block->x, 4);
    EXPECT_EQ(block->offsetX, 30);
    EXPECT_EQ(block->pushHold, 0);
    EXPECT_EQ(SoundPlays(kDragSound), 1);

    int arrived = -1;
    int pushed = -1;
    for (int frame = 0; frame < 80 && pushed < 0; ++frame) {
        Pass({kKeyLeft});
        if (arrived < 0 && g_Player->tileX == 5) arrived = frame;
        if (block->x == 3) pushed = frame;
    }
    ASSERT_GE(arrived, 15);  // the slime waits until the block's old cell is free
    EXPECT_EQ(pushed - arrived, 19);
    EXPECT_EQ(SoundPlays(kDragSound), 2);
    Passes(16);
    EXPECT_EQ(LivePass(0, 4, 5), kCellEmpty);
    EXPECT_EQ(LivePass(0, 3, 5), kCellBlocked);
}

struct BlockedPushCase {
    const char* what;
    int blockCode;
    int blockX;
    int targetPass;  // PassLayer of (blockX - 1, 5), when on the field
    int targetBelt;  // GroundLayer there
};

// Pushing left from the right-hand neighbour, for 40 held frames.
TEST_F(BeltBlockPlate, PushesThatDoNotHappen) {
    const BlockedPushCase cases[] = {
        {"wall", 55, 5, 0, 255},
        {"fixed block", 54, 5, 255, 255},
        {"field edge", 55, 0, 255, 255},
        {"belt running back", 55, 5, 255, 64},
    };
    for (const BlockedPushCase& c : cases) {
        StageSketch stage = OpenStage();
        stage.Set(0, ObjectLayer, c.blockX, 5, c.blockCode);
        if (c.blockX > 0) stage.Set(0, PassLayer, c.blockX - 1, 5, c.targetPass);
        if (c.blockX > 0) stage.Set(0, GroundLayer, c.blockX - 1, 5, c.targetBelt);
        StartRun(stage, 1, 5);
        Settle();
        PlaceSlime(c.blockX + 1, 5);
        Passes(40, {kKeyLeft});
        EXPECT_EQ(BlockAt(0)->x, c.blockX) << c.what;
        EXPECT_EQ(BlockAt(0)->offsetX, 0) << c.what;
        EXPECT_EQ(g_Player->tileX, c.blockX + 1) << c.what;
    }
    EXPECT_EQ(SoundPlays(kDragSound), 0);
}

// A refused push is not tried again while the arrow stays held, even once the belt stops; released
// and held 20 frames again, it goes through. A belt across the push does not refuse it.
TEST_F(BeltBlockPlate, RefusedPushWaitsForTheArrowToBeHeldAgain) {
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 5, 5, 55).Set(0, GroundLayer, 4, 5, 64).Set(0, LinkLayer, 4, 5, kChannel);
    stage.Set(0, ObjectLayer, 5, 9, 55).Set(0, GroundLayer, 4, 9, 48);
    StartRun(stage, 1, 5);
    Settle();
    PlaceSlime(6, 5);
    g_SwitchState[kChannel] = 0;
    Passes(20, {kKeyLeft});
    EXPECT_EQ(BlockAt(0)->x, 5);
    EXPECT_EQ(BlockAt(0)->pushHold, 20);
    g_SwitchState[kChannel] = 1;  // the belt stops
    Passes(30, {kKeyLeft});
    EXPECT_EQ(BlockAt(0)->x, 5);
    Pass();
    EXPECT_EQ(BlockAt(0)->pushHold, 0);
    Passes(20, {kKeyLeft});
    EXPECT_EQ(BlockAt(0)->x, 4);

    PlaceSlime(6, 9);
    Passes(20, {kKeyLeft});
    EXPECT_EQ(BlockAt(1)->x, 4);
}

// A block pushed across while a belt is still sliding it frees the cell it came from, so no cell
// is left blocked behind it and no wall is freed.
TEST_F(BeltBlockPlate, BlockPushedWhileSlidingLeavesNoCellBlocked) {
    StageSketch stage = OpenStage();
    stage.Set(0, GroundLayer, 4, 6, 64).Set(0, ObjectLayer, 4, 6, 55).Set(0, PassLayer, 4, 5, 0);
    StartRun(stage, 1, 5);
    Settle();
    PlaceSlime(5, 8);
    Pass();
    Block_c* block = BlockAt(0);
    ASSERT_EQ(block->x, 5);
    ASSERT_LT(block->offsetX, 0);
    PlaceSlime(5, 7);
    block->pushHold = 14;  // held earlier beside it
    Passes(6, {kKeyUp});
    EXPECT_EQ(block->y, 5);
    EXPECT_EQ(block->offsetX, 0);
    Passes(20);
    EXPECT_EQ(block->offsetY, 0);
    EXPECT_EQ(LivePass(0, 4, 6), kCellEmpty);
    EXPECT_EQ(LivePass(0, 5, 6), kCellEmpty);
    EXPECT_EQ(LivePass(0, 5, 5), kCellBlocked);
    EXPECT_EQ(LivePass(0, 4, 5), kCellBlocked);  // the wall beside its new cell
}

// A belt carries a block onto a plate whose channel starts the belt under it, which carries the block
// on: the plate holds its channel from the frame after the block enters its cell until the frame after
// the block has left it.
TEST_F(BeltBlockPlate, PlateHeldByABlockAndReleased) {
    StageSketch stage = OpenStage();
    stage.Set(0, GroundLayer, 4, 12, 71)
        .Set(0, LinkLayer, 4, 12, kChannel + 1)
        .Set(0, ObjectLayer, 4, 12, 54);
    stage.Set(0, GroundLayer, 5, 12, 71).Set(0, ObjectLayer, 5, 12, 192).Set(0, LinkLayer, 5, 12, kChannel);
    StartRun(stage, 1, 5);
    Settle();
    PlaceSlime(10, 3);
    g_SwitchState[kChannel + 1] = 1;
    Pass();
    const Block_c* block = BlockAt(0);
    ASSERT_EQ(block->x, 5);
    EXPECT_EQ(g_SwitchState[kChannel], 0);  // the block blocks its new cell after the plates
    Pass();
    EXPECT_EQ(g_SwitchState[kChannel], 1);
    EXPECT_EQ(SoundPlays(kPlateSound), 1);

    std::vector<int> channel;
    for (int frame = 0; frame < 34; ++frame) {
        if (frame == 29) PlaceSlime(11, 3);  // a new tile opens the sound gate for the release
        Pass();
        channel.push_back(g_SwitchState[kChannel]);
    }
    // On past the plate from frame 14; its cell is freed at frame 29 and the plate sees it at 30.
    EXPECT_EQ(block->x, 6);
    EXPECT_EQ(channel[29], 1);
    EXPECT_EQ(channel[30], 0);
    EXPECT_EQ(SoundPlays(kPlateSound), 2);
}

// Two plates of one channel: on while either is pressed; with both pressed neither writes it.
TEST_F(BeltBlockPlate, TwoPlatesOfOneChannel) {
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 1, 12, 192).Set(0, LinkLayer, 1, 12, kChannel);
    stage.Set(1, ObjectLayer, 3, 12, 194).Set(1, LinkLayer, 3, 12, kChannel);
    StartRun(stage, 1, 5);
    const auto press = [](int floor, int x, bool down) { SetLivePass(floor, x, 12, down ? 0 : 255); };
    struct Step {
        bool first, second;
        int channel;
    };
    const Step steps[] = {
        {false, false, 0}, {true, false, 1}, {true, true, 1},  {false, true, 1},
        {false, false, 0}, {true, true, 0},  {false, true, 1},
    };
    for (const Step& s : steps) {
        press(0, 1, s.first);
        press(1, 3, s.second);
        Pass();
        EXPECT_EQ(g_SwitchState[kChannel], s.channel) << s.first << s.second;
    }
}

// A switch and a plate on one channel: the plate, updated after the switch and the doors, writes the
// channel every frame, so an idle plate takes a switched-on channel back at once; the door of the
// channel opens for that one frame. A pressed plate keeps the channel on without a sound.
TEST_F(BeltBlockPlate, SwitchAndPlateOnOneChannel) {
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 3, 5, 23).Set(0, LinkLayer, 3, 5, kChannel);
    stage.Set(0, ObjectLayer, 8, 12, 192).Set(0, LinkLayer, 8, 12, kChannel);
    stage.Set(0, ObjectLayer, 5, 8, 7).Set(0, LinkLayer, 5, 8, kChannel);
    StartRun(stage, 1, 5);
    Settle();
    PlaceSlime(3, 6);
    Passes(2);
    PlaceSlime(3, 5);
    Pass();
    EXPECT_EQ(g_SwitchState[kChannel], 0);
    EXPECT_EQ(LivePass(0, 5, 8), kCellEmpty);  // the door saw the channel on
    EXPECT_EQ(SoundPlays(kPlateSound), 1);
    Pass();
    EXPECT_EQ(LivePass(0, 5, 8), kCellBlocked);

    SetLivePass(0, 8, 12, kCellBlocked);  // something stands on the plate
    Pass();
    EXPECT_EQ(g_SwitchState[kChannel], 1);
    PlaceSlime(3, 6);
    Passes(2);
    PlaceSlime(3, 5);  // the switch turns the channel off; the pressed plate turns it on again
    Pass();
    EXPECT_EQ(g_SwitchState[kChannel], 1);
}

// Plates with no link drive channel 255; a link that names no channel reaches no channel at all and
// still sounds once when pressed and once when released.
TEST_F(BeltBlockPlate, PlateLinksOutsideTheChannelsTouchNoChannel) {
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 2, 12, 196);
    stage.Set(0, ObjectLayer, 4, 12, 198).Set(0, LinkLayer, 4, 12, 5000);
    stage.Set(0, ObjectLayer, 6, 12, 198).Set(0, LinkLayer, 6, 12, -7);
    StartRun(stage, 1, 5);
    Settle();
    ClearSwitchChannels();
    SetLivePass(0, 2, 12, 0);
    Pass();
    EXPECT_EQ(g_SwitchState[255], 1);
    SetLivePass(0, 2, 12, 255);
    Pass();
    EXPECT_EQ(g_SwitchState[255], 0);

    int plays = SoundPlays(kPlateSound);
    for (int x : {4, 6}) {
        PlaceSlime(x + 5, 3);  // a new tile opens the sound gate
        Pass();
        SetLivePass(0, x, 12, 0);
        Passes(5);
        EXPECT_EQ(SoundPlays(kPlateSound), plays + 1) << x;
        PlaceSlime(x + 5, 4);
        Pass();
        SetLivePass(0, x, 12, 255);
        Passes(5);
        EXPECT_EQ(SoundPlays(kPlateSound), plays + 2) << x;
        plays += 2;
    }
    for (int channel = 0; channel < kSwitchChannelCount; ++channel) ASSERT_EQ(g_SwitchState[channel], 0);
}

}  // namespace
