// Row kernels of the software renderer: every draw ends in one of these on one row of the target.
//
// Blend semantics (a = effective alpha 0..255):
//   none  - copy; with per-pixel alpha, alpha 0 is skipped and partial alpha mixes like alpha mode.
//   alpha - dst + (src - dst) * a / 255.
//   add   - dst + src * a / 255, saturating at 255.
//   sub   - dst - src * a / 255, saturating at 0.
// In the alpha, add and sub modes a = source alpha * strength / 255; in none the strength is ignored.
// A source drawn without transparency, and every shape colour, counts as alpha 255.
// Opaque targets keep alpha 0xFF; targets with alpha compose "over" in none and alpha mode, add grows
// the target's alpha like "over", sub leaves it.
#pragma once

#include <cstdint>

struct SpanBlend {
    int mode = 0;        // BlendMode
    int strength = 255;  // 0..255
    bool useSrcAlpha = false;
    bool dstHasAlpha = false;
};

// Rounded x / 255 for x in 0..255*255.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Mixes the colour channels of two pixels, a/255 of s over d, two channels per multiply; opaque result.
inline uint32_t LerpOpaque(uint32_t d, uint32_t s, uint32_t a) {
    uint32_t na = 255 - a;
    uint32_t rb = (d & 0x00FF00FFu) * na + (s & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t g = ((d >> 8) & 0xFFu) * na + ((s >> 8) & 0xFFu) * a;
    return 0xFF000000u | rb | (Div255(g) << 8);
}

// A sprite pixel in blend mode none onto an opaque target: copied, skipped when clear, mixed when soft.
inline void StoreSpritePixel(uint32_t& dst, uint32_t s) {
    uint32_t a = s >> 24;
    if (a == 255) {
        dst = s;
    } else if (a != 0) {
        dst = LerpOpaque(dst, s, a);
    }
}

// n source pixels onto n target pixels.
void BlendImageSpan(uint32_t* dst, const uint32_t* src, int n, const SpanBlend& blend);
// rows rows of n pixels, each row as BlendImageSpan; strides in pixels.
void BlendImageRect(uint32_t* dst, long dstStride, const uint32_t* src, long srcStride, int n, int rows,
                    const SpanBlend& blend);
// n pixels set to the colour, alpha byte and all.
void FillPixels(uint32_t* dst, uint32_t color, int n);
// One colour (its alpha byte ignored) onto n pixels.
void BlendColorSpan(uint32_t* dst, uint32_t color, int n, const SpanBlend& blend);
// One colour weighted by an 8-bit coverage per pixel.
void BlendCoverageSpan(uint32_t* dst, uint32_t color, const uint8_t* coverage, int n, const SpanBlend& blend);
// out[i] = src[columns[i]] for i < n: the sampling step of scaled draws.
void GatherRow(uint32_t* out, const uint32_t* src, const int* columns, int n);
