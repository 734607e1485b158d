/*
 * Registers a one-up potion with its cell's link; its Update and Draw do nothing.
 */
#include "objects/p_one_up.h"

#include "stage/object_tables.h"
#include "stage/stage_grid.h"

P_OneUp_c::P_OneUp_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_OneUpPotionList.count, LiveCell(floor, LinkLayer, x, y)) {}

void P_OneUp_c::Update() {}

void P_OneUp_c::Draw() {}
