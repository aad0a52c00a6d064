// hot_loop.h: the compositor's inner loops in two builds, baseline x86-64 and AVX2, the AVX2 one
// used when the processor has it. The pixels are the same either way (integer arithmetic); only
// the speed differs.
//
//  - A plain function is marked KIT_HOT_LOOP: the compiler clones it (target_clones) and the
//    loader picks the clone once.
//  - A function template cannot be cloned that way by every compiler (clang refuses it), so its
//    loop is written as a KIT_LOOP_BODY template and taken through HotLoop<&Body<...>>::Pick(),
//    which returns a pointer to the version for this processor. Both versions inline the body,
//    so each is compiled (and vectorised) for its own instruction set.
#pragma once

namespace kit::detail {

#if defined(__x86_64__) || defined(__i386__)
#define KIT_HOT_LOOP __attribute__((target_clones("avx2", "default")))
#define KIT_AVX2 __attribute__((target("avx2")))
#else
#define KIT_HOT_LOOP
#define KIT_AVX2
#endif
#define KIT_LOOP_BODY inline __attribute__((always_inline))

// Whether the processor runs AVX2 code; asked once.
inline bool CpuHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
#else
    return false;
#endif
}

template <auto Body>
struct HotLoop;

template <class... Args, void (*Body)(Args...)>
struct HotLoop<Body> {
    using Fn = void (*)(Args...);
    static void Baseline(Args... args) { Body(args...); }
    KIT_AVX2 static void Avx2(Args... args) { Body(args...); }
    static Fn Pick() { return CpuHasAvx2() ? &Avx2 : &Baseline; }
};

}  // namespace kit::detail
