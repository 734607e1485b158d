// The stages in data/: every slot loads and builds within the object tables, every designed stage can
// be walked from its entrance to an exit, and the first stage of the first area is played: to its exit,
// and into the jam that its block makes when pushed the wrong way.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <queue>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "objects/player.h"
#include "objects/switch_channels.h"
#include "platform/input.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/kit.h"
#include "progress/records.h"
#include "scenes/play_flow_flags.h"
#include "scenes/text_files.h"
#include "stage/object_tables.h"
#include "stage/stage_builder.h"
#include "stage/stage_grid.h"
#include "support/headless_game.h"
#include "support/linked_data.h"
#include "support/play_fixture.h"
#include "support/replays.h"
#include "support/runner_process.h"
#include "system/game_globals.h"

namespace {

constexpr int kAreaStart[8] = {0, 6, 10, 15, 19, 25, 31, 37};
constexpr int kAreaStages[8] = {6, 4, 5, 4, 6, 6, 6, 1};

bool IsShippedStage(int slot) {
    for (int a = 0; a < 8; ++a)
        if (slot >= kAreaStart[a] && slot < kAreaStart[a] + kAreaStages[a]) return true;
    return false;
}

void LoadShippedStage(int slot) {
    ScopedWorkingDir inData(RepoDataDir());
    std::memset(g_StageMapOrg[slot], 0, sizeof g_StageMapOrg[slot]);
    std::memset(g_EnemyMapOrg[slot], 0, sizeof g_EnemyMapOrg[slot]);
    LoadStageCsv(slot);
}

int Cell(int slot, int floor, int layer, int x, int y) { return g_StageMapOrg[slot][floor][layer][x][y]; }

bool IsDoorCode(int code) {
    for (int door : {7, 9, 10, 12, 112, 114, 115, 117, 138, 140, 141, 143})
        if (code == door) return true;
    return false;
}

// A cell the slime can stand on once the stage's mechanics have worked: free cells, doors (some
// switch or plate opens them), pushable blocks (they can be pushed away) and enemy start cells.
// Walls, fixed blocks and laser emitters stay closed. Belts are treated as plain floor.
bool Passable(int slot, int floor, int x, int y) {
    if (!IsInField(x, y)) return false;
    const int object = Cell(slot, floor, ObjectLayer, x, y);
    if (IsDoorCode(object) || object == 55 || (object >= 84 && object <= 87)) return true;
    if (object == 54 || (object >= 128 && object <= 131) || (object >= 144 && object <= 147) ||
        (object >= 160 && object <= 163) || (object >= 176 && object <= 179))
        return false;
    return Cell(slot, floor, PassLayer, x, y) != 0;
}

struct Spot {
    int floor, x, y;
};

// Flood fill from the entrance cell (7, 1) of floor 0. Holes (open or closed) lead to the same cell of
// the next floor, or to its first passable neighbour; warps lead to their partner's cell.
bool ExitReachable(int slot, std::string& why) {
    bool seen[kFloorCount][kFieldSize][kFieldSize] = {};
    std::queue<Spot> open;
    open.push({0, 7, 1});
    seen[0][7][1] = true;
    auto visit = [&](int f, int x, int y) {
        if (f < 0 || f >= kFloorCount || !Passable(slot, f, x, y) || seen[f][x][y]) return;
        seen[f][x][y] = true;
        open.push({f, x, y});
    };
    while (!open.empty()) {
        const Spot at = open.front();
        open.pop();
        const int pass = Cell(slot, at.floor, PassLayer, at.x, at.y);
        const int object = Cell(slot, at.floor, ObjectLayer, at.x, at.y);
        if (pass == kCellExit || (at.y == 15 && IsDoorCode(object))) return true;
        // The final trigger fires with the slime right below it.
        if (at.y > 0 && Cell(slot, at.floor, ObjectLayer, at.x, at.y - 1) == 151) return true;
        visit(at.floor, at.x + 1, at.y);
        visit(at.floor, at.x - 1, at.y);
        visit(at.floor, at.x, at.y + 1);
        visit(at.floor, at.x, at.y - 1);
        if ((object == 52 || object == 53) && at.floor + 1 < kFloorCount) {
            const int below = at.floor + 1;
            if (Passable(slot, below, at.x, at.y)) {
                visit(below, at.x, at.y);
            } else {
                const int around[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
                for (const auto& d : around) {
                    if (Passable(slot, below, at.x + d[0], at.y + d[1])) {
                        visit(below, at.x + d[0], at.y + d[1]);
                        break;
                    }
                }
            }
        }
        const int link = Cell(slot, at.floor, LinkLayer, at.x, at.y);
        if ((object == 132 || object == 148 || object == 164 || object == 180) && link >= 10 && link <= 49) {
            const int partner = link % 2 == 0 ? link + 1 : link - 1;
            bool found = false;
            for (int f = 0; f < kFloorCount && !found; ++f)
                for (int x = 0; x < kFieldSize && !found; ++x)
                    for (int y = 0; y < kFieldSize && !found; ++y)
                        if (Cell(slot, f, LinkLayer, x, y) == partner) {
                            visit(f, x, y);
                            found = true;
                        }
            if (!found) why = "a warp without a partner";
        }
    }
    if (why.empty()) why = "no exit reachable from the entrance";
    return false;
}

class ShippedStagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(InitializeLibrary(), 0);
        MakeProgressRecords();
        ClearSwitchChannels();
    }
    void TearDown() override {
        DestroyStageObjects();
        ShutdownLibrary();
    }
};

TEST_F(ShippedStagesTest, EverySlotLoadsWithValuesInRangeAndBuildsBelowEveryTableLimit) {
    for (int slot = 0; slot < kStageCount; ++slot) {
        SCOPED_TRACE("stage " + std::to_string(slot));
        // Values that no file holds (-1) show a file that is missing or ends early.
        std::memset(g_StageMapOrg[slot], 0xFF, sizeof g_StageMapOrg[slot]);
        std::memset(g_EnemyMapOrg[slot], 0xFF, sizeof g_EnemyMapOrg[slot]);
        {
            ScopedWorkingDir inData(RepoDataDir());
            LoadStageCsv(slot);
        }
        const int* stage = &g_StageMapOrg[slot][0][0][0][0];
        const int* enemy = &g_EnemyMapOrg[slot][0][0][0][0];
        for (int i = 0; i < kFloorCount * kLayerCount * kFieldSize * kFieldSize; ++i) {
            ASSERT_GE(stage[i], 0);
            ASSERT_LE(stage[i], 255);
            ASSERT_GE(enemy[i], 0);
            ASSERT_LE(enemy[i], 255);
        }
        RestoreLiveGrids();
        g_Stage = slot;
        for (int a = 0; a < 8; ++a)
            if (slot >= kAreaStart[a] && slot < kAreaStart[a] + kAreaStages[a]) {
                g_Area = a;
                g_AreaStage = slot - kAreaStart[a];
            }
        BuildStageObjects();
        // A table below its capacity has refused nothing.
        EXPECT_LT(g_BeltList.count, g_BeltList.kCapacity);
        EXPECT_LT(g_BlockList.count, g_BlockList.kCapacity);
        EXPECT_LT(g_PressureList.count, g_PressureList.kCapacity);
        EXPECT_LT(g_SwitchList.count, g_SwitchList.kCapacity);
        EXPECT_LT(g_DoorList.count, g_DoorList.kCapacity);
        EXPECT_LT(g_HallList.count, g_HallList.kCapacity);
        EXPECT_LT(g_WarpHallList.count, g_WarpHallList.kCapacity);
        EXPECT_LT(g_RayList.count, g_RayList.kCapacity);
        EXPECT_LT(g_OneUpPotionList.count, g_OneUpPotionList.kCapacity);
        EXPECT_LT(g_MovablePotionList.count, g_MovablePotionList.kCapacity);
        EXPECT_LT(g_LightPotionList.count, g_LightPotionList.kCapacity);
        EXPECT_LT(g_DarknessList.count, g_DarknessList.kCapacity);
        EXPECT_LT(g_HiddenItemList.count, g_HiddenItemList.kCapacity);
        EXPECT_LT(g_EnemyList.count, g_EnemyList.kCapacity);
        EXPECT_LT(g_EneCtrlList.count, g_EneCtrlList.kCapacity);
        EXPECT_LT(g_TextCtrlList.count, g_TextCtrlList.kCapacity);
        EXPECT_LT(g_RainList.count, g_RainList.kCapacity);
        if (IsShippedStage(slot)) {
            // The entrance: two doors in row 0 let the new slime walk into row 1 at either column.
            EXPECT_GE(g_DoorList.count, 2);
            EXPECT_NE(Cell(slot, 0, PassLayer, 7, 1), 0);
            EXPECT_NE(Cell(slot, 0, PassLayer, 8, 1), 0);
        } else {
            EXPECT_EQ(g_BlockList.count + g_DoorList.count + g_EneCtrlList.count + g_TextCtrlList.count, 0);
        }
        DestroyStageObjects();
    }
}

TEST_F(ShippedStagesTest, EveryStageLeadsFromItsEntranceToAnExit) {
    for (int slot = 0; slot < kStageCount; ++slot) {
        if (!IsShippedStage(slot)) continue;
        SCOPED_TRACE("stage " + std::to_string(slot));
        LoadShippedStage(slot);
        std::string why;
        EXPECT_TRUE(ExitReachable(slot, why)) << why;
    }
}

TEST_F(ShippedStagesTest, OnlyTheLastStageHoldsTheFinalTrigger) {
    for (int slot = 0; slot < kStageCount; ++slot) {
        LoadShippedStage(slot);
        int triggers = 0;
        for (int f = 0; f < kFloorCount; ++f)
            for (int x = 0; x < kFieldSize; ++x)
                for (int y = 0; y < kFieldSize; ++y) triggers += Cell(slot, f, ObjectLayer, x, y) == 151;
        EXPECT_EQ(triggers, slot == 37 ? 1 : 0) << "stage " << slot;
    }
}

// A page holds text when one of its shown lines does.
bool PageHoldsText(int slot, int page) {
    for (int line = 1; line < kTextPageLines; ++line)
        if (TextLineAt(slot, page, line)[0] != '\0') return true;
    return false;
}

// Pages the final trigger queues: 2 to 8, of which 8 only ends the closing messages.
constexpr int kClosingFirstPage = 2;
constexpr int kClosingEndPage = 8;

TEST_F(ShippedStagesTest, EveryPageOfAStageTextIsReachedFromItsSquaresAndEverySquaresPagesHoldText) {
    for (int slot = 0; slot < kStageCount; ++slot) {
        if (!IsShippedStage(slot)) continue;
        SCOPED_TRACE("stage " + std::to_string(slot));
        LoadShippedStage(slot);
        {
            ScopedWorkingDir inData(RepoDataDir());
            LoadTextFile(slot, ("text/text" + std::to_string(slot) + ".txt").c_str());
        }
        std::set<int> reached;
        for (int f = 0; f < kFloorCount; ++f)
            for (int x = 0; x < kFieldSize; ++x)
                for (int y = 0; y < kFieldSize; ++y) {
                    if (Cell(slot, f, ObjectLayer, x, y) == 151)
                        for (int page = kClosingFirstPage; page < kClosingEndPage; ++page)
                            reached.insert(page);
                    const int first = Cell(slot, f, PassLayer, x, y);
                    if (first == 0 || first == 1 || first == kCellEmpty || first == kCellExit) continue;
                    const int link = Cell(slot, f, LinkLayer, x, y);
                    const int count = (link == kCellEmpty ? 0 : link) + 1;
                    for (int page = first; page < first + count; ++page) {
                        EXPECT_TRUE(page < kTextPageCount && PageHoldsText(slot, page))
                            << "the square at floor " << f << " (" << x << ", " << y << ") shows page "
                            << page << ", which holds no text";
                        reached.insert(page);
                    }
                }
        for (int page = 2; page < kTextPageCount; ++page) {
            if (PageHoldsText(slot, page)) {
                EXPECT_EQ(reached.count(page), 1u) << "page " << page << " is never shown";
            }
        }
    }
}

// Stage 5 and every stage of areas 1 to 7 hide their area's item behind a switch channel.
TEST_F(ShippedStagesTest, TheStagesThatCountForTheItemsEachHideTheirAreasItemOnAChannel) {
    constexpr int kItemCode[8] = {100, 100, 101, 102, 103, 118, 119, 119};
    for (int area = 0; area < 8; ++area)
        for (int slot = kAreaStart[area]; slot < kAreaStart[area] + kAreaStages[area]; ++slot) {
            if (area == 0 && slot != 5) continue;
            SCOPED_TRACE("stage " + std::to_string(slot));
            LoadShippedStage(slot);
            int items = 0;
            for (int f = 0; f < kFloorCount; ++f)
                for (int x = 0; x < kFieldSize; ++x)
                    for (int y = 0; y < kFieldSize; ++y) {
                        const int object = Cell(slot, f, ObjectLayer, x, y);
                        if (object != 100 && object != 101 && object != 102 && object != 103 &&
                            object != 118 && object != 119)
                            continue;
                        ++items;
                        EXPECT_EQ(object, kItemCode[area]);
                        const int channel = Cell(slot, f, LinkLayer, x, y);
                        EXPECT_TRUE(channel >= 50 && channel <= 73)
                            << "an item in plain sight, channel " << channel;
                    }
            EXPECT_EQ(items, 1);
        }
}

// The hue (degrees) of the mean of a tile picture's strongly coloured pixels; -1 when it has none.
double TileHue(int handle) {
    double r = 0, g = 0, b = 0;
    int count = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const unsigned int p = ReadImagePixel(handle, x, y);
            const int pr = (p >> 16) & 255, pg = (p >> 8) & 255, pb = p & 255;
            const int high = std::max({pr, pg, pb}), low = std::min({pr, pg, pb});
            if ((p >> 24) < 200 || high < 80 || high - low < 0.4 * high) continue;
            r += pr, g += pg, b += pb, ++count;
        }
    if (count == 0) return -1;
    const double hue = std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b) * 180 / 3.14159265358979;
    return hue < 0 ? hue + 360 : hue;
}

double HueDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// A player tells which switch or plate moves which door by colour: every door on a channel shows the
// colour of the switches and plates of that channel, nearer to it than to any other switch's or plate's.
TEST_F(ShippedStagesTest, EveryDoorShowsTheColourOfTheSwitchesAndPlatesOfItsChannel) {
    int tiles[256];
    {
        ScopedWorkingDir inData(RepoDataDir());
        ASSERT_EQ(LoadImageSheet("image/map.png", 256, 16, 16, 32, 32, tiles, 0), 0);
    }
    const int kDrivers[] = {23, 25, 27, 39, 41, 192, 194, 196, 198};
    auto isDriver = [&](int code) {
        return std::find(std::begin(kDrivers), std::end(kDrivers), code) != std::end(kDrivers);
    };
    int doorsChecked = 0;
    for (int slot = 0; slot < kStageCount; ++slot) {
        if (!IsShippedStage(slot)) continue;
        SCOPED_TRACE("stage " + std::to_string(slot));
        LoadShippedStage(slot);
        std::map<int, std::set<int>> drivers;  // channel -> switch and plate codes
        for (int f = 0; f < kFloorCount; ++f)
            for (int x = 0; x < kFieldSize; ++x)
                for (int y = 0; y < kFieldSize; ++y)
                    if (isDriver(Cell(slot, f, ObjectLayer, x, y)))
                        drivers[Cell(slot, f, LinkLayer, x, y)].insert(Cell(slot, f, ObjectLayer, x, y));
        for (int f = 0; f < kFloorCount; ++f)
            for (int x = 0; x < kFieldSize; ++x)
                for (int y = 0; y < kFieldSize; ++y) {
                    const int door = Cell(slot, f, ObjectLayer, x, y);
                    const int channel = Cell(slot, f, LinkLayer, x, y);
                    if (!IsDoorCode(door) || channel == 255) continue;
                    SCOPED_TRACE("door " + std::to_string(door) + " on floor " + std::to_string(f) + " at (" +
                                 std::to_string(x) + "," + std::to_string(y) + ")");
                    ASSERT_FALSE(drivers[channel].empty()) << "nothing drives its channel";
                    // The closed picture: the open one shows little of the leaves.
                    const int closed =
                        door == 7 || door == 10 || door == 112 || door == 115 || door == 138 || door == 141
                            ? door
                            : door - 2;
                    const double hue = TileHue(tiles[closed]);
                    ASSERT_GE(hue, 0) << "a door without colour";
                    for (int driver : drivers[channel]) {
                        ASSERT_GE(TileHue(tiles[driver]), 0)
                            << "a switch or plate without colour: " << driver;
                        const double own = HueDistance(hue, TileHue(tiles[driver]));
                        EXPECT_LT(own, 25) << "driven by " << driver;
                        for (int other : kDrivers) {
                            const double otherHue = TileHue(tiles[other]);
                            if (otherHue < 0 || otherHue == TileHue(tiles[driver])) continue;
                            EXPECT_LT(own, HueDistance(hue, TileHue(tiles[other])))
                                << "driven by " << driver << ", nearer in colour to " << other;
                        }
                    }
                    ++doorsChecked;
                }
    }
    EXPECT_GT(doorsChecked, 30);
}

// Plates are drawn after the guards: a guard stopped on a plate must still show through it. Stage 31's
// replay leaves its lower guard stopped for good on the plate at (8, 9); in a shot of that moment the
// plate's cell differs, inside the plate's frame, from the plate drawn over the bare floor.
TEST_F(ShippedStagesTest, AGuardStoppedOnAPlateShowsInsideThePlate) {
    const std::string replay = (ReplayDir() / ReplayName(31)).string();
    ReplayHeader header;
    ASSERT_TRUE(ReadReplayHeader(replay, header));
    LinkedDataDir data;
    TempDir shots;
    const std::string shot = shots.path() + "/guard.png";
    const int pass = header.passes - 60;  // on the way to the exit, the guard long stopped
    RunnerState("--data '" + data.path() + "' --run 6:1 --frames " + std::to_string(pass) + " --keys '" +
                replay + "' --shot " + std::to_string(pass) + ":'" + shot + "'");
    const int picture = LoadImageFile(shot.c_str(), 0);
    ASSERT_NE(picture, -1) << "no shot";

    int tiles[256];
    {
        ScopedWorkingDir inData(RepoDataDir());
        ASSERT_EQ(LoadImageSheet("image/map.png", 256, 16, 16, 32, 32, tiles, 0), 0);
    }
    LoadShippedStage(31);
    ASSERT_EQ(Cell(31, 0, ObjectLayer, 8, 9), 192);
    const int bare = CreateDrawableImage(32, 32, 0);
    const int previous = CurrentDrawTarget();
    SelectDrawTarget(bare);
    DrawImageAt(0, 0, tiles[Cell(31, 0, GroundLayer, 8, 9)], 1);
    DrawImageAt(0, 0, tiles[192], 1);
    SelectDrawTarget(previous);

    int differing = 0;
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            if (ReadImagePixel(picture, 32 * 8 + x, 88 + 32 * 9 + y) != ReadImagePixel(bare, x, y))
                ++differing;
    EXPECT_GT(differing, 16 * 16 / 2) << "the guard is hidden under the plate";
}

class FirstStagePlayTest : public PlayFixture {
protected:
    // Challenge mode with the single slime the stage grants, the slime at rest on its entrance cell.
    void StartFirstStage() {
        LoadShippedStage(0);
        StageSketch sketch;
        std::memcpy(sketch.stage, g_StageMapOrg[0], sizeof sketch.stage);
        std::memcpy(sketch.enemy, g_EnemyMapOrg[0], sizeof sketch.enemy);
        StartRun(sketch, 1, 1);
        for (int i = 0; i < 120 && !(g_Player->tileY == 1 && g_Player->stepOffset == 0); ++i) Pass();
        ASSERT_EQ(g_Player->tileY, 1);
    }
    // Held for as many steps, then released for one pass.
    void Walk(int key, int steps) {
        Passes(13 * steps, {key});
        Pass();
    }
    // Held until the block ahead moves, then released until its move has ended.
    void Push(int key) {
        Passes(20, {key});
        Passes(17);
    }
};

TEST_F(FirstStagePlayTest, TheFirstStageIsClearedByPushingItsBlockAsideAndWalkingTheShaft) {
    StartFirstStage();
    Walk(kKeyDown, 1);
    Walk(kKeyRight, 2);
    Walk(kKeyDown, 2);
    Walk(kKeyLeft, 1);
    Push(kKeyLeft);
    Walk(kKeyLeft, 1);
    ASSERT_EQ(g_Player->tileX, 7);
    ASSERT_EQ(g_Player->tileY, 4);
    for (int i = 0; i < 400 && g_Scene == 3; ++i) {
        const int key = g_Player->tileY == 9 && g_Player->tileX < 10   ? kKeyRight
                        : g_Player->tileY == 12 && g_Player->tileX > 7 ? kKeyLeft
                                                                       : kKeyDown;
        Pass({key});
    }
    EXPECT_EQ(g_Scene, 5);
    EXPECT_EQ(g_GoalReached, 1);
    EXPECT_EQ(g_Lives, 1);
}

TEST_F(FirstStagePlayTest, TheBlockPushedDownTheShaftJamsItsBend) {
    StartFirstStage();
    Passes(600, {kKeyDown});
    EXPECT_EQ(g_Scene, 3);
    EXPECT_EQ(g_Player->tileX, 7);
    EXPECT_EQ(g_Player->tileY, 8);
    EXPECT_EQ(g_StageMap[0][0][PassLayer][7][9], 0);
}

}  // namespace
