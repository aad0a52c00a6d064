// blend_lanes.h: the draw modes' row loops written with x86 vector instructions, one channel in
// each 16-bit lane (SSE2: 4 pixels a step; AVX2: 8 pixels a step).
//
// Every kernel gives exactly the pixels of the channel-pair arithmetic in blend.h, which stays
// the reference and the loop on other processors; a test compares the two on every channel
// value combination that matters. The trick that makes them fast is x * y / 255 rounded as one
// high-half multiply: with t = x * y + 128, (t + (t >> 8)) >> 8 equals (t * 257) >> 16 for every
// t below 65536, which is one pmulhuw.
//
// The kernels are compiled twice, in blend_lanes_sse2.cpp (baseline x86-64) and in
// blend_lanes_avx2.cpp (built with -mavx2); the AVX2 table is only used when the processor has
// AVX2. Those two files include nothing but this header, the kernel template and the compiler's
// intrinsics, so no inline function of a shared header is ever compiled there with AVX2 and then
// taken by the linker for the rest of the program.
#pragma once

#include <cstdint>

namespace kit::detail {

// What a draw needs besides the two pixels, prepared once per draw.
struct BlendFactors {
    uint32_t param = 255;            // p x 255
    uint32_t brightRB = 0x00FF00FF;  // brightness of R and B as a channel pair (R low, B at bit 16)
    uint32_t brightG = 255;          // brightness of G
    uint32_t alphaFill = 0;          // mode 0: 0xFF000000 on opaque targets (alpha kept at 255), else 0
};

namespace lanes {

// The kernels: the draw mode, "Lit" with a brightness below 255 in some channel, "Trans" keeping
// the target where the source alpha is 0. X(name, draw mode, lit, trans).
#define KIT_ENUMERATE_LANE_KERNELS(X) \
    X(NoneLit, 0, true, false)        \
    X(NoneLitTrans, 0, true, true)    \
    X(Alpha, 1, false, false)         \
    X(AlphaLit, 1, true, false)       \
    X(Add, 2, false, false)           \
    X(AddLit, 2, true, false)         \
    X(Sub, 3, false, false)           \
    X(SubLit, 3, true, false)         \
    X(Mul, 11, false, false)          \
    X(MulLit, 11, true, false)        \
    X(PmaAlpha, 17, false, false)     \
    X(PmaAlphaLit, 17, true, false)   \
    X(PmaAdd, 18, false, false)       \
    X(PmaAddLit, 18, true, false)     \
    X(PmaSub, 19, false, false)       \
    X(PmaSubLit, 19, true, false)

enum Kernel : int32_t {
#define KIT_LANE_KERNEL_ENUM(name, mode, lit, trans) k##name,
    KIT_ENUMERATE_LANE_KERNELS(KIT_LANE_KERNEL_ENUM)
#undef KIT_LANE_KERNEL_ENUM
        kKernelCount
};

// d[i] = blend(s[i], d[i]) for n pixels; d and s do not overlap.
using Row = void (*)(uint32_t* d, const uint32_t* s, int32_t n, const BlendFactors& k);

// BlendImages' last step for n pixels: out = b + (c - b) f, with b the base, f = s.a x ratio / 255
// (s the blend image) and c the blend function's result m, first moved towards s by 1 - b.a when
// the base has alpha; out keeps b's alpha, ORed with alphaFill. out does not overlap the inputs.
using MixRow = void (*)(uint32_t* out, const uint32_t* base, const uint32_t* over, const uint32_t* blended,
                        int32_t n, uint32_t ratio, uint32_t alphaFill);

struct Kernels {
    Row rows[kKernelCount];  // indexed by Kernel
    MixRow mixOpaqueBase;
    MixRow mixBaseWithAlpha;
};

// The kernels of each instruction set; null on processors without them (not x86).
const Kernels* Sse2Kernels();
const Kernels* Avx2Kernels();
// Those this processor runs best (blend_rows.cpp), or null.
const Kernels* ForThisProcessor();

}  // namespace lanes
}  // namespace kit::detail
