// Pixel checks of the software renderer on a small back buffer.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/draw.h"
#include "platform/handles.h"
#include "platform/image.h"
#include "platform/render_blend.h"
#include "platform/render_internal.h"
#include "platform/surface.h"
#include "support/render_fixture.h"

namespace {

// Colours are 0xAARRGGBB: alpha in the top byte, then red, green and blue.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The tests take the fixture's back buffer to start black and, until resized, to be 16 by 16
// pixels, as the edge checks at coordinate 15 show.
class RenderTest : public RenderFixture {
protected:
    static uint32_t Back(int x, int y) { return ReadImagePixel(kBackBuffer, x, y); }

    // Writes the surface directly, so the fill ignores whatever blend mode a test has selected.
    static void FillBack(uint32_t color) {
        for (uint32_t& p : BackBuffer().pixels) p = color;
    }

    // A plain image with the given pixels, row by row.
    static int MakeImage(int width, int height, bool alpha, const std::vector<uint32_t>& pixels) {
        // The pixel vector replaces the surface's storage as it is, so it must hold width times
        // height entries, row by row. EXPECT_TRUE is used because ASSERT cannot return from a
        // function that returns a value.
        int handle = CreateBlankImage(width, height, alpha ? 1 : 0);
        ImageRef ref;
        EXPECT_TRUE(LookupImage(handle, ref));
        ref.surface->pixels = pixels;
        return handle;
    }

    // Every back-buffer pixel outside the rectangle [x0, x1) x [y0, y1) still has the colour.
    static void ExpectUntouchedOutside(int x0, int y0, int x1, int y1, uint32_t color) {
        // With an empty rectangle such as (0, 0, 0, 0) every pixel is checked. ASSERT_EQ returns
        // only from this helper, so the calling test goes on after the first mismatch.
        const Surface& back = BackBuffer();
        for (int y = 0; y < back.height; ++y) {
            for (int x = 0; x < back.width; ++x) {
                if (x >= x0 && x < x1 && y >= y0 && y < y1) continue;
                ASSERT_EQ(Back(x, y), color) << "at " << x << "," << y;
            }
        }
    }
};

struct BlendCase {
    int mode;
    int strength;
    uint32_t under;
    uint32_t color;
    uint32_t expected;
};

// Worked numbers: alpha 64 of 0xA0 over 0x20 gives 0x20 + 0x80 * 64 / 255 = 0x40; add 128 of 0xF0
// onto 0x10 gives 0x10 + 120 = 0x88; subtract 240 of white from white leaves 255 - 240 = 0x0F. A
// strength of 256 draws like 255, a negative one draws nothing, and 1000 subtracts the full
// colour.
TEST_F(RenderTest, ShapeBlendModesAndStrengthClamping) {
    const BlendCase cases[] = {
        {kBlendNone, 0, kBlack, 0xFF123456u, 0xFF123456u},  // none ignores the strength
        {kBlendAlpha, 255, kBlack, kWhite, kWhite},
        {kBlendAlpha, 128, kBlack, kWhite, 0xFF808080u},
        {kBlendAlpha, 256, kRed, kBlack, kBlack},  // the fades pass 256 for full black
        {kBlendAlpha, -20, kRed, kBlack, kRed},    // negative is nothing
        {kBlendAlpha, 64, 0xFF204060u, 0xFFA0C0E0u, 0xFF406080u},
        {kBlendAdd, 255, 0xFF102030u, 0xFFF0F0F0u, kWhite},  // saturates per channel
        {kBlendAdd, 128, 0xFF102030u, 0xFFF0F0F0u, 0xFF8898A8u},
        {kBlendSub, 255, 0xFF808080u, 0xFF40C0FFu, 0xFF400000u},
        {kBlendSub, 240, kWhite, kWhite, 0xFF0F0F0Fu},
        {kBlendSub, 1000, 0xFF123456u, kWhite, kBlack},
    };
    for (const BlendCase& c : cases) {
        FillBack(c.under);
        // Each valid mode is accepted with 0; mode 7 is refused with -1 below.
        ASSERT_EQ(SelectBlendMode(c.mode, c.strength), 0);
        // 13 pixels: the eight-, four- and one-pixel kernels all take part.
        DrawRectShape(0, 0, 13, 1, c.color, 1);
        for (int x = 0; x < 13; ++x) {
            EXPECT_EQ(Back(x, 0), c.expected)
                << "mode " << c.mode << " strength " << c.strength << " x " << x;
        }
        // Row 1 keeps the colour beneath, which shows that the fill stopped at the exclusive
        // bottom edge.
        EXPECT_EQ(Back(0, 1), c.under);
    }
    EXPECT_EQ(SelectBlendMode(7, 255), -1);
}

// The row repeats soft (alpha 0x80 white), opaque blue and clear. With alpha 128 the soft pixel
// blends 128 * 128 / 255 = 64 of white, giving 0x40. Subtracting 240 with source alpha takes 128 *
// 240 / 255 = 120 off white, giving 0x87. With transparency off, the subtract case removes the
// full colour, so even the clear pixel turns the grey black.
TEST_F(RenderTest, ImageBlendCombinesSourceAlphaAndStrength) {
    // 15 pixels, so each kind of source pixel meets the eight-, four- and one-pixel kernels.
    const uint32_t soft = 0x80FFFFFFu, blue = 0xFF0000FFu, clear = 0x00FFFFFFu;
    std::vector<uint32_t> pixels;
    for (int x = 0; x < 15; ++x) pixels.push_back(x % 3 == 0 ? soft : x % 3 == 1 ? blue : clear);
    int image = MakeImage(15, 1, true, pixels);
    const struct {
        int mode, strength, transparent;
        uint32_t under, soft, blue, clear;
    } cases[] = {
        {kBlendAlpha, 128, 1, kBlack, 0xFF404040u, 0xFF000080u, kBlack},  // 128 * 128 / 255 = 64 of white
        {kBlendNone, 0, 1, kBlack, 0xFF808080u, blue, kBlack},
        {kBlendAdd, 255, 1, 0xFF102030u, 0xFF90A0B0u, 0xFF1020FFu, 0xFF102030u},
        {kBlendSub, 255, 0, 0xFF808080u, kBlack, 0xFF808000u,
         kBlack},  // opaque: the full colour is taken off
        {kBlendSub, 240, 1, kWhite, 0xFF878787u, 0xFFFFFF0Fu, kWhite},
    };
    for (const auto& c : cases) {
        FillBack(c.under);
        SelectBlendMode(c.mode, c.strength);
        // The last argument 1 honours the image's alpha; 0 draws every pixel as opaque.
        DrawImageAt(0, 0, image, c.transparent);
        for (int x = 0; x < 15; ++x) {
            uint32_t expected = x % 3 == 0 ? c.soft : x % 3 == 1 ? c.blue : c.clear;
            EXPECT_EQ(Back(x, 0), expected) << "mode " << c.mode << " x " << x;
        }
    }
}

// The row kernels work eight, four or one pixel at a time; a pixel must come out the same either way.
TEST_F(RenderTest, WideKernelsMatchSinglePixels) {
    // A fixed seed makes any failure repeat. byte() gives 0 a quarter of the time, 255 a quarter
    // of the time and any value otherwise, so the kernels' skip and full-store paths are hit
    // often.
    std::mt19937 random(3);
    auto byte = [&] {
        uint32_t pick = random() % 4;
        return pick == 0 ? 0u : pick == 1 ? 255u : static_cast<uint32_t>(random() % 256);
    };
    for (int round = 0; round < 3000; ++round) {
        // Lengths from 1 to 40 fall below, on and above the four- and eight-pixel widths.
        int n = 1 + static_cast<int>(random() % 40);
        std::vector<uint32_t> src(n), wide(n), single(n);
        std::vector<uint8_t> coverage(n);
        for (int i = 0; i < n; ++i) {
            src[i] = byte() << 24 | (random() & 0xFFFFFFu);
            wide[i] = single[i] = 0xFF000000u | (random() & 0xFFFFFFu);
            coverage[i] = static_cast<uint8_t>(byte());
        }
        SpanBlend blend;
        blend.mode = static_cast<int>(random() % 4);
        blend.strength = static_cast<int>(byte());
        blend.useSrcAlpha = random() % 2 == 0;
        uint32_t color = random();
        int kind = static_cast<int>(random() % 3);
        // The three span kernels take a source image row, one constant colour, or one colour under
        // per-pixel coverage. Calling a kernel on one pixel at a time forces its one-pixel path,
        // and the whole row must come out bit for bit the same.
        if (kind == 0) {
            BlendImageSpan(wide.data(), src.data(), n, blend);
            for (int i = 0; i < n; ++i) BlendImageSpan(&single[i], &src[i], 1, blend);
        } else if (kind == 1) {
            BlendColorSpan(wide.data(), color, n, blend);
            for (int i = 0; i < n; ++i) BlendColorSpan(&single[i], color, 1, blend);
        } else {
            BlendCoverageSpan(wide.data(), color, coverage.data(), n, blend);
            for (int i = 0; i < n; ++i) BlendCoverageSpan(&single[i], color, &coverage[i], 1, blend);
        }
        ASSERT_EQ(wide, single) << "kind " << kind << " mode " << blend.mode << " strength "
                                << blend.strength;
    }
}

// Add and subtract take runs of one colour through a constant kernel: the runs' edges, colour changes
// within eight pixels and the source's alpha byte (ignored without transparency) must not show.
TEST_F(RenderTest, AddSubtractRunsOfOneColourMatchSinglePixels) {
    struct RowKind {
        const char* name;
        uint32_t (*colorAt)(int i);
    };
    // The lambdas capture nothing, so each converts to the plain function pointer colorAt. The
    // colour changes at 13 and 20 fall inside a group of eight, and "grey, black, grey" is black
    // with alpha 0 over exactly one group.
    const RowKind kinds[] = {
        {"black", [](int) { return 0x00000000u; }},
        {"white", [](int) { return 0xFFFFFFFFu; }},
        {"white with stray alpha", [](int i) { return (i * 37u & 0xFFu) << 24 | 0xFFFFFFu; }},
        {"black then white", [](int i) { return i < 13 ? 0xFF000000u : 0xFFFFFFFFu; }},
        {"runs of eight", [](int i) { return (i / 8) % 2 ? 0xFF102030u : 0xFF8090A0u; }},
        {"one odd pixel", [](int i) { return i == 20 ? 0xFF010101u : 0xFFFFFFFFu; }},
        {"grey, black, grey", [](int i) { return i >= 8 && i < 16 ? 0u : 0xFF808080u; }},
    };
    std::mt19937 random(11);
    for (int mode : {kBlendAdd, kBlendSub}) {
        for (int strength : {1, 128, 240, 255}) {
            for (const RowKind& kind : kinds) {
                // 45 = 40 + 4 + 1, so every row meets all three kernel widths.
                const int n = 45;
                std::vector<uint32_t> src(n), wide(n), single(n);
                for (int i = 0; i < n; ++i) {
                    src[i] = kind.colorAt(i);
                    wide[i] = single[i] = 0xFF000000u | (random() & 0xFFFFFFu);
                }
                // useSrcAlpha stays at the SpanBlend default, so the stray alpha bytes of the
                // white row must make no difference.
                SpanBlend blend;
                blend.mode = mode;
                blend.strength = strength;
                BlendImageSpan(wide.data(), src.data(), n, blend);
                for (int i = 0; i < n; ++i) BlendImageSpan(&single[i], &src[i], 1, blend);
                ASSERT_EQ(wide, single) << kind.name << " mode " << mode << " strength " << strength;
            }
        }
    }
}

// Hard-edged sprites go through a whole-rectangle kernel that skips clear runs and stores opaque ones
// without reading the target: every kind of row must still give what pixel-by-pixel blending gives.
TEST_F(RenderTest, SpriteRectsMatchSinglePixels) {
    struct RowKind {
        const char* name;
        uint32_t (*alphaAt)(int i, int n);
    };
    const RowKind kinds[] = {
        {"clear", [](int, int) { return 0u; }},
        {"opaque", [](int, int) { return 255u; }},
        {"clear-opaque-clear", [](int i, int n) { return i >= 4 && i < n - 4 ? 255u : 0u; }},
        {"alternating", [](int i, int) { return i % 2 ? 255u : 0u; }},
        {"soft edge", [](int i, int n) { return i == 0 || i == n - 1 ? 128u : 255u; }},
        {"one soft", [](int i, int) { return i == 9 ? 1u : 0u; }},
    };
    std::mt19937 random(5);
    // Widths just below, on and above 8, 16 and 32 put run ends at every position within a group.
    for (int n : {1, 7, 8, 9, 16, 31, 32, 33}) {
        for (const RowKind& kind : kinds) {
            const int rows = 3;
            std::vector<uint32_t> src(static_cast<size_t>(n) * rows);
            for (int r = 0; r < rows; ++r) {
                for (int i = 0; i < n; ++i)
                    src[r * n + i] = kind.alphaAt(i, n) << 24 | (random() & 0xFFFFFFu);
            }
            // Target rows wider than the draw, so strides differ and the margins must stay untouched.
            const int stride = n + 5;
            std::vector<uint32_t> rect(static_cast<size_t>(stride) * rows), single;
            for (uint32_t& p : rect) p = 0xFF000000u | (random() & 0xFFFFFFu);
            single = rect;
            SpanBlend blend;
            blend.useSrcAlpha = true;
            BlendImageRect(rect.data() + 2, stride, src.data(), n, n, rows, blend);
            for (int r = 0; r < rows; ++r) {
                for (int i = 0; i < n; ++i)
                    BlendImageSpan(&single[r * stride + 2 + i], &src[r * n + i], 1, blend);
            }
            ASSERT_EQ(rect, single) << kind.name << " width " << n;
        }
    }
    // Clipped at every edge, through the draw call.
    std::vector<uint32_t> pixels(20 * 20);
    for (int i = 0; i < 400; ++i)
        pixels[i] = (i % 20 >= 2 && i % 20 < 18 ? 0xFF000000u : 0u) | (i * 977u & 0xFFFFFFu);
    int sprite = MakeImage(20, 20, true, pixels);
    // The sprite hangs off the left, the top, both at once, and the right and bottom (5 + 20
    // passes 16).
    for (auto [x, y] : {std::pair{-7, 3}, std::pair{9, -5}, std::pair{-3, -3}, std::pair{5, 5}}) {
        FillBack(kBlue);
        DrawImageAt(x, y, sprite, 1);
        for (int py = 0; py < 16; ++py) {
            for (int px = 0; px < 16; ++px) {
                int sx = px - x, sy = py - y;
                uint32_t expected = kBlue;
                if (sx >= 0 && sy >= 0 && sx < 20 && sy < 20)
                    StoreSpritePixel(expected, pixels[sy * 20 + sx]);
                ASSERT_EQ(Back(px, py), expected)
                    << "draw at " << x << "," << y << " pixel " << px << "," << py;
            }
        }
    }
}

// With transparency, alpha 0 is skipped and alpha 0x80 white over black gives 0x80 grey. Without
// it the colour is stored whole, and the back buffer reads opaque white even where the source
// alpha was 0.
TEST_F(RenderTest, TransparencyFlagHonoursImageAlpha) {
    int image = MakeImage(3, 1, true, {0x00FFFFFFu, 0x80FFFFFFu, 0xFF00FF00u});
    FillBack(kBlack);
    DrawImageAt(0, 0, image, 1);
    EXPECT_EQ(Back(0, 0), kBlack);
    EXPECT_EQ(Back(1, 0), 0xFF808080u);
    EXPECT_EQ(Back(2, 0), kGreen);
    DrawImageAt(0, 1, image, 0);
    EXPECT_EQ(Back(0, 1), kWhite);
    EXPECT_EQ(Back(1, 1), kWhite);
    EXPECT_EQ(Back(2, 1), kGreen);
}

// Arguments are centre x and y, scale, angle in radians, image, transparency and mirror. A 2 by 2
// image centred on (4, 4) covers pixels 3 and 4; scale 2 covers 2 to 5; a positive quarter turn
// goes clockwise, and the mirror flips left and right.
TEST_F(RenderTest, RotatedQuarterTurnScaleAndMirror) {
    // A B
    // C D
    const uint32_t a = 0xFF000001u, b = 0xFF000002u, c = 0xFF000003u, d = 0xFF000004u;
    int image = MakeImage(2, 2, false, {a, b, c, d});

    FillBack(kBlack);
    DrawImageRotated(4, 4, 1.0, M_PI / 2, image, 1, 0);  // clockwise: C A / D B
    EXPECT_EQ(Back(3, 3), c);
    EXPECT_EQ(Back(4, 3), a);
    EXPECT_EQ(Back(3, 4), d);
    EXPECT_EQ(Back(4, 4), b);
    ExpectUntouchedOutside(3, 3, 5, 5, kBlack);

    FillBack(kBlack);
    DrawImageRotated(4, 4, 2.0, 0.0, image, 1, 0);
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) EXPECT_EQ(Back(x, y), (y < 4 ? (x < 4 ? a : b) : (x < 4 ? c : d)));
    }
    ExpectUntouchedOutside(2, 2, 6, 6, kBlack);

    FillBack(kBlack);
    DrawImageRotated(4, 4, 1.0, 0.0, image, 1, 1);  // mirrored: B A / D C
    EXPECT_EQ(Back(3, 3), b);
    EXPECT_EQ(Back(4, 3), a);
    EXPECT_EQ(Back(3, 4), d);
    EXPECT_EQ(Back(4, 4), c);

    // A NaN scale returns 0 rather than an error, while an invalid handle returns -1.
    EXPECT_EQ(DrawImageRotated(4, 4, NAN, 0.0, image, 1, 0), 0);
    EXPECT_EQ(DrawImageRotated(4, 4, 1.0, 0.0, -1, 1, 0), -1);
}

// 32 pixels at scale 4 is 128, so the slime centred on (400, 200) covers 336 to 463 and 136 to
// 263. Each source pixel has its own value, so every target pixel must come from exactly ((x -
// 336) / 4, (y - 136) / 4), with no seams or neighbours.
TEST_F(RenderTest, SlimeAtScaleFourIsCrisp) {
    ResizeBackBuffer(800, 600);
    std::vector<uint32_t> pixels(32 * 32);
    for (int i = 0; i < 32 * 32; ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i + 1);
    int slime = MakeImage(32, 32, true, pixels);
    DrawImageRotated(400, 200, 4.0, 0.0, slime, 1, 0);
    for (int y = 136; y < 264; ++y) {
        for (int x = 336; x < 464; ++x) {
            ASSERT_EQ(Back(x, y), pixels[((y - 136) / 4) * 32 + (x - 336) / 4]) << x << "," << y;
        }
    }
    ExpectUntouchedOutside(336, 136, 464, 264, kBlack);
}

// The arguments are target x and y, source x and y, width, height, image, transparency and mirror;
// the first draw copies the 2 by 2 block at (1, 2) to (5, 5).
TEST_F(RenderTest, PartDrawsClipToImageAndMirror) {
    std::vector<uint32_t> pixels(16);
    for (int i = 0; i < 16; ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i + 1);
    int image = MakeImage(4, 4, false, pixels);
    auto px = [&](int x, int y) { return pixels[y * 4 + x]; };

    DrawImagePart(5, 5, 1, 2, 2, 2, image, 0, 0);
    EXPECT_EQ(Back(5, 5), px(1, 2));
    EXPECT_EQ(Back(6, 5), px(2, 2));
    EXPECT_EQ(Back(5, 6), px(1, 3));
    EXPECT_EQ(Back(6, 6), px(2, 3));
    ExpectUntouchedOutside(5, 5, 7, 7, kBlack);

    // The image placed at the destination less the source corner, cut to the part and the image.
    FillBack(kBlack);
    // The image lies at (5 - (-1), 5 - 3) = (6, 2). The part spans source x -1 to 1 and y 3 to 11;
    // cut to the 4 by 4 image, that leaves (0, 3) and (1, 3), drawn at (6, 5) and (7, 5).
    DrawImagePart(5, 5, -1, 3, 3, 9, image, 0, 0);
    EXPECT_EQ(Back(6, 5), px(0, 3));
    EXPECT_EQ(Back(7, 5), px(1, 3));
    ExpectUntouchedOutside(6, 5, 8, 6, kBlack);

    FillBack(kBlack);
    // Mirrored, source columns 1 to 3 of row 0 come out in reverse order from x 0.
    DrawImagePart(0, 0, 1, 0, 3, 1, image, 0, 1);
    EXPECT_EQ(Back(0, 0), px(3, 0));
    EXPECT_EQ(Back(1, 0), px(2, 0));
    EXPECT_EQ(Back(2, 0), px(1, 0));
    ExpectUntouchedOutside(0, 0, 3, 1, kBlack);

    FillBack(kBlack);
    // A zero or negative width or height returns 0 and draws nothing.
    for (int size : {0, -3}) {
        EXPECT_EQ(DrawImagePart(0, 0, 0, 0, size, 4, image, 0, 0), 0);
        EXPECT_EQ(DrawImagePart(0, 0, 0, 0, 4, size, image, 0, 0), 0);
    }
    ExpectUntouchedOutside(0, 0, 0, 0, kBlack);
}

// 2 pixels stretched to 6 gives each source column three target columns (x 2 to 4 and 5 to 7) and
// each row two, by nearest sampling.
TEST_F(RenderTest, StretchedSamplesNearestAndFlipsReversedRectangles) {
    const uint32_t a = 0xFF000001u, b = 0xFF000002u, c = 0xFF000003u, d = 0xFF000004u;
    int image = MakeImage(2, 2, false, {a, b, c, d});
    DrawImageStretched(2, 2, 8, 6, image, 0);
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 8; ++x) EXPECT_EQ(Back(x, y), (y < 4 ? (x < 5 ? a : b) : (x < 5 ? c : d)));
    }
    ExpectUntouchedOutside(2, 2, 8, 6, kBlack);

    FillBack(kBlack);
    // With x1 greater than x2 the rectangle [0, 4) x [0, 2) is drawn flipped left to right, so b
    // lands at the left.
    DrawImageStretched(4, 0, 0, 2, image, 0);
    EXPECT_EQ(Back(0, 0), b);
    EXPECT_EQ(Back(3, 1), c);
    ExpectUntouchedOutside(0, 0, 4, 2, kBlack);
}

TEST_F(RenderTest, DrawsClipAtEveryEdge) {
    // Each 4 by 4 image hangs two pixels off a corner, so only its 2 by 2 quarter shows in that
    // corner.
    int image = MakeImage(4, 4, false, std::vector<uint32_t>(16, kRed));
    DrawImageAt(-2, -2, image, 0);
    DrawImageAt(14, 14, image, 0);
    DrawImageAt(14, -2, image, 0);
    DrawImageAt(-2, 14, image, 0);
    for (int x : {0, 1, 14, 15}) {
        for (int y : {0, 1, 14, 15}) EXPECT_EQ(Back(x, y), kRed);
    }
    EXPECT_EQ(Back(2, 2), kBlack);
    EXPECT_EQ(Back(13, 13), kBlack);

    FillBack(kBlack);
    // Draws wholly off the target or at the integer limits must neither wrap round onto it nor
    // overflow; the lines at y 20 and the circle far above miss it entirely.
    DrawImageAt(16, 0, image, 0);
    DrawImageAt(0, -4, image, 0);
    DrawImageAt(INT_MAX, INT_MIN, image, 0);
    DrawImageStretched(INT_MIN, INT_MIN, -1, -1, image, 0);
    DrawImagePart(INT_MAX - 1, 0, INT_MIN, 0, INT_MAX, 4, image, 0, 1);
    DrawImageRotated(INT_MIN, INT_MAX, 3.0, 1.0, image, 0, 0);
    DrawLineSegment(-1000000000, 20, 1000000000, 20, kRed, 1);
    DrawLineSegment(-1000000000, 20, 1000000000, 20, kRed, 7);
    DrawCircleShape(8, -2000000000, 100, kRed, 1);
    ExpectUntouchedOutside(0, 0, 0, 0, kBlack);

    // Enormous shapes cover exactly the target.
    DrawRectShape(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kBlue, 1);
    ExpectUntouchedOutside(0, 0, 0, 0, kBlue);
    DrawCircleShape(8, 8, INT_MAX, kGreen, 1);
    ExpectUntouchedOutside(0, 0, 0, 0, kGreen);
    DrawImageRotated(8, 8, 1e9, 0.3, image, 0, 0);
    ExpectUntouchedOutside(0, 0, 0, 0, kRed);
    // The diagonal from INT_MIN to INT_MAX passes through both the first and the last pixel of the
    // 16 by 16 target.
    DrawLineSegment(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kBlue, 1);
    EXPECT_EQ(Back(0, 0), kBlue);
    EXPECT_EQ(Back(15, 15), kBlue);
}

TEST_F(RenderTest, RectOutlineCircleAndLineShapes) {
    // The outline covers x 2 to 5 and y 2 to 4, leaving the inside pixel (3, 3) black.
    DrawRectShape(2, 2, 6, 5, kWhite, 0);  // right and bottom edges exclusive
    for (int x = 2; x < 6; ++x) {
        EXPECT_EQ(Back(x, 2), kWhite);
        EXPECT_EQ(Back(x, 4), kWhite);
    }
    EXPECT_EQ(Back(2, 3), kWhite);
    EXPECT_EQ(Back(5, 3), kWhite);
    EXPECT_EQ(Back(3, 3), kBlack);
    ExpectUntouchedOutside(2, 2, 6, 5, kBlack);

    FillBack(kBlack);
    // A filled circle takes each pixel with dx * dx + dy * dy <= r * r, so with radius 3 it stays
    // within 5 to 11.
    DrawCircleShape(8, 8, 3, kWhite, 1);
    EXPECT_EQ(Back(8, 5), kWhite);
    EXPECT_EQ(Back(11, 8), kWhite);
    EXPECT_EQ(Back(10, 10), kWhite);  // 2*2 + 2*2 <= 9
    EXPECT_EQ(Back(11, 11), kBlack);
    ExpectUntouchedOutside(5, 5, 12, 12, kBlack);

    FillBack(kBlack);
    // The extra argument is the outline's thickness: with 2, pixels at distance 5 and 4 are drawn
    // and distance 3 is not.
    DrawCircleShape(8, 8, 5, kWhite, 0, 2);
    EXPECT_EQ(Back(13, 8), kWhite);
    EXPECT_EQ(Back(12, 8), kWhite);
    EXPECT_EQ(Back(11, 8), kBlack);
    EXPECT_EQ(Back(8, 8), kBlack);

    FillBack(kBlack);
    DrawLineSegment(1, 1, 5, 5, kWhite, 1);  // the end point is left out
    for (int i = 1; i < 5; ++i) EXPECT_EQ(Back(i, i), kWhite);
    ExpectUntouchedOutside(1, 1, 5, 5, kBlack);
    EXPECT_EQ(Back(2, 1), kBlack);

    FillBack(kBlack);
    // A width of 3 covers the row of the line and one row on each side.
    DrawLineSegment(2, 8, 12, 8, kWhite, 3);
    for (int y = 7; y <= 9; ++y) EXPECT_EQ(Back(6, y), kWhite);
    EXPECT_EQ(Back(6, 6), kBlack);
    EXPECT_EQ(Back(6, 10), kBlack);
}

// A drawable image with alpha starts fully transparent and can be selected as the target. Alpha
// 128 over a transparent pixel keeps the colour and takes the alpha. Drawn over blue, that pixel
// gives 128 of white plus 127 of blue: 0xFF8080FF.
TEST_F(RenderTest, DrawableImageTargetThenBackBuffer) {
    int layer = CreateDrawableImage(4, 4, 1);
    ASSERT_NE(layer, -1);
    EXPECT_EQ(ReadImagePixel(layer, 0, 0), 0u);  // starts transparent
    ASSERT_EQ(SelectDrawTarget(layer), 0);
    EXPECT_EQ(CurrentDrawTarget(), layer);
    DrawRectShape(1, 1, 3, 3, kRed, 1);
    SelectBlendMode(kBlendAlpha, 128);
    DrawRectShape(0, 0, 1, 1, kWhite, 1);  // alpha over transparent keeps the colour, takes the alpha
    SelectBlendMode(kBlendNone, 255);
    EXPECT_EQ(ReadImagePixel(layer, 0, 0), 0x80FFFFFFu);
    EXPECT_EQ(Back(1, 1), kBlack);  // nothing reached the back buffer
    ASSERT_EQ(SelectDrawTarget(kBackBuffer), 0);

    FillBack(kBlue);
    DrawImageAt(4, 4, layer, 1);
    EXPECT_EQ(Back(5, 5), kRed);
    EXPECT_EQ(Back(6, 6), kRed);
    EXPECT_EQ(Back(7, 7), kBlue);
    EXPECT_EQ(Back(4, 4), 0xFF8080FFu);

    // An opaque drawable image starts black and stays opaque.
    int mask = CreateDrawableImage(2, 2, 0);
    EXPECT_EQ(ReadImagePixel(mask, 1, 1), kBlack);
}

// Only drawable images can be targets; a refused switch leaves the current target in place.
TEST_F(RenderTest, TargetSwitchingAcceptsOnlyDrawableImages) {
    int blank = CreateBlankImage(4, 4, 0);
    int layer = CreateDrawableImage(4, 4, 0);
    EXPECT_EQ(SelectDrawTarget(blank), -1);
    EXPECT_EQ(SelectDrawTarget(-1), -1);
    EXPECT_EQ(SelectDrawTarget(MakeHandle(HandleKind::kFont, 0)), -1);
    EXPECT_EQ(CurrentDrawTarget(), kBackBuffer);
    ASSERT_EQ(SelectDrawTarget(layer), 0);
    EXPECT_EQ(SelectDrawTarget(blank), -1);
    EXPECT_EQ(CurrentDrawTarget(), layer);
    // A released target leaves drawing on the back buffer, not on freed memory.
    ReleaseImageHandle(layer);
    EXPECT_EQ(CurrentDrawTarget(), kBackBuffer);
    DrawRectShape(0, 0, 1, 1, kWhite, 1);
    EXPECT_EQ(Back(0, 0), kWhite);
}

TEST_F(RenderTest, CaptureCopiesTheTargetRectangleClipped) {
    for (int y = 0; y < 16; ++y) {
        // Every back-buffer pixel gets its own value, y * 16 + x, so each captured pixel shows
        // where it came from.
        for (int x = 0; x < 16; ++x) BackBuffer().Row(y)[x] = 0xFF000000u | static_cast<uint32_t>(y * 16 + x);
    }
    int image = CreateBlankImage(4, 4, 1);
    // The rectangle [2, 6) x [3, 7) goes to the image's (0, 0), clipped to the 4 by 4 image.
    ASSERT_EQ(CaptureDrawTarget(2, 3, 6, 7, image, 1), 0);
    EXPECT_EQ(ReadImagePixel(image, 0, 0), Back(2, 3));
    EXPECT_EQ(ReadImagePixel(image, 3, 3), Back(5, 6));

    // Off the top-left: the image's first pixels stay as they were.
    int partial = CreateBlankImage(4, 4, 1);
    // The capture starts at (-2, -1), so target pixel (0, 0) lands at image (2, 1); the image's
    // first two columns and first row keep the blank image's 0.
    ASSERT_EQ(CaptureDrawTarget(-2, -1, 20, 20, partial, 1), 0);
    EXPECT_EQ(ReadImagePixel(partial, 0, 0), 0u);
    EXPECT_EQ(ReadImagePixel(partial, 2, 1), Back(0, 0));
    EXPECT_EQ(ReadImagePixel(partial, 3, 3), Back(1, 2));

    // From a drawable image as target, and the capture of an image onto itself.
    int layer = CreateDrawableImage(4, 4, 0);
    // The layer is now the target, so captures read from it: once into itself, which keeps its red
    // corner, and once into another image.
    SelectDrawTarget(layer);
    DrawRectShape(0, 0, 1, 1, kRed, 1);
    ASSERT_EQ(CaptureDrawTarget(0, 0, 4, 4, layer, 0), 0);
    EXPECT_EQ(ReadImagePixel(layer, 0, 0), kRed);
    ASSERT_EQ(CaptureDrawTarget(0, 0, 2, 2, image, 0), 0);
    EXPECT_EQ(ReadImagePixel(image, 0, 0), kRed);
    EXPECT_EQ(CaptureDrawTarget(0, 0, 2, 2, -1, 0), -1);
}

TEST_F(RenderTest, StaleAndInvalidHandlesDoNothing) {
    int image = MakeImage(1, 1, false, {kRed});
    ASSERT_EQ(ReleaseImageHandle(image), 0);
    EXPECT_EQ(ReleaseImageHandle(image), -1);
    // A released handle, -1, 0 and a handle of another kind are all refused: draws return -1, a
    // refused size query leaves its output untouched, and pixel reads give 0.
    for (int handle : {image, -1, 0, MakeHandle(HandleKind::kSound, 0)}) {
        EXPECT_EQ(DrawImageAt(0, 0, handle, 0), -1);
        EXPECT_EQ(DrawImageStretched(0, 0, 4, 4, handle, 0), -1);
        EXPECT_EQ(DrawImagePart(0, 0, 0, 0, 1, 1, handle, 0, 0), -1);
        EXPECT_EQ(DrawImageRotated(0, 0, 1.0, 0.0, handle, 0, 0), -1);
        int w = 7;
        EXPECT_EQ(GetImageSize(handle, &w, nullptr), -1);
        EXPECT_EQ(w, 7);
        EXPECT_EQ(ReadImagePixel(handle, 0, 0), 0u);
    }
    ExpectUntouchedOutside(0, 0, 0, 0, kBlack);
    // The freed slot is used again.
    EXPECT_EQ(CreateBlankImage(1, 1, 0), image);
}

// Arguments are x, y, coverage, width, height, row stride and colour. At x = -1 the first byte is
// clipped, so coverage byte i lands at x i - 1. With the blend mode the fixture leaves selected,
// coverage alone weights the colour: 128 gives 0x80.
TEST_F(RenderTest, CoverageMaskUsesBlendStrengthAndClips) {
    const uint8_t coverage[] = {0, 128, 255, 255, 255, 255, 128, 0, 255};
    BlendCoverageMask(-1, 0, coverage, 9, 1, 9, kWhite);
    const uint32_t expected[] = {0xFF808080u, kWhite, kWhite, kWhite, kWhite, 0xFF808080u, kBlack, kWhite};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Back(x, 0), expected[x]) << x;
    FillBack(kBlack);
    SelectBlendMode(kBlendAlpha, 128);
    // With alpha 128 the coverage and the strength multiply: 128 * 128 / 255 = 64, or 0x40, at
    // (15, 15); the mask's second row lies below the target and is skipped.
    BlendCoverageMask(14, 15, coverage, 2, 2, 2, kWhite);  // second row lies below the target
    EXPECT_EQ(Back(14, 15), kBlack);
    EXPECT_EQ(Back(15, 15), 0xFF404040u);
    ExpectUntouchedOutside(15, 15, 16, 16, kBlack);
    FillBack(kBlack);
    // Alpha 128 is still selected, so full coverage gives 0x80 and coverage 128 gives 0x40.
    BlendCoverageMask(0, 0, coverage + 1, 5, 1, 5, kWhite);
    EXPECT_EQ(Back(0, 0), 0xFF404040u);
    for (int x = 1; x < 5; ++x) EXPECT_EQ(Back(x, 0), 0xFF808080u) << x;
}

}  // namespace
