// blend_lanes_kernels.h: the row kernels of blend_lanes.h as one template over the vector
// instructions of a processor, included by blend_lanes_sse2.cpp and blend_lanes_avx2.cpp only.
// Everything here has internal linkage (see blend_lanes.h for why).
//
// A step loads L::kPixels source and target pixels, widens each half to 16-bit channels
// (R, G, B, A of a pixel in four neighbouring lanes), computes the mode's equation channel by
// channel, and narrows back with unsigned saturation, which is also the min(255, ...) of the
// modes that add. The equations, with M(x, y) = x * y / 255 rounded and a = M(s.a, p):
//   1 alpha        d = (d (255 - a) + s' a) / 255, s' = s with alpha 255
//   1 alpha, lit   d = (d (255 - a) + s' M(B', a)) / 255, B' = (Br, Bg, Bb, 255)
//   2 / 3          d = d +/- M(s, a), alpha untouched (byte-wise saturating)
//   11 multiply    d = M(d, 255 - a + M(s, a)), alpha factor 255
//   17 pma alpha   d = M(s, p) + M(d, 255 - a)
//   18 / 19        d = d +/- M(s, p), alpha untouched
//   0, lit         d = M(s, B') | alpha fill
// and "lit" first multiplies the source by B' (the brightness; alpha stays). At p = 255 the
// products by p are left out, exactly: M(x, 255) = x.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/blend_lanes.h"

namespace kit::detail::lanes {
namespace {

constexpr uint64_t kAlphaLanes = 0xFFFF000000000000ull;  // the alpha channel of a widened pixel
constexpr uint64_t kColourLanes = 0x0000FFFFFFFFFFFFull;
constexpr uint64_t kAlpha255 = 0x00FF000000000000ull;

template <class L, int Mode, bool Lit, bool Trans>
struct RowKernel {
    using V = typename L::V;
    static constexpr bool kAdds = Mode == 2 || Mode == 3 || Mode == 18 || Mode == 19;
    static constexpr bool kTakes = Mode == 3 || Mode == 19;

    struct Consts {
        V p, bright, c255, c128, c257, colour, alpha255, alphaFill, alphaBits, zero;
    };

    static Consts Prepare(const BlendFactors& k) {
        const uint64_t br = k.brightRB & 0xFFu, bb = (k.brightRB >> 16) & 0xFFu, bg = k.brightG & 0xFFu;
        return Consts{L::Set16(uint16_t(k.param)),
                      L::Set64(br | (bg << 16) | (bb << 32) | (uint64_t(255) << 48)),
                      L::Set16(255),
                      L::Set16(128),
                      L::Set16(257),
                      L::Set64(kColourLanes),
                      L::Set64(kAlpha255),
                      L::Set32(k.alphaFill),
                      L::Set32(0xFF000000u),
                      L::Zero()};
    }

    // t / 255 rounded, t at most 255 x 255: (t + 128) * 257 >> 16.
    static V Div(V t, const Consts& c) { return L::MulHi(L::Add(t, c.c128), c.c257); }
    static V Mul(V x, V y, const Consts& c) { return Div(L::MulLo(x, y), c); }

    // x p, and a = s.a p on every channel of a pixel; at p = 255 both are exact without a product.
    template <bool Full>
    static V ByParam(V x, const Consts& c) {
        return Full ? x : Mul(x, c.p, c);
    }
    template <bool Full>
    static V Weight(V s, const Consts& c) {
        return ByParam<Full>(L::EachAlpha(s), c);
    }

    // The mode's result on widened pixels (not for the adding modes).
    template <bool Full>
    static V Blend(V s, V d, const Consts& c) {
        if constexpr (Lit && Mode != 1) s = Mul(s, c.bright, c);
        if constexpr (Mode == 0) {
            return s;
        } else if constexpr (Mode == 1) {
            const V a = Weight<Full>(s, c);
            const V sOpaque = L::Or(s, c.alpha255);
            const V weight = Lit ? Mul(c.bright, a, c) : a;
            return Div(L::Add(L::MulLo(d, L::Sub(c.c255, a)), L::MulLo(sOpaque, weight)), c);
        } else if constexpr (Mode == 11) {
            const V a = Weight<Full>(s, c);
            const V factor = L::Add(L::Sub(c.c255, a), Mul(s, a, c));
            return Mul(d, L::Or(L::And(factor, c.colour), c.alpha255), c);
        } else {  // 17: the alpha channel of s p is a
            const V sp = ByParam<Full>(s, c);
            return L::Add(sp, Mul(d, L::Sub(c.c255, L::EachAlpha(sp)), c));
        }
    }
    // What the adding modes add or take away, on widened pixels.
    template <bool Full>
    static V Amount(V s, const Consts& c) {
        if constexpr (Lit) s = Mul(s, c.bright, c);
        const V amount = Mode == 2 || Mode == 3 ? Mul(s, Weight<Full>(s, c), c) : ByParam<Full>(s, c);
        return L::And(amount, c.colour);
    }

    template <bool Full>
    static V Step(V s, V d, const Consts& c) {
        const V sLo = L::WidenLo(s, c.zero), sHi = L::WidenHi(s, c.zero);
        V out;
        if constexpr (kAdds) {
            const V amount = L::Narrow(Amount<Full>(sLo, c), Amount<Full>(sHi, c));
            out = kTakes ? L::SubSat8(d, amount) : L::AddSat8(d, amount);
        } else if constexpr (Mode == 0) {
            out = L::Or(L::Narrow(Blend<Full>(sLo, sLo, c), Blend<Full>(sHi, sHi, c)), c.alphaFill);
        } else {
            const V dLo = L::WidenLo(d, c.zero), dHi = L::WidenHi(d, c.zero);
            out = L::Narrow(Blend<Full>(sLo, dLo, c), Blend<Full>(sHi, dHi, c));
        }
        if constexpr (Trans) out = L::Select(L::IsZero32(L::And(s, c.alphaBits), c.zero), d, out);
        return out;
    }

    template <bool Full>
    static void Loop(uint32_t* d, const uint32_t* s, int32_t n, const Consts& c) {
        constexpr int32_t w = L::kPixels;
        int32_t i = 0;
        for (; i + w <= n; i += w) L::Store(d + i, Step<Full>(L::Load(s + i), L::Load(d + i), c));
        if (i == n) return;
        // The last pixels through a full step on a padded copy.
        alignas(64) uint32_t sTail[w] = {}, dTail[w] = {};
        for (int32_t j = 0; i + j < n; ++j) sTail[j] = s[i + j], dTail[j] = d[i + j];
        L::Store(dTail, Step<Full>(L::Load(sTail), L::Load(dTail), c));
        for (int32_t j = 0; i + j < n; ++j) d[i + j] = dTail[j];
    }

    static void Run(uint32_t* d, const uint32_t* s, int32_t n, const BlendFactors& k) {
        const Consts c = Prepare(k);
        if (k.param == 255) {
            Loop<true>(d, s, n, c);
        } else {
            Loop<false>(d, s, n, c);
        }
    }
};

// BlendImages' mix (see MixRow), on the same widened channels.
template <class L, bool BaseOpaque>
struct MixKernel {
    using V = typename L::V;
    struct Consts {
        V ratio, c255, c128, c257, colour, alphaLanes, alphaFill, zero;
    };
    static V Div(V t, const Consts& c) { return L::MulHi(L::Add(t, c.c128), c.c257); }
    // (x (255 - f) + y f) / 255
    static V Lerp(V x, V y, V f, const Consts& c) {
        return Div(L::Add(L::MulLo(x, L::Sub(c.c255, f)), L::MulLo(y, f)), c);
    }
    static V Half(V b, V s, V m, const Consts& c) {
        const V f = Div(L::MulLo(L::EachAlpha(s), c.ratio), c);
        if constexpr (!BaseOpaque) m = Lerp(s, m, L::EachAlpha(b), c);
        const V target = L::Or(L::And(m, c.colour), L::And(b, c.alphaLanes));  // the alpha stays b's
        return Lerp(b, target, f, c);
    }
    static V Step(V b, V s, V m, const Consts& c) {
        const V lo = Half(L::WidenLo(b, c.zero), L::WidenLo(s, c.zero), L::WidenLo(m, c.zero), c);
        const V hi = Half(L::WidenHi(b, c.zero), L::WidenHi(s, c.zero), L::WidenHi(m, c.zero), c);
        return L::Or(L::Narrow(lo, hi), c.alphaFill);
    }
    static void Run(uint32_t* out, const uint32_t* base, const uint32_t* over, const uint32_t* blended,
                    int32_t n, uint32_t ratio, uint32_t alphaFill) {
        const Consts c{L::Set16(uint16_t(ratio)), L::Set16(255),         L::Set16(128),       L::Set16(257),
                       L::Set64(kColourLanes),    L::Set64(kAlphaLanes), L::Set32(alphaFill), L::Zero()};
        constexpr int32_t w = L::kPixels;
        int32_t i = 0;
        for (; i + w <= n; i += w) {
            L::Store(out + i, Step(L::Load(base + i), L::Load(over + i), L::Load(blended + i), c));
        }
        if (i == n) return;
        alignas(64) uint32_t b[w] = {}, s[w] = {}, m[w] = {};
        for (int32_t j = 0; i + j < n; ++j) b[j] = base[i + j], s[j] = over[i + j], m[j] = blended[i + j];
        L::Store(m, Step(L::Load(b), L::Load(s), L::Load(m), c));
        for (int32_t j = 0; i + j < n; ++j) out[i + j] = m[j];
    }
};

template <class L>
const Kernels* KernelTable() {
    static constexpr Kernels table = {
        {
#define KIT_LANE_KERNEL_ENTRY(name, mode, lit, trans) &RowKernel<L, mode, lit, trans>::Run,
            KIT_ENUMERATE_LANE_KERNELS(KIT_LANE_KERNEL_ENTRY)
#undef KIT_LANE_KERNEL_ENTRY
        },
        &MixKernel<L, true>::Run,
        &MixKernel<L, false>::Run,
    };
    return &table;
}

}  // namespace
}  // namespace kit::detail::lanes
