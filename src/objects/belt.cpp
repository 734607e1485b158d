#include "objects/belt.h"

#include "stage/object_tables.h"
#include "stage/stage_grid.h"

namespace {

// The running code of a stopped belt's direction.
int RunningCodeOf(int stoppedCode) {
    switch (stoppedCode) {
        case 68:
            return 48;
        case 69:
            return 96;
        case 70:
            return 80;
        case 71:
            return 64;
        default:
            return 48;
    }
}

}  // namespace

Belt_c::Belt_c(int floor, int x, int y, int code)
    : CCbase(floor, x, y, g_BeltList.count, LiveCell(floor, LinkLayer, x, y)) {
    const bool running = code == 48 || code == 64 || code == 80 || code == 96;
    direction = running ? code : RunningCodeOf(code);
    stoppedByDefault = running ? 0 : 1;
}

void Belt_c::Update() {}

void Belt_c::Draw() {}
