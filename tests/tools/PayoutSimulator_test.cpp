// The payout simulator on a machine whose payout rate can be worked out by hand (FixedPayMachine:
// 70.833 %, an out per game of variance 10.36, so over n games the rate's 95 % half-width is
// 1.96 x sqrt(10.36 / n) / 3).
#include "machinetools/PayoutSimulator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "HandMachines.h"

namespace {

using toolstest::MachineFixture;

TEST(PayoutSimulator, MeasuresTheRateOfAMachineWorkedOutByHand) {
    MachineFixture m = toolstest::FixedPayMachine();
    toolstest::WriteWithCompiledControl(m);
    CMachineFolder folder;
    std::string error;
    ASSERT_TRUE(folder.Open(m.dir, CMachineFolder::kDefaultLaunchList, error)) << error;
    CPayoutSimulator sim;
    std::vector<std::string> errors;
    ASSERT_TRUE(sim.Load(folder, errors));

    constexpr int64_t kGames = 400000;
    const SimulationResult r = sim.Run(1, 7, kGames, kGames, 0);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.games, kGames);
    EXPECT_EQ(r.normalGames, kGames);
    EXPECT_EQ(r.medalsIn, 3 * kGames);
    const double halfWidth = 100.0 * 1.96 * std::sqrt(10.36 / double(kGames)) / 3.0;  // 0.33 points
    EXPECT_NEAR(r.Rate(), 100.0 * 2.125 / 3.0, 1.5 * halfWidth);
    EXPECT_NEAR(r.halfWidth, halfWidth, 0.35 * halfWidth);  // batch means over 20 batches
}

}  // namespace
