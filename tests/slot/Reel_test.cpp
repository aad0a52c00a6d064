// The reel motion: speeds, acceleration in 1 ms steps, the stop slide, wrapping and the timings
// that the motion switches.
#include "slot/Reel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effect/EffectTimingManager.h"
#include "slot/SlotTestSupport.h"
#include "support/ReelTestAccess.h"

namespace {

using slottest::ManualClock;
using TM = CEffectTimingManager;

constexpr int32_t kH = 100;
constexpr int32_t kN = 21;
constexpr float kL = kN * kH;

// A reel of 21 symbols of height 100 at 80 rpm with 300 ms of acceleration.
CReel MakeReel(int32_t reelId = 0, int32_t accelerationTime = 300) {
    ReelDefinition def;
    def.art = {{0, 1, 0, 0, 120, kH}};
    def.reelId = reelId;
    def.revolutions = 80;
    def.accelerationTime = accelerationTime;
    for (int32_t j = 0; j < kN; ++j) def.strip.push_back(j % 10);
    CReel reel;
    EXPECT_TRUE(reel.Init(def));
    return reel;
}

bool On(const TM& t, int32_t k) { return t.timing(k).start != 0; }

// Starts a reel (as the reel controller does) and runs the start frame.
void Start(CReel& reel, ManualClock& clock) {
    reel.Update(clock.timings);  // first update at rest
    ASSERT_TRUE(reel.Start());
    reel.Update(clock.timings);  // start edge: the start timing runs from now
}

void RunToFullSpeed(CReel& reel, ManualClock& clock) {
    Start(reel, clock);
    clock.Advance(400);
    reel.Update(clock.timings);
    ASSERT_EQ(reel.State(), CReel::kFullSpeed);
}

// Presses the reel's stop so that it comes to rest at `stopIndex`.
void Press(CReel& reel, int32_t stopIndex) { reel.AcceptStop(stopIndex); }

// Distance the reel still has to travel from `position` down to the next copy of the stop index.
float DistanceToStop(float position, int32_t stopIndex) {
    float target = static_cast<float>(stopIndex * kH);
    while (target > position) target -= kL;
    return position - target;
}

TEST(ReelMotion, SpeedsFollowFromStripRevolutionsAndAccelerationTime) {
    CReel reel = MakeReel();
    EXPECT_FLOAT_EQ(reel.FullSpeed(), 2.8f);
    EXPECT_NEAR(reel.Acceleration(), 0.0093333f, 1e-6);

    // Frames of 1 ms: the reel becomes stoppable in the step in which the speed first exceeds
    // full speed, after about 300 steps.
    ManualClock clock(3);
    Start(reel, clock);
    int32_t steps = 0;
    while (reel.State() == CReel::kAccelerating && steps < 1000) {
        clock.Advance(1);
        reel.Update(clock.timings);
        ++steps;
    }
    EXPECT_GE(steps, 300);
    EXPECT_LE(steps, 301);
    EXPECT_EQ(reel.Speed(), reel.FullSpeed());
}

TEST(ReelMotion, SlowerReelsForPracticeScaleBothSpeedsOnlyAtRestAndComeBackExactly) {
    CReel reel = MakeReel();
    const float full = reel.FullSpeed(), acceleration = reel.Acceleration();
    struct Case {
        int32_t percent;
        bool accepted;
        float expectedFull;
    };
    const Case cases[] = {{50, true, 1.4f}, {75, true, 2.1f}, {0, false, 2.1f}, {101, false, 2.1f}};
    for (const Case& c : cases) {
        EXPECT_EQ(reel.SetSpeedPercent(c.percent), c.accepted) << c.percent;
        EXPECT_FLOAT_EQ(reel.FullSpeed(), c.expectedFull) << c.percent;
        // The acceleration time stays: full speed / acceleration is still 300 ms.
        EXPECT_NEAR(reel.FullSpeed() / reel.Acceleration(), 300.0f, 1e-3f) << c.percent;
    }
    // Back to 100 %: the reel file's speeds bit for bit.
    ASSERT_TRUE(reel.SetSpeedPercent(100));
    EXPECT_EQ(reel.FullSpeed(), full);
    EXPECT_EQ(reel.Acceleration(), acceleration);

    // A turning reel keeps its speed.
    ManualClock clock(3);
    RunToFullSpeed(reel, clock);
    EXPECT_FALSE(reel.SetSpeedPercent(50));
    EXPECT_EQ(reel.FullSpeed(), full);
}

TEST(ReelMotion, OneLongFrameMovesLikeManyShortOnesAndFiresStopAvailableInThatFrame) {
    ManualClock longClock(3), shortClock(3);
    CReel longReel = MakeReel(), shortReel = MakeReel();
    Start(longReel, longClock);
    Start(shortReel, shortClock);

    longClock.Advance(1000);  // crosses full speed after about 300 of its 1000 ms
    longReel.Update(longClock.timings);
    for (int32_t ms = 0; ms < 1000; ++ms) {
        shortClock.Advance(1);
        shortReel.Update(shortClock.timings);
    }

    EXPECT_EQ(longReel.State(), CReel::kFullSpeed);
    EXPECT_EQ(longReel.Speed(), longReel.FullSpeed());
    EXPECT_TRUE(On(longClock.timings, TM::ReelStopAvailable(0)));
    EXPECT_TRUE(On(longClock.timings, kTimingAnyReelStopAvailable));
    EXPECT_EQ(longClock.timings.timing(TM::ReelStopAvailable(0)).start, longClock.timings.now());
    // The same 1 ms steps, so the same place (up to the rounding of the per-frame wraps).
    EXPECT_NEAR(longReel.Position(), shortReel.Position(), 0.05f);
    EXPECT_EQ(longReel.PositionIndex(), shortReel.PositionIndex());
    EXPECT_EQ(longReel.Elapsed(), 1000);
}

TEST(ReelMotion, StoppingReelEndsExactlyOnItsStopIndexWhateverTheFrameLength) {
    for (int64_t frame : {1, 16, 17, 250, 5000}) {
        for (int32_t stopIndex : {0, 5, 20}) {
            SCOPED_TRACE("frame " + std::to_string(frame) + " ms, stop index " + std::to_string(stopIndex));
            ManualClock clock(3);
            CReel reel = MakeReel();
            RunToFullSpeed(reel, clock);
            Press(reel, stopIndex);
            const float toGo = DistanceToStop(reel.Position(), stopIndex);
            float travelled = 0;
            int32_t frames = 0;
            while (reel.State() != CReel::kAtRest && frames < 10000) {
                const float before = reel.Position();
                clock.Advance(frame);
                reel.Update(clock.timings);
                float step = before - reel.Position();
                if (step < 0) step += kL;  // wrapped
                travelled += step;
                ASSERT_LE(step, frame * reel.FullSpeed() + 0.01f) << "faster than full speed";
                ASSERT_LE(travelled, toGo + 0.01f) << "passed the stop index";
                ++frames;
            }
            EXPECT_EQ(reel.State(), CReel::kAtRest);
            EXPECT_EQ(reel.Position(), static_cast<float>(stopIndex * kH));
            EXPECT_EQ(reel.PositionIndex(), stopIndex);
            EXPECT_EQ(reel.Speed(), 0.0f);
            EXPECT_FALSE(On(clock.timings, TM::ReelStart(0)));
            EXPECT_TRUE(On(clock.timings, TM::ReelStop(0)));
            EXPECT_EQ(reel.Elapsed(), -1);
        }
    }
}

// The stop slide lands exactly: with 20 symbols of 100 at 60 rpm the reel moves exactly 2 pixels
// per ms, 32 per 16 ms frame (-2, the other way round, when given that speed). A frame that ends
// exactly on the stop position has not passed it: the reel stands there still stopping, and
// comes to rest (its stop timing fires) in the next frame, at that same position. A frame that
// would carry it beyond stops it at once, on the stop position.
TEST(ReelMotion, AFrameEndingExactlyOnTheStopPositionLeavesTheStopToTheNextFrame) {
    struct Case {
        float speed;       // pixels per ms; negative: the position grows
        float fromStop;    // pixels from the stop position, in the direction of travel
        float afterFirst;  // position after the first frame
        bool restsAfterFirst;
    };
    const Case cases[] = {
        {2, 32, 500, false},  {2, 30, 500, true},  {2, 34, 502, false},
        {-2, 32, 500, false}, {-2, 30, 500, true}, {-2, 34, 498, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + ", " + std::to_string(c.fromStop) + " px to go");
        ReelDefinition def;
        def.art = {{0, 1, 0, 0, 120, kH}};
        def.revolutions = 60;
        def.accelerationTime = 300;
        for (int32_t j = 0; j < 20; ++j) def.strip.push_back(j % 10);
        CReel reel;
        ASSERT_TRUE(reel.Init(def));
        ASSERT_EQ(reel.FullSpeed(), 2.0f);
        ManualClock clock(3);
        RunToFullSpeed(reel, clock);
        Press(reel, 5);  // rests at 500
        CReelTestAccess::SetSpeed(reel, c.speed);
        CReelTestAccess::SetPosition(reel, c.speed > 0 ? 500 + c.fromStop : 500 - c.fromStop);

        clock.Advance(16);
        reel.Update(clock.timings);
        EXPECT_EQ(reel.Position(), c.afterFirst);
        EXPECT_EQ(reel.State(), c.restsAfterFirst ? CReel::kAtRest : CReel::kStopping);
        EXPECT_EQ(On(clock.timings, TM::ReelStop(0)), c.restsAfterFirst);
        if (c.restsAfterFirst) continue;

        clock.Advance(16);
        reel.Update(clock.timings);
        EXPECT_EQ(reel.Position(), 500.0f);
        EXPECT_EQ(reel.PositionIndex(), 5);
        EXPECT_EQ(reel.State(), CReel::kAtRest);
        EXPECT_TRUE(On(clock.timings, TM::ReelStop(0)));
    }
}

TEST(ReelMotion, StopIndexJustBehindTheReelRunsAlmostAFullStrip) {
    ManualClock clock(3);
    CReel reel = MakeReel();
    RunToFullSpeed(reel, clock);
    // Put the reel a quarter symbol below the boundary of the next higher index, which it has
    // just left behind.
    CReelTestAccess::SetPosition(reel, 7 * kH + 75);
    Press(reel, 8);
    float travelled = 0;
    while (reel.State() != CReel::kAtRest) {
        const float before = reel.Position();
        clock.Advance(16);
        reel.Update(clock.timings);
        float step = before - reel.Position();
        if (step < 0) step += kL;
        ASSERT_LE(step, 16 * reel.FullSpeed() + 0.01f) << "faster than full speed";
        travelled += step;
    }
    EXPECT_NEAR(travelled, kL - 25, 0.01f);
    EXPECT_EQ(reel.PositionIndex(), 8);
}

TEST(ReelMotion, ReelUnknownToTheTimingStoreNeverMovesNorFiresTimings) {
    ManualClock clock(1);  // the store knows reel 0 only
    CReel reel = MakeReel(2);
    std::vector<CEffectTiming> before;
    for (int32_t k = 0; k < clock.timings.timingCount(); ++k) before.push_back(clock.timings.timing(k));

    ASSERT_TRUE(reel.Start());
    for (int32_t frame = 0; frame < 50; ++frame) {
        clock.Advance(16);
        reel.Update(clock.timings);
    }
    EXPECT_EQ(reel.Position(), 0.0f);
    EXPECT_EQ(reel.State(), CReel::kAccelerating);
    for (int32_t k = 0; k < clock.timings.timingCount(); ++k) {
        EXPECT_EQ(clock.timings.timing(k).start, before[static_cast<size_t>(k)].start) << "timing " << k;
    }
}

TEST(ReelMotion, PositionWrapsIntoTheStrip) {
    struct Case {
        const char* what;
        uint32_t restoredIndex;
        float position;  // used when restoredIndex is 0
        int32_t index;
    };
    const Case cases[] = {
        {"restored at N lands on 0", kN, 0, 0},
        {"restored at N + 2 lands on 2", kN + 2, 0, 2},
        {"exactly N x H wraps to 0", 0, kL, 0},
        {"a hair below 0 rounds up to N x H and wraps to 0", 0, -1e-5f, 0},
        {"just below 0 is the last index", 0, -0.01f, kN - 1},
        {"many strips below 0", 0, -(5 * kL) - 150, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock clock(3);
        CReel reel = MakeReel();
        if (c.restoredIndex != 0) {
            reel.RestoreAt(c.restoredIndex, 0);
            EXPECT_EQ(reel.PositionIndex(), c.index);
        } else {
            CReelTestAccess::SetPosition(reel, c.position);
        }
        reel.Update(clock.timings);
        EXPECT_GE(reel.Position(), 0.0f);
        EXPECT_LT(reel.Position(), kL);
        EXPECT_EQ(reel.PositionIndex(), c.index);
    }
}

TEST(ReelMotion, TimingsFollowTheReelThroughOneGame) {
    ManualClock clock(3);
    CReel reel = MakeReel(1);
    TM& t = clock.timings;

    reel.Update(t);  // at rest from the start: effects see it as stopped
    EXPECT_TRUE(On(t, TM::ReelStop(1)));
    EXPECT_TRUE(On(t, kTimingAnyReelStop));
    EXPECT_EQ(reel.Elapsed(), -1);

    clock.Advance(10);
    ASSERT_TRUE(reel.Start());
    reel.Update(t);
    EXPECT_TRUE(On(t, TM::ReelStart(1)));
    EXPECT_TRUE(On(t, kTimingAnyReelStart));
    EXPECT_FALSE(On(t, TM::ReelStop(1)));
    EXPECT_FALSE(On(t, TM::ReelPush(1)));
    EXPECT_FALSE(On(t, TM::ReelStop(0)));  // other reels' timings are left alone
    EXPECT_EQ(reel.Elapsed(), 0);

    clock.Advance(400);
    reel.Update(t);
    EXPECT_TRUE(On(t, TM::ReelStopAvailable(1)));
    EXPECT_EQ(reel.Elapsed(), 400);

    clock.Advance(16);
    Press(reel, 3);
    reel.Update(t);
    EXPECT_FALSE(On(t, TM::ReelStopAvailable(1)));
    EXPECT_TRUE(On(t, TM::ReelPush(1)));
    EXPECT_TRUE(On(t, kTimingAnyReelPush));

    const int64_t stopTimingBefore = t.timing(kTimingAnyReelStop).start;
    clock.Advance(1000);
    reel.Update(t);
    EXPECT_EQ(reel.State(), CReel::kAtRest);
    EXPECT_FALSE(On(t, TM::ReelStart(1)));
    EXPECT_EQ(t.timing(TM::ReelStop(1)).start, t.now());
    EXPECT_GT(t.timing(kTimingAnyReelStop).start, stopTimingBefore);
    EXPECT_TRUE(On(t, TM::ReelPush(1)));  // the push stays on until the next start
}

TEST(ReelMotion, NoAccelerationTimeReachesFullSpeedInTheFirstMs) {
    ManualClock clock(3);
    CReel reel = MakeReel(0, 0);
    Start(reel, clock);
    clock.Advance(1);
    reel.Update(clock.timings);
    EXPECT_EQ(reel.State(), CReel::kFullSpeed);
    EXPECT_FLOAT_EQ(reel.Position(), kL - 2.8f);
}

TEST(ReelSymbols, SymbolAtRowOffsetWrapsAndIsUnknownWhileTurning) {
    CReel reel = MakeReel();
    reel.RestoreAt(20, 0);
    EXPECT_EQ(reel.SymbolAt(0), 20 % 10);
    EXPECT_EQ(reel.SymbolAt(1), 0);  // strip index 0
    EXPECT_EQ(reel.SymbolAt(2), 1);
    EXPECT_EQ(reel.SymbolAt(-1), 19 % 10);
    reel.TurnAt(20);
    EXPECT_EQ(reel.SymbolAt(0), -1);
}

}  // namespace
