#include "objects/ene_ctrl.h"

#include "objects/enemy.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"

namespace {

constexpr int kMaxSpeed = 32;

int EnemyCell(int floor, int layer, int x, int y) {
    if (g_Stage < 0 || g_Stage >= kStageCount || floor < 0 || floor >= kFloorCount || !IsInField(x, y)) {
        return 255;
    }
    return g_EnemyMap[g_Stage][floor][layer][x][y];
}

// Enemies decide only at grid positions, so a speed must divide the 32 pixels of a cell: any other
// value from a stage file becomes the largest such speed below it (0 stands still).
int UsableSpeed(int value) {
    if (value <= 0) return 0;
    int speed = 1;
    while (speed * 2 <= value && speed < kMaxSpeed) speed *= 2;
    return speed;
}

// The direction after a route command; unknown commands change nothing.
int TurnedDirection(int command, int direction) {
    enum { kDown = 0, kUp = 1, kRight = 2, kLeft = 3 };
    switch (command) {
        case 0:
        case 1:
        case 2:
        case 3:
            return command;
        case 4:
            return direction == kLeft ? kDown : direction == kUp ? kRight : direction;
        case 5:
            return direction == kRight ? kDown : direction == kUp ? kLeft : direction;
        case 6:
            return direction == kRight ? kUp : direction == kDown ? kLeft : direction;
        case 7:
            return direction == kLeft ? kUp : direction == kDown ? kRight : direction;
        default:
            return direction;
    }
}

}  // namespace

Ene_Ctrl_c::Ene_Ctrl_c(int floor, int x, int y, int layer)
    : CCbase(floor, x, y, g_EneCtrlList.count, EnemyCell(floor, EnemyLinkLayer, x, y)),
      pixelX(32 * x),
      pixelY(32 * y) {
    switch (layer) {
        case RouteLayer:
            routeCommand = EnemyCell(floor, RouteLayer, x, y);
            break;
        case SpeedLayer:
            routeSpeed = EnemyCell(floor, SpeedLayer, x, y);
            break;
        case WaitLayer:
            routeWait = EnemyCell(floor, WaitLayer, x, y);
            break;
        default:
            break;
    }
}

void Ene_Ctrl_c::Update() {
    for (int i = 0; i < g_EnemyList.count; ++i) {
        Enemy_c* enemy = g_EnemyList.items[i];
        if (enemy->pixelX != pixelX || enemy->pixelY != pixelY || enemy->floor != floor) continue;
        if (link != 255 && enemy->link != link) continue;
        // Only a ready enemy turns: it becomes ready when a wait ends.
        if (routeCommand != -1 && enemy->state == 2)
            enemy->direction = TurnedDirection(routeCommand, enemy->direction);
        if (routeSpeed != -1) enemy->speed = UsableSpeed(routeSpeed);
        if (routeWait != -1 && enemy->state == 0) {
            enemy->state = 1;
            enemy->waitFrames = routeWait;
        }
    }
}
