#include "objects/door.h"

#include "stage/object_tables.h"
#include "stage/stage_grid.h"

Door_c::Door_c(int floor, int x, int y, int open)
    : CCbase(floor, x, y, g_DoorList.count, LiveCell(floor, LinkLayer, x, y)),
      open(open != 0 ? 1 : 0),
      builtOpen(open != 0 ? 1 : 0) {
    const int code = LiveCell(floor, ObjectLayer, x, y);
    closedTile = builtOpen ? code - 2 : code;
    frame = builtOpen ? 2 : 0;
    SetLivePass(floor, x, y, builtOpen ? kCellEmpty : kCellBlocked);
}

void Door_c::Update() {}

void Door_c::Draw() {}
