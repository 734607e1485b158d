// Enemies and route cells: following the route, waits and turns, walls and blocks, passing each other,
// the cells they hold, the attacks and when they are harmless, the view, and bad route values.
#include <algorithm>
#include <iterator>
#include <vector>

#include "objects/block.h"
#include "objects/ene_ctrl.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "scenes/game_ctrl.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "scenes/fade.h"
#include "stage/object_tables.h"
#include "stage/stage_builder.h"
#include "support/play_fixture.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kEnemyCode = 84;
constexpr int kNone = -1;

// A route cell's values on the enemy grid; kNone leaves a layer empty.
void Route(StageSketch& stage, int x, int y, int speed, int wait, int command, int link = kNone) {
    if (command != kNone) stage.SetEnemy(0, RouteLayer, x, y, command);
    if (speed != kNone) stage.SetEnemy(0, SpeedLayer, x, y, speed);
    if (wait != kNone) stage.SetEnemy(0, WaitLayer, x, y, wait);
    if (link != kNone) stage.SetEnemy(0, EnemyLinkLayer, x, y, link);
}

void PutEnemy(StageSketch& stage, int x, int y) { stage.Set(0, ObjectLayer, x, y, kEnemyCode); }

Enemy_c& EnemyAt(int index) { return *g_EnemyList.items[index]; }

class EnemyTest : public PlayFixture {
protected:
    // The slime at rest on (x, y), its picture exactly on the cell.
    static void PutSlime(int x, int y) {
        PlaceSlime(x, y);
        g_Player->pixelX = 32 * x;
        g_Player->pixelY = 32 * y;
    }
    // Out of every enemy's reach in these stages.
    static void ParkSlime() { PutSlime(15, 15); }

    // A fresh stage attempt with a fresh slime, so cases in one test see nothing of the last one.
    void Start(const StageSketch& stage) {
        StartRun(stage, 1, 20);
        ReplacePlayer(7);
        ParkSlime();
        for (unsigned char& gate : g_SoundGate) gate = 0;
    }
};

TEST_F(EnemyTest, FollowsItsStartCellAndHoldsTheCellsItEnters) {
    StageSketch stage = OpenStage();
    PutEnemy(stage, 3, 5);
    Route(stage, 3, 5, 2, 1, 2);
    stage.Set(0, PassLayer, 5, 5, kCellFreeNoText);
    PutEnemy(stage, 10, 10);  // no speed anywhere: stands for good
    Start(stage);
    Enemy_c& enemy = EnemyAt(0);

    Pass();  // speed and wait from the start cell
    EXPECT_EQ(enemy.speed, 2);
    EXPECT_EQ(enemy.state, 1);
    EXPECT_EQ(enemy.direction, 0);
    Pass();  // the wait ends and the command turns it
    EXPECT_EQ(enemy.state, 2);
    EXPECT_EQ(enemy.direction, 2);
    EXPECT_EQ(enemy.pixelX, 96);
    Pass();  // moves, and already counts as on the cell it enters
    EXPECT_EQ(enemy.pixelX, 98);
    EXPECT_EQ(enemy.x, 4);
    EXPECT_EQ(enemy.state, 0);
    EXPECT_EQ(LivePass(0, 4, 5), kCellEmpty);  // taken in the next frame
    Pass();
    EXPECT_EQ(LivePass(0, 4, 5), kCellBlocked);
    EXPECT_EQ(LivePass(0, 3, 5), kCellEmpty);

    Passes(31);  // pass 35: pixel 162, tile 6 entered, (5, 5) still held
    EXPECT_EQ(enemy.pixelX, 162);
    EXPECT_EQ(LivePass(0, 4, 5), kCellEmpty);
    EXPECT_EQ(LivePass(0, 5, 5), kCellBlocked);
    EXPECT_EQ(LivePass(0, 6, 5), kCellEmpty);
    EXPECT_EQ(EnemyAt(1).pixelX, 320);
    EXPECT_EQ(EnemyAt(1).pixelY, 320);

    // Destroyed between frames: the held cell gets its value back, the entered one is left alone.
    DestroyStageObjects();
    EXPECT_EQ(LivePass(0, 5, 5), kCellFreeNoText);
    EXPECT_EQ(LivePass(0, 6, 5), kCellEmpty);
}

TEST_F(EnemyTest, TurnsOnlyWhereARouteCellAlsoMakesItWait) {
    StageSketch stage = OpenStage();
    PutEnemy(stage, 1, 3);
    Route(stage, 1, 3, 4, 1, 2);
    Route(stage, 5, 3, kNone, 10, 0);     // wait 10, then down
    Route(stage, 5, 8, kNone, kNone, 2);  // a command alone: never turns a moving enemy
    Start(stage);
    Enemy_c& enemy = EnemyAt(0);

    Passes(33);
    EXPECT_EQ(enemy.pixelX, 156);
    Pass();  // pass 34 arrives and starts waiting
    EXPECT_EQ(enemy.pixelX, 160);
    EXPECT_EQ(enemy.state, 1);
    EXPECT_EQ(enemy.waitFrames, 10);
    Passes(9);
    EXPECT_EQ(enemy.state, 1);
    EXPECT_EQ(enemy.direction, 2);
    Pass();  // the tenth waited frame: ready and turned, not moved
    EXPECT_EQ(enemy.state, 2);
    EXPECT_EQ(enemy.direction, 0);
    EXPECT_EQ(enemy.pixelY, 96);
    Pass();
    EXPECT_EQ(enemy.pixelY, 100);
    EXPECT_EQ(enemy.pixelX, 160);

    Passes(45);  // across (5, 8) without a turn
    EXPECT_EQ(enemy.direction, 0);
    EXPECT_EQ(enemy.pixelY, 280);
    EXPECT_EQ(enemy.pixelX, 160);
}

TEST_F(EnemyTest, RouteCommandsTurnAReadyEnemy) {
    struct Case {
        int command, from, to;
    };
    // 0 down, 1 up, 2 right, 3 left; 9 is no command.
    const std::vector<Case> cases = {{3, 0, 3}, {4, 3, 0}, {4, 1, 2}, {4, 0, 0}, {5, 2, 0}, {5, 1, 3},
                                     {6, 2, 1}, {6, 0, 3}, {6, 3, 3}, {7, 3, 1}, {7, 0, 2}, {9, 1, 1}};
    for (const Case& c : cases) {
        StageSketch stage = OpenStage();
        PutEnemy(stage, 6, 6);
        Route(stage, 6, 6, kNone, 1, c.command);
        Start(stage);
        Pass();
        EnemyAt(0).direction = c.from;
        Pass();
        EXPECT_EQ(EnemyAt(0).direction, c.to) << "command " << c.command << " from " << c.from;
    }
}

TEST_F(EnemyTest, WallOrFieldEdgeAheadHoldsItAtItsCell) {
    struct Case {
        int x, y;
    };
    // Facing down with a speed but no wait: a wall below, or the bottom edge of the field.
    for (const Case c : {Case{2, 2}, Case{4, 15}}) {
        StageSketch stage = OpenStage();
        stage.Set(0, PassLayer, 2, 3, kCellBlocked);
        PutEnemy(stage, c.x, c.y);
        Route(stage, c.x, c.y, 4, kNone, kNone);
        Start(stage);
        Passes(20);
        EXPECT_EQ(EnemyAt(0).pixelY, 32 * c.y);
        EXPECT_EQ(EnemyAt(0).state, 0);
        EXPECT_EQ(EnemyAt(0).blocked, 0);
    }
}

TEST_F(EnemyTest, BlockAheadStopsItForGood) {
    StageSketch stage = OpenStage();
    PutEnemy(stage, 2, 2);
    Route(stage, 2, 2, 4, kNone, kNone);
    stage.Set(0, ObjectLayer, 2, 5, 55);
    stage.Set(0, PassLayer, 2, 5, kCellBlocked);
    Start(stage);
    ASSERT_EQ(g_BlockList.count, 1);
    Passes(20);
    Enemy_c& enemy = EnemyAt(0);
    EXPECT_EQ(enemy.pixelY, 128);
    EXPECT_EQ(enemy.blocked, 1);

    // The block leaves; the enemy stays, still holding its cell, and no longer attacks.
    Block_c& block = *g_BlockList.items[0];
    block.ReleaseCell();
    block.x = 10;
    Passes(20);
    EXPECT_EQ(enemy.pixelY, 128);
    EXPECT_EQ(LivePass(0, 2, 4), kCellBlocked);
    PutSlime(2, 5);
    Pass();
    EXPECT_EQ(enemy.state, 0);
    EXPECT_EQ(g_Player->dying, 0);
}

// They meet at grid positions with the cell between them held by the other, which lets each go on.
TEST_F(EnemyTest, TwoEnemiesPassThroughEachOtherAndLeaveTheRowFree) {
    StageSketch stage = OpenStage();
    PutEnemy(stage, 2, 6);
    Route(stage, 2, 6, 4, 1, 2);
    PutEnemy(stage, 10, 5);
    Route(stage, 10, 5, 4, kNone, kNone);
    Route(stage, 10, 6, kNone, 1, 3);
    Start(stage);
    const Enemy_c& fromLeft = EnemyAt(1);  // built row by row: (10, 5) comes first
    const Enemy_c& fromRight = EnemyAt(0);
    Passes(34);
    EXPECT_EQ(fromLeft.pixelX, 192);
    EXPECT_EQ(fromRight.pixelX, 224);
    EXPECT_EQ(LivePass(0, 7, 6), kCellBlocked);
    Passes(16);
    EXPECT_EQ(fromLeft.pixelX, 256);
    EXPECT_EQ(fromRight.pixelX, 160);
    for (int x = 0; x < 16; ++x) {
        const bool held = x == 5 || x == 8;
        EXPECT_EQ(LivePass(0, x, 6), held ? kCellBlocked : kCellEmpty) << x;
    }
    EXPECT_EQ(LivePass(0, 10, 5), kCellEmpty);
}

TEST_F(EnemyTest, AttacksTheSlimeInSightOrTouching) {
    struct Case {
        int slimeX, slimeY;
        bool wallNear;
        bool attacked;
        int attackDir;
    };
    // The enemy stands on (5, 5) facing down.
    const std::vector<Case> cases = {
        {5, 7, false, true, 0},   // two cells ahead, both free
        {5, 7, true, false, 0},   // a wall on the near cell blocks the sight
        {5, 8, false, false, 0},  // three cells ahead
        {6, 6, false, false, 0},  // diagonal neighbour
        {5, 5, false, false, 0},  // on the enemy itself
        {5, 4, false, true, 1},   // touching from behind
        {4, 5, false, true, 3},   // touching from the left
        {5, 6, true, true, 0},    // touching through a wall
    };
    for (const Case& c : cases) {
        StageSketch stage = OpenStage();
        PutEnemy(stage, 5, 5);
        if (c.wallNear) stage.Set(0, PassLayer, 5, 6, kCellBlocked);
        Start(stage);
        const int soundsBefore = SoundPlays(1);
        PutSlime(c.slimeX, c.slimeY);
        Pass();
        const Enemy_c& enemy = EnemyAt(0);
        EXPECT_EQ(enemy.state == 3, c.attacked) << c.slimeX << "," << c.slimeY;
        EXPECT_EQ(g_Player->dying == 1, c.attacked) << c.slimeX << "," << c.slimeY;
        EXPECT_EQ(SoundPlays(1) > soundsBefore, c.attacked) << c.slimeX << "," << c.slimeY;
        if (c.attacked) {
            EXPECT_EQ(enemy.attackDir, c.attackDir);
            EXPECT_EQ(g_Player->dyingFrames, 32);
        }
    }
}

TEST_F(EnemyTest, HarmlessInPassThroughDuringAFadeAndOnAnotherFloor) {
    enum Condition { kPassThrough, kFade, kOtherFloor };
    for (const Condition condition : {kPassThrough, kFade, kOtherFloor}) {
        StageSketch stage = OpenStage();
        PutEnemy(stage, 5, 5);
        Route(stage, 5, 5, 2, kNone, kNone);
        Start(stage);
        PutSlime(5, 7);
        if (condition == kPassThrough) g_PassThrough = 1;
        if (condition == kFade) g_FadeState = 1;
        if (condition == kOtherFloor) g_Floor = 1;
        Passes(10);                                      // in sight first, then touching
        EXPECT_EQ(EnemyAt(0).pixelY, 178) << condition;  // the speed comes after the first move
        EXPECT_EQ(EnemyAt(0).state, 0) << condition;
        EXPECT_EQ(g_Player->dying, 0) << condition;
        g_PassThrough = 0;
        g_FadeState = g_FadeAlpha = g_FadeDone = 0;
        g_Floor = 0;
    }
}

// The counter is shared: an attack during a wait ends early, and the route cell under the enemy makes
// it wait again in the frame the attack ends, so its command still comes.
TEST_F(EnemyTest, AttackLastsOneHundredTwentyFramesOfTheSharedCounter) {
    StageSketch stage = OpenStage();
    PutEnemy(stage, 5, 5);
    Route(stage, 5, 5, 2, 100, 2);
    Start(stage);
    Enemy_c& enemy = EnemyAt(0);
    Passes(30);  // the wait is set after the first frame's update: 29 frames counted
    EXPECT_EQ(enemy.state, 1);
    EXPECT_EQ(enemy.counters[0], 29);
    PutSlime(5, 7);
    Pass();
    ParkSlime();
    EXPECT_EQ(enemy.state, 3);
    EXPECT_EQ(enemy.blazeFrame, 1);
    EXPECT_EQ(enemy.counters[0], 30);
    Passes(89);
    EXPECT_EQ(enemy.state, 3);
    EXPECT_EQ(enemy.blazeFrame, 90);
    Pass();  // the counter reaches 120: over, and waiting again on its cell
    EXPECT_EQ(enemy.state, 1);
    EXPECT_EQ(enemy.blazeFrame, 0);
    EXPECT_EQ(enemy.counters[0], 0);
    Passes(100);
    EXPECT_EQ(enemy.state, 2);
    EXPECT_EQ(enemy.direction, 2);
}

TEST_F(EnemyTest, BadRouteSpeedsBecomeSpeedsThatKeepItOnTheGrid) {
    struct Case {
        int routeSpeed, speed;
    };
    for (const Case c : {Case{3, 2}, Case{16, 16}, Case{32, 32}, Case{40, 32}, Case{-5, 0}}) {
        StageSketch stage = OpenStage();
        PutEnemy(stage, 3, 3);
        Route(stage, 3, 3, c.routeSpeed, kNone, kNone);
        Start(stage);
        Pass();
        EXPECT_EQ(EnemyAt(0).speed, c.speed) << c.routeSpeed;
        Passes(32);
        EXPECT_EQ(EnemyAt(0).pixelY % 32, 0) << c.routeSpeed;
        EXPECT_GE(EnemyAt(0).pixelY, 96) << c.routeSpeed;
    }
}

TEST_F(EnemyTest, RouteCellsWithALinkSteerOnlyEnemiesOfThatLink) {
    StageSketch stage = OpenStage();
    PutEnemy(stage, 2, 2);
    Route(stage, 2, 2, 4, 1, 2, 5);
    PutEnemy(stage, 2, 9);
    Route(stage, 2, 9, 4, 1, 2);
    Route(stage, 6, 2, kNone, 1, 0, 5);   // turns the link-5 enemy down
    Route(stage, 6, 9, kNone, 1, 0, 5);   // not for the enemy without a link
    Route(stage, 9, 9, kNone, 1, 0, 99);  // nor for another link
    Start(stage);
    ASSERT_EQ(EnemyAt(0).link, 5);
    ASSERT_EQ(EnemyAt(1).link, 255);
    Passes(60);
    EXPECT_EQ(EnemyAt(0).pixelX, 192);
    EXPECT_EQ(EnemyAt(0).direction, 0);
    EXPECT_GT(EnemyAt(0).pixelY, 64);
    EXPECT_EQ(EnemyAt(1).direction, 2);
    EXPECT_GT(EnemyAt(1).pixelX, 288);
}

class EnemyDrawTest : public EnemyTest {
protected:
    static constexpr unsigned int kNearDown = 0xFF00FF00u;   // tile 58
    static constexpr unsigned int kFarDown = 0xFFFF00FFu;    // tile 74
    static constexpr unsigned int kPose = 0xFFFFFF00u;       // tile 84, facing down
    static constexpr unsigned int kPoseUp = 0xFF00FFFFu;     // tile 85
    static constexpr unsigned int kPoseRight = 0xFF800000u;  // tile 86
    static constexpr unsigned int kPoseLeft = 0xFF008000u;   // tile 87
    static constexpr unsigned int kNearUp = 0xFF0000FFu;     // tile 75
    static constexpr unsigned int kFarUp = 0xFFFF0000u;      // tile 59
    static constexpr unsigned int kNearLeft = 0xFF00FF80u;   // tile 57
    static constexpr unsigned int kFarLeft = 0xFF8000FFu;    // tile 56

    EnemyDrawTest() {
        g_TileImage[58] = Solid(kNearDown);
        g_TileImage[74] = Solid(kFarDown);
        g_TileImage[84] = Solid(kPose);
        g_TileImage[85] = Solid(kPoseUp);
        g_TileImage[86] = Solid(kPoseRight);
        g_TileImage[87] = Solid(kPoseLeft);
        g_TileImage[75] = Edged(kNearUp, false);
        g_TileImage[59] = Edged(kFarUp, false);
        g_TileImage[57] = Edged(kNearLeft, true);
        g_TileImage[56] = Edged(kFarLeft, true);
    }

    // The colour of the up and left view tiles' row or column nearest the enemy, so that the part of
    // the view image taken shows too.
    static constexpr unsigned int EdgeOf(unsigned int color) { return color ^ 0x00404040u; }

    static int Edged(unsigned int color, bool column) {
        const int image = Solid(color);
        SelectDrawTarget(image);
        DrawRectShape(column ? 31 : 0, column ? 0 : 31, 32, 32, EdgeOf(color), 1);
        SelectDrawTarget(kBackBuffer);
        return image;
    }

    static int Solid(unsigned int color) {
        const int image = CreateDrawableImage(32, 32, 0);
        SelectDrawTarget(image);
        DrawRectShape(0, 0, 32, 32, color, 1);
        SelectDrawTarget(kBackBuffer);
        return image;
    }

    // The enemy alone on a black back buffer.
    static void DrawEnemyAlone() {
        SelectDrawTarget(kBackBuffer);
        SelectBlendMode(kBlendNone, 255);
        DrawRectShape(0, 0, 800, 600, 0xFF000000u, 1);
        EnemyAt(0).Draw();
    }
};

TEST_F(EnemyDrawTest, ViewShowsTheFreeCellsAheadAndSlidesWithTheEnemy) {
    struct Case {
        int wallY;  // row of a wall below the enemy, 0 for none
        int pixelY;
        std::vector<std::pair<int, unsigned int>> rows;  // screen row at x 165 and its colour
    };
    // Enemy in column 5 facing down from row 5 (screen row 248); cells 6 and 7 start at 280 and 312.
    const std::vector<Case> cases = {
        {0, 160, {{250, kPose}, {285, kNearDown}, {315, kFarDown}, {345, 0xFF000000u}}},
        {7, 160, {{285, kNearDown}, {315, 0xFF000000u}}},
        {6, 160, {{285, 0xFF000000u}}},
        // 10 pixels on into cell 6, wall in row 8: the view runs on to the wall.
        {8, 170, {{295, kNearDown}, {335, kFarDown}, {344, 0xFF000000u}}},
    };
    for (const Case& c : cases) {
        StageSketch stage = OpenStage();
        PutEnemy(stage, 5, 5);
        if (c.wallY != 0) stage.Set(0, PassLayer, 5, c.wallY, kCellBlocked);
        Start(stage);
        EnemyAt(0).pixelY = c.pixelY;
        EnemyAt(0).y = (c.pixelY + 31) / 32;
        DrawEnemyAlone();
        for (const auto& [row, color] : c.rows) {
            EXPECT_EQ(Pixel(kBackBuffer, 165, row), color) << "wall " << c.wallY << " row " << row;
        }
    }
}

// The up and left views come from the composed view image, cut at the first cell that is not free
// and measured from the enemy's tile, so they are checked pixel for pixel.
TEST_F(EnemyDrawTest, UpAndLeftViewsCoverExactlyTheFreeCellsAhead) {
    struct Rect {
        int x, y, w, h;
        unsigned int color;
    };
    struct Case {
        int direction;           // 1 up, 3 left
        int pixel;               // pixelY for up, pixelX for left
        int wallX, wallY;        // a wall ahead, or -1
        std::vector<Rect> view;  // screen pixels, drawn in order over the pose
    };
    // The enemy in column 5 (screen x 160) or row 5 (screen y 248); 150 is 22 pixels short of cell 5.
    const std::vector<Case> cases = {
        {1, 160, -1, -1, {{160, 216, 32, 32, kNearUp}, {160, 184, 32, 32, kFarUp}}},
        {1, 150, -1, -1, {{160, 206, 32, 32, kNearUp}, {160, 174, 32, 32, kFarUp}}},
        {1, 160, 5, 3, {{160, 216, 32, 1, kFarUp}, {160, 217, 32, 32, kNearUp}}},
        {1, 150, 5, 2, {{160, 184, 32, 23, kFarUp}, {160, 207, 32, 32, kNearUp}}},
        {1, 160, 5, 4, {{160, 248, 32, 1, kNearUp}}},
        {1, 150, 5, 3, {{160, 216, 32, 23, kNearUp}}},
        {3, 160, -1, -1, {{128, 248, 32, 32, kNearLeft}, {96, 248, 32, 32, kFarLeft}}},
        {3, 150, -1, -1, {{118, 248, 32, 32, kNearLeft}, {86, 248, 32, 32, kFarLeft}}},
        {3, 160, 3, 5, {{128, 248, 1, 32, kFarLeft}, {129, 248, 32, 32, kNearLeft}}},
        {3, 150, 2, 5, {{96, 248, 23, 32, kFarLeft}, {119, 248, 32, 32, kNearLeft}}},
        {3, 160, 4, 5, {{160, 248, 1, 32, kNearLeft}}},
        {3, 150, 3, 5, {{128, 248, 23, 32, kNearLeft}}},
    };
    constexpr unsigned int kBlack = 0xFF000000u;
    constexpr int kX1 = 64, kY1 = 150, kX2 = 224, kY2 = 300;
    for (const Case& c : cases) {
        StageSketch stage = OpenStage();
        PutEnemy(stage, 5, 5);
        if (c.wallX >= 0) stage.Set(0, PassLayer, c.wallX, c.wallY, kCellBlocked);
        Start(stage);
        Enemy_c& enemy = EnemyAt(0);
        enemy.direction = c.direction;
        if (c.direction == 1) {
            enemy.pixelY = c.pixel;
            enemy.y = c.pixel / 32;
        } else {
            enemy.pixelX = c.pixel;
            enemy.x = c.pixel / 32;
        }
        DrawEnemyAlone();
        const unsigned int pose = c.direction == 1 ? kPoseUp : kPoseLeft;
        const int poseX = enemy.pixelX;
        const int poseY = enemy.pixelY + 88;
        std::vector<unsigned int> expected;
        for (int y = kY1; y < kY2; ++y) {
            for (int x = kX1; x < kX2; ++x) {
                unsigned int color =
                    x >= poseX && x < poseX + 32 && y >= poseY && y < poseY + 32 ? pose : kBlack;
                for (const Rect& r : c.view) {
                    if (x < r.x || x >= r.x + r.w || y < r.y || y >= r.y + r.h) continue;
                    const bool edge = c.direction == 1 ? y == r.y + r.h - 1 : x == r.x + r.w - 1;
                    color = edge ? EdgeOf(r.color) : r.color;
                }
                expected.push_back(color);
            }
        }
        const std::vector<unsigned int> screen = ScreenRegion(kX1, kY1, kX2, kY2);
        int wrong = 0;
        for (size_t i = 0; i < screen.size(); ++i) {
            if (screen[i] != expected[i] && wrong++ == 0) {
                ADD_FAILURE() << "direction " << c.direction << " at " << c.pixel << ", wall " << c.wallX
                              << "," << c.wallY << ": first wrong pixel ("
                              << kX1 + static_cast<int>(i) % (kX2 - kX1) << ", "
                              << kY1 + static_cast<int>(i) / (kX2 - kX1) << ")";
            }
        }
    }
}

// The blaze is added onto the picture, centred and turned by the attack's direction, shown for strip
// frames below 62.
TEST_F(EnemyDrawTest, BlazeIsAddedAlongTheAttackDirectionUntilFrameSixtyTwo) {
    constexpr unsigned int kBlaze = 0xFF303030u;
    constexpr unsigned int kBlack = 0xFF000000u;
    const auto added = [](unsigned int a, unsigned int b) {
        unsigned int sum = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const unsigned int channel = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF);
            sum |= (channel > 0xFF ? 0xFF : channel) << shift;
        }
        return sum;
    };
    struct Case {
        int dir;
        int frame;
        int cx, cy;  // the blaze's centre on the screen
        int ax, ay;  // the direction the blaze points to
        unsigned int pose;
    };
    // The enemy at field pixel (160, 160), screen (160, 248); the blaze is 58 x 111 on the screen.
    const Case cases[] = {
        {0, 1, 177, 306, 0, 1, kPose},
        {1, 61, 176, 208, 0, -1, kPoseUp},
        {2, 30, 230, 258, 1, 0, kPoseRight},
        {3, 61, 122, 258, -1, 0, kPoseLeft},
    };
    int saved[63];
    std::copy(std::begin(g_BlazeImage), std::end(g_BlazeImage), saved);
    const int blaze = SolidImage(117, 223, kBlaze);
    const int otherFrame = SolidImage(117, 223, 0xFF0A0A0Au);
    StageSketch stage = OpenStage();
    PutEnemy(stage, 5, 5);
    Start(stage);
    Enemy_c& enemy = EnemyAt(0);
    enemy.state = 3;
    for (const Case& c : cases) {
        for (int& frame : g_BlazeImage) frame = otherFrame;
        g_BlazeImage[c.frame] = blaze;
        enemy.attackDir = c.dir;
        enemy.blazeFrame = c.frame;
        DrawEnemyAlone();
        const auto at = [&](int along, int across) {
            return Pixel(kBackBuffer, c.cx + along * c.ax - across * c.ay,
                         c.cy + along * c.ay + across * c.ax);
        };
        EXPECT_EQ(at(0, 0), kBlaze) << c.dir;
        EXPECT_EQ(at(50, 0), kBlaze) << c.dir;
        EXPECT_EQ(at(62, 0), kBlack) << c.dir;
        EXPECT_EQ(at(0, 25), kBlaze) << c.dir;
        EXPECT_EQ(at(0, -25), kBlaze) << c.dir;
        EXPECT_EQ(at(0, 33), kBlack) << c.dir;
        EXPECT_EQ(at(0, -33), kBlack) << c.dir;
        EXPECT_EQ(at(-40, 0), added(c.pose, kBlaze)) << c.dir;  // over the enemy's own picture
    }
    g_BlazeImage[62] = blaze;
    enemy.attackDir = 1;
    enemy.blazeFrame = 62;
    DrawEnemyAlone();
    EXPECT_EQ(Pixel(kBackBuffer, 176, 208), kBlack);
    EXPECT_EQ(Pixel(kBackBuffer, 176, 250), kPoseUp);
    std::copy(std::begin(saved), std::end(saved), g_BlazeImage);
}

TEST_F(EnemyDrawTest, AttackPoseFacesTheSlimeAndHidesTheView) {
    StageSketch stage = OpenStage();
    PutEnemy(stage, 5, 5);
    Start(stage);
    PutSlime(5, 4);
    Pass();
    ASSERT_EQ(EnemyAt(0).state, 3);
    DrawEnemyAlone();
    EXPECT_EQ(Pixel(kBackBuffer, 165, 250), kPoseUp);  // still facing down, attacking up
    EXPECT_EQ(EnemyAt(0).direction, 0);
    EXPECT_EQ(Pixel(kBackBuffer, 165, 285), 0xFF000000u);
}

}  // namespace
