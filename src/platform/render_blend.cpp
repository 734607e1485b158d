#include "platform/render_blend.h"

#include <cstring>

#include "platform/draw.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// Mixes the colour channels of two opaque pixels, a/255 of s over d, two channels per multiply.
inline uint32_t LerpOpaque(uint32_t d, uint32_t s, uint32_t a) {
    uint32_t na = 255 - a;
    uint32_t rb = (d & 0x00FF00FFu) * na + (s & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t g = ((d >> 8) & 0xFFu) * na + ((s >> 8) & 0xFFu) * a;
    return kOpaque | rb | (Div255(g) << 8);
}

// s scaled by a/255 per colour channel.
inline uint32_t ScaleColor(uint32_t s, uint32_t a) {
    uint32_t rb = (s & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t g = Div255(((s >> 8) & 0xFFu) * a);
    return rb | (g << 8);
}

inline uint32_t AddSaturated(uint32_t d, uint32_t s) {
    uint32_t r = ((d >> 16) & 0xFFu) + ((s >> 16) & 0xFFu);
    uint32_t g = ((d >> 8) & 0xFFu) + ((s >> 8) & 0xFFu);
    uint32_t b = (d & 0xFFu) + (s & 0xFFu);
    if (r > 255) r = 255;
    if (g > 255) g = 255;
    if (b > 255) b = 255;
    return (d & kOpaque) | (r << 16) | (g << 8) | b;
}

inline uint32_t SubSaturated(uint32_t d, uint32_t s) {
    int r = static_cast<int>((d >> 16) & 0xFFu) - static_cast<int>((s >> 16) & 0xFFu);
    int g = static_cast<int>((d >> 8) & 0xFFu) - static_cast<int>((s >> 8) & 0xFFu);
    int b = static_cast<int>(d & 0xFFu) - static_cast<int>(s & 0xFFu);
    if (r < 0) r = 0;
    if (g < 0) g = 0;
    if (b < 0) b = 0;
    return (d & kOpaque) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

// Non-premultiplied "over" onto a target that has alpha.
inline uint32_t Over(uint32_t d, uint32_t s, uint32_t a) {
    uint32_t da = d >> 24;
    if (a == 255 || da == 0) return (s & 0x00FFFFFFu) | (a << 24);
    if (da == 255) return LerpOpaque(d, s, a);
    uint32_t dw = Div255(da * (255 - a));  // weight of the target's colour
    uint32_t outA = a + dw;
    uint32_t half = outA / 2;
    uint32_t r = (((s >> 16) & 0xFFu) * a + ((d >> 16) & 0xFFu) * dw + half) / outA;
    uint32_t g = (((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * dw + half) / outA;
    uint32_t b = ((s & 0xFFu) * a + (d & 0xFFu) * dw + half) / outA;
    return (outA << 24) | (r << 16) | (g << 8) | b;
}

// One pixel with effective alpha a (1..255) in the given mode.
inline uint32_t BlendPixel(uint32_t d, uint32_t s, uint32_t a, int mode, bool dstHasAlpha) {
    switch (mode) {
        case kBlendAdd: {
            uint32_t out = AddSaturated(d, ScaleColor(s, a));
            if (!dstHasAlpha) return out | kOpaque;
            uint32_t da = d >> 24;
            return (out & 0x00FFFFFFu) | ((da + Div255(a * (255 - da))) << 24);
        }
        case kBlendSub:
            return SubSaturated(d, ScaleColor(s, a));
        default:
            return dstHasAlpha ? Over(d, s, a) : LerpOpaque(d, s | kOpaque, a);
    }
}

#if defined(__SSE2__)
// d + (s - d) * a / 255 on 16-bit lanes, rounded exactly like Div255.
inline __m128i LerpLanes(__m128i d, __m128i s, __m128i a, __m128i na) {
    __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(d, na), _mm_mullo_epi16(s, a)), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

inline __m128i ScaleLanes(__m128i s, __m128i a) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four opaque-target pixels with one alpha for all; src4 is four source pixels.
inline __m128i BlendFour(__m128i d4, __m128i src4, int mode, __m128i a, __m128i na) {
    const __m128i zero = _mm_setzero_si128();
    __m128i dlo = _mm_unpacklo_epi8(d4, zero), dhi = _mm_unpackhi_epi8(d4, zero);
    __m128i slo = _mm_unpacklo_epi8(src4, zero), shi = _mm_unpackhi_epi8(src4, zero);
    __m128i out;
    if (mode == kBlendAdd || mode == kBlendSub) {
        __m128i scaled = _mm_packus_epi16(ScaleLanes(slo, a), ScaleLanes(shi, a));
        out = mode == kBlendAdd ? _mm_adds_epu8(d4, scaled) : _mm_subs_epu8(d4, scaled);
    } else {
        out = _mm_packus_epi16(LerpLanes(dlo, slo, a, na), LerpLanes(dhi, shi, a, na));
    }
    return _mm_or_si128(out, _mm_set1_epi32(static_cast<int>(kOpaque)));
}
#endif

// Opaque target, opaque source pixels, one alpha a (1..255) for the span.
void BlendConstAlphaOpaque(uint32_t* dst, const uint32_t* src, uint32_t color, int n, uint32_t a, int mode) {
    int i = 0;
#if defined(__SSE2__)
    __m128i av = _mm_set1_epi16(static_cast<short>(a));
    __m128i nav = _mm_set1_epi16(static_cast<short>(255 - a));
    __m128i colorv = _mm_set1_epi32(static_cast<int>(color | kOpaque));
    for (; i + 4 <= n; i += 4) {
        __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i s4 = src ? _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)),
                                        _mm_set1_epi32(static_cast<int>(kOpaque)))
                         : colorv;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), BlendFour(d4, s4, mode, av, nav));
    }
#endif
    for (; i < n; ++i) dst[i] = BlendPixel(dst[i], (src ? src[i] : color) | kOpaque, a, mode, false);
}

uint32_t EffectiveAlpha(uint32_t alpha, const SpanBlend& blend) {
    if (blend.mode == kBlendNone) return alpha;
    return Div255(alpha * static_cast<uint32_t>(blend.strength));
}

}  // namespace

void BlendImageSpan(uint32_t* dst, const uint32_t* src, int n, const SpanBlend& blend) {
    if (n <= 0) return;
    if (!blend.useSrcAlpha) {
        uint32_t a = EffectiveAlpha(255, blend);
        if (a == 0) return;
        if (a == 255 && blend.mode != kBlendAdd && blend.mode != kBlendSub) {
            for (int i = 0; i < n; ++i) dst[i] = src[i] | kOpaque;
            return;
        }
        if (!blend.dstHasAlpha) {
            BlendConstAlphaOpaque(dst, src, 0, n, a, blend.mode);
            return;
        }
        for (int i = 0; i < n; ++i) dst[i] = BlendPixel(dst[i], src[i], a, blend.mode, true);
        return;
    }
    if (blend.mode == kBlendNone) {
        // Sprites are mostly fully opaque or fully clear: copy or skip, mix only the soft edges.
        for (int i = 0; i < n; ++i) {
            uint32_t s = src[i];
            uint32_t sa = s >> 24;
            if (sa == 255) {
                dst[i] = s;
            } else if (sa != 0) {
                dst[i] = BlendPixel(dst[i], s, sa, kBlendNone, blend.dstHasAlpha);
            }
        }
        return;
    }
    uint32_t strength = static_cast<uint32_t>(blend.strength);
    if (strength == 0) return;
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[i];
        uint32_t sa = s >> 24;
        if (sa == 0) continue;
        dst[i] = BlendPixel(dst[i], s, Div255(sa * strength), blend.mode, blend.dstHasAlpha);
    }
}

void BlendColorSpan(uint32_t* dst, uint32_t color, int n, const SpanBlend& blend) {
    if (n <= 0) return;
    uint32_t a = EffectiveAlpha(255, blend);
    if (a == 0) return;
    color |= kOpaque;
    if (a == 255 && blend.mode != kBlendAdd && blend.mode != kBlendSub) {
        for (int i = 0; i < n; ++i) dst[i] = color;
        return;
    }
    if (!blend.dstHasAlpha) {
        BlendConstAlphaOpaque(dst, nullptr, color, n, a, blend.mode);
        return;
    }
    for (int i = 0; i < n; ++i) dst[i] = BlendPixel(dst[i], color, a, blend.mode, true);
}

void BlendCoverageSpan(uint32_t* dst, uint32_t color, const uint8_t* coverage, int n, const SpanBlend& blend) {
    color |= kOpaque;
    for (int i = 0; i < n; ++i) {
        uint32_t a = EffectiveAlpha(coverage[i], blend);
        if (a == 0) continue;
        if (a == 255 && blend.mode != kBlendAdd && blend.mode != kBlendSub) {
            dst[i] = color;
        } else {
            dst[i] = BlendPixel(dst[i], color, a, blend.mode, blend.dstHasAlpha);
        }
    }
}
