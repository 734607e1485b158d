/*
 * A floor switch flips its channel between 0 and 1 on the first frame the slime stands on it.
 * latch ignores the rest of that visit. Draw shows the cell's tile, or the next code while the
 * channel is nonzero.
 */
#include "objects/switch.h"

#include "objects/switch_channels.h"
#include "platform/draw.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

Switch_c::Switch_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_SwitchList.count, LiveCell(floor, LinkLayer, x, y)) {}

void Switch_c::Update() {
    if (g_PlayerX == x && g_PlayerY == y && g_Floor == floor) {
        // Once per visit: the slime has to leave before the switch toggles again.
        if (latch == 0) {
            latch = 1;
            PlayEventSound(9);
            int& channel = SwitchChannel(link);
            // Any value other than 1 becomes 1.
            channel = channel == 1 ? 0 : 1;
        }
    } else {
        latch = 0;
    }
}

void Switch_c::Draw() {
    if (floor != g_Floor) return;
    const int code = LiveCell(floor, ObjectLayer, x, y) + (SwitchChannel(link) != 0 ? 1 : 0);
    if (code >= 0 && code < 256) DrawImageAt(32 * x, 32 * y + 88, g_TileImage[code], 1);
}
