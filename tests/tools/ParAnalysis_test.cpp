// The exact analysis: hand-worked figures of small machines to 1e-9 for both players, agreement
// with the payout simulator within its 99.9 % interval, and the machines it must refuse by name.
#include "machinetools/ParAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/LaunchLists.h"
#include "HandMachines.h"
#include "machinetools/PayoutSimulator.h"
#include "support/TestWorkDir.h"

namespace {

using toolstest::MachineFixture;

// Rounding allowance for figures worked out as closed fractions; the analysis is exact, so no
// sampling error needs room here.
constexpr double kExact = 1e-9;

// Result of one run of the helper below. With ok false, error holds the reason and the figures are
// not to be read.
struct Analysed {
    bool ok = false;
    std::string error;
    ParFigures figures;
};

Analysed Analyse(const std::string& dir, int32_t setting, ParPlayer player) {
    Analysed a;
    CMachineFolder folder;
    std::vector<std::string> errors;
    CParAnalysis par;
    if (!folder.Open(dir, launchlist::kGameMainList, a.error)) return a;
    if (!par.Load(folder, errors)) {
        a.error = errors.empty() ? "load failed" : errors[0];
        return a;
    }
    a.ok = par.Analyse(setting, player, a.figures, a.error);
    return a;
}

void ExpectSimulatorAgrees(const std::string& dir, int32_t setting, int64_t games);

// Looks a bonus up by the game mode it starts, not by its bonus number. The pointer leads into f
// and lasts only as long as f does; null means that no bonus figure has this mode.
const ParBonusFigures* FindBonus(const ParFigures& f, int32_t mode) {
    for (const ParBonusFigures& b : f.bonuses)
        if (b.mode == mode) return &b;
    return nullptr;
}

TEST(ParAnalysis, FixedPayMachineGivesTheHandFigureForBothPlayers) {
    testsupport::WorkDir();
    MachineFixture m = toolstest::FixedPayMachine();
    // A failed write ends the test here; otherwise the analysis would report on a folder that is
    // only half there.
    ASSERT_NO_FATAL_FAILURE(toolstest::WriteWithCompiledControl(m));
    for (ParPlayer player : {ParPlayer::kRandom, ParPlayer::kFullAim}) {
        const Analysed a = Analyse(m.dir, 1, player);
        ASSERT_TRUE(a.ok) << a.error;
        // The 2.125 medals out add up as 1/8 x 10 for Ten, 2/8 x 3 for Replay and 1/8 x 1 for One.
        // A replay thus counts as its bet of 3 both out and in, which is why every game has 3 in.
        EXPECT_NEAR(a.figures.rate, 100.0 * 2.125 / 3.0, kExact);
        EXPECT_NEAR(a.figures.inPerGame, 3.0, kExact);
        ASSERT_EQ(a.figures.flags.size(), 4u);
        // F rows: Miss 4/8, Ten 1/8, Replay 2/8, One 1/8; each lines up its own cast (cast 0 Ten,
        // 1 Replay, 2 One) every time.
        const double shares[4] = {0.5, 0.125, 0.25, 0.125};
        for (size_t row = 0; row < 4; ++row) EXPECT_NEAR(a.figures.flags[row].perNormal, shares[row], kExact);
        EXPECT_NEAR(a.figures.flags[1].lineUp[0], 1.0, kExact);
        EXPECT_NEAR(a.figures.flags[2].lineUp[1], 1.0, kExact);
        EXPECT_NEAR(a.figures.flags[0].lineUp[2], 0.0, kExact);
        EXPECT_NEAR(a.figures.castPerGame[1], 0.25, kExact);
    }
}

TEST(ParAnalysis, HeldBonusMachineGivesTheHandFigures) {
    testsupport::WorkDir();
    MachineFixture m = toolstest::HeldBonusMachine();
    ASSERT_NO_FATAL_FAILURE(toolstest::WriteWithCompiledControl(m));
    const Analysed a = Analyse(m.dir, 1, ParPlayer::kRandom);
    ASSERT_TRUE(a.ok) << a.error;
    // Weights per normal game without a held bonus: 0.2 more normal games follow with the bonus
    // held, and 0.25 BIG entries of 3 games each give 0.75, so 1 + 0.2 + 0.75 = 1.95 games in all.
    // Medals in are 1.2 x 3 + 0.75 x 1 = 4.35.
    const double share = 1.0 / 1.95;  // normal play without a bonus
    EXPECT_NEAR(a.figures.rate, 100.0 * 12.0 / 4.35, kExact);
    EXPECT_NEAR(a.figures.inPerGame, 4.35 * share, kExact);
    EXPECT_NEAR(a.figures.normalShare, 1.2 * share, kExact);
    const ParBonusFigures* big = FindBonus(a.figures, 1);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->bonus, 1);
    EXPECT_EQ(big->name, "BIG");
    EXPECT_NEAR(big->drawnPerNormal, 0.25, kExact);  // BIG rows drawn while it is held are lost
    // Of 1.2 normal games, 0.3 draw a BIG, but the 0.05 drawn while one is held lead nowhere. The
    // 0.25 left over 1.2 games is 1/4.8.
    EXPECT_NEAR(big->enteredPerNormal, 1 / 4.8, kExact);
    EXPECT_NEAR(big->games, 3.0, kExact);
    EXPECT_NEAR(big->medalsIn, 3.0, kExact);
    EXPECT_NEAR(big->medalsOut, 30.0, kExact);
    const ParRtFigures* rt1 = nullptr;
    for (const ParRtFigures& r : a.figures.rts)
        if (r.rtMode == 1) rt1 = &r;
    ASSERT_NE(rt1, nullptr);
    EXPECT_NEAR(rt1->enteredPerNormal, 1 / 9.6, kExact);
    // RT mode 1 accounts for the normal games with a held bonus: 1.2 / 9.6 entries x 1.6 games =
    // 0.2.
    EXPECT_NEAR(rt1->normalGames, 1.6, kExact);
    // "Ten + BIG" (F row 3) lines up the Ten, never the BIG; BIG alone always lines up.
    EXPECT_NEAR(a.figures.flags[3].lineUp[1], 1.0, kExact);
    EXPECT_NEAR(a.figures.flags[3].lineUp[0], 0.0, kExact);
    EXPECT_NEAR(a.figures.flags[2].lineUp[0], 1.0, kExact);
}

// The same folder is analysed for both players, so the gap between about 15.21 % and 750 % comes
// from the aim alone.
TEST(ParAnalysis, PerfectAimerGivesUpASmallWinForABonusWorthMore) {
    testsupport::WorkDir();
    MachineFixture m = toolstest::AimPaysMachine();
    m.Write();
    const Analysed random = Analyse(m.dir, 1, ParPlayer::kRandom);
    ASSERT_TRUE(random.ok) << random.error;
    EXPECT_NEAR(random.figures.rate, 100.0 * 3105.0 / 20412.0, kExact);
    const Analysed aim = Analyse(m.dir, 1, ParPlayer::kFullAim);
    ASSERT_TRUE(aim.ok) << aim.error;
    EXPECT_NEAR(aim.figures.rate, 750.0, kExact);
    // One entry per normal game and a normal share of 1/4 mean three mode games after each normal
    // one. With 45 medals out at 750 %, those four games take 6 medals in.
    EXPECT_NEAR(aim.figures.normalShare, 0.25, kExact);
    const ParBonusFigures* big = FindBonus(aim.figures, 1);
    ASSERT_NE(big, nullptr);
    EXPECT_NEAR(big->enteredPerNormal, 1.0, kExact);
    EXPECT_NEAR(big->medalsOut, 45.0, kExact);
    EXPECT_EQ(big->name, "mode 1");  // entered without a held bonus
}

// The first aim (most medals now, then the first press) never lines up a held bonus whose
// line-up pays nothing, so under it BIG held and REG held are groups of normal play that never
// meet. The best aim joins them: it lines up each bonus at once when a bonus game pays 15; when
// bonus games cost more than normal play but a Ten cannot line up while REG is held, it lines
// up REG only (to leave that group) and keeps BIG held for ever.
TEST(ParAnalysis, PerfectAimerSolvesAMachineWhoseFirstAimSplitsNormalPlay) {
    struct Case {
        int32_t bonusGamePays;
        bool tenWhileRegHeld;
        double in, out, normalShare, bonusesPerNormal;
    };
    const Case cases[] = {
        {15, true, 39.0 / 13.0, 85.0 / 13.0, 8.0 / 13.0, 0.125},
        {15, false, 39.0 / 13.0, 85.0 / 13.0, 8.0 / 13.0, 0.125},
        {0, false, 3.0, 1.25, 1.0, 0.0},
    };
    testsupport::WorkDir();
    for (const Case& c : cases) {
        SCOPED_TRACE("a bonus game pays " + std::to_string(c.bonusGamePays) +
                     (c.tenWhileRegHeld ? ", Ten lines up while REG is held" : ", no Ten while REG is held"));
        MachineFixture m = toolstest::ZeroPayBonusMachine(c.bonusGamePays, c.tenWhileRegHeld);
        ASSERT_NO_FATAL_FAILURE(toolstest::WriteWithCompiledControl(m));
        const Analysed aim = Analyse(m.dir, 1, ParPlayer::kFullAim);
        ASSERT_TRUE(aim.ok) << aim.error;
        EXPECT_NEAR(aim.figures.rate, 100.0 * c.out / c.in, kExact);
        EXPECT_NEAR(aim.figures.inPerGame, c.in, kExact);
        EXPECT_NEAR(aim.figures.outPerGame, c.out, kExact);
        EXPECT_NEAR(aim.figures.normalShare, c.normalShare, kExact);
        // Casts: 0 Fifteen, 1 BIG, 2 REG, 3 Ten. F rows: 2 BIG, 3 REG.
        EXPECT_NEAR(aim.figures.flags[2].lineUp[1], c.bonusesPerNormal > 0 ? 1.0 : 0.0, kExact);
        EXPECT_NEAR(aim.figures.flags[3].lineUp[2], c.bonusesPerNormal > 0 ? 1.0 : 0.0, kExact);
        double entered = 0;
        for (const ParBonusFigures& b : aim.figures.bonuses) {
            SCOPED_TRACE(b.name);
            EXPECT_NEAR(b.enteredPerNormal, c.bonusesPerNormal, kExact);
            entered += b.enteredPerNormal;
            EXPECT_NEAR(b.games, b.bonus == 1 ? 3.0 : 2.0, kExact);
            EXPECT_NEAR(b.medalsOut, 15.0 * b.games, kExact);
        }
        EXPECT_NEAR(entered, 2 * c.bonusesPerNormal, kExact);
    }
}

// When bonus games cost more than normal play and a Ten lines up whichever bonus is held, the
// best aim lines up neither: whichever is drawn first is held for ever, so its long run depends
// on how play began. The random player lines both up and has one long run.
TEST(ParAnalysis, RefusesTheFullAimOnlyWhenTheBestAimSplitsNormalPlay) {
    testsupport::WorkDir();
    MachineFixture m = toolstest::ZeroPayBonusMachine(0, true);
    ASSERT_NO_FATAL_FAILURE(toolstest::WriteWithCompiledControl(m));
    const Analysed aim = Analyse(m.dir, 1, ParPlayer::kFullAim);
    EXPECT_FALSE(aim.ok);
    EXPECT_NE(aim.error.find("even under the best aim normal play falls into separate groups"),
              std::string::npos)
        << aim.error;
    const Analysed random = Analyse(m.dir, 1, ParPlayer::kRandom);
    ASSERT_TRUE(random.ok) << random.error;
    EXPECT_NEAR(random.figures.inPerGame, 3.0, kExact);
    ExpectSimulatorAgrees(m.dir, 1, 400000);
}

// The simulator's long run lands within its 99.9 % interval around the exact rate.
void ExpectSimulatorAgrees(const std::string& dir, int32_t setting, int64_t games) {
    SCOPED_TRACE(dir + ", setting " + std::to_string(setting));
    const Analysed exact = Analyse(dir, setting, ParPlayer::kRandom);
    ASSERT_TRUE(exact.ok) << exact.error;
    CMachineFolder folder;
    std::string error;
    ASSERT_TRUE(folder.Open(dir, launchlist::kGameMainList, error)) << error;
    CPayoutSimulator sim;
    std::vector<std::string> errors;
    ASSERT_TRUE(sim.Load(folder, errors));
    const SimulationResult r = sim.Run(setting, 20261215, games, games, 0);
    ASSERT_TRUE(r.error.empty()) << r.error;
    const double halfWidth999 = r.halfWidth * 3.2905 / 1.96;
    EXPECT_NEAR(r.Rate(), exact.figures.rate, halfWidth999 + 1e-9);
}

TEST(ParAnalysis, AgreesWithTheSimulatorOnTheFixtureMachines) {
    testsupport::WorkDir();
    MachineFixture fixed = toolstest::FixedPayMachine(), held = toolstest::HeldBonusMachine();
    MachineFixture aim = toolstest::AimPaysMachine();
    ASSERT_NO_FATAL_FAILURE(toolstest::WriteWithCompiledControl(fixed));
    ASSERT_NO_FATAL_FAILURE(toolstest::WriteWithCompiledControl(held));
    aim.Write();
    for (const std::string& dir : {fixed.dir, held.dir, aim.dir}) ExpectSimulatorAgrees(dir, 1, 400000);
    ExpectSimulatorAgrees(std::string(PACHISLOT_SOURCE_DIR) + "/tests/fixtures/game", 3, 100000);
}

TEST(ParAnalysis, AgreesWithTheSimulatorOnTheBundledMachine) {
    testsupport::WorkDir();
    for (int32_t setting : {1, 6})
        ExpectSimulatorAgrees(std::string(PACHISLOT_SOURCE_DIR) + "/machine", setting, 2000000);
}

// Machines the analysis must refuse, each by what is wrong. All vary AimPaysMachine.
TEST(ParAnalysis, RefusesMachinesWithoutAMeaningfulFigure) {
    // One machine to refuse: what replaces the lottery or the casts, and the text that must appear
    // in the error.
    struct Case {
        const char* what;
        const char* lottery;  // null: AimPaysMachine's
        const char* casts;    // null: AimPaysMachine's
        const char* message;
    };
    const Case cases[] = {
        {"a mode that never ends: BIG starts a 50-medal mode in which nothing pays", nullptr,
         "L,1,15,111,-\nL,3,15,111,-\nO,0,2,2,2,0,0,0,4,1,,50,-1,-1,,,8,BIG\nO,0,0,0,0,10,10,10,1,-1,,,-1,-1,"
         ",,4,Ten\n",
         "game mode 1 never returns to normal play"},
        {"a flag without a control table",
         "F,0,0,0,1,Miss\nF,5,0,0,2,Bell\nT,1,-1,-1,-1,-1,2,1,1\nB,0,4\nB,1,1\n", nullptr,
         "flag 5 \"Bell\": no control table"},
        {"a bonus that no cast starts a mode for",
         "F,0,0,0,1,Miss\nF,0,1,0,4,BIG\nT,1,-1,-1,-1,-1,2,1,1\nB,0,4\nB,1,1\n",
         "L,1,15,111,-\nL,3,15,111,-\nO,-1,0,0,0,10,10,10,1,-1,,,-1,-1,,,4,Ten\n",
         "bonus 1 \"BIG\" is drawn but can never line up"},
        {"a mode without a lottery table", "F,0,0,0,1,Miss\nT,0,-1,-1,0,-1,1,1\nB,0,4\nB,1,1\n", nullptr,
         "no lottery table fits setting 1, bet 1, game mode 1"},
        {"a mode without a bet rule", "F,0,0,0,1,Miss\nT,0,-1,-1,-1,-1,1,1\nB,0,4\n", nullptr,
         "game mode 1 has no bet rule"},
        {"a draw that selects no flag (a negative total)",
         "F,0,0,0,1,Miss\nT,0,-1,-1,-1,-1,-1,-1\nB,0,4\nB,1,1\n", nullptr, "its draw selects no F row"},
    };
    testsupport::WorkDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MachineFixture m = toolstest::AimPaysMachine();
        // The cases share one folder, and each Write replaces the files of the case before.
        m.dir = "refused";
        if (c.lottery != nullptr) m.lottery = c.lottery;
        if (c.casts != nullptr) m.casts = c.casts;
        // Only flag 0 gets a control table, so the case that adds flag 5 is refused for lacking
        // one.
        m.control = toolstest::StopWherePressed({0});
        m.Write();
        for (ParPlayer player : {ParPlayer::kRandom, ParPlayer::kFullAim}) {
            const Analysed a = Analyse(m.dir, 1, player);
            // Both players must be refused alike: the fault lies in the machine, not in how it is
            // played.
            EXPECT_FALSE(a.ok);
            // A search rather than an equality, so that the error may carry words around the
            // expected part.
            EXPECT_NE(a.error.find(c.message), std::string::npos) << a.error;
        }
    }
}

}  // namespace
