// Text drawn with an installed font through the kit, returned as a white picture whose alpha is the
// glyph coverage, so that the painting code can colour, outline and shade it.
#pragma once

#include <string>

#include "canvas.h"

// UTF-8 text; face as for CreateFontToHandle. An empty canvas when the kit cannot draw it.
Canvas RenderTextMask(const std::string& utf8, const char* face, int size, int fontType = 2);
// The mask filled with a vertical gradient from top to bottom colour.
Canvas RenderTextGradient(const std::string& utf8, const char* face, int size, const Color& top,
                          const Color& bottom, int fontType = 2);
// Draws one colour of text at (x, y) (the top-left of its line box).
void DrawText(Canvas& canvas, int x, int y, const std::string& utf8, const char* face, int size,
              const Color& color, int fontType = 2);
// The same, centred on cx; returns the text's width.
int DrawTextCentred(Canvas& canvas, int cx, int y, const std::string& utf8, const char* face, int size,
                    const Color& color, int fontType = 2);
// Thickens the picture's alpha by radius pixels (for outlines around text).
Canvas Dilated(const Canvas& mask, int radius, const Color& color);

// The Japanese face used for every generated label.
extern const char* const kLabelFace;
