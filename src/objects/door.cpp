#include "objects/door.h"

#include "objects/switch_channels.h"
#include "platform/draw.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kFrameStepFrames = 6;
constexpr int kOpenFrame = 2;
constexpr int kBottomRow = kFieldSize - 1;

}  // namespace

Door_c::Door_c(int floor, int x, int y, int open)
    : CCbase(floor, x, y, g_DoorList.count, LiveCell(floor, LinkLayer, x, y)),
      open(open != 0 ? 1 : 0),
      builtOpen(open != 0 ? 1 : 0) {
    const int code = LiveCell(floor, ObjectLayer, x, y);
    closedTile = builtOpen ? code - 2 : code;
    frame = builtOpen ? 2 : 0;
    SetLivePass(floor, x, y, builtOpen ? kCellEmpty : kCellBlocked);
}

void Door_c::Update() {
    if (link != kCellEmpty) {
        // Only a channel of exactly 1 turns the door against its built state.
        const int wanted = SwitchChannel(link) == 1 ? 1 - builtOpen : builtOpen;
        if (open != wanted) {
            open = wanted;
            PlayEventSound(7);
            // Written only on a change, so a block leaving the doorway can free a closed door's cell.
            SetLivePass(floor, x, y, open ? kCellEmpty : kCellBlocked);
        }
    }
    if (y == kBottomRow && open == 1) SetLivePass(floor, x, y, kCellExit);

    if (Tick(kFrameStepFrames)) {
        if (open == 1 && frame < kOpenFrame) ++frame;
        if (open == 0 && frame > 0) --frame;
    }
}

void Door_c::Draw() {
    if (floor != g_Floor) return;
    const int tile = closedTile + frame;
    if (tile >= 0 && tile < 256) DrawImageAt(32 * x, 32 * y + 88, g_TileImage[tile], 1);
}
