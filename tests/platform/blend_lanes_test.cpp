// The vector row kernels against the channel-pair loops they replace: the same pixels for every
// kernel, on every instruction set this processor has, over every source alpha and channel
// value, a spread of target values and parameters, several brightnesses, and row lengths that
// end in a partial step.
#include "platform/blend_lanes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/blend.h"
#include "platform/hot_loop.h"

namespace {

using kit::detail::BlendFactors;
using kit::detail::PackRGBA;
using kit::detail::SpanBlend;
namespace lanes = kit::detail::lanes;

struct KernelInfo {
    const char* name;
    int32_t mode;
    bool lit, trans;
};
constexpr KernelInfo kKernels[] = {
#define KIT_LANE_KERNEL_INFO(name, mode, lit, trans) {#name, mode, lit, trans},
    KIT_ENUMERATE_LANE_KERNELS(KIT_LANE_KERNEL_INFO)
#undef KIT_LANE_KERNEL_INFO
};
static_assert(std::size(kKernels) == lanes::kKernelCount);

struct Table {
    const char* name;
    const lanes::Kernels* kernels;
};
std::vector<Table> TablesOfThisProcessor() {
    std::vector<Table> tables;
    if (lanes::Sse2Kernels()) tables.push_back({"SSE2", lanes::Sse2Kernels()});
    if (lanes::Avx2Kernels() && kit::detail::CpuHasAvx2()) tables.push_back({"AVX2", lanes::Avx2Kernels()});
    return tables;
}

std::string Show(uint32_t p) {
    char text[40];
    std::snprintf(text, sizeof text, "(%u,%u,%u,%u)", p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, p >> 24);
    return text;
}

// Source pixels: every alpha with every channel value (each channel of a pixel is computed
// alike, so three channels of different values spread the combinations).
std::vector<uint32_t> EverySource() {
    std::vector<uint32_t> s(65536);
    for (uint32_t i = 0; i < s.size(); ++i) {
        const uint32_t c = i & 0xFF, a = i >> 8;
        s[i] = PackRGBA(c, 255 - c, (c * 7) & 0xFF, a);
    }
    return s;
}
// Target pixels of one value, with the other channels and alpha spread from it.
std::vector<uint32_t> Target(uint32_t v, size_t n) {
    std::vector<uint32_t> d(n);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t c = (v + i * 131) & 0xFF;
        d[i] = PackRGBA(v, (c * 3) & 0xFF, 255 - v, (c * 5) & 0xFF);
    }
    return d;
}

TEST(BlendLanes, EveryKernelGivesThePixelsOfTheChannelPairLoops) {
    const std::vector<Table> tables = TablesOfThisProcessor();
    if (tables.empty()) GTEST_SKIP() << "no vector kernels on this processor";
    const std::vector<uint32_t> source = EverySource();
    const uint32_t targets[] = {0, 1, 127, 128, 254, 255};
    const uint32_t params[] = {0, 1, 16, 40, 102, 128, 170, 254, 255};
    struct Brightness {
        uint32_t r, g, b;
    };
    const std::vector<Brightness> lit = {{200, 255, 160}, {0, 128, 255}, {254, 1, 77}};
    const std::vector<Brightness> full = {{255, 255, 255}};
    // From the second pixel, so loads are unaligned and the row ends in a partial step.
    const int32_t n = int32_t(source.size()) - 4;

    for (int32_t kernel = 0; kernel < lanes::kKernelCount; ++kernel) {
        const KernelInfo& info = kKernels[kernel];
        // The alpha fill of opaque targets is used by kind 0 only.
        const std::vector<uint32_t> fills =
            info.mode == 0 ? std::vector<uint32_t>{0, 0xFF000000u} : std::vector<uint32_t>{0};
        for (const Brightness& br : info.lit ? lit : full) {
            for (const uint32_t param : params) {
                for (const uint32_t fill : fills) {
                    SpanBlend blend;
                    blend.mode = info.mode;
                    blend.bright = info.lit;
                    blend.trans = info.trans;
                    blend.k = BlendFactors{param, br.r | (br.b << 16), br.g, fill};
                    for (const uint32_t t : targets) {
                        const std::vector<uint32_t> target = Target(t, source.size());
                        std::vector<uint32_t> expected = target;
                        kit::detail::BlendSpanPortable(expected.data() + 1, source.data() + 1, n, blend);
                        for (const Table& table : tables) {
                            std::vector<uint32_t> actual = target;
                            table.kernels->rows[kernel](actual.data() + 1, source.data() + 1, n, blend.k);
                            for (size_t i = 0; i < actual.size(); ++i) {
                                if (actual[i] == expected[i]) continue;
                                FAIL() << table.name << " " << info.name << " param " << param << " bright "
                                       << br.r << "," << br.g << "," << br.b << " fill " << (fill != 0)
                                       << ": source " << Show(source[i]) << " target " << Show(target[i])
                                       << " gave " << Show(actual[i]) << " instead of " << Show(expected[i])
                                       << " (pixel " << i << ")";
                            }
                        }
                    }
                }
            }
        }
    }
}

// BlendImages' mix: every blend-image alpha with every base and blended channel value, bases
// of several alphas, several ratios, both kinds of base.
TEST(BlendLanes, TheMixOfBlendImagesGivesThePixelsOfTheChannelPairLoop) {
    const std::vector<Table> tables = TablesOfThisProcessor();
    if (tables.empty()) GTEST_SKIP() << "no vector kernels on this processor";
    const std::vector<uint32_t> over = EverySource();  // every alpha with every channel value
    const int32_t n = int32_t(over.size()) - 4;
    for (const bool baseHasAlpha : {false, true}) {
        for (const uint32_t ratio : {0u, 1u, 77u, 128u, 254u, 255u}) {
            for (const uint32_t fill : {0u, 0xFF000000u}) {
                for (const uint32_t v : {0u, 1u, 128u, 254u, 255u}) {
                    std::vector<uint32_t> base(over.size()), blended(over.size());
                    for (uint32_t i = 0; i < base.size(); ++i) {
                        const uint32_t c = (i * 37 + v) & 0xFF;
                        base[i] = PackRGBA(v, c, 255 - v, baseHasAlpha ? (c * 5) & 0xFF : 255);
                        blended[i] = PackRGBA(c, 255 - c, v, (c * 3) & 0xFF);
                    }
                    std::vector<uint32_t> expected(over.size(), 0x12345678);
                    kit::detail::MixBlendedPortable(expected.data() + 1, base.data() + 1, over.data() + 1,
                                                    blended.data() + 1, n, ratio, fill, baseHasAlpha);
                    for (const Table& table : tables) {
                        std::vector<uint32_t> actual(over.size(), 0x12345678);
                        const lanes::MixRow mix =
                            baseHasAlpha ? table.kernels->mixBaseWithAlpha : table.kernels->mixOpaqueBase;
                        mix(actual.data() + 1, base.data() + 1, over.data() + 1, blended.data() + 1, n, ratio,
                            fill);
                        for (size_t i = 0; i < actual.size(); ++i) {
                            if (actual[i] == expected[i]) continue;
                            FAIL() << table.name << " base " << (baseHasAlpha ? "with alpha" : "opaque")
                                   << " ratio " << ratio << ": base " << Show(base[i]) << " over "
                                   << Show(over[i]) << " blended " << Show(blended[i]) << " gave "
                                   << Show(actual[i]) << " instead of " << Show(expected[i]) << " (pixel "
                                   << i << ")";
                        }
                    }
                }
            }
        }
    }
}

// Short rows are done in one partial step and write nothing past their end.
TEST(BlendLanes, ShortRowsWriteOnlyTheirPixels) {
    const std::vector<uint32_t> source = EverySource();
    for (const Table& table : TablesOfThisProcessor()) {
        for (int32_t n = 1; n <= 17; ++n) {
            for (int32_t kernel = 0; kernel < lanes::kKernelCount; ++kernel) {
                SpanBlend blend;
                blend.mode = kKernels[kernel].mode;
                blend.bright = kKernels[kernel].lit;
                blend.trans = kKernels[kernel].trans;
                blend.k = BlendFactors{170, 90 | (200u << 16), 30, 0};
                const uint32_t* s = source.data() + 40000;  // half-transparent pixels
                std::vector<uint32_t> expected = Target(77, 20), actual = expected;
                kit::detail::BlendSpanPortable(expected.data(), s, n, blend);
                table.kernels->rows[kernel](actual.data(), s, n, blend.k);
                EXPECT_EQ(actual, expected) << table.name << " " << kKernels[kernel].name << " n " << n;
            }
        }
    }
}

}  // namespace
