#include "objects/switch.h"

#include "stage/object_tables.h"
#include "stage/stage_grid.h"

Switch_c::Switch_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_SwitchList.count, LiveCell(floor, LinkLayer, x, y)) {}

void Switch_c::Update() {}

void Switch_c::Draw() {}
