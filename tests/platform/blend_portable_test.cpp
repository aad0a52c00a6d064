// The channel-pair loops of the draw modes, the loops of processors without vector kernels. On
// x86 the game runs the kernels of blend_lanes.h instead, which are checked only against these
// loops; here the loops themselves are checked against the blend equations, pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/blend.h"

namespace {

using kit::detail::BlendFactors;
using kit::detail::SpanBlend;

uint32_t Pixel(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | (g << 8) | (b << 16) | (a << 24); }
uint32_t Channel(uint32_t p, int c) { return (p >> (8 * c)) & 0xFFu; }
uint32_t Round255(double x) { return uint32_t(std::lround(x / 255.0)); }

// Multiply: d.rgb = d.rgb (1 - a + s.rgb a) with a = s.a p; the target's alpha is kept.
TEST(BlendPortable, MultiplyFollowsItsEquationAndKeepsTheTargetAlpha) {
    struct Case {
        uint32_t source, target, param;
    };
    const Case cases[] = {
        {Pixel(0, 0, 0, 255), Pixel(200, 100, 50, 255), 255},        // black at full cover: black
        {Pixel(255, 255, 255, 255), Pixel(200, 100, 50, 77), 255},   // white: the target as it is
        {Pixel(128, 64, 0, 255), Pixel(200, 100, 50, 255), 255},     // each channel by its own factor
        {Pixel(128, 64, 0, 255), Pixel(200, 100, 50, 128), 0},       // parameter 0: nothing changes
        {Pixel(0, 128, 255, 128), Pixel(255, 255, 255, 200), 255},   // half alpha: half the darkening
        {Pixel(10, 20, 30, 200), Pixel(90, 180, 240, 0), 100},       // alpha and parameter multiply
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.source << " over " << c.target << " p " << c.param);
        SpanBlend blend;
        blend.mode = kit::kBlendMula;
        blend.k = BlendFactors{c.param, 0x00FF00FFu, 255, 0};
        std::vector<uint32_t> target(3, c.target);
        const std::vector<uint32_t> source(3, c.source);
        kit::detail::BlendSpanPortable(target.data(), source.data(), 3, blend);
        const uint32_t a = Round255(double(Channel(c.source, 3)) * c.param);
        for (int ch = 0; ch < 3; ++ch) {
            const uint32_t factor = 255 - a + Round255(double(Channel(c.source, ch)) * a);
            EXPECT_EQ(Channel(target[1], ch), Round255(double(Channel(c.target, ch)) * factor)) << "channel " << ch;
        }
        EXPECT_EQ(Channel(target[1], 3), Channel(c.target, 3));
        EXPECT_EQ(target[0], target[2]);
    }
}

}  // namespace
