// Helpers shared by the render tests: a variable store and a timing store on a clock the test
// sets, and small pixel-image files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "effect/EffectTestUtil.h"
#include "effect/EffectTimingManager.h"
#include "effect/EffectVarManager.h"
#include "support/TestWorkDir.h"
#include "support/TestImages.h"

namespace render_test {

using effect_test::Cols;
using effect_test::LoggedBy;

// A variable store and a timing store (3 reels) whose clock only moves when the test says so.
class EffectStores : public ::testing::Test {
protected:
    EffectStores() : timings([this] { return counter; }), vars(1u) {
        timings.init(3);
        timings.tick();
    }

    // Makes the payout timing run as if it had started t ms ago.
    void PayoutAt(int64_t t) { timings.fire(kTimingPayout, t); }

    int32_t counter = 1000;
    CEffectTimingManager timings;
    CEffectVarManager vars;
};

// An uncompressed 32-bit TGA (origin top left) of w x h pixels, pixel(x, y) giving 0xRRGGBB;
// every pixel is opaque. Written into the test's working directory; returns its path.
inline std::string WriteTga(const std::string& name, int w, int h,
                            const std::function<uint32_t(int, int)>& pixel) {
    return testsupport::WriteFile(name, testsupport::TgaBytes(w, h, pixel));
}

}  // namespace render_test
