// The scanline routines: one loop per blend mode over a row of pixels, each compiled twice
// (baseline x86-64 and AVX2) and chosen at run time (see hot_loop.h).
#include <algorithm>
#include <cstring>

#include "platform/blend.h"
#include "platform/hot_loop.h"

namespace kit::detail {
namespace {

using PixelBlend = uint32_t (*)(uint32_t, uint32_t, const BlendFactors&);

// The general row: brightness, the blend of the mode, and (with the transparent flag) the
// destination kept where the source alpha is 0. Branch-free so that it vectorises.
template <PixelBlend Blend, bool Bright, bool Trans>
KIT_LOOP_BODY void BlendRowLoop(uint32_t* __restrict d, const uint32_t* __restrict s, int32_t n,
                                BlendFactors k) {
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t src = s[i];
        const uint32_t lit = Bright ? Brighten(src, k) : src;
        const uint32_t out = Blend(lit, d[i], k);
        d[i] = Trans && (src >> 24) == 0 ? d[i] : out;
    }
}

// The additive and subtractive modes in two steps per chunk of the row: the amount of each
// pixel, then the saturating byte sum or difference, which vectorises to one instruction per
// 32 bytes.
using PixelAmount = uint32_t (*)(uint32_t, const BlendFactors&);
constexpr int32_t kChunk = 256;

template <PixelAmount Amount, bool Subtract, bool Bright>
KIT_LOOP_BODY void AddRowLoop(uint32_t* __restrict d, const uint32_t* __restrict s, int32_t n,
                              BlendFactors k) {
    alignas(32) uint32_t amount[kChunk];
    for (int32_t start = 0; start < n; start += kChunk) {
        const int32_t m = std::min(kChunk, n - start);
        for (int32_t i = 0; i < m; ++i) {
            const uint32_t src = s[start + i];
            amount[i] = Amount(Bright ? Brighten(src, k) : src, k);
        }
        uint8_t* __restrict db = reinterpret_cast<uint8_t*>(d + start);
        const uint8_t* xb = reinterpret_cast<const uint8_t*>(amount);
        for (int32_t j = 0; j < 4 * m; ++j) db[j] = Subtract ? SubSat8(db[j], xb[j]) : AddSat8(db[j], xb[j]);
    }
}

using RowFn = void (*)(uint32_t*, const uint32_t*, int32_t, BlendFactors);

template <PixelBlend Blend, bool Bright, bool Trans>
RowFn BlendRow() {
    return HotLoop<&BlendRowLoop<Blend, Bright, Trans>>::Pick();
}

template <PixelAmount Amount, bool Subtract, bool Bright>
RowFn AddRow() {
    return HotLoop<&AddRowLoop<Amount, Subtract, Bright>>::Pick();
}

// The loop of each row family (kit_blend_modes.h) for one pixel function. A pixel function of
// the wrong kind for its family does not compile.
template <PixelBlend Blend>
RowFn CopyFamilyRow(const SpanBlend& b) {
    if (b.bright) return b.trans ? BlendRow<Blend, true, true>() : BlendRow<Blend, true, false>();
    return b.trans ? BlendRow<Blend, false, true>() : BlendRow<Blend, false, false>();
}

template <PixelBlend Blend>
RowFn OverFamilyRow(const SpanBlend& b) {
    return b.bright ? BlendRow<Blend, true, false>() : BlendRow<Blend, false, false>();
}

template <PixelAmount Amount>
RowFn AddFamilyRow(const SpanBlend& b) {
    return b.bright ? AddRow<Amount, false, true>() : AddRow<Amount, false, false>();
}

template <PixelAmount Amount>
RowFn SubFamilyRow(const SpanBlend& b) {
    return b.bright ? AddRow<Amount, true, true>() : AddRow<Amount, true, false>();
}

// Two blends have a faster exact form: lit alpha rounds the source once (BlendAlphaLit), and
// premultiplied alpha at full parameter leaves out the products by 255.
RowFn ShortcutRowFor(const SpanBlend& b) {
    if (b.mode == kBlendAlpha && b.bright) return BlendRow<BlendAlphaLit, false, false>();
    if (b.mode == kBlendPmaAlpha && !b.bright && b.k.param == 255)
        return BlendRow<BlendPmaAlphaFull, false, false>();
    return nullptr;
}

// Only kind 0 skips transparent pixels (see MakeSpanBlend).
RowFn RowFor(const SpanBlend& b) {
    if (const RowFn shortcut = ShortcutRowFor(b)) return shortcut;
    switch (b.mode) {
#define KIT_BLEND_MODE_ROW(name, code, word, family, pixel, pma) \
    case kBlend##name:                                          \
        return family##FamilyRow<pixel>(b);
        KIT_ENUMERATE_BLEND_MODES(KIT_BLEND_MODE_ROW)
#undef KIT_BLEND_MODE_ROW
        default:
            return CopyFamilyRow<BlendNone>(b);
    }
}

// The vector kernel of a blend: the entry of the kernel list with its mode, brightness and
// transparent flag, or null (kind 0 at full brightness is a copy or a masked copy; processors
// other than x86 have no kernels at all).
#define KIT_LANE_KERNEL_KNOWN(name, kind, lit, skips) \
    static_assert(IsBlendMode(kind), "the lane kernel " #name " is for a mode kit_blend_modes.h does not list");
KIT_ENUMERATE_LANE_KERNELS(KIT_LANE_KERNEL_KNOWN)
#undef KIT_LANE_KERNEL_KNOWN

lanes::Row LaneRowFor(const SpanBlend& b) {
    const lanes::Kernels* kernels = lanes::ForThisProcessor();
    if (!kernels) return nullptr;
#define KIT_LANE_KERNEL_MATCH(name, kind, lit, skips) \
    if (b.mode == (kind) && b.bright == (lit) && b.trans == (skips)) return kernels->rows[lanes::k##name];
    KIT_ENUMERATE_LANE_KERNELS(KIT_LANE_KERNEL_MATCH)
#undef KIT_LANE_KERNEL_MATCH
    return nullptr;
}

}  // namespace

const lanes::Kernels* lanes::ForThisProcessor() {
    static const Kernels* const kernels = CpuHasAvx2() && Avx2Kernels() ? Avx2Kernels() : Sse2Kernels();
    return kernels;
}

SpanBlend MakeSpanBlend(const DrawState& state, bool targetHasAlpha, bool trans, bool sourceOpaque) {
    SpanBlend b;
    b.mode = state.blendMode;
    b.k.param = uint32_t(std::clamp(state.blendParam, 0, 255));
    b.k.brightRB = uint32_t(state.brightR) | (uint32_t(state.brightB) << 16);
    b.k.brightG = state.brightG;
    b.k.alphaFill = targetHasAlpha ? 0 : kAlphaBits;
    b.bright = state.brightR != 255 || state.brightG != 255 || state.brightB != 255;
    // The transparent flag skips alpha-0 pixels in kind 0 only. In the premultiplied kinds such a
    // pixel is pure added light (a glow, a spark) and must still be drawn; in the other kinds an
    // alpha-0 pixel changes nothing, so the skip would only cost time.
    b.trans = trans && !sourceOpaque && b.mode == kBlendNone;
    // An opaque source at full parameter covers the target exactly like a copy.
    const bool fullCover = sourceOpaque && b.k.param == 255;
    if (fullCover && (b.mode == kBlendAlpha || b.mode == kBlendPmaAlpha)) b.mode = kBlendNone;
    // A copy keeps the source alpha, which an opaque target may only take when it is 255.
    b.copy = b.mode == kBlendNone && !b.bright && !b.trans && (targetHasAlpha || sourceOpaque);
    return b;
}

void BlendSpanPortable(uint32_t* d, const uint32_t* s, int32_t n, const SpanBlend& blend) {
    if (n <= 0) return;
    if (blend.copy) {
        if (d != s) std::memcpy(d, s, size_t(n) * sizeof(uint32_t));
        return;
    }
    RowFor(blend)(d, s, n, blend.k);
}

void BlendSpan(uint32_t* d, const uint32_t* s, int32_t n, const SpanBlend& blend) {
    if (n <= 0) return;
    if (blend.copy) {
        if (d != s) std::memcpy(d, s, size_t(n) * sizeof(uint32_t));
        return;
    }
    if (const lanes::Row row = LaneRowFor(blend)) {
        row(d, s, n, blend.k);
        return;
    }
    RowFor(blend)(d, s, n, blend.k);
}

KIT_HOT_LOOP void FillPixels(uint32_t* d, size_t n, uint32_t pixel) {
    for (size_t i = 0; i < n; ++i) d[i] = pixel;
}

KIT_HOT_LOOP void LerpRows(uint32_t* __restrict out, const uint32_t* __restrict a,
                           const uint32_t* __restrict b, int32_t n, uint32_t w) {
    for (int32_t i = 0; i < n; ++i) out[i] = Lerp256(a[i], b[i], w);
}

KIT_HOT_LOOP void LerpGather(uint32_t* __restrict out, const uint32_t* __restrict row, const int32_t* x0,
                             const int32_t* x1, const uint16_t* w, int32_t n) {
    for (int32_t i = 0; i < n; ++i) out[i] = Lerp256(row[x0[i]], row[x1[i]], w[i]);
}

KIT_HOT_LOOP void Gather(uint32_t* __restrict out, const uint32_t* __restrict row, const int32_t* x,
                         int32_t n) {
    for (int32_t i = 0; i < n; ++i) out[i] = row[x[i]];
}

}  // namespace kit::detail
