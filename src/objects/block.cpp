#include "objects/block.h"

#include "platform/draw.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

Block_c::Block_c(int floor, int x, int y, int pushable)
    : CCbase(floor, x, y, g_BlockList.count, LiveCell(floor, LinkLayer, x, y)), pushable(static_cast<unsigned char>(pushable != 0)) {
    SetLivePass(floor, x, y, kCellBlocked);
}

Block_c::Block_c(int floor, int x, int y, int pushable, int lightLevel)
    : CCbase(floor, x, y, g_BlockList.count, 255),
      frame(0),
      appearing(1),
      pushable(static_cast<unsigned char>(pushable != 0)),
      lightLevel(lightLevel) {
    SetLivePass(floor, x, y, kCellBlocked);
}

void Block_c::Update() {
    if (appearing == 1) {
        if (++counters[0] >= 8) {
            ++frame;
            counters[0] = 0;
        }
        if (++counters[1] >= 24) {
            counters[1] = 0;
            appearing = 0;
        }
    }
    SetLivePass(floor, x, y, kCellBlocked);
}

void Block_c::Draw() {
    if (floor != g_Floor) return;
    const int cell = (pushable ? 47 : 43) - frame;
    if (cell < 0 || cell >= 48) return;
    DrawImageAt(32 * x + offsetX, 32 * y + 88 + offsetY, g_PlayerImage[cell], 1);
}

void Block_c::ReleaseCell() { SetLivePass(floor, x, y, kCellEmpty); }

bool AddHardenedBlock(int floor, int x, int y, int pushable, int lightLevel) {
    if (g_BlockList.Full()) return false;
    return g_BlockList.Add(new Block_c(floor, x, y, pushable, lightLevel));
}
