// Whole games through the five flows on the fixture machine of the harness: keys, medals,
// timings, payouts, replays, modes, the data counter and what the effects see.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/kit.h"
#include "slot/SlotFlowBet.h"
#include "slot/SlotFlowPayout.h"
#include "slot/SlotFlowReelAcc.h"
#include "slot/SlotFlowReelMove.h"
#include "slot/SlotFlowWaiting.h"
#include "slot/SlotGameHarness.h"
#include "support/TestWorkDir.h"

namespace {

using slottest::kBell;
using slottest::kBonus;
using slottest::kCherry;
using slottest::kMiss;
using slottest::kNested;
using slottest::kReplay;
using slottest::kSilent;
using slottest::kStarter;
using slottest::SlotGameHarness;

// A harness with `credit` medals and the bet freeze of the first bet phase over, running 1 ms
// frames (or 60 Hz frames with frameMs 0).
void StartAtBet(SlotGameHarness& h, int32_t credit, int32_t frameMs = 1) {
    ASSERT_TRUE(h.ok);
    h.frameMs = frameMs;
    h.core.state.credit = credit;
    ASSERT_TRUE(h.RunUntil([&] { return h.core.timings.elapsed(kTimingBetWait) >= 50; }));
}

TEST(SlotFlowGame, NormalGameBetsEvery65MsAndPaysEvery115Ms) {
    SlotGameHarness h("flow_normal");
    StartAtBet(h, 10);

    h.Tap(kit::KEY_3);
    h.Frame();
    const int64_t t0 = h.Now();
    EXPECT_EQ(h.core.state.betNum, 1);  // the first medal goes in at once
    EXPECT_EQ(h.core.state.credit, 9);
    EXPECT_TRUE(h.Running(kTimingBetInput));
    ASSERT_TRUE(h.RunUntil([&] { return h.core.state.betNum == 2; }));
    EXPECT_EQ(h.Now() - t0, 65);
    ASSERT_TRUE(h.RunUntil([&] { return h.core.state.betNum == 3; }));
    EXPECT_EQ(h.Now() - t0, 130);
    ASSERT_TRUE(h.RunUntil([&] { return h.Running(kTimingLeverAvailable); }));
    EXPECT_EQ(h.Now() - t0, 195);  // complete when the next medal would be due
    EXPECT_FALSE(h.Running(kTimingBetInput));
    EXPECT_EQ(h.core.state.credit, 7);
    EXPECT_EQ(h.core.state.inCount, 0);

    h.ForceFlag(kBell);
    h.Tap(kit::KEY_UP);
    h.Frame();
    ASSERT_TRUE(h.In<CSlotFlowWaiting>());
    EXPECT_EQ(h.core.state.inCount, 3);
    EXPECT_EQ(h.core.state.flagID, kBell);
    EXPECT_FALSE(h.Running(kTimingBetWait));
    EXPECT_FALSE(h.Running(kTimingLeverAvailable));
    EXPECT_TRUE(h.Running(kTimingWaitStart));
    EXPECT_EQ(h.Var("nowMedalCount"), -3);
    h.Frame();
    ASSERT_TRUE(h.In<CSlotFlowReelAcc>());
    EXPECT_FALSE(h.Running(kTimingWaitStart));
    EXPECT_TRUE(h.Running(kTimingWaitEnd));
    EXPECT_TRUE(h.Running(kTimingAllReelStart));
    ASSERT_TRUE(h.RunUntil([&] { return h.In<CSlotFlowReelMove>(); }));
    for (int32_t key : {kit::KEY_LEFT, kit::KEY_DOWN, kit::KEY_RIGHT}) {
        h.Tap(key);
        h.Frame();
    }
    ASSERT_TRUE(h.RunUntil([&] { return h.In<CSlotFlowPayout>(); }));
    EXPECT_TRUE(h.Running(kTimingAllReelStop));
    const int64_t tp = h.core.timings.timing(kTimingPayout).start;
    for (int32_t medal = 1; medal <= 15; ++medal) {
        ASSERT_TRUE(h.RunUntil([&] { return h.core.state.payout == medal; }));
        EXPECT_EQ(h.Now() - tp, medal == 1 ? 1 : (medal - 1) * 115) << "medal " << medal;
    }
    ASSERT_TRUE(h.RunUntil([&] { return h.In<CSlotFlowBet>(); }));
    EXPECT_EQ(h.Now() - tp, 15 * 115);
    EXPECT_EQ(h.core.state.outCount, 15);
    EXPECT_EQ(h.core.state.credit, 22);
    EXPECT_EQ(h.Var("nowMedalCount"), 12);
    EXPECT_EQ(h.Var("payoutLine"), 1);
    EXPECT_EQ(h.Var("payoutEffect"), 1);
    EXPECT_TRUE(h.Running(kTimingPayout));  // until the next lever
}

// A "3" within 65 ms of a "1" is lost; one after the bet of one is complete raises it, the medal
// already in counting as inserted on time.
TEST(SlotFlowGame, ABetIsRaisedOnlyAfterItIsComplete) {
    SlotGameHarness h("flow_raise");
    StartAtBet(h, 10);
    h.Tap(kit::KEY_1);
    h.Frame();
    const int64_t t0 = h.Now();
    h.Frames(29);
    h.Tap(kit::KEY_3);
    h.Frame();
    EXPECT_EQ(h.core.state.betNum, 1);
    ASSERT_TRUE(h.RunUntil([&] { return h.Running(kTimingLeverAvailable); }));
    EXPECT_EQ(h.Now() - t0, 65);
    h.Frames(4);
    h.Tap(kit::KEY_3);
    h.Frame();
    EXPECT_EQ(h.core.state.betNum, 2);
    EXPECT_FALSE(h.Running(kTimingLeverAvailable));
    ASSERT_TRUE(h.RunUntil([&] { return h.core.state.betNum == 3; }));
    EXPECT_EQ(h.Now() - t0, 135);
    ASSERT_TRUE(h.RunUntil([&] { return h.Running(kTimingLeverAvailable); }));
    EXPECT_EQ(h.Now() - t0, 200);
    EXPECT_EQ(h.core.state.credit, 7);
}

// A lower bet cancels the bet placed: the medals go back only when the last of them came from a
// non-empty credit.
TEST(SlotFlowGame, CancelledBetReturnsMedalsOnlyFromANonEmptyCredit) {
    struct Case {
        int32_t credit;
        int32_t creditAfterBetOfOne;
    };
    for (const Case c : {Case{10, 9}, Case{3, 2}, Case{2, 0}}) {
        SCOPED_TRACE(c.credit);
        SlotGameHarness h("flow_cancel" + std::to_string(c.credit));
        StartAtBet(h, c.credit);
        h.Tap(kit::KEY_3);
        ASSERT_TRUE(h.RunUntil([&] { return h.Running(kTimingLeverAvailable); }));
        EXPECT_EQ(h.core.state.credit, std::max(c.credit - 3, 0));
        h.Tap(kit::KEY_1);
        h.Frame();
        EXPECT_EQ(h.core.state.betNum, 1);
        EXPECT_EQ(h.core.state.credit, c.creditAfterBetOfOne);
        EXPECT_FALSE(h.Running(kTimingLeverAvailable));
        ASSERT_TRUE(h.RunUntil([&] { return h.Running(kTimingLeverAvailable); }));
    }
}

// Each payout from the moment the payout flow starts until it gives way to the bet flow, with
// 1 ms frames: medals every 115 ms after the freeze, a silent payout's steps, the replay's wait.
TEST(SlotFlowGame, PayoutsTakeTheirTime) {
    struct Case {
        const char* what;
        int32_t flag;
        int32_t payoutFreeze;
        int64_t duration;  // ms from the payout start to the next bet flow
        int32_t paid;      // medals added to the credit, outCount and payout
        bool replay;
    };
    const Case cases[] = {
        {"bell", kBell, 0, 15 * 115, 15, false},
        {"cherry", kCherry, 0, 2 * 115, 2, false},
        {"nothing", kMiss, 0, 1, 0, false},  // the first update already finds nothing to pay
        {"silent payout of 10 steps", kSilent, 0, 10 * 115, 0, false},
        {"replay", kReplay, 0, 800, 0, true},
        {"bell after a freeze", kBell, 500, 500 + 15 * 115, 15, false},
        {"replay after a freeze", kReplay, 500, 1300, 0, true},
    };
    int32_t k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlotGameHarness h("flow_payout" + std::to_string(k++));
        StartAtBet(h, 10);
        h.SetVar("payoutFreeze", c.payoutFreeze);
        ASSERT_TRUE(h.PlayToPayout(c.flag));
        const int64_t tp = h.core.timings.timing(kTimingPayout).start;
        ASSERT_TRUE(h.RunUntil([&] { return h.In<CSlotFlowBet>(); }, 5000));
        EXPECT_EQ(h.Now() - tp, c.duration);
        EXPECT_EQ(h.core.state.credit, 7 + c.paid);
        EXPECT_EQ(h.core.state.payout, c.paid);
        EXPECT_EQ(h.core.state.outCount, c.paid + (c.replay ? 3 : 0));  // a replay gives the bet back
        EXPECT_EQ(h.core.state.isReplay, c.replay ? 1 : 0);
    }
}

TEST(SlotFlowGame, CreditStopsAt50WhileOutCountGrows) {
    SlotGameHarness h("flow_cap");
    StartAtBet(h, 50);
    ASSERT_TRUE(h.PlayGame(kBell));
    EXPECT_EQ(h.core.state.credit, 50);
    EXPECT_EQ(h.core.state.outCount, 15);
    EXPECT_EQ(h.core.state.payout, 15);
    EXPECT_EQ(h.Var("nowMedalCount"), 12);
}

// The game after a replay bets by itself, one medal every 170 ms and free of charge, ignores the
// bet keys and the bet freeze, and requests its save only when the bet is complete.
TEST(SlotFlowGame, ReplayBetsByItself) {
    SlotGameHarness h("flow_replay");
    StartAtBet(h, 10);
    ASSERT_TRUE(h.PlayGame(kReplay));
    h.SetVar("betFreeze", 3000);
    const int64_t tb = h.Now();
    EXPECT_EQ(h.core.state.betNum, 0);
    EXPECT_TRUE(h.Running(kTimingBetInput));
    const int32_t saves = h.saves;
    h.Frame();
    EXPECT_EQ(h.core.state.betNum, 1);
    h.Tap(kit::KEY_1);  // ignored
    ASSERT_TRUE(h.RunUntil([&] { return h.core.state.betNum == 2; }));
    EXPECT_EQ(h.Now() - tb, 170);
    ASSERT_TRUE(h.RunUntil([&] { return h.core.state.betNum == 3; }));
    EXPECT_EQ(h.Now() - tb, 340);
    EXPECT_EQ(h.saves, saves);
    ASSERT_TRUE(h.RunUntil([&] { return h.Running(kTimingLeverAvailable); }));
    EXPECT_EQ(h.Now() - tb, 510);
    EXPECT_EQ(h.saves, saves + 1);
    EXPECT_EQ(h.core.state.credit, 7);

    ASSERT_TRUE(h.PlayGame(kMiss));  // the lever works during the freeze in a replay
    EXPECT_EQ(h.core.state.inCount, 6);
    EXPECT_EQ(h.core.state.outCount, 3);
    EXPECT_EQ(h.core.state.credit, 7);
    EXPECT_EQ(h.core.state.isReplay, 0);
}

// "$betFreeze" set by an effect holds the bet keys back for that long in every bet phase.
TEST(SlotFlowGame, BetFreezeFromTheEffectsBlocksTheBetKeys) {
    SlotGameHarness h("flow_betfreeze");
    ASSERT_TRUE(h.ok);
    h.frameMs = 10;
    h.SetVar("betFreeze", 3000);
    h.Frame();
    EXPECT_EQ(h.core.state.betFreeze, 3000);
    ASSERT_TRUE(h.RunUntil([&] { return h.core.timings.elapsed(kTimingBetWait) >= 2980; }));
    h.Tap(kit::KEY_3);
    h.Frame();  // 2990 ms
    EXPECT_EQ(h.core.state.betNum, 0);
    h.Frame();  // the key is up again
    h.Tap(kit::KEY_3);
    h.Frame();
    EXPECT_EQ(h.core.state.betNum, 1);
}

TEST(SlotFlowGame, HeldKeysDelayThePayout) {
    SlotGameHarness h("flow_hold");
    StartAtBet(h, 10);
    ASSERT_TRUE(h.BetAndPull(kBell));
    h.Tap(kit::KEY_LEFT);
    h.Frame();
    h.Tap(kit::KEY_DOWN);
    h.Frame();
    h.Hold(kit::KEY_RIGHT);  // pressed, and held on
    ASSERT_TRUE(h.RunUntil([&] { return h.Running(kTimingAllReelStop); }));
    h.Frames(300);
    EXPECT_TRUE(h.In<CSlotFlowReelMove>());
    h.Hold(kit::KEY_3);
    h.Release(kit::KEY_RIGHT);
    h.Frames(10);
    EXPECT_TRUE(h.In<CSlotFlowReelMove>());
    h.Release(kit::KEY_3);
    h.Frame();
    EXPECT_TRUE(h.In<CSlotFlowPayout>());
}

// While a menu is open no flow takes a key.
TEST(SlotFlowGame, OpenMenuHoldsEveryKeyBack) {
    SlotGameHarness h("flow_menu");
    StartAtBet(h, 10);
    h.input.menuOpen = true;
    h.Tap(kit::KEY_3);
    h.Frames(100);
    EXPECT_EQ(h.core.state.betNum, 0);
    h.input.menuOpen = false;
    h.Tap(kit::KEY_3);
    ASSERT_TRUE(h.RunUntil([&] { return h.Running(kTimingLeverAvailable); }));
    h.input.menuOpen = true;
    h.Tap(kit::KEY_UP);
    h.Frame();
    EXPECT_TRUE(h.In<CSlotFlowBet>());
    h.input.menuOpen = false;
    h.Frame();
    h.Tap(kit::KEY_UP);
    ASSERT_TRUE(h.RunUntil([&] { return h.In<CSlotFlowReelMove>(); }));
    h.input.menuOpen = true;
    h.Tap(kit::KEY_LEFT);
    h.Frame();
    EXPECT_EQ(h.core.reels[0].State(), CReel::kFullSpeed);
    h.input.menuOpen = false;
    h.Frame();
    for (int32_t key : {kit::KEY_LEFT, kit::KEY_DOWN, kit::KEY_RIGHT}) {
        h.Tap(key);
        h.Frame();
    }
    h.input.menuOpen = true;
    ASSERT_TRUE(h.RunUntil([&] { return h.Running(kTimingAllReelStop); }));
    h.Frames(10);
    EXPECT_TRUE(h.In<CSlotFlowReelMove>());
    h.input.menuOpen = false;
    h.Frame();
    EXPECT_TRUE(h.In<CSlotFlowPayout>());
}

// The maximum bet in a game mode without a bet rule is ignored instead of leaving the bet input
// running for ever; the game mode still takes the other bet keys.
TEST(SlotFlowGame, MaximumBetWithoutABetRuleIsIgnored) {
    slottest::FixtureRules rules = slottest::DefaultRules();
    rules.betRules = "B,0,7\n";
    SlotGameHarness h("flow_norule", rules);
    StartAtBet(h, 10);
    for (int32_t mode : {5, -1}) {
        SCOPED_TRACE(mode);
        h.core.state.gameMode = mode;
        h.Tap(kit::KEY_3);
        h.Frame();
        h.Tap(kit::KEY_UP);
        h.Frame();
        EXPECT_EQ(h.core.state.betNum, 0);
        EXPECT_FALSE(h.Running(kTimingBetInput));
    }
    h.Tap(kit::KEY_1);
    h.Frame();
    EXPECT_EQ(h.core.state.betNum, 1);
    h.Frames(100);
    EXPECT_FALSE(h.Running(kTimingBetInput));
    EXPECT_FALSE(h.Running(kTimingLeverAvailable));  // no rule allows the bet
}

// Save requests: none gets through before the first lever pull of a run; in a normal game the
// first update of the next bet phase saves, before any medal is bet.
TEST(SlotFlowGame, OneSavePerGameAtTheStartOfTheBetPhase) {
    SlotGameHarness h("flow_save");
    StartAtBet(h, 10);
    EXPECT_EQ(h.saves, 0);
    ASSERT_NE(h.flows.Current(), nullptr);
    EXPECT_TRUE(h.flows.Current()->AtSavePoint()) << "at its save point, but no game was played yet";
    ASSERT_TRUE(h.BetAndPull(kMiss));
    for (int32_t key : {kit::KEY_LEFT, kit::KEY_DOWN, kit::KEY_RIGHT}) {
        h.Tap(key);
        h.Frame();
    }
    ASSERT_TRUE(h.RunUntil([&] { return h.In<CSlotFlowBet>(); }, 5000));
    EXPECT_EQ(h.saves, 0);  // the bet flow exists, but has not run yet
    h.Frame();
    EXPECT_EQ(h.saves, 1);
    EXPECT_EQ(h.core.state.betNum, 0);
    h.Frames(200);
    EXPECT_EQ(h.saves, 1);
}

// The collection is asked after every stop press (one that stops nothing included) and told at
// the payout whether the game mode stayed; "$collectionFlag" switches its recording.
TEST(SlotFlowGame, CollectionCallPoints) {
    SlotGameHarness h("flow_collection",
                      slottest::DefaultRules("O,0,4,4,4,0,0,0,0,1,12,8,-1,-1,,,10,starter\n"));
    StartAtBet(h, 10);
    EXPECT_TRUE(h.collection.recording);
    ASSERT_TRUE(h.BetAndPull(kBell));
    h.Tap(kit::KEY_LEFT);
    h.Frame();
    h.Frame();
    h.Tap(kit::KEY_LEFT);  // reel 0 already slides: the press stops nothing
    h.Frame();
    EXPECT_EQ(h.collection.checks, 2);
    h.Tap(kit::KEY_DOWN);
    h.Frame();
    h.Tap(kit::KEY_RIGHT);
    h.Frame();
    EXPECT_EQ(h.collection.checks, 4);
    ASSERT_TRUE(h.RunUntil([&] { return h.In<CSlotFlowBet>(); }, 5000));
    ASSERT_TRUE(h.PlayGame(kStarter));
    EXPECT_EQ(h.collection.records, (std::vector<bool>{true, false}));
    h.SetVar("collectionFlag", 0);
    h.Frame();
    EXPECT_FALSE(h.collection.recording);
}

// What the effects see of one game: where each stop button took effect, the reach while the
// last reel turns, and the last game's wins during the whole next bet phase.
TEST(SlotFlowGame, EffectsSeeStopsReachAndTheLastWins) {
    SlotGameHarness h("flow_effects");
    StartAtBet(h, 10);
    ASSERT_TRUE(h.BetAndPull(kBell));
    EXPECT_EQ(h.Var("reelDetailPos[0]"), -1);  // at full speed
    h.Tap(kit::KEY_LEFT);
    h.Frame();
    const CReel& left = h.core.reels[0];
    const int32_t pressedAt = static_cast<int32_t>(std::floor(left.PositionAtPress() * 16.0f / 100.0f));
    EXPECT_EQ(h.Var("reelDetailPos[0]"), pressedAt);
    EXPECT_EQ(h.Var("reelDetailPos[1]"), -1);
    ASSERT_TRUE(h.RunUntil([&] { return left.State() == CReel::kAtRest; }));
    ASSERT_GT(h.core.gameStops.slips[0], 0);  // the reel slid on after the press
    EXPECT_EQ(h.Var("reelDetailPos[0]"), pressedAt);
    EXPECT_NE(pressedAt / 16, left.StopIndex());

    EXPECT_EQ(h.Var("reachSound"), -1);
    h.Tap(kit::KEY_DOWN);
    ASSERT_TRUE(h.RunUntil([&] { return h.core.reels[1].State() == CReel::kAtRest; }));
    EXPECT_EQ(h.Var("reachSound"), -1);  // the flow checks before the reels move in a frame
    h.Frame();
    EXPECT_EQ(h.Var("reachSound"), 1);  // bell: 1 1 and the right reel still turning
    h.Tap(kit::KEY_RIGHT);
    ASSERT_TRUE(h.RunUntil([&] { return h.In<CSlotFlowBet>(); }, 5000));
    h.Frames(50);
    EXPECT_EQ(h.Var("reachSound"), 1);
    EXPECT_EQ(h.Var("payoutLine"), 1);
    EXPECT_EQ(h.Var("payoutEffect"), 1);
    for (int32_t j = 0; j < 3; ++j) {
        EXPECT_EQ(h.Var("lastStopPos[" + std::to_string(j) + "]"),
                  h.core.gameStops.stopPositions[static_cast<size_t>(j)]);
        EXPECT_EQ(h.Var("lastSlipComa[" + std::to_string(j) + "]"), h.core.gameStops.slips[static_cast<size_t>(j)]);
    }

    h.ForceFlag(kMiss);
    h.Tap(kit::KEY_3);
    ASSERT_TRUE(h.RunUntil([&] { return h.Running(kTimingLeverAvailable); }));
    EXPECT_EQ(h.Var("payoutLine"), 1);
    h.Tap(kit::KEY_UP);
    h.Frame();  // the waiting flow resets the hits
    EXPECT_EQ(h.Var("payoutLine"), 0);
    EXPECT_EQ(h.Var("payoutEffect"), 0);
    EXPECT_EQ(h.Var("reachSound"), -1);
}

TEST(SlotFlowGame, ABetWithoutPayLinesStopsTheGame) {
    slottest::FixtureRules rules = slottest::DefaultRules();
    rules.casts = "L,3,15,111,-\nO,-1,1,1,1,15,15,15,1,-1,,,-1,-1,,,1,bell\n";
    SlotGameHarness h("flow_nolines", rules);
    StartAtBet(h, 10);
    testsupport::LogWatch log;
    h.Tap(kit::KEY_1);
    ASSERT_TRUE(h.RunUntil([&] { return h.Running(kTimingLeverAvailable); }));
    h.Tap(kit::KEY_UP);
    EXPECT_FALSE(h.RunUntil([&] { return h.In<CSlotFlowPayout>(); }));
    EXPECT_EQ(h.lastResult, CSlotFlowSequence::kError);
    EXPECT_NE(log.Text().find("掛け数1"), std::string::npos) << log.Text();
}

// Mode limits over whole games. Each row plays the flags in turn and checks gameMode and
// modeLim[0] after every game; the starter is the cast on 4 4 4 (in mode 0), the nested starter
// the cast on 5 5 5 (in mode 1).
TEST(SlotFlowGame, ModeLimits) {
    auto starter = [](const std::string& games, const std::string& wins, int32_t pay = 0) {
        return "O,0,4,4,4,0,0," + std::to_string(pay) + ",0,1," + games + "," + wins +
               ",-1,-1,,,10,starter\n";
    };
    const std::string nested = "O,1,5,5,5,0,0,0,0,2,2,1,-1,-1,,,11,nested\n";
    struct Row {
        const char* what;
        std::string casts;
        std::vector<int32_t> flags;
        std::vector<int32_t> modes;   // gameMode after each game
        std::vector<int32_t> limits;  // modeLim[0] after each game
    };
    std::vector<Row> rows;
    {
        Row r{"812 ends after its eighth winning game", starter("12", "8"), {kStarter}, {1}, {812}};
        for (int32_t win = 1; win <= 8; ++win) {
            r.flags.push_back(kBell);
            r.modes.push_back(win < 8 ? 1 : 0);
            r.limits.push_back(win < 8 ? 812 - 101 * win : -1);
        }
        rows.push_back(r);
    }
    {
        Row r{"812 ends after its twelfth game", starter("12", "8"), {kStarter}, {1}, {812}};
        for (int32_t game = 1; game <= 12; ++game) {
            r.flags.push_back(kMiss);
            r.modes.push_back(game < 12 ? 1 : 0);
            r.limits.push_back(game < 12 ? 812 - game : -1);
        }
        rows.push_back(r);
    }
    rows.push_back({"counting ended nested modes: the third one ends the outer mode",
                    starter("30", "-3") + nested,
                    {kStarter, kMiss, kNested, kMiss, kBell, kNested, kBell, kNested, kBell},
                    {1, 1, 2, 2, 1, 2, 1, 2, 0},
                    {330, 329, 329, 329, 228, 228, 127, 127, -1}});
    {
        Row r{"counting ended nested modes: 30 own games end the outer mode",
              starter("30", "-3") + nested,
              {kStarter},
              {1},
              {330}};
        for (int32_t game = 1; game <= 30; ++game) {
            r.flags.push_back(game == 10 ? kBell : kMiss);  // a win does not count here
            r.modes.push_back(game < 30 ? 1 : 0);
            r.limits.push_back(game < 30 ? 330 - game : -1);
        }
        rows.push_back(r);
    }
    {
        // The starting game's 10 medals already count; the 20th bell leaves 5 to pay and still
        // pays all 15.
        Row r{"a 300-medal limit", starter("", "300", 10), {kStarter}, {1}, {290}};
        for (int32_t bell = 1; bell <= 20; ++bell) {
            r.flags.push_back(kBell);
            r.modes.push_back(bell < 20 ? 1 : 0);
            r.limits.push_back(bell < 20 ? 290 - 15 * bell : -1);
        }
        rows.push_back(r);
    }
    rows.push_back({"a replay counts as a game but not as a win",
                    starter("3", "1"),
                    {kStarter, kReplay, kMiss, kBell},
                    {1, 1, 1, 0},
                    {103, 102, 101, -1}});
    rows.push_back({"a limit without wins ends in its own game", starter("5", "0"), {kStarter}, {0}, {-1}});

    int32_t k = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SlotGameHarness h("flow_modes" + std::to_string(k++), slottest::DefaultRules(row.casts));
        StartAtBet(h, 0, 0);
        int32_t normalGames = 0;
        for (size_t game = 0; game < row.flags.size(); ++game) {
            SCOPED_TRACE(game);
            if (h.core.state.gameMode == 0) ++normalGames;
            const int32_t outBefore = h.core.state.outCount;
            ASSERT_TRUE(h.PlayGame(row.flags[game]));
            EXPECT_EQ(h.core.state.gameMode, row.modes[game]);
            EXPECT_EQ(h.core.state.modeLim[0], row.limits[game]);
            if (row.flags[game] == kBell) {
                EXPECT_EQ(h.core.state.outCount - outBefore, 15);
            }
        }
        EXPECT_EQ(h.core.stopHistory.size(),
                  static_cast<size_t>(normalGames));  // games in a mode are not kept
        EXPECT_EQ(h.core.state.modeLim[1], -1);
        EXPECT_EQ(h.core.state.nextGame[0], -1);
    }
}

TEST(SlotFlowGame, TenGamesGiveTwoGraphSamples) {
    SlotGameHarness h("flow_graph");
    StartAtBet(h, 0, 0);
    for (int32_t game = 1; game <= 9; ++game) ASSERT_TRUE(h.PlayGame(kMiss));
    EXPECT_EQ(h.core.dataCounter.graph, (std::deque<int32_t>{0}));
    ASSERT_TRUE(h.PlayGame(kMiss));
    EXPECT_EQ(h.core.dataCounter.graph, (std::deque<int32_t>{0, -30}));
    EXPECT_EQ(h.Var("dcTotalG"), 10);
    EXPECT_EQ(h.Var("dcStartG"), 10);
    EXPECT_EQ(h.Var("dcPayoutX10"), 0);
}

// A bonus drawn in game 100 and started in game 104: the record keeps game 100's stops and
// counts the four games started while it waited; the effects see it only once it has started.
TEST(SlotFlowGame, BonusHistoryFromDrawToEnd) {
    SlotGameHarness h("flow_bonus", slottest::DefaultRules("O,0,4,4,4,0,0,0,0,1,1,1,-1,-1,,,10,starter\n"));
    StartAtBet(h, 0, 0);
    for (int32_t game = 1; game <= 99; ++game) ASSERT_TRUE(h.PlayGame(kMiss));
    ASSERT_TRUE(h.PlayGame(kBonus));
    EXPECT_EQ(h.core.state.bonusID, 1);
    const std::vector<int32_t> stopsOfGame100 = h.core.gameStops.stopPositions;
    ASSERT_EQ(h.core.dataCounter.bonusHistory.size(), 1u);
    EXPECT_EQ(h.Var("dcHistGame[0]"), -1);  // not started yet
    for (int32_t game = 101; game <= 103; ++game) ASSERT_TRUE(h.PlayGame(kMiss));
    EXPECT_EQ(h.core.state.bonusID, 1);
    ASSERT_TRUE(h.PlayGame(kStarter));
    EXPECT_EQ(h.core.state.gameMode, 1);
    EXPECT_EQ(h.core.state.bonusID, 0);
    ASSERT_TRUE(h.PlayGame(kBell));  // 101: the mode ends after one game
    EXPECT_EQ(h.core.state.gameMode, 0);

    ASSERT_EQ(h.core.dataCounter.bonusHistory.size(), 1u);
    const CBonusHistoryRecord& record = h.core.dataCounter.bonusHistory[0];
    EXPECT_EQ(record.gamesAfterFlag, 4);
    EXPECT_EQ(record.stopPositions, stopsOfGame100);
    EXPECT_EQ(record.gamesBefore, 104);
    EXPECT_EQ(record.bonusType, 10);
    EXPECT_EQ(record.balanceAtStart, -312);
    EXPECT_EQ(record.balanceAtEnd, -300);
    EXPECT_TRUE(record.started && record.ended);
    EXPECT_EQ(h.Var("dcHistGame[0]"), 104);
    EXPECT_EQ(h.Var("dcHistType[0]"), 10);
    EXPECT_EQ(h.Var("dcHistGet[0]"), 12);
    EXPECT_EQ(h.Var("dcHistGame[1]"), -1);
    EXPECT_EQ(h.Var("dcBonusCount[0]"), 1);
    EXPECT_EQ(h.Var("dcBonusRateX10[0]"), 1040);
    EXPECT_EQ(h.Var("dcTotalG"), 104);
    EXPECT_EQ(h.Var("dcStartG"), 0);
    EXPECT_EQ(h.core.stopHistory.size(), 30u);
}

}  // namespace
