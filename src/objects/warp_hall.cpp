#include "objects/warp_hall.h"

#include "stage/object_tables.h"
#include "stage/stage_grid.h"

int g_WarpTargetX = 0;
int g_WarpTargetY = 0;
int g_WarpTargetFloor = 0;
int g_WarpPending = 0;
int g_WarpLock = 0;

WarpHall_c::WarpHall_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_WarpHallList.count, LiveCell(floor, LinkLayer, x, y)) {}

void WarpHall_c::Update() {}

void WarpHall_c::Draw() {}
