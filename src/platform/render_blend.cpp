#include "platform/render_blend.h"

#include <cstring>

#include "platform/draw.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define MF_HAVE_AVX2_PATH 1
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

inline uint32_t EffectiveAlpha(uint32_t alpha, const SpanBlend& blend) {
    if (blend.mode == kBlendNone) return alpha;
    return Div255(alpha * static_cast<uint32_t>(blend.strength));
}

inline bool Replaces(int mode) { return mode != kBlendAdd && mode != kBlendSub; }

#if defined(__SSE2__)
// The opaque-target kernels: four pixels at a time on 16-bit lanes, rounding exactly like the
// scalar code, so a pixel's result does not depend on where in a row it lies.

inline __m128i Load4(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i OpaqueMask() { return _mm_set1_epi32(static_cast<int>(kOpaque)); }

// Rounded x / 255 on lanes holding x + 128 (x <= 255 * 255); the same values as Div255.
inline __m128i Div255Lanes(__m128i biased) { return _mm_mulhi_epu16(biased, _mm_set1_epi16(257)); }

inline __m128i ScaleLanes(__m128i v, __m128i a) {
    return Div255Lanes(_mm_add_epi16(_mm_mullo_epi16(v, a), _mm_set1_epi16(128)));
}

// Each pixel's alpha lane copied into its four channel lanes.
inline __m128i BroadcastAlpha(__m128i wide) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Four target pixels d4 with four source pixels s4; aLo, aHi the alphas of pixels 0-1 and 2-3.
inline __m128i BlendFour(__m128i d4, __m128i s4, __m128i aLo, __m128i aHi, int mode) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sLo = _mm_unpacklo_epi8(s4, zero), sHi = _mm_unpackhi_epi8(s4, zero);
    __m128i out;
    if (mode == kBlendAdd || mode == kBlendSub) {
        __m128i scaled = _mm_packus_epi16(ScaleLanes(sLo, aLo), ScaleLanes(sHi, aHi));
        out = mode == kBlendAdd ? _mm_adds_epu8(d4, scaled) : _mm_subs_epu8(d4, scaled);
    } else {
        const __m128i full = _mm_set1_epi16(255), bias = _mm_set1_epi16(128);
        __m128i dLo = _mm_unpacklo_epi8(d4, zero), dHi = _mm_unpackhi_epi8(d4, zero);
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(dLo, _mm_sub_epi16(full, aLo)), _mm_mullo_epi16(sLo, aLo));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(dHi, _mm_sub_epi16(full, aHi)), _mm_mullo_epi16(sHi, aHi));
        out = _mm_packus_epi16(Div255Lanes(_mm_add_epi16(lo, bias)), Div255Lanes(_mm_add_epi16(hi, bias)));
    }
    return _mm_or_si128(out, OpaqueMask());
}
#endif

#if defined(MF_HAVE_AVX2_PATH)
// The same kernels eight pixels at a time where the processor has AVX2 (chosen once at run time).
// Unpack and pack work within 128-bit halves, so pixel order and rounding are those of BlendFour.
#define MF_AVX2 __attribute__((target("avx2")))

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

MF_AVX2 inline __m256i Load8(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
MF_AVX2 inline void Store8(uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

MF_AVX2 inline __m256i Div255Lanes8(__m256i biased) {
    return _mm256_mulhi_epu16(biased, _mm256_set1_epi16(257));
}

MF_AVX2 inline __m256i ScaleLanes8(__m256i v, __m256i a) {
    return Div255Lanes8(_mm256_add_epi16(_mm256_mullo_epi16(v, a), _mm256_set1_epi16(128)));
}

MF_AVX2 inline __m256i BlendEight(__m256i d8, __m256i s8, __m256i aLo, __m256i aHi, int mode) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i sLo = _mm256_unpacklo_epi8(s8, zero), sHi = _mm256_unpackhi_epi8(s8, zero);
    __m256i out;
    if (mode == kBlendAdd || mode == kBlendSub) {
        __m256i scaled = _mm256_packus_epi16(ScaleLanes8(sLo, aLo), ScaleLanes8(sHi, aHi));
        out = mode == kBlendAdd ? _mm256_adds_epu8(d8, scaled) : _mm256_subs_epu8(d8, scaled);
    } else {
        const __m256i full = _mm256_set1_epi16(255), bias = _mm256_set1_epi16(128);
        __m256i dLo = _mm256_unpacklo_epi8(d8, zero), dHi = _mm256_unpackhi_epi8(d8, zero);
        __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(dLo, _mm256_sub_epi16(full, aLo)),
                                      _mm256_mullo_epi16(sLo, aLo));
        __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(dHi, _mm256_sub_epi16(full, aHi)),
                                      _mm256_mullo_epi16(sHi, aHi));
        out = _mm256_packus_epi16(Div255Lanes8(_mm256_add_epi16(lo, bias)),
                                  Div255Lanes8(_mm256_add_epi16(hi, bias)));
    }
    return _mm256_or_si256(out, _mm256_set1_epi32(static_cast<int>(kOpaque)));
}

// Blends the first multiple of eight pixels; returns how many it did. Inlined into the row loops so
// their constants are set up once per draw.
MF_AVX2 inline __attribute__((always_inline)) int SourceAlphaRow8(uint32_t* dst, const uint32_t* src, int n,
                                                                  int mode, uint32_t strength) {
    const bool copies = mode == kBlendNone;
    const __m256i zero = _mm256_setzero_si256(), alphaMask = _mm256_set1_epi32(static_cast<int>(kOpaque));
    const __m256i strengthLanes = _mm256_set1_epi16(static_cast<short>(strength));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s8 = Load8(src + i);
        __m256i alpha = _mm256_and_si256(s8, alphaMask);
        __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        if (_mm256_movemask_epi8(clear) == -1) continue;
        if (copies) {
            // Hard-edged sprites: every pixel either replaces the target or leaves it.
            __m256i solid = _mm256_cmpeq_epi32(alpha, alphaMask);
            if (_mm256_movemask_epi8(solid) == -1) {
                Store8(dst + i, s8);  // an opaque run replaces the target without reading it
                continue;
            }
            if (_mm256_movemask_epi8(_mm256_or_si256(clear, solid)) == -1) {
                Store8(dst + i, _mm256_blendv_epi8(Load8(dst + i), s8, solid));
                continue;
            }
        }
        const int kAlphaLane = _MM_SHUFFLE(3, 3, 3, 3);
        __m256i aLo = _mm256_unpacklo_epi8(s8, zero), aHi = _mm256_unpackhi_epi8(s8, zero);
        aLo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(aLo, kAlphaLane), kAlphaLane);
        aHi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(aHi, kAlphaLane), kAlphaLane);
        if (!copies) {
            aLo = ScaleLanes8(aLo, strengthLanes);
            aHi = ScaleLanes8(aHi, strengthLanes);
        }
        Store8(dst + i, BlendEight(Load8(dst + i), s8, aLo, aHi, mode));
    }
    return i;
}

MF_AVX2 int BlendSourceAlphaOpaque8(uint32_t* dst, const uint32_t* src, int n, int mode, uint32_t strength) {
    return SourceAlphaRow8(dst, src, n, mode, strength);
}

// Hard-edged sprites (blend mode none) row after row: the whole draw in one call, so the per-row cost is
// a few pointer steps; runs of eight that are all clear or all opaque never read the target.
// Returns how many pixels of each row it did (a multiple of eight).
MF_AVX2 int BlendSpriteRectOpaque8(uint32_t* dst, long dstStride, const uint32_t* src, long srcStride, int n,
                                   int rows) {
    int whole = 0;
    for (int row = 0; row < rows; ++row, dst += dstStride, src += srcStride)
        whole = SourceAlphaRow8(dst, src, n, kBlendNone, 255);
    return whole;
}

// Add or subtract at one alpha. Masks such as the darkness's are runs of one colour (black where lit,
// white where dark): eight pixels alike the last run's colour add or subtract its scaled colour,
// worked out once per run.
template <int Mode>
MF_AVX2 int SaturateConstAlphaOpaque8(uint32_t* dst, const uint32_t* src, int n, uint32_t a) {
    const __m256i av = _mm256_set1_epi16(static_cast<short>(a));
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    __m256i run = _mm256_setzero_si256(), runScaled = run;  // black scales to nothing
    bool runKeeps = true;  // the run's colour scales to nothing: the target stays as it is
    int i = 0;
    const __m256i firstLane = _mm256_setzero_si256();
    for (; i + 8 <= n; i += 8) {
        __m256i s8 = Load8(src + i);
        __m256i colors = _mm256_andnot_si256(opaque, s8);
        // The soft edges of lights mix at once; only eight alike are runs.
        __m256i first = _mm256_permutevar8x32_epi32(colors, firstLane);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(colors, first)) != -1) {
            Store8(dst + i, BlendEight(Load8(dst + i), s8, av, av, Mode));
            continue;
        }
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(first, run)) != -1) {
            run = first;
            const uint32_t scaled = ScaleColor(src[i], a);
            runScaled = _mm256_set1_epi32(static_cast<int>(scaled));
            runKeeps = scaled == 0;
        }
        if (runKeeps) continue;
        __m256i d8 = Load8(dst + i);
        __m256i out = Mode == kBlendAdd ? _mm256_adds_epu8(d8, runScaled) : _mm256_subs_epu8(d8, runScaled);
        Store8(dst + i, _mm256_or_si256(out, opaque));
    }
    return i;
}

MF_AVX2 int BlendConstAlphaOpaque8(uint32_t* dst, const uint32_t* src, int n, uint32_t a, int mode) {
    if (mode == kBlendAdd) return SaturateConstAlphaOpaque8<kBlendAdd>(dst, src, n, a);
    if (mode == kBlendSub) return SaturateConstAlphaOpaque8<kBlendSub>(dst, src, n, a);
    __m256i av = _mm256_set1_epi16(static_cast<short>(a));
    int i = 0;
    for (; i + 8 <= n; i += 8) Store8(dst + i, BlendEight(Load8(dst + i), Load8(src + i), av, av, mode));
    return i;
}

MF_AVX2 int CopyOpaque8(uint32_t* dst, const uint32_t* src, int n) {
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    int i = 0;
    for (; i + 8 <= n; i += 8) Store8(dst + i, _mm256_or_si256(Load8(src + i), opaque));
    return i;
}

MF_AVX2 int BlendConstColorOpaque8(uint32_t* dst, uint32_t color, int n, uint32_t a, int mode) {
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    int i = 0;
    if (mode == kBlendAdd || mode == kBlendSub) {
        __m256i scaled = _mm256_set1_epi32(static_cast<int>(ScaleColor(color, a)));
        for (; i + 8 <= n; i += 8) {
            __m256i d8 = Load8(dst + i);
            __m256i out = mode == kBlendAdd ? _mm256_adds_epu8(d8, scaled) : _mm256_subs_epu8(d8, scaled);
            Store8(dst + i, _mm256_or_si256(out, opaque));
        }
        return i;
    }
    __m256i share = _mm256_add_epi16(
        _mm256_mullo_epi16(_mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(color)), zero),
                           _mm256_set1_epi16(static_cast<short>(a))),
        _mm256_set1_epi16(128));
    __m256i keep = _mm256_set1_epi16(static_cast<short>(255 - a));
    for (; i + 8 <= n; i += 8) {
        __m256i d8 = Load8(dst + i);
        __m256i lo =
            Div255Lanes8(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d8, zero), keep), share));
        __m256i hi =
            Div255Lanes8(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d8, zero), keep), share));
        Store8(dst + i, _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
    }
    return i;
}

#endif

// Copies pixels and makes them opaque.
void CopyOpaque(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(MF_HAVE_AVX2_PATH)
    if (HasAvx2()) i = CopyOpaque8(dst, src, n);
#endif
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) Store4(dst + i, _mm_or_si128(Load4(src + i), OpaqueMask()));
#endif
    for (; i < n; ++i) dst[i] = src[i] | kOpaque;
}

// Opaque target, source pixels taken as opaque, one alpha a (1..255) for the span.
void BlendConstAlphaOpaque(uint32_t* dst, const uint32_t* src, int n, uint32_t a, int mode) {
    int i = 0;
#if defined(MF_HAVE_AVX2_PATH)
    if (HasAvx2()) i = BlendConstAlphaOpaque8(dst, src, n, a, mode);
#endif
#if defined(__SSE2__)
    __m128i av = _mm_set1_epi16(static_cast<short>(a));
    for (; i + 4 <= n; i += 4) Store4(dst + i, BlendFour(Load4(dst + i), Load4(src + i), av, av, mode));
#endif
    for (; i < n; ++i) dst[i] = BlendPixel(dst[i], src[i] | kOpaque, a, mode, false);
}

// Opaque target, each source pixel at its own alpha times the strength; clear pixels are skipped and,
// in blend mode none, fully opaque ones copied.
void BlendSourceAlphaOpaque(uint32_t* dst, const uint32_t* src, int n, int mode, uint32_t strength) {
    int i = 0;
#if defined(MF_HAVE_AVX2_PATH)
    if (HasAvx2()) i = BlendSourceAlphaOpaque8(dst, src, n, mode, strength);
#endif
    const bool copies = mode == kBlendNone;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), alphaMask = OpaqueMask();
    const __m128i strengthLanes = _mm_set1_epi16(static_cast<short>(strength));
    for (; i + 4 <= n; i += 4) {
        __m128i s4 = Load4(src + i);
        __m128i alpha = _mm_and_si128(s4, alphaMask);
        __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        if (copies) {
            __m128i solid = _mm_cmpeq_epi32(alpha, alphaMask);
            if (_mm_movemask_epi8(_mm_or_si128(clear, solid)) == 0xFFFF) {
                __m128i kept = _mm_andnot_si128(solid, Load4(dst + i));
                Store4(dst + i, _mm_or_si128(kept, _mm_and_si128(solid, s4)));
                continue;
            }
        }
        __m128i aLo = BroadcastAlpha(_mm_unpacklo_epi8(s4, zero));
        __m128i aHi = BroadcastAlpha(_mm_unpackhi_epi8(s4, zero));
        if (!copies) {
            aLo = ScaleLanes(aLo, strengthLanes);
            aHi = ScaleLanes(aHi, strengthLanes);
        }
        Store4(dst + i, BlendFour(Load4(dst + i), s4, aLo, aHi, mode));
    }
#endif
    for (; i < n; ++i) {
        uint32_t sa = src[i] >> 24;
        uint32_t a = copies ? sa : Div255(sa * strength);
        if (a == 0) continue;
        dst[i] = copies && a == 255 ? src[i] : BlendPixel(dst[i], src[i], a, mode, false);
    }
}

// Opaque target, one colour at one alpha a (1..255).
void BlendConstColorOpaque(uint32_t* dst, uint32_t color, int n, uint32_t a, int mode) {
    int i = 0;
#if defined(MF_HAVE_AVX2_PATH)
    if (HasAvx2()) i = BlendConstColorOpaque8(dst, color, n, a, mode);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    if (mode == kBlendAdd || mode == kBlendSub) {
        __m128i scaled = _mm_set1_epi32(static_cast<int>(ScaleColor(color, a)));
        for (; i + 4 <= n; i += 4) {
            __m128i d4 = Load4(dst + i);
            __m128i out = mode == kBlendAdd ? _mm_adds_epu8(d4, scaled) : _mm_subs_epu8(d4, scaled);
            Store4(dst + i, _mm_or_si128(out, OpaqueMask()));
        }
    } else {
        // The colour's share plus the rounding bias is the same for every pixel: the full-screen
        // boxes of the fades and menus cost one multiply per channel.
        __m128i share =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero),
                                          _mm_set1_epi16(static_cast<short>(a))),
                          _mm_set1_epi16(128));
        __m128i keep = _mm_set1_epi16(static_cast<short>(255 - a));
        for (; i + 4 <= n; i += 4) {
            __m128i d4 = Load4(dst + i);
            __m128i lo =
                Div255Lanes(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d4, zero), keep), share));
            __m128i hi =
                Div255Lanes(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d4, zero), keep), share));
            Store4(dst + i, _mm_or_si128(_mm_packus_epi16(lo, hi), OpaqueMask()));
        }
    }
#endif
    for (; i < n; ++i) dst[i] = BlendPixel(dst[i], color, a, mode, false);
}

// Opaque target, one colour weighted by a coverage byte per pixel (anti-aliased glyphs).
void BlendCoverageOpaque(uint32_t* dst, uint32_t color, const uint8_t* coverage, int n, int mode,
                         uint32_t strength) {
    int i = 0;
    const bool scales = mode != kBlendNone && strength != 255;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i color4 = _mm_set1_epi32(static_cast<int>(color));
    const __m128i strengthLanes = _mm_set1_epi16(static_cast<short>(strength));
    for (; i + 4 <= n; i += 4) {
        uint32_t four = uint32_t{coverage[i]} | uint32_t{coverage[i + 1]} << 8 |
                        uint32_t{coverage[i + 2]} << 16 | uint32_t{coverage[i + 3]} << 24;
        if (four == 0) continue;
        if (four == 0xFFFFFFFFu && Replaces(mode) && (mode == kBlendNone || strength == 255)) {
            Store4(dst + i, color4);
            continue;
        }
        __m128i c16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);  // c0 c1 c2 c3
        __m128i pairs = _mm_unpacklo_epi16(c16, c16);                                      // c0 c0 c1 c1 ...
        __m128i aLo = _mm_unpacklo_epi32(pairs, pairs), aHi = _mm_unpackhi_epi32(pairs, pairs);
        if (scales) {
            aLo = ScaleLanes(aLo, strengthLanes);
            aHi = ScaleLanes(aHi, strengthLanes);
        }
        Store4(dst + i, BlendFour(Load4(dst + i), color4, aLo, aHi, mode));
    }
#endif
    for (; i < n; ++i) {
        uint32_t a = scales ? Div255(coverage[i] * strength) : coverage[i];
        if (a == 0) continue;
        dst[i] = a == 255 && Replaces(mode) ? color : BlendPixel(dst[i], color, a, mode, false);
    }
}

}  // namespace

void FillPixels(uint32_t* dst, uint32_t color, int n) {
    // White and black boxes (the darkness's mask among them): one byte repeated, the C library's fill.
    if ((color & 0xFFu) * 0x01010101u == color) {
        std::memset(dst, static_cast<int>(color & 0xFFu), static_cast<size_t>(n) * sizeof(uint32_t));
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    __m128i color4 = _mm_set1_epi32(static_cast<int>(color));
    for (; i + 4 <= n; i += 4) Store4(dst + i, color4);
#endif
    for (; i < n; ++i) dst[i] = color;
}

void BlendImageSpan(uint32_t* dst, const uint32_t* src, int n, const SpanBlend& blend) {
    if (n <= 0) return;
    if (!blend.useSrcAlpha) {
        uint32_t a = EffectiveAlpha(255, blend);
        if (a == 0) return;
        if (a == 255 && Replaces(blend.mode)) {
            CopyOpaque(dst, src, n);
        } else if (!blend.dstHasAlpha) {
            BlendConstAlphaOpaque(dst, src, n, a, blend.mode);
        } else {
            for (int i = 0; i < n; ++i) dst[i] = BlendPixel(dst[i], src[i] | kOpaque, a, blend.mode, true);
        }
        return;
    }
    uint32_t strength = blend.mode == kBlendNone ? 255u : static_cast<uint32_t>(blend.strength);
    if (strength == 0) return;
    if (!blend.dstHasAlpha) {
        BlendSourceAlphaOpaque(dst, src, n, blend.mode, strength);
        return;
    }
    for (int i = 0; i < n; ++i) {
        uint32_t a = EffectiveAlpha(src[i] >> 24, blend);
        if (a == 0) continue;
        dst[i] = a == 255 && Replaces(blend.mode) ? src[i] : BlendPixel(dst[i], src[i], a, blend.mode, true);
    }
}

void BlendColorSpan(uint32_t* dst, uint32_t color, int n, const SpanBlend& blend) {
    if (n <= 0) return;
    uint32_t a = EffectiveAlpha(255, blend);
    if (a == 0) return;
    color |= kOpaque;
    if (a == 255 && Replaces(blend.mode)) {
        FillPixels(dst, color, n);
    } else if (!blend.dstHasAlpha) {
        BlendConstColorOpaque(dst, color, n, a, blend.mode);
    } else {
        for (int i = 0; i < n; ++i) dst[i] = BlendPixel(dst[i], color, a, blend.mode, true);
    }
}

void BlendCoverageSpan(uint32_t* dst, uint32_t color, const uint8_t* coverage, int n,
                       const SpanBlend& blend) {
    if (n <= 0) return;
    color |= kOpaque;
    uint32_t strength = static_cast<uint32_t>(blend.strength);
    if (blend.mode != kBlendNone && strength == 0) return;
    if (!blend.dstHasAlpha) {
        BlendCoverageOpaque(dst, color, coverage, n, blend.mode, strength);
        return;
    }
    for (int i = 0; i < n; ++i) {
        uint32_t a = EffectiveAlpha(coverage[i], blend);
        if (a == 0) continue;
        dst[i] = a == 255 && Replaces(blend.mode) ? color : BlendPixel(dst[i], color, a, blend.mode, true);
    }
}

// Plain loads: hardware gathers are slower than this on some processors.
void GatherRow(uint32_t* out, const uint32_t* src, const int* columns, int n) {
    for (int i = 0; i < n; ++i) out[i] = src[columns[i]];
}

void BlendImageRect(uint32_t* dst, long dstStride, const uint32_t* src, long srcStride, int n, int rows,
                    const SpanBlend& blend) {
    if (n <= 0 || rows <= 0) return;
    int done = 0;
#if defined(MF_HAVE_AVX2_PATH)
    if (blend.mode == kBlendNone && blend.useSrcAlpha && !blend.dstHasAlpha && HasAvx2())
        done = BlendSpriteRectOpaque8(dst, dstStride, src, srcStride, n, rows);
#endif
    if (done == n) return;
    for (int row = 0; row < rows; ++row)
        BlendImageSpan(dst + row * dstStride + done, src + row * srcStride + done, n - done, blend);
}
