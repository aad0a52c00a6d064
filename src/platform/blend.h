// blend.h: the per-pixel arithmetic of the compositor and the scanline routines built on it.
//
// Pixels are RGBA8 in one uint32 (R in the low byte, A in the high byte). The inner loops work
// on two channels at once ("SWAR"): a pixel splits into the R,B pair (0x00BB00RR) and the G,A
// pair (0x00AA00GG), each channel in a 16-bit field with room for a product of two 8-bit
// values. Every operation is then a plain uint32 operation on one pixel, so a loop over a row
// is a loop over uint32 lanes that GCC turns into SSE2 / AVX2 code (8 pixels per AVX2 step).
// On x86 the draw modes and BlendImages' mix run the hand-written kernels of blend_lanes.h
// instead, about twice as fast; these loops define the pixels those kernels are tested against,
// and are the loops on other processors.
//
// Rounding: x * y / 255 is rounded to nearest with (t + 128 + ((t + 128) >> 8)) >> 8, exact for
// every t = x * y with x, y in 0-255. Results saturate to 0-255.
//
// [SECTION] Channel pairs
// [SECTION] Per-pixel blends of the draw modes
// [SECTION] Scanline routines
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/blend_lanes.h"
#include "platform/kit_internal.h"

namespace kit::detail {

//--------------------------------------------------------------------------------------------
// [SECTION] Channel pairs
//--------------------------------------------------------------------------------------------
constexpr uint32_t kPairMask = 0x00FF00FFu;   // the two 8-bit values of a channel pair
constexpr uint32_t kPairCarry = 0x01000100u;  // bit 8 of each field: overflow of a sum
constexpr uint32_t kPairHalf = 0x00800080u;   // 128 in each field: rounding of / 255
constexpr uint32_t kPairOne = 0x00010001u;    // 1 in each field: a scalar times this fills both
constexpr uint32_t kAlphaBits = 0xFF000000u;

constexpr uint32_t PairRB(uint32_t p) { return p & kPairMask; }
constexpr uint32_t PairGA(uint32_t p) { return (p >> 8) & kPairMask; }
constexpr uint32_t JoinPairs(uint32_t rb, uint32_t ga) { return rb | (ga << 8); }

// Both fields of t (each at most 255 * 255) divided by 255, rounded to nearest.
constexpr uint32_t Div255Pair(uint32_t t) {
    t += kPairHalf;
    return ((t + ((t >> 8) & kPairMask)) >> 8) & kPairMask;
}
// One value x * y / 255 rounded, x and y in 0-255.
constexpr uint32_t Mul255(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}
// Both fields times the same 0-255 factor, / 255.
constexpr uint32_t ScalePair(uint32_t pair, uint32_t f) { return Div255Pair(pair * f); }
// Field-wise x + y, each field saturated at 255 (fields of x and y at most 255).
constexpr uint32_t AddSatPair(uint32_t x, uint32_t y) {
    uint32_t sum = x + y;
    uint32_t over = sum & kPairCarry;
    return (sum | (over - (over >> 8))) & kPairMask;
}
// Field-wise (x * (255 - f) + y * f) / 255: x moved towards y by f / 255.
constexpr uint32_t LerpPair(uint32_t x, uint32_t y, uint32_t f) { return Div255Pair(x * (255 - f) + y * f); }
// Field-wise x * y / 255 with different factors in each field.
constexpr uint32_t MulPairs(uint32_t x, uint32_t y) {
    return Div255Pair((x & 0xFFu) * (y & 0xFFu) + (((x >> 16) * (y >> 16)) << 16));
}

//--------------------------------------------------------------------------------------------
// [SECTION] Per-pixel blends of the draw modes
//--------------------------------------------------------------------------------------------
// BlendFactors (what a draw needs besides the two pixels) is in blend_lanes.h.

// s.rgb x B; alpha untouched.
inline uint32_t Brighten(uint32_t s, const BlendFactors& k) {
    uint32_t rb = MulPairs(PairRB(s), k.brightRB);
    uint32_t g = Mul255((s >> 8) & 0xFFu, k.brightG);
    return rb | (g << 8) | (s & kAlphaBits);
}

// The source pixels reaching these functions are already multiplied by the brightness.

// 0 none: d = s (alpha 255 on opaque targets).
inline uint32_t BlendNone(uint32_t s, uint32_t /*d*/, const BlendFactors& k) { return s | k.alphaFill; }

// 1 alpha: d.rgb = s.rgb a + d.rgb (1 - a); d.a = a + d.a (1 - a), with a = s.a p.
inline uint32_t BlendAlpha(uint32_t s, uint32_t d, const BlendFactors& k) {
    uint32_t a = Mul255(s >> 24, k.param);
    uint32_t sga = PairGA(s) | 0x00FF0000u;  // alpha channel moves towards 1
    return JoinPairs(LerpPair(PairRB(d), PairRB(s), a), LerpPair(PairGA(d), sga, a));
}

// 1 alpha with brightness in one step: the source weight of each channel is B x a, so the
// source is rounded once instead of twice (this is the blend of every lit picture).
inline uint32_t BlendAlphaLit(uint32_t s, uint32_t d, const BlendFactors& k) {
    uint32_t a = Mul255(s >> 24, k.param);
    uint32_t na = 255 - a;
    uint32_t frb = ScalePair(k.brightRB, a);  // B.r a, B.b a
    uint32_t fg = Mul255(k.brightG, a);
    uint32_t srb = (s & 0xFFu) * (frb & 0xFFu) + ((((s >> 16) & 0xFFu) * (frb >> 16)) << 16);
    uint32_t sga = ((s >> 8) & 0xFFu) * fg + a * 0x00FF0000u;  // alpha channel moves towards 1
    return JoinPairs(Div255Pair(srb + PairRB(d) * na), Div255Pair(sga + PairGA(d) * na));
}

// 2 add: d.rgb = min(1, d.rgb + s.rgb a). 3 sub: d.rgb = max(0, d.rgb - s.rgb a).
// What they add or take away (alpha 0, so the target's alpha stays); the saturating step is a
// byte operation of the row routine.
inline uint32_t AddAmount(uint32_t s, const BlendFactors& k) {
    uint32_t a = Mul255(s >> 24, k.param);
    return JoinPairs(ScalePair(PairRB(s), a), Mul255((s >> 8) & 0xFFu, a));
}

// 11 multiply: d.rgb = d.rgb (1 - a + s.rgb a).
inline uint32_t BlendMul(uint32_t s, uint32_t d, const BlendFactors& k) {
    uint32_t a = Mul255(s >> 24, k.param);
    uint32_t keep = (255 - a) * kPairOne;
    uint32_t frb = keep + ScalePair(PairRB(s), a);
    uint32_t fga = (keep & 0xFFu) + Mul255((s >> 8) & 0xFFu, a) + 0x00FF0000u;  // alpha factor 1
    return JoinPairs(MulPairs(PairRB(d), frb), MulPairs(PairGA(d), fga));
}

// 17 premultiplied alpha: d.rgb = s.rgb p + d.rgb (1 - a); d.a = a + d.a (1 - a).
inline uint32_t BlendPmaAlpha(uint32_t s, uint32_t d, const BlendFactors& k) {
    uint32_t a = Mul255(s >> 24, k.param);
    uint32_t rb = AddSatPair(ScalePair(PairRB(s), k.param), ScalePair(PairRB(d), 255 - a));
    uint32_t ga = AddSatPair(ScalePair(PairGA(s), k.param), ScalePair(PairGA(d), 255 - a));
    return JoinPairs(rb, ga);
}

// 17 at parameter 255: the same values with the products by 255 left out (x * 255 / 255 is x
// exactly, in the rounding above).
inline uint32_t BlendPmaAlphaFull(uint32_t s, uint32_t d, const BlendFactors& /*k*/) {
    const uint32_t na = 255 - (s >> 24);
    const uint32_t rb = AddSatPair(PairRB(s), ScalePair(PairRB(d), na));
    const uint32_t ga = AddSatPair(PairGA(s), ScalePair(PairGA(d), na));
    return JoinPairs(rb, ga);
}

// 18 premultiplied add: d.rgb = min(1, d.rgb + s.rgb p). 19 premultiplied sub: d.rgb =
// max(0, d.rgb - s.rgb p). What they add or take away, as for AddAmount.
inline uint32_t PmaAmount(uint32_t s, const BlendFactors& k) {
    return JoinPairs(ScalePair(PairRB(s), k.param), Mul255((s >> 8) & 0xFFu, k.param));
}

// Saturating sum and difference of two channel values.
inline uint8_t AddSat8(uint8_t d, uint8_t x) {
    const uint8_t sum = uint8_t(d + x);
    return sum < d ? 255 : sum;
}
inline uint8_t SubSat8(uint8_t d, uint8_t x) { return d > x ? uint8_t(d - x) : 0; }

//--------------------------------------------------------------------------------------------
// [SECTION] Scanline routines (blend_rows.cpp)
//--------------------------------------------------------------------------------------------
// One draw's blend, prepared from the draw state and the target.
struct SpanBlend {
    int32_t mode = kBlendNone;
    BlendFactors k;
    bool bright = false;  // brightness below 255 in some channel
    bool trans = false;   // skip source pixels whose alpha is 0
    bool copy = false;    // the span is a plain copy (mode 0, full brightness, nothing skipped)
};

// `sourceOpaque`: every source pixel has alpha 255 (an opaque screen, a solid colour), which
// lets alpha blends at full parameter become copies.
SpanBlend MakeSpanBlend(const DrawState& state, bool targetHasAlpha, bool trans, bool sourceOpaque);

// d[i] = blend(s[i], d[i]) for n pixels. d and s must not overlap (unless equal with copy).
void BlendSpan(uint32_t* d, const uint32_t* s, int32_t n, const SpanBlend& blend);
// The same with the channel-pair loops only, never the vector kernels of blend_lanes.h: the
// reference those kernels are checked against.
void BlendSpanPortable(uint32_t* d, const uint32_t* s, int32_t n, const SpanBlend& blend);

// BlendImages' mix step (see lanes::MixRow) with the channel-pair loop: the reference of the
// vector kernels (blend_images.cpp).
void MixBlendedPortable(uint32_t* out, const uint32_t* base, const uint32_t* over, const uint32_t* blended,
                        int32_t n, uint32_t ratio, uint32_t alphaFill, bool baseHasAlpha);

// d[i] = pixel for n pixels.
void FillPixels(uint32_t* d, size_t n, uint32_t pixel);

// 8-bit interpolation of whole pixels: a + (b - a) w / 256, w in 0-256.
inline uint32_t Lerp256(uint32_t a, uint32_t b, uint32_t w) {
    uint32_t v = 256 - w;
    uint32_t rb = ((PairRB(a) * v + PairRB(b) * w + kPairHalf) >> 8) & kPairMask;
    uint32_t ga = (PairGA(a) * v + PairGA(b) * w + kPairHalf) & (kPairMask << 8);
    return rb | ga;
}
// out[i] = Lerp256(a[i], b[i], w): the vertical step of bilinear filtering.
void LerpRows(uint32_t* out, const uint32_t* a, const uint32_t* b, int32_t n, uint32_t w);
// out[i] = Lerp256(row[x0[i]], row[x1[i]], w[i]): the horizontal step of bilinear filtering.
void LerpGather(uint32_t* out, const uint32_t* row, const int32_t* x0, const int32_t* x1, const uint16_t* w,
                int32_t n);
// out[i] = row[x[i]]: nearest sampling of one row.
void Gather(uint32_t* out, const uint32_t* row, const int32_t* x, int32_t n);

}  // namespace kit::detail
