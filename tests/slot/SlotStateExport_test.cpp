// The internal effect variables: declaration order and start values, what a fresh game shows,
// the read-backs, and the data counter's derived values.
#include "slot/SlotStateExport.h"

#include <gtest/gtest.h>

#include "effect/EffectVarManager.h"
#include "slot/SlotGameHarness.h"

namespace {

std::string Index(int32_t i) {
    std::string text = "[";
    text += std::to_string(i);
    text += "]";
    return text;
}

TEST(SlotStateExport, DeclaresEveryVariableInOrderWithItsStartValue) {
    CEffectVarManager vars(1);
    CSlotStateExport exporter;
    CSlotMachine core;
    EXPECT_FALSE(exporter.Export(vars, core.state, nullptr, core, 0));  // nothing declared yet
    exporter.Declare(vars);
    std::string declared;
    for (const auto& [name, value] : vars.savedVariables())
        declared += name + "=" + std::to_string(value) + " ";
    std::string expected =
        "set=0 flagID=0 bonusID=0 gameMode=0 countOnlyJac=0 nowRTMode=0 nowRTLimit=0 nextRTMode=0 "
        "nextRTLimit=0 "
        "canOverwriteRT=0 betNum=0 inCount=0 outCount=0 nowMedalCount=0 isReplay=0 credit=0 payout=0 "
        "gameStatus=0 "
        "payoutFreeze=0 payoutEffect=0 payoutLine=0 reachSound=-1 betFreeze=50 dcTotalG=0 dcStartG=0 "
        "dcPayoutX10=0 collectionFlag=1 isScreenExtend=0 "
        "modeLim[0]=0 isGameLim[0]=0 nextGame[0]=0 dcBonusCount[0]=0 "
        "modeLim[1]=0 isGameLim[1]=0 nextGame[1]=0 dcBonusCount[1]=0 "
        "dcBonusRateX10[0]=1000 dcBonusRateX10[1]=1000 ";
    for (int32_t j = 0; j < 3; ++j) {
        const std::string i = Index(j);
        expected += "reelDetailPos" + i + "=0 lastStopPos" + i + "=0 lastSlipComa" + i + "=0 ";
    }
    for (int32_t k = 0; k < 8; ++k) {
        const std::string i = Index(k);
        expected += "dcHistGame" + i + "=-1 dcHistType" + i + "=-1 dcHistGet" + i + "=-1 ";
    }
    EXPECT_EQ(declared, expected);
}

TEST(SlotStateExport, FreshGameAndReadBacks) {
    slottest::SlotGameHarness h("export_fresh");
    ASSERT_TRUE(h.ok);
    h.SetVar("gameStatus", 5);
    h.Frame();
    const std::pair<const char*, int32_t> published[] = {
        {"set", 3},
        {"gameMode", 0},
        {"modeLim[0]", -1},
        {"modeLim[1]", -1},
        {"nextGame[0]", -1},
        {"nextGame[1]", -1},
        {"nowRTMode", 0},
        {"nowRTLimit", -1},
        {"nextRTMode", -1},
        {"nextRTLimit", -1},
        {"canOverwriteRT", 1},
        {"credit", 0},
        {"nowMedalCount", 0},
        {"reachSound", -1},
        {"betFreeze", 50},
        {"gameStatus", 5},
        {"lastStopPos[0]", 0},
        {"lastSlipComa[2]", 0},
        {"reelDetailPos[0]", 0},
        {"dcBonusRateX10[0]", 0},
        {"dcHistGame[0]", -1},
        {"dcHistGet[7]", -1},
        {"dcPayoutX10", 0},
        {"isScreenExtend", 0},
    };
    for (const auto& [name, value] : published) EXPECT_EQ(h.Var(name), value) << name;
    EXPECT_TRUE(h.collection.recording);

    // What effects set is read back at the end of the frame.
    h.SetVar("payoutFreeze", 700);
    h.SetVar("betFreeze", 3000);
    h.SetVar("collectionFlag", 0);
    h.Frame();
    EXPECT_EQ(h.core.state.payoutFreeze, 700);
    EXPECT_EQ(h.core.state.betFreeze, 3000);
    EXPECT_FALSE(h.collection.recording);

    // The screen-extend byte of the slot-game state.
    EXPECT_TRUE(h.core.stateExport.Export(h.core.variables, h.core.state, nullptr, h.core, 1));
    EXPECT_EQ(h.Var("isScreenExtend"), 1);
}

TEST(SlotStateExport, BonusRateIsTotalGamesTimesTenPerEntry) {
    slottest::SlotGameHarness h("export_rate");
    ASSERT_TRUE(h.ok);
    h.core.dataCounter.totalGames = 800;
    h.core.dataCounter.modeCounts = {{2, 1}, {1, 3}};
    h.Frame();
    EXPECT_EQ(h.Var("dcBonusCount[0]"), 3);
    EXPECT_EQ(h.Var("dcBonusRateX10[0]"), 2666);
    EXPECT_EQ(h.Var("dcBonusCount[1]"), 1);
    EXPECT_EQ(h.Var("dcBonusRateX10[1]"), 8000);
}

// The eight newest bonus records, newest first; a newest record whose bonus has not started is
// left out, and a record that has not ended shows no medals gained.
TEST(SlotStateExport, BonusHistoryNewestFirst) {
    slottest::SlotGameHarness h("export_history");
    ASSERT_TRUE(h.ok);
    std::vector<CBonusHistoryRecord>& history = h.core.dataCounter.bonusHistory;
    for (int32_t k = 0; k < 10; ++k) {
        CBonusHistoryRecord record;
        record.gamesBefore = 100 + k;
        record.bonusType = k;
        record.balanceAtStart = -50;
        record.balanceAtEnd = -50 + k;
        record.started = record.ended = true;
        history.push_back(record);
    }
    history.back().ended = false;              // record 9 still runs
    history.push_back(CBonusHistoryRecord{});  // drawn, not started
    h.Frame();
    EXPECT_EQ(h.Var("dcHistGame[0]"), 109);
    EXPECT_EQ(h.Var("dcHistGet[0]"), -1);
    EXPECT_EQ(h.Var("dcHistGame[1]"), 108);
    EXPECT_EQ(h.Var("dcHistType[1]"), 8);
    EXPECT_EQ(h.Var("dcHistGet[1]"), 8);
    EXPECT_EQ(h.Var("dcHistGame[7]"), 102);
}

}  // namespace
