// The stage object builder: its code table, the table limits, the destroy phase, the update and draw
// passes, blocks and the frame-interval helper.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "objects/belt.h"
#include "objects/block.h"
#include "objects/darkness.h"
#include "objects/door.h"
#include "objects/ene_ctrl.h"
#include "objects/enemy.h"
#include "objects/hall.h"
#include "objects/hidden_item.h"
#include "objects/p_light.h"
#include "objects/p_movable.h"
#include "objects/p_one_up.h"
#include "objects/pressure.h"
#include "objects/rain.h"
#include "objects/ray.h"
#include "objects/switch.h"
#include "objects/switch_channels.h"
#include "objects/text_ctrl.h"
#include "objects/warp_hall.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/window.h"
#include "progress/records.h"
#include "stage/object_tables.h"
#include "stage/stage_builder.h"
#include "stage/stage_grid.h"
#include "support/stage_fixture.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

// Indices into the array Counts returns and the cases First switches on. Their order must match
// the order of Counts' initializer, because whole arrays are compared element by element. kNone,
// at -1, marks a case that expects no object; it comes after kClassCount so it does not change the
// count.
enum ClassIndex {
    kBelt,
    kBlock,
    kPressure,
    kSwitch,
    kDoor,
    kHall,
    kWarp,
    kRay,
    kOneUp,
    kMovable,
    kLight,
    kDarkness,
    kHidden,
    kEnemy,
    kEneCtrl,
    kText,
    kRain,
    kClassCount,
    kNone = -1
};

// Takes every class table's count in ClassIndex order. Comparing the whole array against an
// expected one also reports a stray object of another class, not only a missing one.
std::array<int, kClassCount> Counts() {
    return {g_BeltList.count,        g_BlockList.count,         g_PressureList.count,    g_SwitchList.count,
            g_DoorList.count,        g_HallList.count,          g_WarpHallList.count,    g_RayList.count,
            g_OneUpPotionList.count, g_MovablePotionList.count, g_LightPotionList.count, g_DarknessList.count,
            g_HiddenItemList.count,  g_EnemyList.count,         g_EneCtrlList.count,     g_TextCtrlList.count,
            g_RainList.count};
}

// The first object of a class, seen as its base.
const CCbase* First(int index) {
    // Reads item 0 without checking the table's count. Its caller only calls it after seeing that
    // count is 1. The default covers kNone and any other out-of-range index.
    switch (index) {
        case kBelt:
            return g_BeltList.items[0];
        case kBlock:
            return g_BlockList.items[0];
        case kPressure:
            return g_PressureList.items[0];
        case kSwitch:
            return g_SwitchList.items[0];
        case kDoor:
            return g_DoorList.items[0];
        case kHall:
            return g_HallList.items[0];
        case kWarp:
            return g_WarpHallList.items[0];
        case kRay:
            return g_RayList.items[0];
        case kOneUp:
            return g_OneUpPotionList.items[0];
        case kMovable:
            return g_MovablePotionList.items[0];
        case kLight:
            return g_LightPotionList.items[0];
        case kDarkness:
            return g_DarknessList.items[0];
        case kHidden:
            return g_HiddenItemList.items[0];
        case kEnemy:
            return g_EnemyList.items[0];
        case kEneCtrl:
            return g_EneCtrlList.items[0];
        case kText:
            return g_TextCtrlList.items[0];
        case kRain:
            return g_RainList.items[0];
        default:
            return nullptr;
    }
}

// Each test starts with the library up, progress records made, the live grids filled with 255,
// every switch channel cleared and area and area stage at 0. TearDown destroys whatever objects
// the test built before the library shuts down, since objects hold images of their own (see the
// destroy test).
class StageBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp ends the test at once if the library cannot start, before any grid is
        // touched.
        ASSERT_EQ(InitializeLibrary(), 0);
        MakeProgressRecords();
        // 255 is the value a freed cell holds in the checks below, so every cell starts free.
        FillLiveGrids(255);
        ClearSwitchChannels();
        g_Area = 0;
        g_AreaStage = 0;
    }
    void TearDown() override {
        DestroyStageObjects();
        ShutdownLibrary();
    }
};

}  // namespace

// One table row per code. Each builds a stage whose only content is that code at cell (5, 9) of
// floor 2, with 61 in the link layer of the same cell.
TEST_F(StageBuilderTest, EachCodeMakesItsClassWithTheCellsBaseFields) {
    // layer and code go into the sketch. made is the ClassIndex expected, or kNone when the code
    // must build nothing.
    struct Case {
        int layer, code, made;
    };
    // The rows take the ends of each class's code range, for example 52 and 53 both make halls.
    // Belt codes sit in the ground layer and text pages in the pass layer.
    const Case cases[] = {
        {ObjectLayer, 52, kHall},
        {ObjectLayer, 53, kHall},
        {ObjectLayer, 23, kSwitch},
        {ObjectLayer, 41, kSwitch},
        {ObjectLayer, 128, kRay},
        {ObjectLayer, 176, kRay},
        {ObjectLayer, 54, kBlock},
        {ObjectLayer, 55, kBlock},
        {ObjectLayer, 7, kDoor},
        {ObjectLayer, 143, kDoor},
        {ObjectLayer, 132, kWarp},
        {ObjectLayer, 180, kWarp},
        {GroundLayer, 48, kBelt},
        {GroundLayer, 96, kBelt},
        {GroundLayer, 69, kBelt},
        {ObjectLayer, 192, kPressure},
        {ObjectLayer, 198, kPressure},
        {ObjectLayer, 88, kOneUp},
        {ObjectLayer, 89, kMovable},
        {ObjectLayer, 90, kLight},
        {ObjectLayer, 91, kDarkness},
        {ObjectLayer, 104, kDarkness},
        {ObjectLayer, 151, kRain},
        {ObjectLayer, 100, kHidden},
        {ObjectLayer, 119, kHidden},
        {ObjectLayer, 84, kEnemy},
        {ObjectLayer, 87, kEnemy},
        {PassLayer, 7, kText},
        {PassLayer, 253, kText},
        // Pictures that only serve objects, and other codes, make nothing.
        {ObjectLayer, 8, kNone},
        {ObjectLayer, 24, kNone},
        {ObjectLayer, 0, kNone},
        {ObjectLayer, 254, kNone},
        {ObjectLayer, 1000, kNone},
        {ObjectLayer, -3, kNone},
        {GroundLayer, 49, kNone},
        {GroundLayer, 72, kNone},
        {PassLayer, 0, kNone},
        {PassLayer, 1, kNone},
    };
    // Each row rebuilds the stage from nothing, so the counts of one row never include objects
    // from the last.
    for (const Case& c : cases) {
        SCOPED_TRACE("layer " + std::to_string(c.layer) + " code " + std::to_string(c.code));
        // Destroying gives cells back to the live grids, as the destroy test shows. Doing it after
        // StartStage would write the old stage's values into the fresh grids.
        DestroyStageObjects();  // before the grids are restored, as a stage start does
        StageSketch sketch;
        // Set takes floor, layer, x, y and value in that order, as the x, y and floor checks below
        // confirm.
        sketch.Set(2, c.layer, 5, 9, c.code).Set(2, LinkLayer, 5, 9, 61);
        // The second argument picks stage 20, the first index of g_StageMap.
        StartStage(sketch, 20);
        BuildStageObjects();

        std::array<int, kClassCount> expected{};
        // Every class is expected at 0 except the one the row names, which is expected at exactly
        // 1.
        if (c.made != kNone) expected[c.made] = 1;
        EXPECT_EQ(Counts(), expected);
        // Skips the field checks when nothing was expected or the count is already wrong, so First
        // never reads an empty table.
        if (c.made == kNone || Counts()[c.made] != 1) continue;
        const CCbase* object = First(c.made);
        EXPECT_EQ(object->x, 5);
        EXPECT_EQ(object->y, 9);
        EXPECT_EQ(object->floor, 2);
        // The first object of a class takes id 0. The full-table test shows that ids follow table
        // position.
        EXPECT_EQ(object->id, 0);
        // Text squares hold their first page, enemies their enemy link (none here).
        const int link = c.made == kText ? c.code : c.made == kEnemy ? 255 : 61;
        EXPECT_EQ(object->link, link);
        // Every counter starts at zero on a freshly built object.
        for (int counter : object->counters) EXPECT_EQ(counter, 0);
    }
}

// Stage 4's sketch is empty. The block placed in stage 5's map must not be built, which shows the
// builder reads only the current stage's slice.
TEST_F(StageBuilderTest, EmptyStageBuildsNothingAndOnlyTheCurrentStageCounts) {
    StageSketch sketch;
    StartStage(sketch, 4);
    // The map is indexed as stage, floor, layer, x, y.
    g_StageMap[5][0][ObjectLayer][0][0] = 54;  // another stage's block
    BuildStageObjects();
    EXPECT_EQ(Counts(), (std::array<int, kClassCount>{}));
}

// Several objects can come from one cell. Ground and object layers, and each enemy layer, are read
// on their own.
TEST_F(StageBuilderTest, OneCellCanMakeSeveralObjects) {
    StageSketch sketch;
    // A belt from ground code 64 and a block from code 55 share cell (1, 1).
    sketch.Set(0, GroundLayer, 1, 1, 64).Set(0, ObjectLayer, 1, 1, 55);  // belt under a block
    // A route cell and a wait cell on the same square make two separate controllers, not one
    // merged controller.
    sketch.SetEnemy(0, RouteLayer, 2, 2, 3).SetEnemy(0, WaitLayer, 2, 2, 40);
    // Enemy code 84 on a cell with enemy link 6 yields both an enemy and a controller for that id
    // cell.
    sketch.Set(0, ObjectLayer, 3, 3, 84).SetEnemy(0, EnemyLinkLayer, 3, 3, 6);  // enemy on its id cell
    StartStage(sketch, 0);
    BuildStageObjects();

    ASSERT_EQ(g_BeltList.count, 1);
    // The belt keeps its ground code, 64, as its direction.
    EXPECT_EQ(g_BeltList.items[0]->direction, 64);
    EXPECT_EQ(g_BeltList.items[0]->stoppedByDefault, 0);
    ASSERT_EQ(g_BlockList.count, 1);
    EXPECT_EQ(g_BlockList.items[0]->pushable, 1);

    // The controllers come out in the order route, wait, then id cell.
    ASSERT_EQ(g_EneCtrlList.count, 3);
    const Ene_Ctrl_c& route = *g_EneCtrlList.items[0];
    const Ene_Ctrl_c& wait = *g_EneCtrlList.items[1];
    const Ene_Ctrl_c& idCell = *g_EneCtrlList.items[2];
    // Only the field that the cell's own layer sets is filled. The others stay -1.
    EXPECT_EQ((std::array{route.routeCommand, route.routeSpeed, route.routeWait}), (std::array{3, -1, -1}));
    EXPECT_EQ((std::array{wait.routeCommand, wait.routeSpeed, wait.routeWait}), (std::array{-1, -1, 40}));
    EXPECT_EQ((std::array{idCell.routeCommand, idCell.routeSpeed, idCell.routeWait}),
              (std::array{-1, -1, -1}));
    // The route controller's cell has no enemy link, so its link is 255.
    EXPECT_EQ(route.link, 255);
    EXPECT_EQ(idCell.link, 6);
    // Cell (3, 3) gives 96 = 3 × 32, which is 32 pixels per cell.
    EXPECT_EQ(idCell.pixelX, 96);
    EXPECT_EQ(idCell.pixelY, 96);
    ASSERT_EQ(g_EnemyList.count, 1);
    EXPECT_EQ(g_EnemyList.items[0]->link, 6);
}

// Constructors write pass-layer cells before the text-square scan reads them. Only a square still
// holding its page becomes a text controller.
TEST_F(StageBuilderTest, ConstructorCellWritesAreSeenByTheTextSquareTest) {
    StageSketch sketch;
    // Page 9 under cells x = 0 to 4 of row 0 on floor 1.
    for (int x = 0; x < 5; ++x) sketch.Set(1, PassLayer, x, 0, 9);  // text page 9 under each
    sketch.Set(1, ObjectLayer, 0, 0, 54);                           // block: cell 0
    sketch.Set(1, ObjectLayer, 1, 0, 128);                          // laser: cell 0
    sketch.Set(1, ObjectLayer, 2, 0, 7);                            // closed door: cell 0
    sketch.Set(1, ObjectLayer, 3, 0, 9);                            // open door: cell 255
    StartStage(sketch, 1);
    BuildStageObjects();

    // The block, laser and closed door write 0 into their cells and the open door writes 255. Only
    // x = 4 keeps its 9, so there is one text controller, at x 4, with link 9.
    const int row[5] = {0, 0, 0, 255, 9};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(g_StageMap[1][1][PassLayer][x][0], row[x]) << x;
    ASSERT_EQ(g_TextCtrlList.count, 1);
    EXPECT_EQ(g_TextCtrlList.items[0]->x, 4);
    EXPECT_EQ(g_TextCtrlList.items[0]->link, 9);
    // Both doors record 7 as their closed tile, whether they were built from code 7 or code 9. The
    // door built open starts at frame 2.
    EXPECT_EQ(g_DoorList.items[0]->closedTile, 7);
    EXPECT_EQ(g_DoorList.items[1]->closedTile, 7);
    EXPECT_EQ(g_DoorList.items[1]->frame, 2);
}

// Switch and plate codes with links both in range and out of range on one stage.
TEST_F(StageBuilderTest, SwitchesAndPlatesClearTheirChannelsAndUnsafeLinksAreHarmless) {
    StageSketch sketch;
    sketch.Set(0, ObjectLayer, 0, 0, 23).Set(0, LinkLayer, 0, 0, 50);
    sketch.Set(0, ObjectLayer, 1, 0, 192).Set(0, LinkLayer, 1, 0, 73);
    // Link 5000 is past the last channel and -20 is negative. The build must still finish and
    // leave the real channels alone.
    sketch.Set(0, ObjectLayer, 2, 0, 25).Set(0, LinkLayer, 2, 0, 5000);  // no such channel
    sketch.Set(0, ObjectLayer, 3, 0, 194).Set(0, LinkLayer, 3, 0, -20);
    StartStage(sketch, 2);
    // These are set after StartStage, so only the builder can clear them. It resets the channels
    // of switch 50 and plate 73.
    g_SwitchState[50] = 1;
    g_SwitchState[73] = 1;
    g_SwitchState[60] = 1;  // followed only by doors here: the builder leaves it
    BuildStageObjects();
    EXPECT_EQ(g_SwitchState[50], 0);
    EXPECT_EQ(g_SwitchState[73], 0);
    EXPECT_EQ(g_SwitchState[60], 1);

    // An out-of-range index hands back storage that still reads 0 after a write of 1. Such an
    // index never touches a real channel, and -1 reads 0 as well.
    SwitchChannel(5000) = 1;
    EXPECT_EQ(SwitchChannel(5000), 0);
    EXPECT_EQ(SwitchChannel(-1), 0);
    // ClearSwitchChannels zeroes every channel, including channel 60 that the builder left set.
    ClearSwitchChannels();
    EXPECT_EQ(g_SwitchState[60], 0);
}

// The stage index is 11, but ownership is read from the record of g_Area and g_AreaStage, area 2
// stage 1. With itemOwned at 1 no item is built; at 0 one is built.
TEST_F(StageBuilderTest, AnOwnedHiddenItemIsNotBuilt) {
    StageSketch sketch;
    sketch.Set(0, ObjectLayer, 4, 4, 101);
    StartStage(sketch, 11);
    g_Area = 2;
    g_AreaStage = 1;
    FindStageRecord(2, 1)->itemOwned = 1;
    BuildStageObjects();
    EXPECT_EQ(g_HiddenItemList.count, 0);

    FindStageRecord(2, 1)->itemOwned = 0;
    // The second build runs without a destroy. The count of 1 shows the first build made nothing.
    BuildStageObjects();
    ASSERT_EQ(g_HiddenItemList.count, 1);
    EXPECT_EQ(g_HiddenItemList.items[0]->textKind, 1);
}

// Each class table has a fixed size, and anything past it is refused without side effects.
TEST_F(StageBuilderTest, FullTablesRefuseFurtherObjects) {
    StageSketch sketch;
    // 300 switches over two floors, 260 blocks over the other two.
    for (int i = 0; i < 300; ++i) sketch.Set(i / 256, ObjectLayer, i % 16, (i / 16) % 16, 27);
    // Blocks 0–255 go on floor 2 and 256–259 on floor 3.
    for (int i = 0; i < 260; ++i) sketch.Set(2 + i / 256, ObjectLayer, i % 16, (i / 16) % 16, 54);
    // A missing enemy file holds 0 in every enemy cell: 1024 route cells per floor.
    for (int f = 0; f < kFloorCount; ++f)
        for (int l = 0; l < kLayerCount; ++l) sketch.FillEnemyLayer(f, l, 0);
    StartStage(sketch, 3);
    BuildStageObjects();

    // The switch table stops at 256 entries. The last one's id, 255, is its table position.
    EXPECT_EQ(g_SwitchList.count, 256);
    EXPECT_EQ(g_SwitchList.items[255]->id, 255);
    // The block table holds 251. Block 250 is i = 250, at x = 250 % 16 = 10 and y = (250 / 16) %
    // 16 = 15. Block 251 is at (11, 15), which the lines below check.
    EXPECT_EQ(g_BlockList.count, 251);
    // The controller table stops at 128, far short of the route cells filled.
    EXPECT_EQ(g_EneCtrlList.count, 128);
    // A refused block was never built, so its cell stays as the file has it.
    EXPECT_EQ(g_StageMap[3][2][PassLayer][10][15], 0);    // block 250
    EXPECT_EQ(g_StageMap[3][2][PassLayer][11][15], 255);  // block 251, refused

    // The block of a hardening slime is refused as well, and leaves its cell alone.
    EXPECT_FALSE(AddHardenedBlock(0, 7, 7, 0, 2));
    EXPECT_EQ(g_BlockList.count, 251);
    EXPECT_EQ(g_StageMap[3][0][PassLayer][7][7], 255);
}

TEST_F(StageBuilderTest, DestroyGivesBackBlockAndEnemyCells) {
    StageSketch sketch;
    // This block sits on pass value 253, but after destroy its cell reads 255, not 253.
    sketch.Set(0, ObjectLayer, 2, 2, 54).Set(0, PassLayer, 2, 2, 253);
    // The two enemies find 40 and 0 in the pass layer. They give back 40 and 255.
    sketch.Set(1, ObjectLayer, 3, 3, 85).Set(1, PassLayer, 3, 3, 40);
    sketch.Set(1, ObjectLayer, 4, 4, 86).Set(1, PassLayer, 4, 4, 0);
    // Code 91 makes the darkness whose mask image is checked below.
    sketch.Set(1, ObjectLayer, 5, 5, 91);
    StartStage(sketch, 6);
    BuildStageObjects();
    // A hardened block on floor 3 sets its cell to 0 as soon as it is added.
    ASSERT_TRUE(AddHardenedBlock(3, 9, 9, 1, 2));
    EXPECT_EQ(g_StageMap[6][3][PassLayer][9][9], 0);
    // The cell is overwritten after the build. Seeing 40 again after destroy shows the enemy
    // restores the value it saved at build time, not the current one.
    g_StageMap[6][1][PassLayer][3][3] = 0;  // the enemies hold their cells
    const int mask = g_DarknessList.items[0]->maskImage;
    const int view = g_EnemyList.items[0]->viewImage;
    int w = 0, h = 0;
    // GetImageSize returns 0 for a live image. Widths of 512 and 160 tie each handle to its
    // object.
    ASSERT_EQ(GetImageSize(mask, &w, &h), 0);
    EXPECT_EQ(w, 512);
    ASSERT_EQ(GetImageSize(view, &w, &h), 0);
    EXPECT_EQ(w, 160);

    DestroyStageObjects();
    // Their own images go back with them, so restarts do not pile them up.
    EXPECT_EQ(GetImageSize(mask, &w, &h), -1);
    EXPECT_EQ(GetImageSize(view, &w, &h), -1);
    // Every table is empty after destroy.
    EXPECT_EQ(Counts(), (std::array<int, kClassCount>{}));
    EXPECT_EQ(g_StageMap[6][0][PassLayer][2][2], 255);  // a block frees its cell
    EXPECT_EQ(g_StageMap[6][3][PassLayer][9][9], 255);
    EXPECT_EQ(g_StageMap[6][1][PassLayer][3][3], 40);   // an enemy gives back what it found
    EXPECT_EQ(g_StageMap[6][1][PassLayer][4][4], 255);  // ... or 255 for a wall
}

TEST_F(StageBuilderTest, BlocksKeepTheirCellBlockedAndAppearOverTwentyFourFrames) {
    StageSketch sketch;
    sketch.Set(0, ObjectLayer, 1, 1, 54);
    StartStage(sketch, 8);
    BuildStageObjects();
    const Block_c& stageBlock = *g_BlockList.items[0];
    // A block built from the stage starts fully shown: frame 3, not appearing, light level 1.
    EXPECT_EQ((std::array{stageBlock.frame, stageBlock.appearing, stageBlock.lightLevel}),
              (std::array{3, 0, 1}));

    // The hardened block takes the second slot, so its id is 1. The last argument, 3, becomes its
    // light level.
    ASSERT_TRUE(AddHardenedBlock(0, 6, 6, 1, 3));
    const Block_c& hardened = *g_BlockList.items[1];
    EXPECT_EQ(hardened.id, 1);
    EXPECT_EQ(hardened.lightLevel, 3);
    // Indexed 1 to 24 by update number. Slot 0 is unused.
    int frames[25];
    for (int i = 1; i <= 24; ++i) {
        // Each update writes 0 back into the stage block's cell, whatever was put there before it.
        g_StageMap[8][0][PassLayer][1][1] = 255;  // something freed the cell: the block takes it back
        UpdateObjects();
        frames[i] = hardened.frame;
        EXPECT_EQ(g_StageMap[8][0][PassLayer][1][1], 0);
        // The hardened block stays appearing for updates 1 to 23 and stops at the 24th.
        EXPECT_EQ(hardened.appearing, i < 24 ? 1 : 0) << i;
    }
    // The frame rises by one every 8 updates, frame = updates / 8. Update 7 is still 0, 8 gives 1,
    // 16 gives 2 and 24 gives 3.
    EXPECT_EQ(frames[7], 0);
    EXPECT_EQ(frames[8], 1);
    EXPECT_EQ(frames[16], 2);
    EXPECT_EQ(frames[24], 3);
}

TEST_F(StageBuilderTest, DrawFieldDrawsTheCurrentFloorsGroundThenItsObjects) {
    // Builds a 32 × 32 image filled with one colour, then makes the back buffer the draw target
    // again, so later drawing lands on screen.
    const auto solid = [](int r, int g, int b) {
        const int image = CreateDrawableImage(32, 32, 0);
        SelectDrawTarget(image);
        DrawRectShape(0, 0, 32, 32, PackColor(r, g, b), 1);
        SelectDrawTarget(kBackBuffer);
        return image;
    };
    // Tile 2 is red and tile 3 is green. Floor 0's ground is tile 2, and floor 1's is tile 3.
    g_TileImage[2] = solid(255, 0, 0);
    g_TileImage[3] = solid(0, 255, 0);
    g_PlayerImage[40] = solid(0, 0, 255);  // fixed block, fully shown: cell 43 - frame 3
    StageSketch sketch;
    sketch.FillLayer(0, GroundLayer, 2).FillLayer(1, GroundLayer, 3);
    sketch.Set(0, GroundLayer, 5, 3, 3);
    sketch.Set(0, GroundLayer, 6, 3, 300).Set(0, GroundLayer, 7, 3, -1);  // not tile codes: skipped
    sketch.Set(0, ObjectLayer, 1, 1, 54).Set(1, ObjectLayer, 2, 2, 54);
    StartStage(sketch, 10);
    BuildStageObjects();

    // Samples the centre of tile (x, y), the pixel (32x + 16, 88 + 32y + 16).
    const auto at = [](int x, int y) { return ReadImagePixel(kBackBuffer, 32 * x + 16, 88 + 32 * y + 16); };
    ClearDrawTarget();
    DrawField();
    EXPECT_EQ(at(0, 0), PackColor(255, 0, 0));
    EXPECT_EQ(at(5, 3), PackColor(0, 255, 0));  // tile (x, y) at (32x, 32y + 88)
    // The top-left pixel of tile (5, 3), (160, 184), is green. The pixel diagonally before it,
    // (159, 183), belongs to red tile (4, 2), so tiles land exactly on the 32-pixel grid.
    EXPECT_EQ(ReadImagePixel(kBackBuffer, 32 * 5, 88 + 32 * 3), PackColor(0, 255, 0));
    EXPECT_EQ(ReadImagePixel(kBackBuffer, 32 * 5 - 1, 88 + 32 * 3 - 1), PackColor(255, 0, 0));
    // The skipped codes draw nothing, so the cleared black shows through.
    EXPECT_EQ(at(6, 3), PackColor(0, 0, 0));
    EXPECT_EQ(at(7, 3), PackColor(0, 0, 0));
    EXPECT_EQ(at(1, 1), PackColor(0, 0, 255));                           // the block over its ground
    // Floor 1's block is not drawn while floor 0 is current, so its cell shows floor 0's red
    // ground.
    EXPECT_EQ(at(2, 2), PackColor(255, 0, 0));                           // floor 1's block is not drawn
    // Row 80 lies above the field's first row at 88, so it stays black.
    EXPECT_EQ(ReadImagePixel(kBackBuffer, 16, 80), PackColor(0, 0, 0));  // above the field

    // Changing g_Floor switches both the ground and the objects. Floor 1's block at (2, 2) now
    // shows, and floor 0's at (1, 1) does not.
    g_Floor = 1;
    ClearDrawTarget();
    DrawField();
    EXPECT_EQ(at(0, 0), PackColor(0, 255, 0));
    EXPECT_EQ(at(1, 1), PackColor(0, 255, 0));
    EXPECT_EQ(at(2, 2), PackColor(0, 0, 255));
}

// Tick counts calls in counters[0], is true on the nth call and restarts from 0. With n = 3, nine
// calls give 001001001.
TEST(Tick, TrueOnEveryNthCall) {
    CCbase object(0, 0, 0, 0, 255);
    std::string pattern;
    for (int i = 0; i < 9; ++i) pattern += object.Tick(3) ? '1' : '0';
    EXPECT_EQ(pattern, "001001001");
    object.counters[0] = 10;  // past n: the next call fires
    // A counter of 10 with n = 3 fires on the next call and goes to 0. It does not wrap to some
    // leftover count.
    EXPECT_TRUE(object.Tick(3));
    EXPECT_EQ(object.counters[0], 0);
}
