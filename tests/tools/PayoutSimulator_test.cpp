// The payout simulator on a machine whose payout rate can be worked out by hand.
//
// Every reel repeats 0 1 2, so any symbol reaches the middle row within a slip of two: each flag
// always lines up its own cast on the one pay line (bet 3 only) and nothing else. Out of 8:
// 4 misses, 1 "Ten" (10 medals), 2 replays (the bet back), 1 "One" (1 medal). Per game 3 medals
// go in and 10/8 + 3 x 2/8 + 1/8 = 2.125 come out: a payout rate of 70.833 %. The out per game
// has a variance of 100/8 + 9 x 2/8 + 1/8 - 2.125^2 = 10.36, so over n games the rate's 95 %
// half-width is 1.96 x sqrt(10.36 / n) / 3.
#include "machinetools/PayoutSimulator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MachineFixture.h"

namespace {

using toolstest::MachineFixture;
using toolstest::OpenedMachine;

MachineFixture FixedPayMachine() {
    MachineFixture m;
    m.dir = "fixed_pay";
    m.pictures = 3;
    for (int32_t r = 0; r < 3; ++r) {
        std::vector<int32_t> strip;
        for (int32_t j = 0; j < 21; ++j) strip.push_back(j % 3);
        m.strips.push_back(strip);
    }
    m.lottery =
        "F,0,0,0,1,Miss\nF,1,0,0,2,Ten\nF,2,0,0,2,Replay\nF,3,0,0,2,One\nT,3,-1,-1,-1,-1,8,4,1,2,1\nB,0,4\n";
    m.casts =
        "L,3,15,111,-\n"
        "O,0,0,0,0,10,10,10,1,-1,,,-1,-1,,,1,Ten\n"
        "O,0,1,1,1,-128,-128,-128,0,-1,,,-1,-1,,,2,Replay\n"
        "O,0,2,2,2,1,1,1,0,-1,,,-1,-1,,,3,One\n";
    m.controlTable =
        "#maxSlip,2\n#table,0,0,,,\n#table,1,0,Ten,Ten,\n#table,2,0,Replay,Replay,\n#table,3,0,One,One,\n";
    return m;
}

TEST(PayoutSimulator, MeasuresTheRateOfAMachineWorkedOutByHand) {
    MachineFixture m = FixedPayMachine();
    {
        m.Write();
        OpenedMachine om;
        ASSERT_TRUE(om.Open(m)) << om.Messages();
        CLineUpCache lineUps(om.rules);
        CControlCompiler compiler(om.rules, lineUps);
        ASSERT_TRUE(compiler.Compile(om.controlAims, om.errors, om.warnings)) << om.Messages();
        ASSERT_TRUE(compiler.Bytes(m.control));
    }
    m.Write();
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
