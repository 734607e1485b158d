// Floors and walls of the tile sheet.
#include <cmath>

#include "prng.h"
#include "tiles.h"

namespace {

// base fills each sub-tile, light marks its first row and column, grout marks its last, and seed
// is passed to HashNoise for the grain.
struct FloorStyle {
    Color base, grout, light;
    int cells;  // sub-tiles per side
    int seed;
};

// A tiled floor: sub-tiles with a light top-left edge and a grout line, a little grain.
void TiledFloor(Canvas& t, const FloorStyle& s) {
    // With 2 cells each sub-tile is 16 pixels wide; with 1 cell the whole tile is one sub-tile of
    // 32.
    int size = 32 / s.cells;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int lx = x % size, ly = y % size;
            // The same offset is added to r, g and b, so the grain changes brightness but not hue.
            double grain = (HashNoise(x, y, s.seed) - 0.5) * 10;
            Color c = s.base;
            // This checkerboard applies only with 2 cells. For example, pixel (20, 3) is in
            // sub-tile column 1, row 0; the sum is odd, so it is darkened by 7%.
            if (s.cells == 2 && ((x / size + y / size) % 2)) c = c.Scaled(0.93);
            c = Color{c.r + grain, c.g + grain, c.b + grain, 255};
            if (lx == 0 || ly == 0) c = Mix(c, s.light, 0.45);
            // The grout test comes after the light test, so it wins where both hold; with size 16,
            // pixel (0, 15) gets grout.
            if (lx == size - 1 || ly == size - 1) c = s.grout;
            t.Set(x, y, c);
        }
}

void DiamondPlate(Canvas& t) {
    Color base = Color::Hex(0x7C848E), hi = Color::Hex(0xB4BCC6), lo = Color::Hex(0x4E555E);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double grain = (HashNoise(x, y, 11) - 0.5) * 8;
            t.Set(x, y, Color{base.r + grain, base.g + grain, base.b + grain, 255});
        }
    // Raised diamonds in a staggered grid.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            // Odd rows shift 4 pixels right. Row 1, column 3 gives cx = 30, so its diamond runs
            // past the right edge.
            int cx = col * 8 + (row % 2) * 4 + 2, cy = row * 8 + 4;
            for (int i = -2; i <= 2; ++i) {
                // Adding 32 before the modulo keeps the value positive and wraps diamonds past the
                // edge to the other side, so the plate tiles without a seam. The lo pixel one
                // column to the right makes each stroke look raised.
                t.Set((cx + i + 32) % 32, (cy - i + 32) % 32, hi);
                t.Set((cx + i + 33) % 32, (cy - i + 32) % 32, lo);
            }
        }
    t.FrameRect(0, 0, 32, 32, lo);
}

void PanelFloor(Canvas& t, const Color& base, const Color& accent, int seed) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double grain = (HashNoise(x, y, seed) - 0.5) * 8;
            t.Set(x, y, Color{base.r + grain, base.g + grain, base.b + grain, 255});
        }
    // The dark frame is drawn first, then the top row and left column are lightened over it, which
    // lights the bevel from the top left.
    t.FrameRect(0, 0, 32, 32, base.Scaled(0.7));
    t.FillRect(0, 0, 32, 1, base.Scaled(1.18));
    t.FillRect(0, 0, 1, 32, base.Scaled(1.12));
    // The inset panel with its accent seam.
    t.FrameRect(6, 6, 20, 20, base.Scaled(0.72));
    t.FrameRect(7, 7, 18, 18, accent);
    t.FillRect(8, 8, 16, 16, base.Scaled(1.06));
}

// The traces are drawn at alpha 150. The opaque 3 x 3 pads are drawn over trace ends; for example,
// the pad at (3, 7) covers (4, 8), where the first trace starts.
void CircuitFloor(Canvas& t) {
    Color base = Color::Hex(0x2C3440), line = Color::Hex(0x3FB6C8);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double grain = (HashNoise(x, y, 23) - 0.5) * 6;
            t.Set(x, y, Color{base.r + grain, base.g + grain, base.b + grain, 255});
        }
    t.FrameRect(0, 0, 32, 32, Color::Hex(0x1B2029));
    Color dim = line.WithAlpha(150);
    t.Line(4, 8, 12, 8, dim);
    t.Line(12, 8, 16, 12, dim);
    t.Line(16, 12, 16, 22, dim);
    t.Line(16, 22, 27, 22, dim);
    t.Line(22, 4, 22, 14, dim);
    t.Line(6, 26, 11, 26, dim);
    t.FillRect(3, 7, 3, 3, line);
    t.FillRect(26, 21, 3, 3, line);
    t.FillRect(21, 3, 3, 3, line);
    t.FillRect(10, 25, 3, 3, line);
}

struct WallMaterial {
    // top fills rows above kFrontTop and front the rows from it down. edge, shadow and accent are
    // used for highlights, the bottom row, and decor such as the pipe and lamp.
    Color top, front, edge, shadow, accent;
};

// PaintWall indexes this table with no check, so material must be 0..5.
const WallMaterial kMaterials[6] = {
    {Color::Hex(0xC9D2DE), Color::Hex(0x8D99AA), Color::Hex(0xEEF3F8), Color::Hex(0x4C5666),
     Color::Hex(0x5E9FD6)},
    {Color::Hex(0x4A5568), Color::Hex(0x2F3847), Color::Hex(0x6C7A90), Color::Hex(0x161B24),
     Color::Hex(0x8FA3BF)},
    {Color::Hex(0xE4EEF0), Color::Hex(0xA9C4CA), Color::Hex(0xFFFFFF), Color::Hex(0x5E7A80),
     Color::Hex(0x3BA7B8)},
    {Color::Hex(0xB98A5A), Color::Hex(0x8A5E36), Color::Hex(0xE0B483), Color::Hex(0x4A2E16),
     Color::Hex(0xE8C070)},
    {Color::Hex(0x6E9C6A), Color::Hex(0x46703F), Color::Hex(0x9CC895), Color::Hex(0x22381E),
     Color::Hex(0xE6D45A)},
    {Color::Hex(0x8C6DB0), Color::Hex(0x5E4584), Color::Hex(0xB9A0D8), Color::Hex(0x2C1E44),
     Color::Hex(0x6FE0F0)},
};

constexpr int kFrontTop = 22;  // the top face ends and the front face begins on this row

// A decor value outside 0..8 matches no case and draws nothing. Every case except 5 stays within
// rows 3..19, on the top face; case 5 alone paints the front face.
void WallDecor(Canvas& t, const WallMaterial& m, int decor) {
    Color dark = m.shadow.WithAlpha(130);
    switch (decor) {
        case 0:  // plain panel with a seam
            t.FrameRect(4, 4, 24, 14, m.top.Scaled(0.88));
            break;
        case 1:  // bolts
            for (int bx : {4, 26})
                for (int by : {4, 16}) {
                    t.FillRect(bx, by, 2, 2, m.shadow);
                    t.Set(bx, by, m.edge);
                }
            break;
        case 2:  // vent slits
            for (int i = 0; i < 4; ++i) {
                t.FillRect(7, 5 + 4 * i, 18, 2, dark);
                t.FillRect(7, 7 + 4 * i, 18, 1, m.edge.WithAlpha(120));
            }
            break;
        case 3:  // a pipe across the top
            t.FillRect(0, 8, 32, 5, m.accent.Scaled(0.8));
            t.FillRect(0, 9, 32, 1, m.accent.Scaled(1.2));
            t.FillRect(0, 12, 32, 1, m.shadow);
            t.FillRect(14, 7, 4, 7, m.shadow);
            break;
        case 4:  // a small screen
            t.FillRect(8, 5, 16, 11, m.shadow);
            t.FillRect(9, 6, 14, 9, Color::Hex(0x173A3E));
            for (int i = 0; i < 3; ++i) t.FillRect(10, 7 + 3 * i, 4 + 3 * i, 1, Color::Hex(0x5BF0C0));
            break;
        case 5:  // hazard stripes on the front
            // The stripes cover rows 24..29 in diagonal bands 4 pixels wide.
            for (int y = kFrontTop + 2; y < 30; ++y)
                for (int x = 0; x < 32; ++x)
                    if (((x + y) / 4) % 2 == 0) t.Blend(x, y, Color::Hex(0xE8C42E).WithAlpha(210));
            break;
        case 6:  // cross brace
            t.Line(4, 4, 27, 18, dark);
            t.Line(4, 18, 27, 4, dark);
            t.FrameRect(3, 3, 26, 17, dark);
            break;
        case 7:  // mesh
            for (int y = 5; y < 19; y += 3)
                for (int x = 5; x < 27; x += 3) t.Set(x, y, dark);
            break;
        case 8:  // warning lamp
            t.FillCircle(16, 11, 5, m.shadow);
            t.FillCircle(16, 11, 4, m.accent);
            t.FillRect(14, 8, 2, 2, m.edge);
            break;
    }
}

}  // namespace

void PaintFloor(Canvas& t, int variant) {
    switch (variant) {
        case 0:
            // The last two fields are the sub-tile count per side and the grain seed.
            TiledFloor(t, {Color::Hex(0x9AA6B4), Color::Hex(0x707C8A), Color::Hex(0xC4CED8), 2, 1});
            break;
        case 1:
            TiledFloor(t, {Color::Hex(0x6F86A0), Color::Hex(0x4C5F76), Color::Hex(0x98ADC4), 2, 2});
            break;
        case 2:
            TiledFloor(t, {Color::Hex(0xC8B79A), Color::Hex(0x9A8A70), Color::Hex(0xE6D8BE), 1, 3});
            for (int i = 0; i < 14; ++i) {
                // Each i gives a speck of its own; HashNoise inputs 1 and 2 set x and y, and the
                // +1 keeps specks off the left and top edges.
                int x = int(HashNoise(i, 1, 5) * 30) + 1, y = int(HashNoise(i, 2, 5) * 30) + 1;
                t.Set(x, y, Color::Hex(0x8E7E64));
            }
            break;
        case 3:
            DiamondPlate(t);
            break;
        case 4:
            PanelFloor(t, Color::Hex(0x7FA89A), Color::Hex(0x4FD1A0), 31);
            break;
        // Variant 5, and any value outside 0..4, gives the circuit floor.
        default:
            CircuitFloor(t);
            break;
    }
}

void PaintWall(Canvas& t, int material, int decor) {
    const WallMaterial& m = kMaterials[material];
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Adding material to the seed gives each material its own grain.
            double grain = (HashNoise(x, y, 40 + material) - 0.5) * 7;
            // Later tests overwrite earlier ones. Pixel (0, 21) first takes the edge colour, then
            // the row above kFrontTop turns it to top scaled 0.8; the whole bottom row ends as
            // shadow.
            Color c = y < kFrontTop ? m.top : m.front;
            c = Color{c.r + grain, c.g + grain, c.b + grain, 255};
            if (y < kFrontTop && (x == 0 || y == 0)) c = m.edge;
            if (y < kFrontTop && x == 31) c = m.top.Scaled(0.85);
            if (y == kFrontTop - 1) c = m.top.Scaled(0.8);
            if (y == kFrontTop) c = Mix(m.front, m.edge, 0.5);
            if (y >= kFrontTop && (x == 0 || x == 31)) c = m.front.Scaled(0.8);
            if (y == 31) c = m.shadow;
            t.Set(x, y, c);
        }
    // Vertical seams on the front face suggest stacked panels.
    for (int y = kFrontTop + 1; y < 31; ++y) t.Set(16, y, m.front.Scaled(0.78));
    // The surface details stay quiet, so that a wall of mixed codes still reads as one wall.
    Canvas details(32, 32);
    WallDecor(details, m, decor);
    details.FadeAlpha(0.7);
    t.Blit(details, 0, 0);
}
