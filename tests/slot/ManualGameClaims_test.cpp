// What the authoring manual's variables and timings reference says about a game, shown on the
// harness's fixture machine: when "$betFreeze" holds the bet keys back, when "$reachSound" is set
// and cleared, what "$modeLim[i]" holds, which games the stop history keeps, and when the
// built-in timings run during one game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit.h"
#include "slot/SlotFlowBet.h"
#include "slot/SlotFlowPayout.h"
#include "slot/SlotFlowReelMove.h"
#include "slot/SlotFlowWaiting.h"
#include "slot/SlotGameHarness.h"

namespace {

using slottest::kBell;
using slottest::kMiss;
using slottest::kStarter;
using slottest::SlotGameHarness;

int64_t SinceBetPhase(const SlotGameHarness& h) { return h.core.timings.elapsed(kTimingBetWait); }

// Stops the reels left, centre, right, each once the one before has come to rest, and runs to
// the next bet phase.
void StopInTurnAndPay(SlotGameHarness& h) {
    const int32_t keys[] = {kit::KEY_LEFT, kit::KEY_DOWN, kit::KEY_RIGHT};
    for (size_t r = 0; r < 3; ++r) {
        h.Tap(keys[r]);
        ASSERT_TRUE(h.RunUntil([&] { return h.core.reels[r].State() == CReel::kAtRest; }));
    }
    ASSERT_TRUE(h.RunUntil([&] { return h.In<CSlotFlowBet>(); }, 5000));
}

// "$betFreeze" is a time: for that many ms from the start of every bet phase the bet keys are
// lost (not delayed); from then on they are taken. 0 takes them at once.
TEST(ManualGameClaims, BetFreezeIsTheMsAtTheStartOfEachBetPhaseWithoutBetKeys) {
    const struct {
        int32_t freeze;
        int64_t pressAt;  // ms after the bet phase began
        bool taken;
    } kCases[] = {
        {50, 49, false}, {50, 50, true}, {200, 199, false}, {200, 200, true}, {0, 5, true},
    };
    int32_t k = 0;
    for (const auto& c : kCases) {
        for (bool secondPhase : {false, true}) {
            SCOPED_TRACE(testing::Message() << "betFreeze " << c.freeze << ", key at " << c.pressAt
                                            << " ms of bet phase " << (secondPhase ? 2 : 1));
            SlotGameHarness h("claims_freeze" + std::to_string(k++));
            ASSERT_TRUE(h.ok);
            h.frameMs = 1;
            h.core.state.credit = 20;
            h.SetVar("betFreeze", c.freeze);
            h.Frame();  // read back at the end of this frame
            ASSERT_EQ(h.core.state.betFreeze, c.freeze);
            if (secondPhase) {
                ASSERT_TRUE(h.PlayGame(kMiss));
                ASSERT_LE(SinceBetPhase(h), c.pressAt - 1);
            }
            ASSERT_TRUE(h.RunUntil([&] { return SinceBetPhase(h) == c.pressAt - 1; }));
            h.Tap(kit::KEY_1);
            h.Frame();
            EXPECT_EQ(h.core.state.betNum, c.taken ? 1 : 0);
            h.Frames(300);
            EXPECT_EQ(h.core.state.betNum, c.taken ? 1 : 0);  // a lost key does not come later
        }
    }
}

// "$reachSound" is -1 from the lever on; it rises to the highest reach level of the casts that
// a line can still make once exactly one reel of the line turns (in the frame after the second
// reel came to rest), never falls during the game, and keeps its value over the third stop, the
// payout and the whole next bet phase, until the next lever.
TEST(ManualGameClaims, ReachSoundAtEachStepOfAGame) {
    SlotGameHarness h("claims_reach");
    ASSERT_TRUE(h.ok);
    h.frameMs = 1;
    h.core.state.credit = 20;
    ASSERT_TRUE(h.BetAndPull(kBell));  // a game with a reach, so that the next one starts from it
    StopInTurnAndPay(h);
    EXPECT_EQ(h.Var("reachSound"), 1);

    ASSERT_TRUE(h.RunUntil([&] { return SinceBetPhase(h) >= 50; }));
    h.ForceFlag(kBell);
    h.Tap(kit::KEY_3);
    ASSERT_TRUE(h.RunUntil([&] { return h.Running(kTimingLeverAvailable); }));
    EXPECT_EQ(h.Var("reachSound"), 1) << "the last game's reach during the bet phase";
    h.Tap(kit::KEY_UP);
    h.Frame();
    ASSERT_TRUE(h.In<CSlotFlowWaiting>());
    EXPECT_EQ(h.Var("reachSound"), -1) << "the lever";
    ASSERT_TRUE(h.RunUntil([&] { return h.In<CSlotFlowReelMove>(); }));
    EXPECT_EQ(h.Var("reachSound"), -1) << "all reels turning";

    const int32_t keys[] = {kit::KEY_LEFT, kit::KEY_DOWN, kit::KEY_RIGHT};
    const int32_t afterStop[] = {-1, 1, 1};
    for (int32_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(testing::Message() << "stop " << r + 1);
        h.Tap(keys[r]);
        ASSERT_TRUE(h.RunUntil([&] { return h.core.reels[static_cast<size_t>(r)].State() == CReel::kAtRest; }));
        EXPECT_EQ(h.Var("reachSound"), r == 0 ? -1 : afterStop[r - 1]) << "the frame the reel comes to rest";
        h.Frame();
        EXPECT_EQ(h.Var("reachSound"), afterStop[r]) << "the next frame";
    }
    ASSERT_TRUE(h.RunUntil([&] { return h.In<CSlotFlowPayout>(); }));
    EXPECT_EQ(h.Var("reachSound"), 1) << "the payout";
    ASSERT_TRUE(h.RunUntil([&] { return h.In<CSlotFlowBet>(); }, 5000));
    h.Frames(500);
    EXPECT_EQ(h.Var("reachSound"), 1) << "the next bet phase";

    // A game whose lines can make no cast keeps -1 throughout.
    ASSERT_TRUE(h.BetAndPull(kMiss));
    EXPECT_EQ(h.Var("reachSound"), -1);
    for (int32_t r = 0; r < 3; ++r) {
        h.Tap(keys[r]);
        ASSERT_TRUE(h.RunUntil([&] { return h.core.reels[static_cast<size_t>(r)].State() == CReel::kAtRest; }));
        h.Frame();
        EXPECT_EQ(h.Var("reachSound"), -1);
    }
}

// "$modeLim[i]" of a mode with a game limit holds wins left x 100 + games left, with
// "$isGameLim[i]" 1; with a medal limit the medals still to pay, with "$isGameLim[0]" 0; -1 in
// normal play. The game that starts the mode is not counted.
TEST(ManualGameClaims, ModeLimHoldsWinsTimes100PlusGames) {
    auto starter = [](const std::string& games, const std::string& wins, int32_t pay) {
        return "O,0,4,4,4,0,0," + std::to_string(pay) + ",0,1," + games + "," + wins + ",-1,-1,,,10,starter\n";
    };
    const struct {
        const char* what;
        std::string casts;
        std::vector<int32_t> flags;
        std::vector<int32_t> modeLim;  // "$modeLim[0]" after each game
        int32_t isGameLim;             // "$isGameLim[0]" during the mode
    } kCases[] = {
        {"12 games, 8 wins", starter("12", "8", 0), {kMiss, kStarter, kBell, kMiss, kBell}, {-1, 812, 711, 710, 609}, 1},
        {"300 medals", starter("", "300", 10), {kStarter, kBell, kMiss}, {290, 275, 275}, 0},
    };
    int32_t k = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        SlotGameHarness h("claims_modelim" + std::to_string(k++), slottest::DefaultRules(c.casts));
        ASSERT_TRUE(h.ok);
        h.Frame();
        EXPECT_EQ(h.Var("modeLim[0]"), -1);
        EXPECT_EQ(h.Var("isGameLim[0]"), 0);
        for (size_t g = 0; g < c.flags.size(); ++g) {
            ASSERT_TRUE(h.PlayGame(c.flags[g]));
            h.Frame();
            EXPECT_EQ(h.Var("modeLim[0]"), c.modeLim[g]) << "game " << g;
            if (c.modeLim[g] >= 0) {
                EXPECT_EQ(h.Var("isGameLim[0]"), c.isGameLim) << "game " << g;
            }
        }
    }
}

// The stop history keeps the stops of the last 30 games played in normal play: the game that
// starts a bonus is kept, the bonus's own games are not, and "$lastStopPos[j]" shows the newest
// kept game.
TEST(ManualGameClaims, StopHistoryKeepsTheLast30NormalGames) {
    const std::string starter = "O,0,4,4,4,0,0,0,0,1,3,1,-1,-1,,,10,starter\n";  // 3 games, 1 win
    SlotGameHarness h("claims_history", slottest::DefaultRules(starter));
    ASSERT_TRUE(h.ok);
    ASSERT_TRUE(h.PlayGame(kMiss));
    ASSERT_TRUE(h.PlayGame(kStarter));
    ASSERT_EQ(h.core.state.gameMode, 1);
    const std::vector<int32_t> starterStops = h.core.gameStops.stopPositions;
    ASSERT_EQ(h.core.stopHistory.size(), 2u);
    for (int32_t g = 0; g < 3; ++g) {
        ASSERT_TRUE(h.PlayGame(kMiss));
        h.Frame();
        EXPECT_EQ(h.core.stopHistory.size(), 2u) << "bonus game " << g;
        EXPECT_NE(h.core.gameStops.stopPositions, starterStops) << "the bonus game stopped elsewhere";
        for (int32_t j = 0; j < 3; ++j)
            EXPECT_EQ(h.Var("lastStopPos[" + std::to_string(j) + "]"), starterStops[static_cast<size_t>(j)]);
    }
    ASSERT_EQ(h.core.state.gameMode, 0);
    for (int32_t g = 0; g < 30; ++g) ASSERT_TRUE(h.PlayGame(kMiss));
    EXPECT_EQ(h.core.stopHistory.size(), 30u);
    EXPECT_EQ(h.core.stopHistory.front().stopPositions, h.core.gameStops.stopPositions);
}

}  // namespace

namespace {

// The timings reference's "fires when" and "stops when" of one game, frame by frame: waitStart
// runs for the one frame after the lever, allReelStop fires the frame after the last reel came
// to rest, betInput stops one medal time after the last medal, payout waits for every key.
TEST(ManualGameClaims, TimingsOfOneGame) {
    SlotGameHarness h("claims_timings");
    ASSERT_TRUE(h.ok);
    h.frameMs = 1;
    h.core.state.credit = 20;
    ASSERT_TRUE(h.RunUntil([&] { return SinceBetPhase(h) >= 50; }));
    EXPECT_TRUE(h.Running(kTimingBetWait));
    h.ForceFlag(kBell);
    h.Tap(kit::KEY_3);
    h.Frame();
    const int64_t firstMedal = h.Now();
    ASSERT_TRUE(h.RunUntil([&] { return h.core.state.betNum == 3; }));
    const int64_t lastMedal = h.Now();
    EXPECT_TRUE(h.Running(kTimingBetInput));
    ASSERT_TRUE(h.RunUntil([&] { return !h.Running(kTimingBetInput); }));
    EXPECT_EQ(h.Now() - lastMedal, 65);
    EXPECT_EQ(h.Now() - firstMedal, 195);
    EXPECT_TRUE(h.Running(kTimingLeverAvailable));

    h.Tap(kit::KEY_UP);
    h.Frame();
    EXPECT_TRUE(h.Running(kTimingWaitStart));
    EXPECT_FALSE(h.Running(kTimingBetWait) || h.Running(kTimingLeverAvailable) || h.Running(kTimingPayout));
    h.Frame();
    EXPECT_FALSE(h.Running(kTimingWaitStart));
    EXPECT_TRUE(h.Running(kTimingWaitEnd));
    EXPECT_TRUE(h.Running(kTimingAllReelStart));
    EXPECT_FALSE(h.Running(kTimingAllReelStop));
    ASSERT_TRUE(h.RunUntil([&] { return h.In<CSlotFlowReelMove>(); }));

    const int32_t keys[] = {kit::KEY_LEFT, kit::KEY_DOWN, kit::KEY_RIGHT};
    for (size_t r = 0; r < 3; ++r) {
        h.Tap(keys[r]);
        h.Frame();
        EXPECT_TRUE(h.Running(CEffectTimingManager::ReelStart(int32_t(r)) + 2)) << "reelPush[" << r << "]";
        if (r == 2) h.Hold(kit::KEY_RIGHT);  // the payout waits while a stop key is held
        ASSERT_TRUE(h.RunUntil([&] { return h.core.reels[r].State() == CReel::kAtRest; }));
        EXPECT_TRUE(h.Running(CEffectTimingManager::ReelStart(int32_t(r)) + 3)) << "reelStop[" << r << "]";
        EXPECT_FALSE(h.Running(CEffectTimingManager::ReelStart(int32_t(r)))) << "reelStart[" << r << "]";
    }
    EXPECT_FALSE(h.Running(kTimingAllReelStop)) << "the frame the last reel comes to rest";
    h.Frame();
    EXPECT_TRUE(h.Running(kTimingAllReelStop)) << "the next frame";
    h.Frames(100);
    EXPECT_FALSE(h.Running(kTimingPayout));
    h.Release(kit::KEY_RIGHT);
    h.Frame();
    EXPECT_TRUE(h.Running(kTimingPayout));
}

}  // namespace
