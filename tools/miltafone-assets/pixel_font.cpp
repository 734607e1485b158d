/*
 * Draws short labels in a tiny bitmap font. Each character is found by a linear search in the
 * glyph table and its set pixels are painted as scale-by-scale squares. Every character, drawable
 * or not, takes a 4-pixel advance at scale 1, and PixelTextWidth uses the same advance, so
 * centring matches what DrawPixelText paints.
 */
#include "pixel_font.h"

#include <cstring>

namespace {

// The rows string holds 15 characters, row after row, three per row.
struct Glyph {
    char ch;
    const char* rows;  // 5 rows of 3 pixels, '#' set
};

// Only capitals, digits and the listed signs; the lower-case 'x' is the one lower-case glyph, so
// other lower-case letters draw nothing.
constexpr Glyph kGlyphs[] = {
    {'0',
     "###"
     "# #"
     "# #"
     "# #"
     "###"},
    {'1',
     " # "
     "## "
     " # "
     " # "
     "###"},
    {'2',
     "###"
     "  #"
     "###"
     "#  "
     "###"},
    {'3',
     "###"
     "  #"
     " ##"
     "  #"
     "###"},
    {'4',
     "# #"
     "# #"
     "###"
     "  #"
     "  #"},
    {'5',
     "###"
     "#  "
     "###"
     "  #"
     "###"},
    {'6',
     "###"
     "#  "
     "###"
     "# #"
     "###"},
    {'7',
     "###"
     "  #"
     " # "
     " # "
     " # "},
    {'8',
     "###"
     "# #"
     "###"
     "# #"
     "###"},
    {'9',
     "###"
     "# #"
     "###"
     "  #"
     "###"},
    {'A',
     " # "
     "# #"
     "###"
     "# #"
     "# #"},
    {'B',
     "## "
     "# #"
     "## "
     "# #"
     "## "},
    {'C',
     " ##"
     "#  "
     "#  "
     "#  "
     " ##"},
    {'D',
     "## "
     "# #"
     "# #"
     "# #"
     "## "},
    {'E',
     "###"
     "#  "
     "## "
     "#  "
     "###"},
    {'F',
     "###"
     "#  "
     "## "
     "#  "
     "#  "},
    {'G',
     " ##"
     "#  "
     "# #"
     "# #"
     " ##"},
    {'H',
     "# #"
     "# #"
     "###"
     "# #"
     "# #"},
    {'I',
     "###"
     " # "
     " # "
     " # "
     "###"},
    {'J',
     "  #"
     "  #"
     "  #"
     "# #"
     " # "},
    {'K',
     "# #"
     "# #"
     "## "
     "# #"
     "# #"},
    {'L',
     "#  "
     "#  "
     "#  "
     "#  "
     "###"},
    {'M',
     "# #"
     "###"
     "###"
     "# #"
     "# #"},
    {'N',
     "## "
     "# #"
     "# #"
     "# #"
     "# #"},
    {'O',
     " # "
     "# #"
     "# #"
     "# #"
     " # "},
    {'P',
     "## "
     "# #"
     "## "
     "#  "
     "#  "},
    {'Q',
     " # "
     "# #"
     "# #"
     "## "
     " ##"},
    {'R',
     "## "
     "# #"
     "## "
     "# #"
     "# #"},
    {'S',
     " ##"
     "#  "
     " # "
     "  #"
     "## "},
    {'T',
     "###"
     " # "
     " # "
     " # "
     " # "},
    {'U',
     "# #"
     "# #"
     "# #"
     "# #"
     "###"},
    {'V',
     "# #"
     "# #"
     "# #"
     "# #"
     " # "},
    {'W',
     "# #"
     "# #"
     "###"
     "###"
     "# #"},
    {'X',
     "# #"
     "# #"
     " # "
     "# #"
     "# #"},
    {'Y',
     "# #"
     "# #"
     " # "
     " # "
     " # "},
    {'Z',
     "###"
     "  #"
     " # "
     "#  "
     "###"},
    {'+',
     "   "
     " # "
     "###"
     " # "
     "   "},
    {'-',
     "   "
     "   "
     "###"
     "   "
     "   "},
    {'x',
     "   "
     "# #"
     " # "
     "# #"
     "   "},
    {'!',
     " # "
     " # "
     " # "
     "   "
     " # "},
    {'.',
     "   "
     "   "
     "   "
     "   "
     " # "},
    {':',
     "   "
     " # "
     "   "
     " # "
     "   "},
    {'/',
     "  #"
     "  #"
     " # "
     "#  "
     "#  "},
    {' ',
     "   "
     "   "
     "   "
     "   "
     "   "},
};

// Linear search; the first match wins, and nullptr is returned for a character not in the table.
const Glyph* Find(char ch) {
    for (const Glyph& g : kGlyphs)
        if (g.ch == ch) return &g;
    return nullptr;
}

}  // namespace

int PixelTextWidth(const std::string& text, int scale) {
    if (text.empty()) return 0;
    // Each character takes 3 pixels plus a 1-pixel gap, without the trailing gap: "AB" at scale 2
    // is (8 - 1) * 2 = 14. Characters without a glyph are counted too.
    return (static_cast<int>(text.size()) * 4 - 1) * scale;
}

void DrawPixelText(Canvas& canvas, int x, int y, const std::string& text, const Color& color, int scale) {
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = Find(text[i]);
        // The position comes from the index, so an unknown character still leaves its blank slot.
        if (!g) continue;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (g->rows[row * 3 + col] == '#')
                    canvas.FillRect(x + (static_cast<int>(i) * 4 + col) * scale, y + row * scale, scale,
                                    scale, color);
    }
}

void DrawPixelTextCentred(Canvas& canvas, int cx, int y, const std::string& text, const Color& color,
                          int scale) {
    // Integer halving: "A" at scale 1 is 3 wide, so centred on 16 it starts at x 15.
    DrawPixelText(canvas, cx - PixelTextWidth(text, scale) / 2, y, text, color, scale);
}
