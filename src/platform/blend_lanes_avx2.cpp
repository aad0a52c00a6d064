// The row kernels of blend_lanes.h with AVX2: 8 pixels a step. This file is built with -mavx2
// on x86 (see CMakeLists.txt); its table is only taken when the processor has AVX2.
#include "platform/blend_lanes.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include "platform/blend_lanes_kernels.h"

namespace kit::detail::lanes {
namespace {

// The 256-bit instructions widen, narrow and shuffle within each 128-bit half, so the pixels
// come back in the order they were loaded.
struct Avx2 {
    using V = __m256i;
    static constexpr int32_t kPixels = 8;
    static V Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static V Zero() { return _mm256_setzero_si256(); }
    static V Set16(uint16_t x) { return _mm256_set1_epi16(int16_t(x)); }
    static V Set32(uint32_t x) { return _mm256_set1_epi32(int32_t(x)); }
    static V Set64(uint64_t x) { return _mm256_set1_epi64x(int64_t(x)); }
    static V WidenLo(V p, V zero) { return _mm256_unpacklo_epi8(p, zero); }
    static V WidenHi(V p, V zero) { return _mm256_unpackhi_epi8(p, zero); }
    static V Narrow(V lo, V hi) { return _mm256_packus_epi16(lo, hi); }
    static V Add(V x, V y) { return _mm256_add_epi16(x, y); }
    static V Sub(V x, V y) { return _mm256_sub_epi16(x, y); }
    static V MulLo(V x, V y) { return _mm256_mullo_epi16(x, y); }
    static V MulHi(V x, V y) { return _mm256_mulhi_epu16(x, y); }
    static V And(V x, V y) { return _mm256_and_si256(x, y); }
    static V Or(V x, V y) { return _mm256_or_si256(x, y); }
    static V EachAlpha(V x) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xFF), 0xFF); }
    static V AddSat8(V x, V y) { return _mm256_adds_epu8(x, y); }
    static V SubSat8(V x, V y) { return _mm256_subs_epu8(x, y); }
    static V IsZero32(V x, V zero) { return _mm256_cmpeq_epi32(x, zero); }
    static V Select(V mask, V yes, V no) { return _mm256_blendv_epi8(no, yes, mask); }
};

}  // namespace

const Kernels* Avx2Kernels() { return KernelTable<Avx2>(); }

}  // namespace kit::detail::lanes

#else

namespace kit::detail::lanes {
const Kernels* Avx2Kernels() { return nullptr; }
}  // namespace kit::detail::lanes

#endif
