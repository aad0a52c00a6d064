// The slot core reads its keys itself; the key table of the app (app/KeyTable.h) lists them for
// the player. These tests press the table's keys and see the core do what the table says.
#include <gtest/gtest.h>

#include "app/KeyTable.h"
#include "slot/Reel.h"
#include "slot/SlotFlowBet.h"
#include "slot/SlotFlowReelMove.h"
#include "slot/SlotGameHarness.h"

namespace {

using slottest::SlotGameHarness;

void StartAtBet(SlotGameHarness& h) {
    ASSERT_TRUE(h.ok);
    h.frameMs = 1;
    h.core.state.credit = 10;
    ASSERT_TRUE(h.RunUntil([&] { return h.core.timings.elapsed(kTimingBetWait) >= 50; }));
}

TEST(KeyTableAgreement, TheBetKeysOfTheTableBetWhatTheySay) {
    const struct {
        KeyAction action;
        int32_t bet;
    } cases[] = {{KeyAction::kBetOne, 1}, {KeyAction::kBetTwo, 2}, {KeyAction::kBetMax, 3}, {KeyAction::kLever, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(KeyRowOf(c.action).does);
        SlotGameHarness h("keytable_bet");
        StartAtBet(h);
        h.Tap(KeyOf(c.action));
        h.Frame();
        ASSERT_TRUE(h.RunUntil([&] { return h.core.state.betNum == c.bet; }));
        h.Frames(300);
        EXPECT_EQ(h.core.state.betNum, c.bet);
        EXPECT_TRUE(h.In<CSlotFlowBet>());
    }
}

TEST(KeyTableAgreement, TheLeverKeyPullsTheLeverOnceTheBetIsIn) {
    SlotGameHarness h("keytable_lever");
    StartAtBet(h);
    h.ForceFlag(slottest::kMiss);
    h.Tap(KeyOf(KeyAction::kBetMax));
    h.Frame();
    ASSERT_TRUE(h.RunUntil([&] { return h.Running(kTimingLeverAvailable); }));
    h.Tap(KeyOf(KeyAction::kLever));
    ASSERT_TRUE(h.RunUntil([&] { return h.In<CSlotFlowReelMove>(); }));
}

// Each stop key of the table stops the reel it names, and only that one.
TEST(KeyTableAgreement, TheStopKeysOfTheTableStopTheReelsTheyName) {
    const KeyAction stops[3] = {KeyAction::kStopLeft, KeyAction::kStopCentre, KeyAction::kStopRight};
    for (size_t reel = 0; reel < 3; ++reel) {
        SCOPED_TRACE(KeyRowOf(stops[reel]).does);
        SlotGameHarness h("keytable_stop");
        StartAtBet(h);
        ASSERT_TRUE(h.BetAndPull(slottest::kMiss, KeyOf(KeyAction::kBetMax)));
        h.Tap(KeyOf(stops[reel]));
        h.Frame();
        for (size_t r = 0; r < 3; ++r) {
            const bool stopping = h.core.reels[r].State() == CReel::kStopping || h.core.reels[r].State() == CReel::kAtRest;
            EXPECT_EQ(stopping, r == reel) << "reel " << r;
        }
    }
}

}  // namespace
