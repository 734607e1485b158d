// Image draws: plain, part, stretched and rotated, all nearest-neighbour (the art is pixel art).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/draw.h"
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
void BlitPart(Surface& target, Int64 dx, Int64 dy, const ImageRef& image, Int64 sx, Int64 sy, Int64 w, Int64 h,
              const SpanBlend& blend, bool mirror) {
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
    uint32_t* reversed = mirror ? ScratchPixels(static_cast<size_t>(n)) : nullptr;
    for (Int64 j = j0; j < j1; ++j) {
        uint32_t* dst = target.Row(static_cast<int>(dy + j)) + (dx + i0);
        const uint32_t* srcRow = image.surface->Row(static_cast<int>(image.y + sy + j)) + image.x;
        if (!mirror) {
            BlendImageSpan(dst, srcRow + (sx + i0), n, blend);
        } else {
            const uint32_t* last = srcRow + (sx + w - 1 - i0);
            for (int k = 0; k < n; ++k) reversed[k] = *(last - k);
            BlendImageSpan(dst, reversed, n, blend);
        }
    }
}

// The index range [lo, hi] of k for which 0 <= f0 + k * df < limit; empty when lo > hi.
void SolveInside(double f0, double df, double limit, double& lo, double& hi) {
    if (std::fabs(df) < 1e-12) {
        if (f0 < 0 || f0 >= limit) {
            lo = 1;
            hi = 0;
        }
        return;
    }
    double a = (0 - f0) / df;
    double b = (limit - f0) / df;
    if (df > 0) {
        lo = std::max(lo, std::ceil(a));
        hi = std::min(hi, std::ceil(b) - 1);
    } else {
        lo = std::max(lo, std::floor(b) + 1);
        hi = std::min(hi, std::floor(a));
    }
}

}  // namespace

int DrawImageAt(int x, int y, int handle, int transparent) {
    ImageRef image;
    if (!LookupImage(handle, image)) return -1;
    Surface& target = CurrentTargetSurface();
    BlitPart(target, x, y, image, 0, 0, image.width, image.height, BlendFor(image, target, transparent), false);
    return 0;
}

int DrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int handle, int transparent,
                  int mirror) {
    ImageRef image;
    if (!LookupImage(handle, image)) return -1;
    if (width <= 0 || height <= 0) return 0;
    Surface& target = CurrentTargetSurface();
    BlitPart(target, x, y, image, srcX, srcY, width, height, BlendFor(image, target, transparent), mirror != 0);
    return 0;
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
    ImageRef image;
    if (!LookupImage(handle, image)) return -1;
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
    for (Int64 y = cy0; y < cy1; ++y) {
        Int64 v = ((2 * (y - top) + 1) * image.height) / (2 * dh);
        if (flipY) v = image.height - 1 - v;
        const uint32_t* src = image.surface->Row(image.y + static_cast<int>(v));
        for (int k = 0; k < n; ++k) row[k] = src[columns[k]];
        BlendImageSpan(target.Row(static_cast<int>(y)) + cx0, row, n, blend);
    }
    return 0;
}

int DrawImageRotated(int cx, int cy, double scale, double angle, int handle, int transparent, int mirror) {
    ImageRef image;
    if (!LookupImage(handle, image)) return -1;
    if (!std::isfinite(scale) || !std::isfinite(angle) || scale <= 1e-9) return 0;
    Surface& target = CurrentTargetSurface();
    SpanBlend blend = BlendFor(image, target, transparent);
    double c = std::cos(angle), s = std::sin(angle);
    double hw = image.width * 0.5, hh = image.height * 0.5;
    // Bounding box of the turned rectangle on the target.
    double ex = (std::fabs(c) * hw + std::fabs(s) * hh) * scale;
    double ey = (std::fabs(s) * hw + std::fabs(c) * hh) * scale;
    double bx0 = std::max(std::floor(cx - ex), 0.0), bx1 = std::min(std::ceil(cx + ex), double(target.width));
    double by0 = std::max(std::floor(cy - ey), 0.0), by1 = std::min(std::ceil(cy + ey), double(target.height));
    if (bx0 >= bx1 || by0 >= by1) return 0;
    int x0 = static_cast<int>(bx0), x1 = static_cast<int>(bx1);
    int y0 = static_cast<int>(by0), y1 = static_cast<int>(by1);
    // Inverse map: target pixel centre -> source position; one step right moves (du, dv) in the source.
    double du = c / scale, dv = -s / scale;
    double mirrorSign = mirror ? -1.0 : 1.0;
    du *= mirrorSign;
    uint32_t* row = ScratchPixels(static_cast<size_t>(x1 - x0));
    constexpr double kOne = 4294967296.0;  // 32.32 fixed point
    const Int64 maxU = image.width - 1, maxV = image.height - 1;
    for (int y = y0; y < y1; ++y) {
        double ry = y + 0.5 - cy;
        double rx = x0 + 0.5 - cx;
        double u0 = (rx * c + ry * s) / scale;
        double v0 = (-rx * s + ry * c) / scale + hh;
        u0 = mirror ? hw - u0 : hw + u0;
        double lo = 0, hi = x1 - x0 - 1;
        SolveInside(u0, du, image.width, lo, hi);
        SolveInside(v0, dv, image.height, lo, hi);
        if (lo > hi) continue;
        int k0 = static_cast<int>(lo), k1 = static_cast<int>(hi) + 1;
        Int64 uf = static_cast<Int64>((u0 + k0 * du) * kOne);
        Int64 vf = static_cast<Int64>((v0 + k0 * dv) * kOne);
        Int64 duf = static_cast<Int64>(du * kOne), dvf = static_cast<Int64>(dv * kOne);
        for (int k = 0; k < k1 - k0; ++k) {
            // Rounding at the edges may step a hair outside; clamp rather than read past the image.
            Int64 u = std::clamp<Int64>(uf >> 32, 0, maxU);
            Int64 v = std::clamp<Int64>(vf >> 32, 0, maxV);
            row[k] = image.surface->Row(image.y + static_cast<int>(v))[image.x + u];
            uf += duf;
            vf += dvf;
        }
        BlendImageSpan(target.Row(y) + x0 + k0, row, k1 - k0, blend);
    }
    return 0;
}
