#include "objects/p_movable.h"

#include "stage/object_tables.h"
#include "stage/stage_grid.h"

P_Movable_c::P_Movable_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_MovablePotionList.count, LiveCell(floor, LinkLayer, x, y)) {}

void P_Movable_c::Update() {}

void P_Movable_c::Draw() {}
