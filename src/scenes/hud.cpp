/*
 * Draws the HUD over its backdrop image: slime icons, or one icon with a count, then stage and
 * floor numbered from 1, play time in seconds, and three mode-sign tiles whose pictures change in
 * hardening mode.
 */
#include "scenes/hud.h"

#include "objects/player.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

// Beyond this many slimes one icon and a count replace the row of icons.
constexpr int kMaxLifeIcons = 10;

struct ModeSignTile {
    int y;
    int normalTile;
    int hardenTile;  // -1: nothing in hardening mode
};
constexpr ModeSignTile kModeSign[] = {{466, 105, -1}, {530, 121, 120}, {594, 137, 136}};

}  // namespace

void DrawHud() {
    const unsigned int white = PackColor(255, 255, 255);
    DrawImageAt(0, 0, g_HudImage, 1);

    // For example, 12 lives show one icon and "×12", while 10 lives show ten icons at x 8 to 296.
    if (g_Lives > kMaxLifeIcons) {
        DrawImageAt(8, 8, g_PlayerImage[0], 1);
        DrawFormattedText(40, 8, white, g_Font30, "×%d", g_Lives);
    } else {
        for (int k = 0; k < g_Lives; ++k) DrawImageAt(8 + 32 * k, 8, g_PlayerImage[0], 1);
    }

    DrawFormattedText(8, 48, white, g_Font30, "Stage:%d  Floor:%d", g_Stage + 1, g_Floor + 1);
    // Frames are divided by 60, so 90 frames show Time:1.5.
    DrawFormattedText(300, 48, white, g_Font30, "Time:%.1f", g_PlayTime / 60.0);

    const bool hardening = g_Player != nullptr && g_Player->hardenMode == 1;
    for (const ModeSignTile& sign : kModeSign) {
        const int tile = hardening ? sign.hardenTile : sign.normalTile;
        // A negative tile skips the sign, so hardening mode shows only the lower two.
        if (tile >= 0) DrawImageRotated(600, sign.y, 2.0, 0.0, g_TileImage[tile], 1, 0);
    }
}
