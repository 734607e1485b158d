#include "scenes/title.h"

#include "platform/draw.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "scenes/fade.h"
#include "system/game_globals.h"
#include "system/key.h"
#include "system/resources.h"
#include "system/system.h"

int g_TitleCursor = 0;
int g_TitleBlink = 0;
unsigned char g_QuitRequest = 0;

namespace {

constexpr int kCursorSound = 19;
constexpr int kConfirmSound = 2;
constexpr int kBlinkLength = 84;
constexpr int kFramesPerCell = 3;
constexpr int kAnimCells = 29;

// A cell of the selected item's strip; the counter never leaves 0..83 by more than -1.
int AnimCell(const int (&strip)[kAnimCells]) {
    int cell = g_TitleBlink / kFramesPerCell;
    if (cell < 0) cell = 0;
    if (cell >= kAnimCells) cell = kAnimCells - 1;
    return strip[cell];
}

void ReadTitleKeys() {
    const CKey& key = *CKey::GetInstance();
    if (IsTitleRepeatFrame(key.Down) || IsTitleRepeatFrame(key.Up)) {
        PlayEventSound(kCursorSound);
        g_TitleBlink = 0;
        g_TitleCursor = 1 - g_TitleCursor;
    }
    // The start waits for the second frame of the hold; a one-frame tap starts nothing.
    if (g_TitleCursor == 0 && IsStartPressFrame(key.Z)) {
        g_FadeState = 1;
        PlayEventSound(kConfirmSound);
    }
    if (g_TitleCursor == 1 && IsPressFrame(key.Z)) {
        PlayEventSound(kConfirmSound);
        g_QuitRequest = 1;
    }
}

}  // namespace

void UpdateTitle() {
    if (g_FadeState == 0) ReadTitleKeys();

    if (g_FadeAlpha > 255) {
        StopSoundPlayback(g_BgmTitle);
        StartSoundPlayback(g_BgmSelect, kPlayLoop, 1);
        g_Scene = 10;
        g_FadeAlpha = 254;
        g_FadeState = 2;
    }

    // The next presentation fails, which ends the main loop. A test play's editor may ask first; the
    // title then stays, and END once more ends.
    if (g_QuitRequest == 1) {
        if (QuitAllowed()) {
            ShutdownLibrary();
        } else {
            g_QuitRequest = 0;
        }
    }

    g_TitleBlink = (g_TitleBlink < 0 ? kBlinkLength : g_TitleBlink) - 1;
}

void DrawTitle() {
    DrawImageAt(0, 0, g_TitleBackImage, 0);
    DrawImageAt(240, 80, g_TitleLogoImage, 1);
    if (g_TitleCursor == 0) {
        DrawImageAt(400, 315, AnimCell(g_TitleStartAnim), 1);
        DrawImageAt(480, 460, g_TitleEndImage, 1);
    } else {
        DrawImageAt(400, 458, AnimCell(g_TitleEndAnim), 1);
        DrawImageAt(400, 320, g_TitleStartImage, 1);
    }
    DrawFade();
}
