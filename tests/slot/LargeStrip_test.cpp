// A strip of millions of symbols is legal: it loads, turns and stops like a short one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "effect/EffectTimingManager.h"
#include "platform/kit.h"
#include "slot/Reel.h"
#include "slot/SlotTestSupport.h"
#include "slot/StripFileWriter.h"

namespace {

TEST(LargeInput, AStripOfMillionsOfSymbolsLoadsTurnsAndStops) {
    constexpr int32_t kSymbols = 2'000'000;
    slottest::MachineFiles files("largestrip");
    CStripFileWriter strips;
    std::vector<int32_t> strip(kSymbols);
    // The repeating pattern makes the last symbol predictable: 1999999 % 7 is 1, which the check
    // on the end of the strip relies on.
    for (int32_t j = 0; j < kSymbols; ++j) strip[static_cast<size_t>(j)] = j % 7;
    strips.SetStrip(0, strip);
    const int32_t stripIndex = files.Add("", "strip.bin", strips.Bytes());
    files.Add("reelCha", "reel.csv",
              "#O,0," + std::to_string(stripIndex) + "," + std::to_string(kSymbols) +
                  ",80,300\n#C,0,1,0,0,120,100\n");
    files.Load();

    std::vector<CReel> reels;
    int32_t workScreen = -1;
    testsupport::LogWatch log;
    ASSERT_TRUE(LoadReelSet(files.table, files.sysData, reels, workScreen));
    // A successful load must also be silent, so the length may not even cause a warning.
    EXPECT_EQ(log.Text(), "");
    ASSERT_EQ(reels.size(), 1u);
    CReel& reel = reels[0];
    EXPECT_EQ(reel.SymbolCount(), kSymbols);
    EXPECT_EQ(reel.Strip().back(), (kSymbols - 1) % 7);

    slottest::ManualClock clock(1);
    reel.Update(clock.timings);
    ASSERT_TRUE(reel.Start());
    reel.Update(clock.timings);
    // Sixty frames of 17 advance the clock by 1020, well beyond the acceleration time of 300 in
    // the reel row, so full speed can be required after the loop.
    for (int32_t frame = 0; frame < 60; ++frame) {
        clock.Advance(17);
        reel.Update(clock.timings);
        ASSERT_GE(reel.Position(), 0.0f);
        ASSERT_LT(reel.Position(), reel.StripLength());
        ASSERT_GE(reel.PositionIndex(), 0);
        ASSERT_LT(reel.PositionIndex(), kSymbols);
    }
    ASSERT_EQ(reel.State(), CReel::kFullSpeed);
    // The index falls as the reel turns, so a stop ahead has a smaller index. Adding the symbol
    // count first keeps the remainder from going negative: index 1 gives 1999998.
    reel.AcceptStop((reel.PositionIndex() + kSymbols - 3) % kSymbols);  // a few symbols ahead
    // The limit of ten frames makes a reel that slides round the whole strip fail instead of
    // looping for a very long time.
    for (int32_t frame = 0; frame < 10 && reel.State() != CReel::kAtRest; ++frame) {
        clock.Advance(17);
        reel.Update(clock.timings);
    }
    EXPECT_EQ(reel.State(), CReel::kAtRest);
    EXPECT_EQ(reel.PositionIndex(), reel.StopIndex());
    // The loader hands the work screen's handle back through its last argument, and the test gives
    // it up here.
    kit::ReleaseHandle(workScreen);
}

}  // namespace
