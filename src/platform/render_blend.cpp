#include "platform/render_blend.h"

#include <cstring>

#include "platform/draw.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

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
            return dstHasAlpha ? Over(d, s, a) : LerpOpaque(d, s, a);
    }
}

#if defined(__SSE2__)
// Rounded x / 255 on 16-bit lanes holding x + 128; the same values as Div255.
inline __m128i Div255Lanes(__m128i biased) { return _mm_mulhi_epu16(biased, _mm_set1_epi16(257)); }

inline __m128i OpaqueMask() { return _mm_set1_epi32(static_cast<int>(kOpaque)); }

// Four source pixels times a/255 per channel.
inline __m128i ScaleFour(__m128i s4, __m128i a) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi16(128);
    __m128i lo = Div255Lanes(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s4, zero), a), bias));
    __m128i hi = Div255Lanes(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s4, zero), a), bias));
    return _mm_packus_epi16(lo, hi);
}

// Four target pixels mixed with four source pixels at one alpha.
inline __m128i LerpFour(__m128i d4, __m128i s4, __m128i a, __m128i na) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi16(128);
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d4, zero), na),
                               _mm_mullo_epi16(_mm_unpacklo_epi8(s4, zero), a));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d4, zero), na),
                               _mm_mullo_epi16(_mm_unpackhi_epi8(s4, zero), a));
    return _mm_packus_epi16(Div255Lanes(_mm_add_epi16(lo, bias)), Div255Lanes(_mm_add_epi16(hi, bias)));
}
#endif

void FillPixels(uint32_t* dst, uint32_t color, int n) {
    int i = 0;
#if defined(__SSE2__)
    __m128i color4 = _mm_set1_epi32(static_cast<int>(color));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), color4);
#endif
    for (; i < n; ++i) dst[i] = color;
}

// Copies pixels and makes them opaque.
void CopyOpaque(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        __m128i s4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(s4, OpaqueMask()));
    }
#endif
    for (; i < n; ++i) dst[i] = src[i] | kOpaque;
}

// Opaque target, opaque source pixels, one alpha a (1..255) for the span.
void BlendConstAlphaOpaque(uint32_t* dst, const uint32_t* src, int n, uint32_t a, int mode) {
    int i = 0;
#if defined(__SSE2__)
    __m128i av = _mm_set1_epi16(static_cast<short>(a));
    __m128i nav = _mm_set1_epi16(static_cast<short>(255 - a));
    for (; i + 4 <= n; i += 4) {
        __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i s4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i out;
        if (mode == kBlendAdd) {
            out = _mm_adds_epu8(d4, ScaleFour(s4, av));
        } else if (mode == kBlendSub) {
            out = _mm_subs_epu8(d4, ScaleFour(s4, av));
        } else {
            out = LerpFour(d4, s4, av, nav);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(out, OpaqueMask()));
    }
#endif
    for (; i < n; ++i) dst[i] = BlendPixel(dst[i], src[i] | kOpaque, a, mode, false);
}

// Opaque target, one colour at one alpha a (1..255).
void BlendConstColorOpaque(uint32_t* dst, uint32_t color, int n, uint32_t a, int mode) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i color4 = _mm_set1_epi32(static_cast<int>(color));
    if (mode == kBlendAdd || mode == kBlendSub) {
        __m128i scaled = _mm_set1_epi32(static_cast<int>(ScaleColor(color, a)));
        for (; i + 4 <= n; i += 4) {
            __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            __m128i out = mode == kBlendAdd ? _mm_adds_epu8(d4, scaled) : _mm_subs_epu8(d4, scaled);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(out, OpaqueMask()));
        }
    } else {
        // The colour's share plus the rounding bias is the same for every pixel.
        __m128i share = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(color4, zero),
                                                      _mm_set1_epi16(static_cast<short>(a))),
                                      _mm_set1_epi16(128));
        __m128i nav = _mm_set1_epi16(static_cast<short>(255 - a));
        for (; i + 4 <= n; i += 4) {
            __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            __m128i lo = Div255Lanes(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d4, zero), nav), share));
            __m128i hi = Div255Lanes(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d4, zero), nav), share));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(lo, hi), OpaqueMask()));
        }
    }
#endif
    for (; i < n; ++i) dst[i] = BlendPixel(dst[i], color, a, mode, false);
}

// Sprites are mostly fully opaque or fully clear: copy or skip, mix only the soft edges.
void CopyWithAlpha(uint32_t* dst, const uint32_t* src, int n, bool dstHasAlpha) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i alphaMask = OpaqueMask();
    for (; i + 4 <= n; i += 4) {
        __m128i s4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i alpha = _mm_and_si128(s4, alphaMask);
        int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask));
        if (opaque == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s4);
            continue;
        }
        int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()));
        if (clear == 0xFFFF) continue;
        for (int k = i; k < i + 4; ++k) {
            uint32_t sa = src[k] >> 24;
            if (sa == 255) {
                dst[k] = src[k];
            } else if (sa != 0) {
                dst[k] = BlendPixel(dst[k], src[k], sa, kBlendNone, dstHasAlpha);
            }
        }
    }
#endif
    for (; i < n; ++i) {
        uint32_t sa = src[i] >> 24;
        if (sa == 255) {
            dst[i] = src[i];
        } else if (sa != 0) {
            dst[i] = BlendPixel(dst[i], src[i], sa, kBlendNone, dstHasAlpha);
        }
    }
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
            CopyOpaque(dst, src, n);
            return;
        }
        if (!blend.dstHasAlpha) {
            BlendConstAlphaOpaque(dst, src, n, a, blend.mode);
            return;
        }
        for (int i = 0; i < n; ++i) dst[i] = BlendPixel(dst[i], src[i], a, blend.mode, true);
        return;
    }
    if (blend.mode == kBlendNone) {
        CopyWithAlpha(dst, src, n, blend.dstHasAlpha);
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
        FillPixels(dst, color, n);
        return;
    }
    if (!blend.dstHasAlpha) {
        BlendConstColorOpaque(dst, color, n, a, blend.mode);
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
