#include "objects/hall.h"

#include "stage/object_tables.h"
#include "stage/stage_grid.h"

Hall_c::Hall_c(int floor, int x, int y, int closed)
    : CCbase(floor, x, y, g_HallList.count, LiveCell(floor, LinkLayer, x, y)),
      closed(closed != 0 ? 1 : 0),
      builtClosed(closed != 0 ? 1 : 0) {}

void Hall_c::Update() {}

void Hall_c::Draw() {}
