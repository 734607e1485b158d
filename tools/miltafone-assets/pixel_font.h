// A 3 x 5 pixel font for digits, capitals and a few signs, for labels inside 32 x 32 icons.
#pragma once

#include <string>

#include "canvas.h"

// Width in pixels of text at the given scale (glyphs 3 wide, 1 pixel apart).
int PixelTextWidth(const std::string& text, int scale = 1);
// Draws text with its top-left corner at (x, y).
void DrawPixelText(Canvas& canvas, int x, int y, const std::string& text, const Color& color, int scale = 1);
// The same, centred on x.
void DrawPixelTextCentred(Canvas& canvas, int cx, int y, const std::string& text, const Color& color,
                          int scale = 1);
