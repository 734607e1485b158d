// Image draws: plain, part, stretched and rotated, all nearest-neighbour (the art is pixel art).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/draw.h"
#include "platform/draw_log.h"
#include "platform/render_blend.h"
#include "platform/render_internal.h"
#include "platform/render_scratch.h"
#include "platform/surface.h"

namespace {

using Int64 = long long;

SpanBlend BlendFor(const ImageRef& image, const Surface& target, int transparent) {
    SpanBlend blend;
    blend.mode = CurrentBlendMode();
    blend.strength = CurrentBlendStrength();
    blend.useSrcAlpha = transparent != 0 && image.surface->hasAlpha;
    blend.dstHasAlpha = target.hasAlpha;
    return blend;
}

// Draws the part (sx, sy, w, h) of the image with its top-left at (dx, dy); only pixels that lie
// inside both the image and the target are touched.
void BlitPart(Surface& target, Int64 dx, Int64 dy, const ImageRef& image, Int64 sx, Int64 sy, Int64 w,
              Int64 h, const SpanBlend& blend, bool mirror) {
    Int64 i0, i1;
    if (!mirror) {
        i0 = std::max<Int64>(0, -sx);
        i1 = std::min<Int64>(w, image.width - sx);
    } else {
        i0 = std::max<Int64>(0, sx + w - image.width);
        i1 = std::min<Int64>(w, sx + w);
    }
    Int64 j0 = std::max<Int64>(0, -sy);
    Int64 j1 = std::min<Int64>(h, image.height - sy);
    i0 = std::max(i0, -dx);
    i1 = std::min(i1, target.width - dx);
    j0 = std::max(j0, -dy);
    j1 = std::min(j1, target.height - dy);
    if (i0 >= i1 || j0 >= j1) return;
    int n = static_cast<int>(i1 - i0);
    if (!mirror) {
        BlendImageRect(target.Row(static_cast<int>(dy + j0)) + (dx + i0), target.width,
                       image.surface->Row(static_cast<int>(image.y + sy + j0)) + image.x + (sx + i0),
                       image.surface->width, n, static_cast<int>(j1 - j0), blend);
        return;
    }
    uint32_t* reversed = ScratchPixels(static_cast<size_t>(n));
    for (Int64 j = j0; j < j1; ++j) {
        uint32_t* dst = target.Row(static_cast<int>(dy + j)) + (dx + i0);
        const uint32_t* srcRow = image.surface->Row(static_cast<int>(image.y + sy + j)) + image.x;
        const uint32_t* last = srcRow + (sx + w - 1 - i0);
        for (int k = 0; k < n; ++k) reversed[k] = *(last - k);
        BlendImageSpan(dst, reversed, n, blend);
    }
}

// floor and ceil without a libm call per row; x is clamped far beyond any target size first.
inline Int64 FloorOf(double x) {
    x = std::clamp(x, -1e15, 1e15);
    Int64 i = static_cast<Int64>(x);
    return i - (x < static_cast<double>(i) ? 1 : 0);
}
inline Int64 CeilOf(double x) { return -FloorOf(-x); }

// Narrows [lo, hi] to the k for which 0 <= f0 + k * df < limit; empty when lo > hi.
void SolveInside(double f0, double df, double limit, Int64& lo, Int64& hi) {
    if (std::fabs(df) < 1e-12) {
        if (!(f0 >= 0 && f0 < limit)) {
            lo = 1;
            hi = 0;
        }
        return;
    }
    double a = (0 - f0) / df;
    double b = (limit - f0) / df;
    if (df > 0) {
        lo = std::max(lo, CeilOf(a));
        hi = std::min(hi, CeilOf(b) - 1);
    } else {
        lo = std::max(lo, FloorOf(b) + 1);
        hi = std::min(hi, FloorOf(a));
    }
}

// As SolveInside, one step wider on each side and with the reciprocal of df precomputed, for the
// per-row bounds of turned draws, whose fixed-point walk then trims the ends exactly.
void SolveInsideRoughly(double f0, double df, double inverse, double limit, Int64& lo, Int64& hi) {
    if (std::fabs(df) < 1e-12) {
        SolveInside(f0, df, limit, lo, hi);
        return;
    }
    double a = -f0 * inverse;
    double b = (limit - f0) * inverse;
    if (df > 0) {
        lo = std::max(lo, FloorOf(a));
        hi = std::min(hi, CeilOf(b));
    } else {
        lo = std::max(lo, FloorOf(b));
        hi = std::min(hi, CeilOf(a));
    }
}

}  // namespace

int DrawImageAt(int x, int y, int handle, int transparent) {
    ImageRef image;
    if (!LookupImage(handle, image)) return -1;
    if (g_ActiveDrawLog != nullptr)
        LogDrawOp(
            {.kind = DrawOpKind::kImage, .handle = handle, .transparent = transparent, .x1 = x, .y1 = y});
    Surface& target = CurrentTargetSurface();
    BlitPart(target, x, y, image, 0, 0, image.width, image.height, BlendFor(image, target, transparent),
             false);
    return 0;
}

int DrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int handle, int transparent,
                  int mirror) {
    ImageRef image;
    if (!LookupImage(handle, image)) return -1;
    if (width <= 0 || height <= 0) return 0;
    if (g_ActiveDrawLog != nullptr) {
        LogDrawOp({.kind = DrawOpKind::kPart,
                   .handle = handle,
                   .transparent = transparent,
                   .mirror = mirror,
                   .x1 = x,
                   .y1 = y,
                   .srcX = srcX,
                   .srcY = srcY,
                   .width = width,
                   .height = height});
    }
    Surface& target = CurrentTargetSurface();
    BlitPart(target, x, y, image, srcX, srcY, width, height, BlendFor(image, target, transparent),
             mirror != 0);
    return 0;
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
    ImageRef image;
    if (!LookupImage(handle, image)) return -1;
    if (g_ActiveDrawLog != nullptr) {
        LogDrawOp({.kind = DrawOpKind::kStretched,
                   .handle = handle,
                   .transparent = transparent,
                   .x1 = x1,
                   .y1 = y1,
                   .x2 = x2,
                   .y2 = y2});
    }
    Surface& target = CurrentTargetSurface();
    SpanBlend blend = BlendFor(image, target, transparent);
    // A reversed rectangle draws the image flipped on that axis.
    bool flipX = x2 < x1, flipY = y2 < y1;
    Int64 left = std::min(x1, x2), right = std::max(x1, x2);
    Int64 top = std::min(y1, y2), bottom = std::max(y1, y2);
    Int64 dw = right - left, dh = bottom - top;
    if (dw == 0 || dh == 0) return 0;
    if (dw == image.width && dh == image.height && !flipX && !flipY) {
        BlitPart(target, left, top, image, 0, 0, image.width, image.height, blend, false);
        return 0;
    }
    Int64 cx0 = std::max<Int64>(left, 0), cx1 = std::min<Int64>(right, target.width);
    Int64 cy0 = std::max<Int64>(top, 0), cy1 = std::min<Int64>(bottom, target.height);
    if (cx0 >= cx1 || cy0 >= cy1) return 0;
    int n = static_cast<int>(cx1 - cx0);
    int* columns = ScratchIndices(static_cast<size_t>(n));
    uint32_t* row = ScratchPixels(static_cast<size_t>(n));
    // Each target pixel samples the source pixel under its centre.
    for (int k = 0; k < n; ++k) {
        Int64 u = ((2 * (cx0 + k - left) + 1) * image.width) / (2 * dw);
        columns[k] = image.x + static_cast<int>(flipX ? image.width - 1 - u : u);
    }
    Int64 sampled = -1;
    for (Int64 y = cy0; y < cy1; ++y) {
        Int64 v = ((2 * (y - top) + 1) * image.height) / (2 * dh);
        if (flipY) v = image.height - 1 - v;
        if (v != sampled) {
            sampled = v;
            GatherRow(row, image.surface->Row(image.y + static_cast<int>(v)), columns, n);
        }
        BlendImageSpan(target.Row(static_cast<int>(y)) + cx0, row, n, blend);
    }
    return 0;
}

int DrawImageRotated(int cx, int cy, double scale, double angle, int handle, int transparent, int mirror) {
    ImageRef image;
    if (!LookupImage(handle, image)) return -1;
    if (!std::isfinite(scale) || !std::isfinite(angle) || scale < 1e-6)
        return 0;  // too small to cover a pixel
    if (g_ActiveDrawLog != nullptr) {
        LogDrawOp({.kind = DrawOpKind::kRotated,
                   .handle = handle,
                   .transparent = transparent,
                   .mirror = mirror,
                   .x1 = cx,
                   .y1 = cy,
                   .scale = scale,
                   .angle = angle});
    }
    Surface& target = CurrentTargetSurface();
    SpanBlend blend = BlendFor(image, target, transparent);
    double c = std::cos(angle), s = std::sin(angle);
    // Turns that are whole half-turns (and no turn at all) sample rows straight.
    bool axisAligned = std::fabs(s) < 1e-12;
    if (axisAligned) s = 0;
    double hw = image.width * 0.5, hh = image.height * 0.5;
    // Bounding box of the turned rectangle on the target.
    double ex = (std::fabs(c) * hw + std::fabs(s) * hh) * scale;
    double ey = (std::fabs(s) * hw + std::fabs(c) * hh) * scale;
    double bx0 = std::max(std::floor(cx - ex), 0.0), bx1 = std::min(std::ceil(cx + ex), double(target.width));
    double by0 = std::max(std::floor(cy - ey), 0.0),
           by1 = std::min(std::ceil(cy + ey), double(target.height));
    if (bx0 >= bx1 || by0 >= by1) return 0;
    int x0 = static_cast<int>(bx0), x1 = static_cast<int>(bx1);
    int y0 = static_cast<int>(by0), y1 = static_cast<int>(by1);
    // Inverse map: target pixel centre -> source position; one step right moves (du, dv) in the source.
    double du = (mirror ? -c : c) / scale, dv = -s / scale;
    int span = x1 - x0;
    uint32_t* row = ScratchPixels(static_cast<size_t>(span));
    // Locals, so the stores into row[] cannot make the compiler reload the surface's fields.
    const uint32_t* origin = image.surface->Row(image.y) + image.x;
    const Int64 stride = image.surface->width;
    auto sourceU = [&](double ry) {
        double rx = x0 + 0.5 - cx;
        double u = (rx * c + ry * s) / scale;
        return mirror ? hw - u : hw + u;
    };
    auto sourceV = [&](double ry) { return (-(x0 + 0.5 - cx) * s + ry * c) / scale + hh; };

    if (axisAligned) {
        // Every row samples the same columns; only the source row changes. Each column's position is
        // worked out from its own centre, as each row's is, so both axes round alike.
        int* columns = ScratchIndices(static_cast<size_t>(span));
        int k0 = span, k1 = 0;
        for (int k = 0; k < span; ++k) {
            double u = (x0 + k + 0.5 - cx) * c / scale;
            u = mirror ? hw - u : hw + u;
            if (!(u >= 0 && u < image.width)) continue;
            if (k0 == span) k0 = k;
            columns[k - k0] = static_cast<int>(std::min<Int64>(FloorOf(u), image.width - 1));
            k1 = k + 1;
        }
        if (k0 >= k1) return 0;
        // At scale one the columns are a run of the source row, blended straight from it.
        const int n = k1 - k0;
        const bool straight = columns[n - 1] - columns[0] == n - 1;
        Int64 sampled = -1;  // enlarged pictures repeat source rows: sample each once
        for (int y = y0; y < y1; ++y) {
            double v = sourceV(y + 0.5 - cy);
            if (!(v >= 0 && v < image.height)) continue;
            const uint32_t* sourceRow = origin + static_cast<Int64>(v) * stride;
            if (straight) {
                BlendImageSpan(target.Row(y) + x0 + k0, sourceRow + columns[0], n, blend);
                continue;
            }
            if (static_cast<Int64>(v) != sampled) {
                sampled = static_cast<Int64>(v);
                GatherRow(row, sourceRow, columns, n);
            }
            BlendImageSpan(target.Row(y) + x0 + k0, row, n, blend);
        }
        return 0;
    }

    // Sprites in blend mode none onto the back buffer are sampled and stored in one pass.
    const bool spriteCase = blend.mode == kBlendNone && blend.useSrcAlpha && !blend.dstHasAlpha;
    constexpr double kOne = 4294967296.0;  // 32.32 fixed point
    const Int64 duf = static_cast<Int64>(du * kOne), dvf = static_cast<Int64>(dv * kOne);
    const Int64 limitU = static_cast<Int64>(image.width) << 32, limitV = static_cast<Int64>(image.height)
                                                                         << 32;
    const double inverseDu = 1.0 / du, inverseDv = 1.0 / dv;
    auto inside = [&](Int64 uf, Int64 vf) { return uf >= 0 && uf < limitU && vf >= 0 && vf < limitV; };
    for (int y = y0; y < y1; ++y) {
        double ry = y + 0.5 - cy;
        double u0 = sourceU(ry), v0 = sourceV(ry);
        Int64 lo = 0, hi = span - 1;
        SolveInsideRoughly(u0, du, inverseDu, image.width, lo, hi);
        SolveInsideRoughly(v0, dv, inverseDv, image.height, lo, hi);
        if (lo > hi) continue;
        int k0 = static_cast<int>(lo), k1 = static_cast<int>(hi) + 1;
        Int64 uf = FloorOf((u0 + k0 * du) * kOne);
        Int64 vf = FloorOf((v0 + k0 * dv) * kOne);
        // The fixed-point walk decides which pixels lie inside: trim the rough ends, so the loop below
        // needs no bounds check.
        while (k0 < k1 && !inside(uf, vf)) {
            ++k0;
            uf += duf;
            vf += dvf;
        }
        while (k1 > k0 && !inside(uf + (k1 - 1 - k0) * duf, vf + (k1 - 1 - k0) * dvf)) --k1;
        if (k0 >= k1) continue;
        uint32_t* dst = target.Row(y) + x0 + k0;
        if (spriteCase) {
            for (int k = 0; k < k1 - k0; ++k) {
                StoreSpritePixel(dst[k], origin[(vf >> 32) * stride + (uf >> 32)]);
                uf += duf;
                vf += dvf;
            }
            continue;
        }
        for (int k = 0; k < k1 - k0; ++k) {
            row[k] = origin[(vf >> 32) * stride + (uf >> 32)];
            uf += duf;
            vf += dvf;
        }
        BlendImageSpan(dst, row, k1 - k0, blend);
    }
    return 0;
}
