/*
 * Implements the Canvas drawing operations on a packed ARGB Surface, turning each pixel into a
 * floating-point Color on read and rounding it back to bytes on write. Most shape routines end in
 * Blend, a straight-alpha source-over. Set overwrites and Add brightens, and all three ignore
 * coordinates outside the canvas, so shapes may hang over the edges. The smooth shapes measure
 * coverage with a 4 x 4 grid of sample points per pixel and scale the colour's alpha by hits / 16.
 * Outline, DropShadow and BoxBlur read from a snapshot, so pixels written earlier in the pass
 * never feed later ones.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Clamps before rounding, so out-of-range values saturate rather than wrap. For example, 300 gives
// 255, -4 gives 0, and 127.5 gives 128 because lround rounds halves away from zero.
int ToByte(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }

}  // namespace

// Alpha goes in the top byte, then red, green and blue. Because ToByte clamps, colour sums above
// 255 from Add end up as 255.
uint32_t Color::Packed() const {
    return (uint32_t(ToByte(a)) << 24) | (uint32_t(ToByte(r)) << 16) | (uint32_t(ToByte(g)) << 8) |
           uint32_t(ToByte(b));
}

// The braces follow Color's field order r, g, b, a, so alpha comes last and is taken from the top
// byte.
Color Color::FromPacked(uint32_t argb) {
    return {double((argb >> 16) & 255), double((argb >> 8) & 255), double(argb & 255), double(argb >> 24)};
}

// t is not clamped, so values outside 0..1 extrapolate. Mixing 0 into 200 at t = 0.25 gives 50 in
// every channel, alpha included.
Color Mix(const Color& from, const Color& to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Cubic 3t² - 2t³ of the clamped position between the edges. For example, edges 0 and 10 with v =
// 2.5 give t = 0.25 and a result of 0.15625.
double SmoothStep(double edge0, double edge1, double v) {
    double t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

Canvas::Canvas(int width, int height, Color fill) : surface_(width, height, true, fill.Packed()) {}

// Get has no bounds check: x and y must lie inside. Alpha and CopyRect test Inside before calling
// it.
Color Canvas::Get(int x, int y) const { return Color::FromPacked(surface_.Row(y)[x]); }

void Canvas::Set(int x, int y, const Color& c) {
    if (Inside(x, y)) surface_.Row(y)[x] = c.Packed();
}

// Straight-alpha over: output alpha is sa + da(1 - sa), and each colour is weighted by its share
// and divided by that alpha. For example, red at half alpha over opaque blue gives (127.5, 0,
// 127.5) at alpha 255. Because sa > 0 past the first test, oa is never zero.
void Canvas::Blend(int x, int y, const Color& c) {
    if (!Inside(x, y) || c.a <= 0) return;
    Color d = Get(x, y);
    double sa = Clamp01(c.a / 255.0);
    double da = Clamp01(d.a / 255.0);
    double oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    Color o{(c.r * sa + d.r * da * (1 - sa)) / oa, (c.g * sa + d.g * da * (1 - sa)) / oa,
            (c.b * sa + d.b * da * (1 - sa)) / oa, oa * 255};
    Set(x, y, o);
}

// The destination alpha is kept, so adding onto a transparent pixel changes its colour but leaves
// it invisible. For example, r 200 plus r 100 at alpha 127.5 gives 250.
void Canvas::Add(int x, int y, const Color& c) {
    if (!Inside(x, y)) return;
    Color d = Get(x, y);
    double k = c.a / 255.0;
    Set(x, y, {d.r + c.r * k, d.g + c.g * k, d.b + c.b * k, d.a});
}

// Overwrites every pixel without blending, unlike FillRect.
void Canvas::Fill(const Color& c) { std::fill(surface_.pixels.begin(), surface_.pixels.end(), c.Packed()); }

void Canvas::FillRect(int x, int y, int w, int h, const Color& c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Blend(i, j, c);
}

// The top and bottom rows span the full width, and the side loops skip them, so no corner is
// blended twice. A second blend would thicken a translucent colour. The h > 1 and w > 1 tests keep
// a one-pixel strip from drawing its only row or column twice. A 4 x 3 frame blends 10 pixels.
void Canvas::FrameRect(int x, int y, int w, int h, const Color& c) {
    for (int i = x; i < x + w; ++i) {
        Blend(i, y, c);
        if (h > 1) Blend(i, y + h - 1, c);
    }
    for (int j = y + 1; j < y + h - 1; ++j) {
        Blend(x, j, c);
        if (w > 1) Blend(x + w - 1, j, c);
    }
}

// The box is rounded outward with floor and ceil, and a pixel is drawn when its centre (x + 0.5, y
// + 0.5) lies in the unit-normalised ellipse.
void Canvas::FillEllipse(double cx, double cy, double rx, double ry, const Color& c) {
    if (rx <= 0 || ry <= 0) return;
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Blend(x, y, c);
        }
}

// The box is padded by one pixel. Samples sit at quarter-pixel centres (0.125, 0.375, ...). A
// pixel with 8 of 16 samples inside blends at half the colour's alpha.
void Canvas::FillCircleSmooth(double cx, double cy, double r, const Color& c) {
    int x0 = static_cast<int>(std::floor(cx - r - 1)), x1 = static_cast<int>(std::ceil(cx + r + 1));
    int y0 = static_cast<int>(std::floor(cy - r - 1)), y1 = static_cast<int>(std::ceil(cy + r + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    double dx = x + (sx + 0.5) / 4 - cx, dy = y + (sy + 0.5) / 4 - cy;
                    if (dx * dx + dy * dy <= r * r) ++hits;
                }
            if (hits) Blend(x, y, c.WithAlpha(c.a * hits / 16.0));
        }
}

// xy holds the points as x, y pairs. The coverage test is even-odd ray crossing to the right, so
// self-crossing shapes leave holes. The (yi > py) != (yj > py) guard also ensures yj != yi before
// the division.
void Canvas::FillPolygonSmooth(const double* xy, int points, const Color& c) {
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (int i = 0; i < points; ++i) {
        minX = std::min(minX, xy[2 * i]);
        maxX = std::max(maxX, xy[2 * i]);
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    auto inside = [&](double px, double py) {
        bool in = false;
        for (int i = 0, j = points - 1; i < points; j = i++) {
            double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y)
        for (int x = static_cast<int>(std::floor(minX)); x <= static_cast<int>(std::ceil(maxX)); ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) ++hits;
            if (hits) Blend(x, y, c.WithAlpha(c.a * hits / 16.0));
        }
}

// Integer Bresenham line for every octant, with both end points drawn and each pixel blended once.
// For example, (0,0) to (3,1) visits (0,0), (1,0), (2,1) and (3,1).
void Canvas::Line(int x0, int y0, int x1, int y1, const Color& c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        Blend(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Each sample is measured against the nearest point of the segment, with t clamped to 0..1. The
// ends are therefore round caps of radius width / 2, and a zero-length segment becomes a disc.
void Canvas::LineSmooth(double x0, double y0, double x1, double y1, double width, const Color& c) {
    double half = width / 2;
    int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - half - 1));
    int bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
    int by0 = static_cast<int>(std::floor(std::min(y0, y1) - half - 1));
    int by1 = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
    double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
    for (int y = by0; y <= by1; ++y)
        for (int x = bx0; x <= bx1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
                    double t = len2 > 0 ? std::clamp(((px - x0) * vx + (py - y0) * vy) / len2, 0.0, 1.0) : 0;
                    double ex = px - (x0 + vx * t), ey = py - (y0 + vy * t);
                    if (ex * ex + ey * ey <= half * half) ++hits;
                }
            if (hits) Blend(x, y, c.WithAlpha(c.a * hits / 16.0));
        }
}

void Canvas::Shade(int x, int y, int w, int h, const std::function<Color(int, int)>& paint) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            Color c = paint(i, j);
            if (c.a > 0) Blend(i, j, c);
        }
}

// The solid mask is taken before any pixel is written, so new outline pixels never count as solid
// and the outline cannot grow past one pixel. Pixels off the canvas count as empty. Outline pixels
// overwrite the target rather than blend.
void Canvas::Outline(const Color& c, double threshold, bool diagonals) {
    std::vector<uint8_t> solid(static_cast<size_t>(width()) * height());
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) solid[y * width() + x] = Get(x, y).a > threshold;
    auto at = [&](int x, int y) { return Inside(x, y) && solid[y * width() + x]; };
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
            if (solid[y * width() + x]) continue;
            bool edge = at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1);
            if (diagonals)
                edge = edge || at(x - 1, y - 1) || at(x + 1, y - 1) || at(x - 1, y + 1) || at(x + 1, y + 1);
            if (edge) Set(x, y, c);
        }
}

// Shadow pixel (x, y) takes the alpha of the original at (x - dx, y - dy), scaled by c.a / 255,
// and the original is then blended over it. For example, dx = dy = 2 moves an opaque pixel at
// (5,5) to a shadow at (7,7). Shadow shifted past the edge is lost.
void Canvas::DropShadow(int dx, int dy, const Color& c) {
    Canvas copy = *this;
    Canvas shadow(width(), height());
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
            double a = copy.Alpha(x - dx, y - dy);
            if (a > 0) shadow.Set(x, y, c.WithAlpha(c.a * a / 255.0));
        }
    shadow.Blit(copy, 0, 0);
    *this = shadow;
}

void Canvas::Blit(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) Blend(dx + x, dy + y, src.Get(x, y));
}

void Canvas::BlitAdd(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) Add(dx + x, dy + y, src.Get(x, y));
}

// Unlike Blit, copies transparent pixels too, so the target rectangle is fully replaced. Source
// pixels outside src are skipped.
void Canvas::CopyRect(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (src.Inside(sx + x, sy + y)) Set(dx + x, dy + y, src.Get(sx + x, sy + y));
}

// Maps output pixel centres onto source centres. Halving a width of 4 maps x = 0 to fx = 0.5,
// which takes equal parts of source pixels 0 and 1. Colours are weighted by alpha, so transparent
// neighbours lend no colour. Edge samples are clamped, and a fully transparent result leaves out's
// pixel transparent.
Canvas Canvas::Scaled(int newWidth, int newHeight) const {
    Canvas out(newWidth, newHeight);
    for (int y = 0; y < newHeight; ++y)
        for (int x = 0; x < newWidth; ++x) {
            double fx = (x + 0.5) * width() / newWidth - 0.5, fy = (y + 0.5) * height() / newHeight - 0.5;
            int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
            double tx = fx - ix, ty = fy - iy;
            double acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                int px = std::clamp(ix + (k & 1), 0, width() - 1),
                    py = std::clamp(iy + (k >> 1), 0, height() - 1);
                double w = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
                Color c = Get(px, py);
                double a = c.a * w;
                acc[0] += c.r * a;
                acc[1] += c.g * a;
                acc[2] += c.b * a;
                acc[3] += a;
            }
            if (acc[3] > 0) out.Set(x, y, {acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]});
        }
    return out;
}

// Integer division repeats each source pixel in a factor x factor block. With factor 3, output
// (5,7) reads (1,2).
Canvas Canvas::ScaledNearest(int factor) const {
    Canvas out(width() * factor, height() * factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.Set(x, y, Get(x / factor, y / factor));
    return out;
}

// Factors above 1 raise alpha until Packed clamps it at 255.
void Canvas::FadeAlpha(double factor) {
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
            Color c = Get(x, y);
            c.a *= factor;
            Set(x, y, c);
        }
}

// n counts every window cell, even cells off the canvas, so edges fade as if the outside were
// transparent. Colour is the alpha-weighted mean. With radius 1, a lone opaque pixel keeps its
// colour at alpha 255 / 9 ≈ 28.3.
void Canvas::BoxBlur(int radius) {
    if (radius <= 0) return;
    Canvas src = *this;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
            double acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int j = -radius; j <= radius; ++j)
                for (int i = -radius; i <= radius; ++i) {
                    ++n;
                    if (!src.Inside(x + i, y + j)) continue;
                    Color c = src.Get(x + i, y + j);
                    acc[0] += c.r * c.a;
                    acc[1] += c.g * c.a;
                    acc[2] += c.b * c.a;
                    acc[3] += c.a;
                }
            if (acc[3] > 0)
                Set(x, y, {acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3] / n});
            else
                Set(x, y, {0, 0, 0, 0});
        }
}
