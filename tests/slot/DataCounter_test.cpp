// The data counter's steps on a state set by hand, and the stop history.
#include "slot/DataCounter.h"

#include <gtest/gtest.h>

#include "slot/SlotMachine.h"

namespace {

// One game as the flows count it: the lever (game-start step), then the end of the payout.
void CountGame(CSlotMachine& core, int32_t bet, int32_t paid, int32_t payoutEffect = 0) {
    CSlotState& s = core.state;
    s.betNum = bet;
    s.inCount += bet;
    core.dataCounter.GameStartStep(s);
    s.outCount += paid;
    core.dataCounter.PayoutStep(s, core, payoutEffect);
}

TEST(DataCounter, PayoutRate) {
    CSlotMachine core;
    CDataCounter& dc = core.dataCounter;
    core.state.betNum = 3;
    dc.GameStartStep(core.state);  // nothing bet yet
    EXPECT_FLOAT_EQ(dc.payoutRate, 100.0f);
    EXPECT_EQ(dc.payoutRateX10, 1000);

    core.state.inCount = 1000;
    core.state.outCount = 980;
    dc.PayoutStep(core.state, core, 0);
    EXPECT_FLOAT_EQ(dc.payoutRate, 98.0f);
    EXPECT_EQ(dc.payoutRateX10, 980);

    // The game-start step takes the new medals in with the medals out of the last payout step.
    core.state.inCount = 1003;
    core.state.outCount = 2000;
    dc.GameStartStep(core.state);
    EXPECT_EQ(dc.medalsOut, 980);
    EXPECT_EQ(dc.payoutRateX10, 977);  // 980 / 1003 = 97.7 %

    core.state.inCount = 3;
    core.state.outCount = 1;
    dc.PayoutStep(core.state, core, 0);
    EXPECT_EQ(dc.payoutRateX10, 333);
}

TEST(DataCounter, OnlyNormalGamesOfThreeMedalsCountButEveryGameFeedsTheGraph) {
    CSlotMachine core;
    CDataCounter& dc = core.dataCounter;
    CountGame(core, 3, 0);
    CountGame(core, 1, 0);
    CountGame(core, 2, 0);
    core.state.gameMode = 1;  // entering a mode: a bonus record without a drawn bonus
    CountGame(core, 3, 5, 7);
    CountGame(core, 3, 0);
    EXPECT_EQ(dc.totalGames, 1);
    EXPECT_EQ(dc.gamesSinceBonus, 1);
    EXPECT_EQ(dc.graph, (std::deque<int32_t>{0}));
    for (int32_t game = 6; game <= 10; ++game) CountGame(core, 3, 0);
    EXPECT_EQ(dc.totalGames, 1);
    ASSERT_EQ(dc.graph.size(), 2u);   // the tenth game of any kind samples the balance
    EXPECT_EQ(dc.graph.back(), -22);  // 5 out, 27 in
    EXPECT_EQ(dc.graphCountdown, 10);

    ASSERT_EQ(dc.bonusHistory.size(), 1u);
    const CBonusHistoryRecord& record = dc.bonusHistory[0];
    EXPECT_TRUE(record.started);
    EXPECT_FALSE(record.ended);
    EXPECT_EQ(record.gamesBefore, 1);
    EXPECT_EQ(record.bonusType, 7);
    EXPECT_EQ(record.gamesAfterFlag, 0);
    EXPECT_EQ(record.balanceAtStart, -4);  // 5 out, 9 in
    EXPECT_EQ(dc.ModeCountOf(1), 1);
}

// A nested mode's start and end and the outer mode's end all take the "mode ended" branch; the
// last one sets the final balance. A bonus drawn and started in the same game has one record.
TEST(DataCounter, BonusRecordFollowsNestedModesToTheEnd) {
    CSlotMachine core;
    CDataCounter& dc = core.dataCounter;
    CSlotState& s = core.state;
    s.gameMode = 1;
    CountGame(core, 3, 0, 4);  // drawn and started at once
    s.gameMode = 2;
    CountGame(core, 3, 15);  // nested mode begins
    s.gameMode = 1;
    CountGame(core, 3, 15);  // nested mode ends
    ASSERT_EQ(dc.bonusHistory.size(), 1u);
    EXPECT_EQ(dc.bonusHistory[0].MedalsGained(), 24);
    s.gameMode = 0;
    CountGame(core, 3, 15);  // the outer mode ends
    ASSERT_EQ(dc.bonusHistory.size(), 1u);
    EXPECT_TRUE(dc.bonusHistory[0].ended);
    EXPECT_EQ(dc.bonusHistory[0].MedalsGained(), 36);
    EXPECT_EQ(dc.gamesSinceBonus, 0);
    ASSERT_EQ(dc.modeCounts.size(), 1u);  // mode 2 was entered from mode 1, not from normal play
    EXPECT_EQ(dc.ModeCountOf(2), 0);
    s.gameMode = 2;
    CountGame(core, 3, 0);
    EXPECT_EQ(dc.ModeCountOf(2), 1);
    EXPECT_EQ(dc.bonusHistory.size(), 2u);
}

TEST(DataCounter, GraphKeepsAtMostItsCapacity) {
    CSlotMachine core;
    CDataCounter& dc = core.dataCounter;
    dc.graph.assign(CDataCounter::kGraphCapacity, 1);
    dc.graph.front() = 2;
    dc.graphCountdown = 1;
    CountGame(core, 3, 0);
    EXPECT_EQ(dc.graph.size(), CDataCounter::kGraphCapacity);
    EXPECT_EQ(dc.graph.front(), 1);
    EXPECT_EQ(dc.graph.back(), -3);
}

TEST(StopHistory, KeepsTheNewest30AtTheFront) {
    CStopHistory history;
    for (int32_t game = 1; game <= 31; ++game) {
        CGameStops stops = CGameStops::Start(0, 0, 3, 3);
        stops.Apply({0, game, 1, game % 3});
        stops.Apply({1, game + 1, 2, game % 3});
        history.Push(stops.HistoryRecord());
    }
    ASSERT_EQ(history.size(), 30u);
    EXPECT_EQ(history.front().stopPositions, (std::vector<int32_t>{31, 32, -1}));
    EXPECT_EQ(history.front().firstStoppedReel, 1);
    EXPECT_EQ(history.front().bet, 3);
    EXPECT_EQ(history.back().stopPositions[0], 2);  // game 1 was dropped
    EXPECT_EQ(history.back().slips, (std::vector<int32_t>{1, 2, 0}));
}

}  // namespace
