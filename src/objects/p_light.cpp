/*
 * Runs a light potion: when the slime stands on its cell on the current floor it is taken once
 * with a sound, the slime's light level rises, and a white flash covers the screen from y 88 down
 * for three draws. Draw counts the flash down, so it runs after the potion is gone.
 */
#include "objects/p_light.h"

#include "objects/player.h"
#include "platform/draw.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kTile = 90;
constexpr int kPickUpSound = 13;
constexpr int kFlashFrames = 3;

}  // namespace

P_Light_c::P_Light_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_LightPotionList.count, LiveCell(floor, LinkLayer, x, y)) {}

void P_Light_c::Update() {
    if (available != 1 || g_Floor != floor || g_PlayerX != x || g_PlayerY != y) return;
    PlayEventSound(kPickUpSound);
    available = 0;
    // Each level widens the slime's light, and that of the block it may leave, by half.
    if (g_Player != nullptr) ++g_Player->lightLevel;
    flash = kFlashFrames;
}

void P_Light_c::Draw() {
    if (available == 1 && floor == g_Floor) DrawImageAt(32 * x, 32 * y + 88, g_TileImage[kTile], 1);
    if (flash > 0) {
        DrawRectShape(0, 88, 512, 600, PackColor(255, 255, 255), 1);
        --flash;
    }
}
