// The row kernels of blend_lanes.h with SSE2 (every x86-64 processor): 4 pixels a step.
#include "platform/blend_lanes.h"

#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
#include <emmintrin.h>

#include "platform/blend_lanes_kernels.h"

namespace kit::detail::lanes {
namespace {

struct Sse2 {
    using V = __m128i;
    static constexpr int32_t kPixels = 4;
    // Unaligned on purpose: after clipping, a row can start at any pixel, not just at a 16-byte
    // boundary.
    static V Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static V Zero() { return _mm_setzero_si128(); }
    static V Set16(uint16_t x) { return _mm_set1_epi16(int16_t(x)); }
    static V Set32(uint32_t x) { return _mm_set1_epi32(int32_t(x)); }
    static V Set64(uint64_t x) { return _mm_set1_epi64x(int64_t(x)); }
    // Interleaving with zero bytes gives pixels 0 and 1 as 16-bit lanes, WidenHi pixels 2 and 3,
    // so Narrow(lo, hi) restores the order.
    static V WidenLo(V p, V zero) { return _mm_unpacklo_epi8(p, zero); }
    static V WidenHi(V p, V zero) { return _mm_unpackhi_epi8(p, zero); }
    // Reads lanes as signed: 256 to 32767 become 255, but 32768 and up would become 0. The
    // kernels' sums reach at most 510.
    static V Narrow(V lo, V hi) { return _mm_packus_epi16(lo, hi); }
    static V Add(V x, V y) { return _mm_add_epi16(x, y); }
    static V Sub(V x, V y) { return _mm_sub_epi16(x, y); }
    static V MulLo(V x, V y) { return _mm_mullo_epi16(x, y); }
    // Must be the unsigned multiply: Div passes up to 65025 + 128 = 65153, negative as int16;
    // 65153 * 257 >> 16 = 255.
    static V MulHi(V x, V y) { return _mm_mulhi_epu16(x, y); }
    static V And(V x, V y) { return _mm_and_si128(x, y); }
    static V Or(V x, V y) { return _mm_or_si128(x, y); }
    // 0xFF picks lane 3, the alpha, four times per pixel.
    static V EachAlpha(V x) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF); }
    static V AddSat8(V x, V y) { return _mm_adds_epu8(x, y); }
    static V SubSat8(V x, V y) { return _mm_subs_epu8(x, y); }
    static V IsZero32(V x, V zero) { return _mm_cmpeq_epi32(x, zero); }
    // Bitwise, so each mask lane must be all ones or all zeros, as IsZero32 returns.
    static V Select(V mask, V yes, V no) {
        return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
    }
};

}  // namespace

const Kernels* Sse2Kernels() { return KernelTable<Sse2>(); }

}  // namespace kit::detail::lanes

#else

namespace kit::detail::lanes {
// Null sends BlendSpan to the portable loops of RowFor.
const Kernels* Sse2Kernels() { return nullptr; }
}  // namespace kit::detail::lanes

#endif
