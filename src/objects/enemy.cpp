/*
 * Moves an enemy cell by cell along its facing, holds the cell it stands on in the live pass grid
 * so other movers see it as taken, and attacks the slime two cells ahead or right beside it. Each
 * Update first claims the tile entered last frame (TakeCurrentCell), then tests attacks, runs the
 * wait or attack state, and moves only between cells or when the cell ahead is free. The tile is
 * rounded towards the movement, so the held cell lags one frame behind it. Draw shows the enemy,
 * its blaze while attacking, or else its view cut off at the first blocked cell, taken from an
 * image composed once in the constructor.
 */
#include "objects/enemy.h"

#include "objects/block.h"
#include "objects/player.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "scenes/fade.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kTile = 32;
constexpr int kFieldTop = 88;
constexpr int kEnemyTile = 84;  // + direction
// Frames an attack lasts before the enemy moves again; the blaze is drawn only during the first
// kBlazeShownFrames of them.
constexpr int kAttackFrames = 120;
constexpr int kBlazeShownFrames = 62;
// Dying length handed to KillPlayer on each attack.
constexpr int kKillFrames = 32;
// Pixel tolerance on each axis around a neighbour cell's position for the touch attack.
constexpr int kTouchReach = 16;
constexpr int kAttackSound = 1;

// Neighbour offsets by direction: 0 down, 1 up, 2 right, 3 left.
constexpr int kStepX[4] = {0, 0, 1, -1};
constexpr int kStepY[4] = {1, -1, 0, 0};

// The enemy map's link value for the cell, or 255 when the stage, floor or cell is out of range.
int EnemyLinkAt(int floor, int x, int y) {
    if (g_Stage < 0 || g_Stage >= kStageCount || floor < 0 || floor >= kFloorCount || !IsInField(x, y)) {
        return 255;
    }
    return g_EnemyMap[g_Stage][floor][EnemyLinkLayer][x][y];
}

// Rounds towards minus infinity, unlike plain division: FloorDiv(-1, 32) is -1, not 0; likewise
// CeilDiv(33, 32) is 2 and Mod(-1, 32) is 31, so negative pixel positions still map to consistent
// cells.
int FloorDiv(int value, int divisor) {
    const int q = value / divisor;
    return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

int CeilDiv(int value, int divisor) { return -FloorDiv(-value, divisor); }

int Mod(int value, int divisor) { return value - FloorDiv(value, divisor) * divisor; }

int Abs(int value) { return value < 0 ? -value : value; }

// Walls, doors, blocks, emitters and other enemies leave 0; off the field reads as a wall.
bool IsFree(int floor, int x, int y) { return LivePass(floor, x, y) != kCellBlocked; }

// The cross of view tiles around the empty middle cell, in drawing order.
struct ViewTile {
    int x, y, tile;
};
constexpr ViewTile kViewTiles[8] = {{64, 96, 58}, {64, 128, 74}, {64, 32, 75}, {64, 0, 59},
                                    {96, 64, 72}, {128, 64, 73}, {32, 64, 57}, {0, 64, 56}};

// Blaze placement by attack direction, relative to the enemy's field pixel position.
struct BlazePose {
    int dx, dy;
    double angle;
};
constexpr BlazePose kBlazePoses[4] = {
    {17, 146, 3.141592654}, {16, 48, 0.0}, {70, 98, 1.570796327}, {-38, 98, 4.712388981}};

}  // namespace

Enemy_c::Enemy_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_EnemyList.count, EnemyLinkAt(floor, x, y)),
      pixelX(kTile * x),
      pixelY(kTile * y),
      heldX(x),
      heldY(y) {
    // The start cell's pass is remembered with 0 turned into 255, so giving it back never writes
    // 0.
    const int pass = LivePass(floor, x, y);
    heldPass = pass == 0 ? 255 : pass;
    // A 160 x 160 picture of the eight view tiles; the previous draw target is restored so the
    // caller's drawing is undisturbed.
    viewImage = CreateDrawableImage(160, 160, 1);
    if (viewImage != -1) {
        const int previous = CurrentDrawTarget();
        SelectDrawTarget(viewImage);
        for (const ViewTile& t : kViewTiles) DrawImageAt(t.x, t.y, g_TileImage[t.tile], 1);
        SelectDrawTarget(previous);
    }
}

// True only when both pixel coordinates are multiples of 32, the only moments the enemy checks for
// blocks and decides whether to stop.
bool Enemy_c::AtGridPosition() const { return Mod(pixelX, kTile) == 0 && Mod(pixelY, kTile) == 0; }

// direction & 3 keeps any stored direction inside the four-entry step tables.
int Enemy_c::AheadX(int cells) const { return x + cells * kStepX[direction & 3]; }

int Enemy_c::AheadY(int cells) const { return y + cells * kStepY[direction & 3]; }

void Enemy_c::Update() {
    // A block in the next cell freezes the enemy for good: this file only ever sets blocked to 1,
    // so from then on Update just keeps the held cell and Draw shows the enemy without its view.
    if (AtGridPosition()) {
        for (int i = 0; i < g_BlockList.count; ++i) {
            const Block_c* block = g_BlockList.items[i];
            if (block->floor == floor && block->x == AheadX(1) && block->y == AheadY(1)) blocked = 1;
        }
    }
    // Runs before the blocked return so a frozen enemy still holds its cell.
    TakeCurrentCell();
    if (blocked == 1) return;

    // Tested in every state, an attack in progress included, so a slime still in reach triggers
    // Attack again each frame.
    TestAttacks();

    switch (state) {
        // Waiting: after waitFrames frames the state becomes 2 and the enemy moves again from the
        // next frame.
        case 1:
            if (++counters[0] >= waitFrames) {
                counters[0] = 0;
                state = 2;
            }
            return;
        // blazeFrame counts along with the attack; both reset when it ends, and the enemy returns
        // to state 0 without moving that frame.
        case 3:
            ++blazeFrame;
            if (++counters[0] >= kAttackFrames) {
                counters[0] = 0;
                blazeFrame = 0;
                state = 0;
            }
            return;
        default:
            break;
    }

    // Decisions are taken only at grid positions; between two cells the enemy runs on.
    if (!AtGridPosition() || IsFree(floor, AheadX(1), AheadY(1)) || enemyAhead == 1) {
        // An enemy whose tile is the next cell (enemyAhead) does not stop the move, even though
        // its held cell reads as not free; moving also turns state 2 back into 0.
        pixelX += speed * kStepX[direction & 3];
        pixelY += speed * kStepY[direction & 3];
        state = 0;
    }

    enemyAhead = 0;
    // The tile is the cell being entered: rounded towards the movement.
    switch (direction & 3) {
        case 0:
            x = FloorDiv(pixelX, kTile);
            y = CeilDiv(pixelY, kTile);
            break;
        case 2:
            x = CeilDiv(pixelX, kTile);
            y = FloorDiv(pixelY, kTile);
            break;
        default:
            x = FloorDiv(pixelX, kTile);
            y = FloorDiv(pixelY, kTile);
            break;
    }
    // Checked against the other enemies' tiles as they stand now; the enemy never matches itself,
    // since its next cell always differs from its own tile.
    for (int i = 0; i < g_EnemyList.count; ++i) {
        const Enemy_c* other = g_EnemyList.items[i];
        if (other->floor == floor && other->x == AheadX(1) && other->y == AheadY(1)) enemyAhead = 1;
    }
}

void Enemy_c::TakeCurrentCell() {
    // Once this branch has run heldY already equals y, so a change in both axes gives back and
    // takes only once.
    if (x != heldX) {
        GiveBackHeldCell();
        heldX = x;
        heldY = y;
        TakeHeldCell();
    }
    if (y != heldY) {
        GiveBackHeldCell();
        heldX = x;
        heldY = y;
        TakeHeldCell();
    }
}

void Enemy_c::GiveBackHeldCell() {
    // A held value of 0 comes from another enemy's hold; giving back a wall would trap the next one.
    SetLivePass(floor, heldX, heldY, heldPass == 0 ? 255 : heldPass);
}

void Enemy_c::TakeHeldCell() {
    // The pass is read before being overwritten with kCellBlocked; reading after would store the
    // enemy's own hold as the value to restore.
    heldPass = LivePass(floor, heldX, heldY);
    SetLivePass(floor, heldX, heldY, kCellBlocked);
}

void Enemy_c::Attack(int dir) {
    // counters[0] is left as it stands, so a repeated attack does not lengthen the attack in
    // progress; KillPlayer and the sound still run on every call.
    state = 3;
    attackDir = dir;
    KillPlayer(kKillFrames);
    PlayEventSound(kAttackSound);
}

void Enemy_c::TestAttacks() {
    // No attack while walking through walls, during a fade, on another floor or without a slime.
    if (g_PassThrough != 0 || g_FadeState != 0 || floor != g_Floor || g_Player == nullptr) return;
    const int px = g_Player->pixelX;
    const int py = g_Player->pixelY;
    const int dir = direction & 3;

    // Line of sight: exactly two cells ahead with both cells free.
    if (px == pixelX + 2 * kTile * kStepX[dir] && py == pixelY + 2 * kTile * kStepY[dir] &&
        IsFree(floor, AheadX(1), AheadY(1)) && IsFree(floor, AheadX(2), AheadY(2))) {
        Attack(dir);
    }
    // Touch: the cell next to the enemy on any side, walls or not.
    for (int d = 0; d < 4; ++d) {
        // With the enemy at pixel (64, 64), a slime at (100, 60) gives |100 - 64 - 32| = 4 and |60
        // - 64| = 4, both within 16, so it attacks to the right; near a corner two sides can match
        // and the last one sets attackDir.
        if (Abs(px - pixelX - kTile * kStepX[d]) <= kTouchReach &&
            Abs(py - pixelY - kTile * kStepY[d]) <= kTouchReach) {
            Attack(d);
        }
    }
}

void Enemy_c::Draw() {
    if (floor != g_Floor) return;
    // The field is drawn 88 pixels below the top of the screen.
    const int screenY = pixelY + kFieldTop;
    // While attacking the enemy faces attackDir rather than its walking direction, and no view is
    // drawn.
    if (state == 3 && blocked == 0) {
        const int dir = attackDir & 3;
        DrawImageAt(pixelX, screenY, g_TileImage[kEnemyTile + dir], 1);
        // blazeFrame runs up to kAttackFrames, but only its first 62 values index a blaze picture.
        if (blazeFrame >= 0 && blazeFrame < kBlazeShownFrames) {
            const BlazePose& pose = kBlazePoses[dir];
            SelectBlendMode(kBlendAdd, 255);
            DrawImageRotated(pixelX + pose.dx, pixelY + pose.dy, 0.5, pose.angle, g_BlazeImage[blazeFrame], 1,
                             0);
            SelectBlendMode(kBlendNone, 255);
        }
        return;
    }
    DrawImageAt(pixelX, screenY, g_TileImage[kEnemyTile + (direction & 3)], 1);
    if (blocked == 1) return;
    DrawView();
}

void Enemy_c::DrawView() const {
    // Tested on g_Floor, which Draw has already matched to the enemy's floor.
    const bool nearFree = IsFree(g_Floor, AheadX(1), AheadY(1));
    const bool farFree = IsFree(g_Floor, AheadX(2), AheadY(2));
    const bool vertical = (direction & 3) < 2;
    // m is how far the enemy is past a cell boundary along its axis; down and right place their
    // parts from the pixel position, up and left from the tile, which those directions round down.
    const int m = Mod(vertical ? pixelY : pixelX, kTile);
    const int mFull = m == 0 ? kTile : m;  // at a grid position the own cell is not shown
    // Part of the view image; nothing for an empty part.
    const auto part = [this](int dx, int dy, int sx, int sy, int w, int h) {
        if (w > 0 && h > 0) DrawImagePart(dx, dy, sx, sy, w, h, viewImage, 1, 0);
    };
    const int tileTop = kTile * y + kFieldTop;
    const int rowTop = pixelY + kFieldTop;

    switch (direction & 3) {
        case 0:
            if (nearFree && farFree) {
                DrawImageAt(pixelX, pixelY + 120, g_TileImage[58], 1);
                DrawImageAt(pixelX, pixelY + 152, g_TileImage[74], 1);
            } else if (nearFree) {
                // Moving down at pixelY 74 (m 10) towards a blocked far cell: the part starts at
                // the enemy's lower edge, field y 106, and is 64 - 10 = 54 tall, ending at 160,
                // the bottom of the free next cell; at a grid position it is 32 tall, the next
                // cell alone.
                part(pixelX, pixelY + 120, 64, 96, 32, 64 - mFull);
            } else {
                // With the next cell blocked only the rest of the entered cell is shown: 22 pixels
                // at m 10, none at a grid position.
                part(pixelX, pixelY + 120, 64, 96, 32, 32 - mFull);
            }
            break;
        case 1:
            if (nearFree && farFree) {
                DrawImageAt(pixelX, pixelY + 56, g_TileImage[75], 1);
                DrawImageAt(pixelX, pixelY + 24, g_TileImage[59], 1);
            } else if (nearFree) {
                part(pixelX, tileTop - 32, 64, 31 - m, 32, 33 + m);
            } else {
                part(pixelX, tileTop, 64, 63 - m, 32, 1 + m);
            }
            break;
        case 2:
            if (nearFree && farFree) {
                DrawImageAt(pixelX + 32, rowTop, g_TileImage[72], 1);
                DrawImageAt(pixelX + 64, rowTop, g_TileImage[73], 1);
            } else if (nearFree) {
                part(pixelX + 32, rowTop, 96, 64, 64 - mFull, 32);
            } else {
                part(pixelX + 32, rowTop, 96, 64, 32 - mFull, 32);
            }
            break;
        default:
            if (nearFree && farFree) {
                DrawImageAt(pixelX - 32, rowTop, g_TileImage[57], 1);
                DrawImageAt(pixelX - 64, rowTop, g_TileImage[56], 1);
            } else if (nearFree) {
                part(kTile * x - 32, tileTop, 31 - m, 64, 33 + m, 32);
            } else {
                part(kTile * x, tileTop, 63 - m, 64, 1 + m, 32);
            }
            break;
    }
}

void Enemy_c::ReleaseCell() {
    // The held cell, which lags one frame behind the tile after the enemy enters a new cell.
    GiveBackHeldCell();
    // Setting -1 afterwards keeps a second call from releasing the handle again.
    if (viewImage != -1) ReleaseImageHandle(viewImage, 0);
    viewImage = -1;
}
