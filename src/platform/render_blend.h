// Row kernels of the software renderer: every draw ends in one of these on one row of the target.
//
// Blend semantics (a = effective alpha 0..255):
//   none  - copy; with per-pixel alpha, alpha 0 is skipped and partial alpha mixes like alpha mode.
//   alpha - dst + (src - dst) * a / 255.
//   add   - dst + src * a / 255, saturating at 255.
//   sub   - dst - src * a / 255, saturating at 0.
// In the alpha, add and sub modes a = source alpha * strength / 255; in none the strength is ignored.
// Opaque targets keep alpha 0xFF; targets with alpha compose "over" in none and alpha mode, add grows
// the target's alpha like "over", sub leaves it.
#pragma once

#include <cstdint>

struct SpanBlend {
    int mode = 0;          // BlendMode
    int strength = 255;    // 0..255
    bool useSrcAlpha = false;
    bool dstHasAlpha = false;
};

// Rounded x / 255 for x in 0..255*255.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// n source pixels onto n target pixels.
void BlendImageSpan(uint32_t* dst, const uint32_t* src, int n, const SpanBlend& blend);
// One colour (its alpha byte ignored) onto n pixels.
void BlendColorSpan(uint32_t* dst, uint32_t color, int n, const SpanBlend& blend);
// One colour weighted by an 8-bit coverage per pixel.
void BlendCoverageSpan(uint32_t* dst, uint32_t color, const uint8_t* coverage, int n, const SpanBlend& blend);
