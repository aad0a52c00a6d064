// The mix limiter's look-ahead: a block of a steady 0.5 on both channels with one peak beyond
// full scale on the right channel, then a block of the steady level alone. The gain (read on the
// left channel) falls along a straight ramp of kAttackFrames that ends at kCeiling / peak on the
// peak's frame, so it is already down before the peak, not at it; it rises back by
// kReleasePerFrame a frame, into the next block, and is exactly 1 outside the ramps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/mixer.h"

namespace {

using kit::detail::Limiter;

constexpr float kLevel = 0.5f;

// The gain a frame should get: the attack ramp before the peak, the release after it.
float ExpectedGain(int32_t frame, int32_t peakFrame, float peak) {
    const float atPeak = Limiter::kCeiling / peak;
    const float ramp = frame <= peakFrame ? float(peakFrame - frame) / float(Limiter::kAttackFrames)
                                          : float(frame - peakFrame) * Limiter::kReleasePerFrame;
    return std::min(1.0f, atPeak + ramp);
}

TEST(Limiter, TheGainFallsAlongARampBeforeAPeakAndRisesBackAfterIt) {
    struct Case {
        const char* what;
        float peak;
        int32_t peakFrame;
        int32_t block;  // frames of each of the two blocks
    };
    const Case cases[] = {
        {"a peak in the middle of a block", 2.0f, 1000, 2048},
        {"a small excess: a short ramp", 1.25f, 500, 1024},
        {"the ramp starts at the block's first frame", 4.0f, Limiter::kAttackFrames, 1024},
        {"a peak too close to the start lowers the gain at once", 2.0f, 10, 1024},
        {"a peak on the block's last frame", 2.0f, 1023, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Limiter limiter;
        std::vector<float> heard;
        for (int32_t blockStart : {0, c.block}) {
            std::vector<float> samples(2 * size_t(c.block), kLevel);
            const int32_t peakInBlock = c.peakFrame - blockStart;
            if (peakInBlock >= 0 && peakInBlock < c.block) samples[2 * size_t(peakInBlock) + 1] = -c.peak;
            limiter.Process(samples.data(), c.block);
            heard.insert(heard.end(), samples.begin(), samples.end());
        }
        EXPECT_LE(std::fabs(heard[2 * size_t(c.peakFrame) + 1]), Limiter::kCeiling + 1e-6f);
        for (int32_t frame = 0; frame < 2 * c.block; ++frame) {
            const float gain = heard[2 * size_t(frame)] / kLevel;
            ASSERT_NEAR(gain, ExpectedGain(frame, c.peakFrame, c.peak), 2e-4f) << "frame " << frame;
            // Away from the ramps (a frame either side, for the rounding of the steps) the
            // samples pass unchanged.
            if (ExpectedGain(frame - 2, c.peakFrame, c.peak) == 1.0f &&
                ExpectedGain(frame + 2, c.peakFrame, c.peak) == 1.0f)
                ASSERT_EQ(gain, 1.0f) << "frame " << frame;
        }
    }
}

}  // namespace
