#include "objects/ray.h"

#include "stage/object_tables.h"
#include "stage/stage_grid.h"

namespace {

int DirectionOf(int code) {
    switch (code) {
        case 144:
            return 1;
        case 176:
            return 2;
        case 160:
            return 3;
        case 128:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

Ray_c::Ray_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_RayList.count, LiveCell(floor, LinkLayer, x, y)),
      direction(DirectionOf(LiveCell(floor, ObjectLayer, x, y))) {}

void Ray_c::Update() {}

void Ray_c::Draw() {}
