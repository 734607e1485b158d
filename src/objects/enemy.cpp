#include "objects/enemy.h"

#include "platform/draw.h"
#include "platform/image.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

int EnemyLinkAt(int floor, int x, int y) {
    if (g_Stage < 0 || g_Stage >= kStageCount || floor < 0 || floor >= kFloorCount || !IsInField(x, y)) {
        return 255;
    }
    return g_EnemyMap[g_Stage][floor][EnemyLinkLayer][x][y];
}

// The cross of view tiles around the empty middle cell, in drawing order.
struct ViewTile {
    int x, y, tile;
};
constexpr ViewTile kViewTiles[8] = {{64, 96, 58}, {64, 128, 74}, {64, 32, 75}, {64, 0, 59},
                                    {96, 64, 72}, {128, 64, 73}, {32, 64, 57}, {0, 64, 56}};

}  // namespace

Enemy_c::Enemy_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_EnemyList.count, EnemyLinkAt(floor, x, y)),
      pixelX(32 * x),
      pixelY(32 * y),
      heldX(x),
      heldY(y) {
    const int pass = LivePass(floor, x, y);
    heldPass = pass == 0 ? 255 : pass;
    viewImage = CreateDrawableImage(160, 160, 1);
    if (viewImage != -1) {
        const int previous = CurrentDrawTarget();
        SelectDrawTarget(viewImage);
        for (const ViewTile& t : kViewTiles) DrawImageAt(t.x, t.y, g_TileImage[t.tile], 1);
        SelectDrawTarget(previous);
    }
}

void Enemy_c::Update() {}

void Enemy_c::Draw() {}

void Enemy_c::ReleaseCell() {
    SetLivePass(floor, x, y, heldPass == 0 ? 255 : heldPass);
    if (viewImage != -1) ReleaseImageHandle(viewImage, 0);
    viewImage = -1;
}
