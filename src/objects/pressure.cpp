#include "objects/pressure.h"

#include "stage/object_tables.h"
#include "stage/stage_grid.h"

Pressure_c::Pressure_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_PressureList.count, LiveCell(floor, LinkLayer, x, y)) {}

void Pressure_c::Update() {}

void Pressure_c::Draw() {}
