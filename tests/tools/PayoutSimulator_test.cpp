// The payout simulator on a machine whose payout rate can be worked out by hand (FixedPayMachine:
// 70.833 %, an out per game of variance 10.36, so over n games the rate's 95 % half-width is
// 1.96 x sqrt(10.36 / n) / 3).
#include "machinetools/PayoutSimulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "data/LaunchLists.h"
#include "HandMachines.h"
#include "machinetools/PressByPressPlayer.h"
#include "support/TestWorkDir.h"

namespace {

using toolstest::MachineFixture;

TEST(PayoutSimulator, MeasuresTheRateOfAMachineWorkedOutByHand) {
    testsupport::WorkDir();
    MachineFixture m = toolstest::FixedPayMachine();
    toolstest::WriteWithCompiledControl(m);
    CMachineFolder folder;
    std::string error;
    ASSERT_TRUE(folder.Open(m.dir, launchlist::kGameMainList, error)) << error;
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

namespace {

// The simulator's tables give the same games as playing press by press through the game's
// objects with the same seed: the same totals, mode entries, bonuses and final slot state.
TEST(PayoutSimulator, PlaysTheSameGamesAsPressByPress) {
    testsupport::WorkDir();
    MachineFixture held = toolstest::HeldBonusMachine();
    ASSERT_NO_FATAL_FAILURE(toolstest::WriteWithCompiledControl(held));
    MachineFixture unserved = toolstest::AimPaysMachine();  // flag 5 has no control table:
    unserved.dir = "unserved";                              // its reels stop where pressed
    unserved.lottery = "F,0,0,0,1,Miss\nF,5,0,0,2,Bell\nT,1,-1,-1,-1,-1,3,2,1\nB,0,4\nB,1,1\n";
    unserved.Write();
    struct Case {
        std::string dir;
        int32_t setting;
        int64_t games;
    };
    const std::string bundled = std::string(PACHISLOT_SOURCE_DIR) + "/machine";
    for (const Case& c : {Case{bundled, 1, 300000}, Case{bundled, 6, 300000}, Case{held.dir, 1, 50000},
                          Case{unserved.dir, 1, 50000}}) {
        SCOPED_TRACE(c.dir + ", setting " + std::to_string(c.setting));
        CMachineFolder folder;
        std::string error;
        ASSERT_TRUE(folder.Open(c.dir, launchlist::kGameMainList, error)) << error;
        std::vector<std::string> errors;
        CPayoutSimulator sim;
        CPressByPressPlayer reference;
        ASSERT_TRUE(sim.Load(folder, errors) && reference.Load(folder, errors)) << errors[0];
        SimulationResult fast, slow;
        sim.Start(c.setting, 77);
        reference.Start(c.setting, 77);
        ASSERT_TRUE(sim.Play(c.games, fast)) << fast.error;
        ASSERT_TRUE(reference.Play(c.games, slow)) << slow.error;
        EXPECT_EQ(fast.normalGames, slow.normalGames);
        EXPECT_EQ(fast.medalsIn, slow.medalsIn);
        EXPECT_EQ(fast.medalsOut, slow.medalsOut);
        EXPECT_EQ(fast.modeEntries, slow.modeEntries);
        EXPECT_EQ(fast.bonusesDrawn, slow.bonusesDrawn);
        const CSlotState& a = sim.core.state;
        const CSlotState& b = reference.core.state;
        EXPECT_EQ(std::tie(a.flagID, a.bonusID, a.gameMode, a.modeLim[0], a.modeLim[1], a.nowRTMode,
                           a.isReplay, a.inCount, a.outCount),
                  std::tie(b.flagID, b.bonusID, b.gameMode, b.modeLim[0], b.modeLim[1], b.nowRTMode,
                           b.isReplay, b.inCount, b.outCount));
    }
}

}  // namespace
