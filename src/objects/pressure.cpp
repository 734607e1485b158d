#include "objects/pressure.h"

#include "objects/switch_channels.h"
#include "platform/draw.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kPlateSound = 14;

bool IsPressed(const CCbase& plate) { return LivePass(plate.floor, plate.x, plate.y) == kCellBlocked; }

}  // namespace

Pressure_c::Pressure_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_PressureList.count, LiveCell(floor, LinkLayer, x, y)) {}

int& Pressure_c::Channel() {
    if (link >= 0 && link < kSwitchChannelCount) return SwitchChannel(link);
    return unlinkedChannel;
}

void Pressure_c::Update() {
    // Another pressed plate of the channel holds it; this one leaves it alone.
    for (int i = 0; i < g_PressureList.count; ++i) {
        const Pressure_c* other = g_PressureList.items[i];
        if (other != this && other->link == link && IsPressed(*other)) return;
    }
    int& channel = Channel();
    if (IsPressed(*this)) {
        if (channel == 0) PlayEventSound(kPlateSound);
        channel = 1;
    } else {
        if (channel == 1) PlayEventSound(kPlateSound);
        channel = 0;
    }
}

void Pressure_c::Draw() { DrawCellObjectTile(floor, x, y); }

void DrawCellObjectTile(int floor, int x, int y) {
    if (floor != g_Floor) return;
    // Object codes come from the stage files: one outside the tile sheet draws nothing.
    const int code = LiveCell(floor, ObjectLayer, x, y);
    if (code < 0 || code >= 256) return;
    DrawImageAt(32 * x, 32 * y + 88, g_TileImage[code], 1);
}
