// Screen-sized and panel pictures.
#pragma once

#include "canvas.h"

// The play screen's frame (800 x 600, the field transparent) and the status strip.
Canvas PaintScreenFrame();
Canvas PaintStatusStrip();
// The pause and game-over panel: top and bottom pieces and the stretched middle.
Canvas PaintSubmenuTop();
Canvas PaintSubmenuBottom();
Canvas PaintSubmenuMiddle();
// The light disc of darkness: opaque black in the middle fading to transparent (it clears the mask).
Canvas PaintLightDisc();
// The closing picture of the ending, and the credits' own picture (700 x 525), which scrolls by before it.
Canvas PaintEndingPicture();
Canvas PaintCreditsPicture();
// Shared backdrop: brushed dark metal with seams.
void PaintMetalBackdrop(Canvas& c, int x, int y, int w, int h, int seed);
void PaintBevelBox(Canvas& c, int x, int y, int w, int h, const Color& fill, const Color& light,
                   const Color& dark);
