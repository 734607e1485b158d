/*
 * Runs a movable potion: stepping onto its cell on the current floor takes it once with a sound,
 * makes the slime's next hardened block pushable and flashes the screen white from y 88 down for
 * three draws. Draw counts the flash down whether or not the potion remains.
 */
#include "objects/p_movable.h"

#include "objects/player.h"
#include "platform/draw.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kTile = 89;
constexpr int kPickUpSound = 13;
constexpr int kFlashFrames = 3;

}  // namespace

P_Movable_c::P_Movable_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_MovablePotionList.count, LiveCell(floor, LinkLayer, x, y)) {}

void P_Movable_c::Update() {
    if (available != 1 || g_Floor != floor || g_PlayerX != x || g_PlayerY != y) return;
    PlayEventSound(kPickUpSound);
    available = 0;
    // The block this slime leaves when it dies hardening can then be pushed.
    if (g_Player != nullptr) g_Player->movableBlock = 1;
    flash = kFlashFrames;
}

void P_Movable_c::Draw() {
    if (available == 1 && floor == g_Floor) DrawImageAt(32 * x, 32 * y + 88, g_TileImage[kTile], 1);
    if (flash > 0) {
        DrawRectShape(0, 88, 512, 600, PackColor(255, 255, 255), 1);
        --flash;
    }
}
