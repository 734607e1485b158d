// Drawing text onto the current draw target.
#include <cstdarg>
#include <cstdint>

#include "platform/cp932.h"
#include "platform/font_table.h"
#include "platform/render_internal.h"
#include "platform/text.h"
#include "platform/text_format.h"

namespace {

// Draws each glyph of the text at the given offset; the line's top is y.
void BlendText(Font& font, int x, int y, const char* text, uint32_t color) {
    // Each "\n" sends the pen back to x and moves the line down by the font's line height.
    int penX = x, lineTop = y;
    size_t pos = 0;
    while (char32_t c = DecodeCp932Char(text, &pos)) {
        if (c == U'\n') {
            penX = x;
            lineTop += font.LineHeight();
            continue;
        }
        const Glyph& glyph = font.GlyphFor(c);
        // A glyph with no bitmap, such as a space, draws nothing but still moves the pen.
        if (glyph.width > 0 && glyph.height > 0) {
            // The baseline is at lineTop + Ascent, and glyph.top is measured upward from it. With
            // ascent 13 and top 10, the bitmap starts 3 pixels below lineTop. The mask's stride is
            // its width.
            BlendCoverageMask(penX + glyph.left, lineTop + font.Ascent() - glyph.top, font.Coverage(glyph),
                              glyph.width, glyph.height, glyph.width, color);
        }
        penX += glyph.advance;
    }
}

void DrawText(Font& font, int x, int y, const char* text, uint32_t color, uint32_t edgeColor) {
    const int edge = font.EdgeSize();
    // Stamps the text at every offset of a (2e+1) x (2e+1) square except the centre: 8 copies for
    // edge 1 and 80 for edge 4. This happens before the main pass, so the text is drawn over its
    // edge.
    if (edge > 0 && edgeColor != 0) {
        for (int dy = -edge; dy <= edge; ++dy) {
            for (int dx = -edge; dx <= edge; ++dx) {
                if (dx != 0 || dy != 0) BlendText(font, x + dx, y + dy, text, edgeColor);
            }
        }
    }
    BlendText(font, x, y, text, color);
}

}  // namespace

int DrawTextWithFont(int x, int y, const char* text, unsigned int color, int font, unsigned int edgeColor,
                     int /*vertical*/) {
    Font* found = LookupFont(font);
    if (found == nullptr || text == nullptr) return -1;
    // Vertical writing is not used; such text is drawn horizontally.
    DrawText(*found, x, y, text, color, edgeColor);
    return 0;
}

int DrawFormattedText(int x, int y, unsigned int color, int font, const char* format, ...) {
    Font* found = LookupFont(font);
    if (found == nullptr || format == nullptr) return -1;
    char text[kFormattedTextCapacity];
    va_list args;
    va_start(args, format);
    bool ok = FormatBoundedText(text, sizeof text, format, args);
    va_end(args);
    if (!ok) return -1;
    // The edge colour passed is 0, so formatted text never gets an edge, even with an edged font.
    DrawText(*found, x, y, text, color, 0);
    return 0;
}
