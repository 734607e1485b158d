#include "objects/p_light.h"

#include "stage/object_tables.h"
#include "stage/stage_grid.h"

P_Light_c::P_Light_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_LightPotionList.count, LiveCell(floor, LinkLayer, x, y)) {}

void P_Light_c::Update() {}

void P_Light_c::Draw() {}
