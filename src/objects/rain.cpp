#include "objects/rain.h"

#include "stage/object_tables.h"
#include "stage/stage_grid.h"

int g_FinalTriggerFired = 0;
int g_EndingNext = 0;

Rain_C::Rain_C(int floor, int x, int y)
    : CCbase(floor, x, y, g_RainList.count, LiveCell(floor, LinkLayer, x, y)) {}

void Rain_C::Update() {}

void Rain_C::Draw() {}
