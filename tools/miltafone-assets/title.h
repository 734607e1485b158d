// The title screen's pictures and the animated strips.
#pragma once

#include "canvas.h"

Canvas PaintTitleBackground();
Canvas PaintTitleLogo();
// The items not chosen: "START" (310 x 90, text from x 90) and "END" (230 x 90, text from x 10).
Canvas PaintTitleStartItem();
Canvas PaintTitleEndItem();
// 29 cells of 310 x 90 in a row; the game shows cells 27 down to 0, so the loop runs that way.
Canvas PaintTitleItemStrip(bool start);

// Additive strips on black.
Canvas PaintWarpGlowStrip(const Color& glow, int seed);  // 55 cells of 32 x 64
Canvas PaintBlazeStrip();                                // 63 cells of 117 x 223, flame pointing up
Canvas PaintSelectGlowStrip();                           // 30 cells of 80 x 80
