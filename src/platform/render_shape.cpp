// Boxes, circles, lines and coverage masks in one colour.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/draw.h"
#include "platform/draw_log.h"
#include "platform/render_blend.h"
#include "platform/render_internal.h"
#include "platform/surface.h"

namespace {

using Int64 = long long;

SpanBlend ShapeBlend(const Surface& target) {
    SpanBlend blend;
    blend.mode = CurrentBlendMode();
    blend.strength = CurrentBlendStrength();
    blend.dstHasAlpha = target.hasAlpha;
    return blend;
}

// The pixels [x0, x1) of row y, clipped.
void FillSpan(Surface& target, Int64 y, Int64 x0, Int64 x1, uint32_t color, const SpanBlend& blend) {
    if (y < 0 || y >= target.height) return;
    x0 = std::max<Int64>(x0, 0);
    x1 = std::min<Int64>(x1, target.width);
    if (x0 >= x1) return;
    BlendColorSpan(target.Row(static_cast<int>(y)) + x0, color, static_cast<int>(x1 - x0), blend);
}

void FillRect(Surface& target, Int64 x0, Int64 y0, Int64 x1, Int64 y1, uint32_t color,
              const SpanBlend& blend) {
    y0 = std::max<Int64>(y0, 0);
    y1 = std::min<Int64>(y1, target.height);
    for (Int64 y = y0; y < y1; ++y) FillSpan(target, y, x0, x1, color, blend);
}

// Largest d >= 0 with d * d <= n (n >= 0).
Int64 FloorSqrt(Int64 n) {
    Int64 d = static_cast<Int64>(std::sqrt(static_cast<double>(n)));
    while (d > 0 && d * d > n) --d;
    while ((d + 1) * (d + 1) <= n) ++d;
    return d;
}

// Clips the segment to the box [lo, hi] on both axes (Liang-Barsky); false when nothing is left.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double xlo, double ylo, double xhi,
                 double yhi) {
    double t0 = 0, t1 = 1;
    double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - xlo, xhi - x1, y1 - ylo, yhi - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = nx1;
    y1 = ny1;
    return true;
}

// A one-pixel line from (x1, y1) towards (x2, y2); the end point itself is left out.
void ThinLine(Surface& target, Int64 x1, Int64 y1, Int64 x2, Int64 y2, uint32_t color,
              const SpanBlend& blend) {
    double fx1 = static_cast<double>(x1), fy1 = static_cast<double>(y1);
    double fx2 = static_cast<double>(x2), fy2 = static_cast<double>(y2);
    // Clipping first keeps a line across a billion pixels as cheap as one across the screen.
    if (!ClipSegment(fx1, fy1, fx2, fy2, -2, -2, target.width + 1, target.height + 1)) return;
    Int64 ax = std::llround(fx1), ay = std::llround(fy1);
    Int64 bx = std::llround(fx2), by = std::llround(fy2);
    // Only the line's own end point is left out; an end cut off by clipping lies off the target anyway.
    bool endClipped = bx != x2 || by != y2;
    Int64 dx = std::llabs(bx - ax), dy = -std::llabs(by - ay);
    Int64 sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    Int64 err = dx + dy;
    for (;;) {
        bool atEnd = ax == bx && ay == by;
        if (atEnd && !endClipped) break;
        FillSpan(target, ay, ax, ax + 1, color, blend);
        if (atEnd) break;
        Int64 e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            ax += sx;
        }
        if (e2 <= dx) {
            err += dx;
            ay += sy;
        }
    }
}

// A line of the given thickness: the pixels whose centres lie in the rectangle around the segment.
void ThickLine(Surface& target, double x1, double y1, double x2, double y2, double thickness, uint32_t color,
               const SpanBlend& blend) {
    double dx = x2 - x1, dy = y2 - y1;
    double length = std::hypot(dx, dy);
    if (length == 0) return;
    double nx = -dy / length * thickness * 0.5, ny = dx / length * thickness * 0.5;
    const double px[4] = {x1 + nx, x2 + nx, x2 - nx, x1 - nx};
    const double py[4] = {y1 + ny, y2 + ny, y2 - ny, y1 - ny};
    double top = std::min({py[0], py[1], py[2], py[3]}), bottom = std::max({py[0], py[1], py[2], py[3]});
    Int64 row0 = static_cast<Int64>(std::max(std::floor(top), 0.0));
    Int64 row1 = static_cast<Int64>(std::min(std::ceil(bottom), double(target.height)));
    // Orientation of the quad so that "inside" is the same side of every edge.
    double area = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
    double side = area >= 0 ? 1.0 : -1.0;
    for (Int64 y = row0; y < row1; ++y) {
        double yc = y + 0.5;
        double lo = -1e18, hi = 1e18;
        bool empty = false;
        for (int e = 0; e < 4 && !empty; ++e) {
            int f = (e + 1) % 4;
            double ex = px[f] - px[e], ey = py[f] - py[e];
            // side * (ex * (yc - py[e]) - ey * (xc - px[e])) >= 0, linear in xc.
            double a = -ey * side, b = (ex * (yc - py[e]) + ey * px[e]) * side;
            if (std::fabs(a) < 1e-12) {
                if (b < 0) empty = true;
            } else if (a > 0) {
                lo = std::max(lo, -b / a);
            } else {
                hi = std::min(hi, -b / a);
            }
        }
        if (empty) continue;
        // Pixel centres xc = x + 0.5 with lo <= xc <= hi.
        double first = std::ceil(std::max(lo, -1.0) - 0.5);
        double last = std::floor(std::min(hi, double(target.width) + 1) - 0.5);
        if (first > last) continue;
        FillSpan(target, y, static_cast<Int64>(first), static_cast<Int64>(last) + 1, color, blend);
    }
}

}  // namespace

int DrawRectShape(int x1, int y1, int x2, int y2, unsigned int color, int filled) {
    if (g_ActiveDrawLog != nullptr) {
        LogDrawOp({.kind = DrawOpKind::kRect,
                   .x1 = x1,
                   .y1 = y1,
                   .x2 = x2,
                   .y2 = y2,
                   .color = color,
                   .filled = filled});
    }
    Surface& target = CurrentTargetSurface();
    SpanBlend blend = ShapeBlend(target);
    Int64 left = std::min(x1, x2), right = std::max(x1, x2);
    Int64 top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (left == right || top == bottom) return 0;
    if (filled) {
        FillRect(target, left, top, right, bottom, color, blend);
        return 0;
    }
    // Each outline pixel once, so a blended outline has even corners.
    FillRect(target, left, top, right, top + 1, color, blend);
    if (bottom - top > 1) FillRect(target, left, bottom - 1, right, bottom, color, blend);
    FillRect(target, left, top + 1, left + 1, bottom - 1, color, blend);
    if (right - left > 1) FillRect(target, right - 1, top + 1, right, bottom - 1, color, blend);
    return 0;
}

int DrawCircleShape(int x, int y, int radius, unsigned int color, int filled, int thickness) {
    if (radius < 0) return 0;
    if (g_ActiveDrawLog != nullptr) {
        LogDrawOp({.kind = DrawOpKind::kCircle,
                   .x1 = x,
                   .y1 = y,
                   .x2 = radius,
                   .color = color,
                   .filled = filled,
                   .thickness = thickness});
    }
    Surface& target = CurrentTargetSurface();
    SpanBlend blend = ShapeBlend(target);
    Int64 r = radius;
    Int64 t = std::max(thickness, 1);
    // The disc holds the pixels within radius of the centre pixel; a ring leaves out those within
    // radius - thickness.
    Int64 inner = filled || t > r ? -1 : r - t;
    Int64 row0 = std::max<Int64>(Int64{y} - r, 0), row1 = std::min<Int64>(Int64{y} + r + 1, target.height);
    for (Int64 py = row0; py < row1; ++py) {
        Int64 dy = py - y;
        Int64 outer = FloorSqrt(r * r - dy * dy);
        if (inner < 0 || std::llabs(dy) > inner) {
            FillSpan(target, py, x - outer, x + outer + 1, color, blend);
            continue;
        }
        Int64 hole = FloorSqrt(inner * inner - dy * dy);
        FillSpan(target, py, x - outer, x - hole, color, blend);
        FillSpan(target, py, x + hole + 1, x + outer + 1, color, blend);
    }
    return 0;
}

int DrawLineSegment(int x1, int y1, int x2, int y2, unsigned int color, int thickness) {
    if (g_ActiveDrawLog != nullptr) {
        LogDrawOp({.kind = DrawOpKind::kLine,
                   .x1 = x1,
                   .y1 = y1,
                   .x2 = x2,
                   .y2 = y2,
                   .color = color,
                   .thickness = thickness});
    }
    Surface& target = CurrentTargetSurface();
    SpanBlend blend = ShapeBlend(target);
    if (thickness <= 1) {
        ThinLine(target, x1, y1, x2, y2, color, blend);
        return 0;
    }
    double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2;
    double margin = thickness + 2.0;
    if (!ClipSegment(fx1, fy1, fx2, fy2, -margin, -margin, target.width + margin, target.height + margin)) {
        return 0;
    }
    // Pixel (x, y) covers x..x+1, so the line runs through the pixel centres of its end points.
    ThickLine(target, fx1 + 0.5, fy1 + 0.5, fx2 + 0.5, fy2 + 0.5, thickness, color, blend);
    return 0;
}

void BlendCoverageMask(int x, int y, const uint8_t* coverage, int width, int height, int pitch,
                       uint32_t color) {
    if (!coverage || width <= 0 || height <= 0) return;
    if (g_ActiveDrawLog != nullptr) {
        DrawOp op{.kind = DrawOpKind::kCoverage,
                  .x1 = x,
                  .y1 = y,
                  .width = width,
                  .height = height,
                  .color = color};
        for (int j = 0; j < height; ++j)
            op.coverage.insert(op.coverage.end(), coverage + j * pitch, coverage + j * pitch + width);
        LogDrawOp(std::move(op));
    }
    Surface& target = CurrentTargetSurface();
    SpanBlend blend = ShapeBlend(target);
    Int64 i0 = std::max<Int64>(0, -Int64{x}), i1 = std::min<Int64>(width, Int64{target.width} - x);
    Int64 j0 = std::max<Int64>(0, -Int64{y}), j1 = std::min<Int64>(height, Int64{target.height} - y);
    if (i0 >= i1) return;
    for (Int64 j = j0; j < j1; ++j) {
        const uint8_t* mask = coverage + j * pitch + i0;
        BlendCoverageSpan(target.Row(static_cast<int>(y + j)) + (x + i0), color, mask,
                          static_cast<int>(i1 - i0), blend);
    }
}
