#include "objects/ene_ctrl.h"

#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"

namespace {

int EnemyCell(int floor, int layer, int x, int y) {
    if (g_Stage < 0 || g_Stage >= kStageCount || floor < 0 || floor >= kFloorCount || !IsInField(x, y)) {
        return 255;
    }
    return g_EnemyMap[g_Stage][floor][layer][x][y];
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

void Ene_Ctrl_c::Update() {}
