/*
 * Takes the timing snapshot that the keyframe helpers of the component work from, and turns
 * fractional step positions into whole step numbers.
 */
#include "render/EffectImageCommonComponent.h"

#include <cmath>
#include <limits>

#include "effect/EffectTimingManager.h"

bool CEffectImageCommonComponent::RefreshTiming(const CEffectTimingManager& timings) {
    mRunning = timings.isRunning(mTimingId);
    if (mRunning) mTime = timings.elapsed(mTimingId);
    mUpdated = true;
    return true;
}

int CEffectImageCommonComponent::TruncateStep(double position) {
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    // NaN would slip past both range tests below, and casting it to int is undefined, so it is
    // answered first.
    if (std::isnan(position)) return -1;
    if (position <= kLow) return std::numeric_limits<int>::min();
    if (position >= kHigh) return std::numeric_limits<int>::max();
    return static_cast<int>(position);  // truncates toward zero
}
