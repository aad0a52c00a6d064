// The internal effect variables: declaration order and start values, what a fresh game shows,
// the read-backs, and the data counter's derived values.
#include "slot/SlotStateExport.h"

#include <gtest/gtest.h>

#include "effect/EffectVarManager.h"
#include "slot/SlotGameHarness.h"

namespace {

// Builds the suffix of an indexed variable name: Index(2) gives "[2]", so "dcHistGame" + Index(2)
// names the third entry.
std::string Index(int32_t i) {
    std::string text = "[";
    text += std::to_string(i);
    text += "]";
    return text;
}

// Walks savedVariables() into one "name=value " string and compares it whole, so a missing, extra,
// renamed or moved variable fails as surely as a wrong start value. A variable added to the
// exporter must be added here at the same place.
TEST(SlotStateExport, DeclaresEveryVariableInOrderWithItsStartValue) {
    CEffectVarManager vars(1);
    CSlotStateExport exporter;
    CSlotMachine core;
    // Export must refuse to run before Declare has registered the variables, and reports that by
    // returning false.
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
    // The reel variables are declared reel by reel, not name by name: all three of reel 0 come
    // before the first of reel 1.
    for (int32_t j = 0; j < 3; ++j) {
        const std::string i = Index(j);
        expected += "reelDetailPos" + i + "=0 lastStopPos" + i + "=0 lastSlipComa" + i + "=0 ";
    }
    // History slots start at -1, which tells "no record" from a real 0.
    for (int32_t k = 0; k < 8; ++k) {
        const std::string i = Index(k);
        expected += "dcHistGame" + i + "=-1 dcHistType" + i + "=-1 dcHistGet" + i + "=-1 ";
    }
    EXPECT_EQ(declared, expected);
}

// Checks both directions of the exchange: game values published to the effect variables after one
// frame, then variables set from outside taken back into the core by the next frame.
TEST(SlotStateExport, FreshGameAndReadBacks) {
    slottest::SlotGameHarness h("export_fresh");
    ASSERT_TRUE(h.ok);
    // Set before the frame and expected to be 5 after it, which shows that publishing leaves
    // gameStatus alone.
    h.SetVar("gameStatus", 5);
    h.Frame();
    // Several of these differ from the declared start values (set 0 to 3, canOverwriteRT 0 to 1,
    // nextGame 0 to -1, dcBonusRateX10 1000 to 0), so the list also proves that the frame
    // published them.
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
    // Away from its start value of 50, so that the check below can't pass on an untouched default.
    h.SetVar("betFreeze", 3000);
    h.SetVar("collectionFlag", 0);
    h.Frame();
    EXPECT_EQ(h.core.state.payoutFreeze, 700);
    EXPECT_EQ(h.core.state.betFreeze, 3000);
    EXPECT_FALSE(h.collection.recording);

    // The screen-extend byte of the slot-game state.
    EXPECT_TRUE(h.core.stateExport.Export(h.core.variables, h.core.state, nullptr, h.core, 1));
    // The 1 passed as the last argument of Export comes out here; the fresh frame above showed 0.
    EXPECT_EQ(h.Var("isScreenExtend"), 1);
}

// Every published value has a value of its own, so that a variable fed from the wrong field
// fails. The five published flags take the codes 1 to 5 over three games (flag k is bit s of
// k + 1 in game s), so every two of them differ in one game at least.
TEST(SlotStateExport, EveryVariableShowsItsOwnValue) {
    slottest::SlotGameHarness h("export_distinct");
    ASSERT_TRUE(h.ok);
    CSlotMachine& core = h.core;
    CSlotState& st = core.state;
    // Fields are filled directly in the core, and Export is called below without running a frame,
    // so no game step comes between these values and the check.
    st.set = 4;
    st.flagID = 9;
    st.bonusID = 7;
    st.gameMode = 2;
    st.modeLim[0] = 45;
    st.modeLim[1] = 8;
    st.nextGame[0] = 11;
    st.nextGame[1] = 12;
    st.nowRTMode = 5;
    st.nowRTLimit = 97;
    st.nextRTMode = 6;
    st.nextRTLimit = 120;
    st.betNum = 3;
    // nowMedalCount is outCount minus inCount: 1187 - 1234 = -47, a negative result that also
    // catches swapped operands.
    st.inCount = 1234;
    st.outCount = 1187;
    st.credit = 17;
    st.payout = 10;
    core.dataCounter.totalGames = 812;
    core.dataCounter.gamesSinceBonus = 143;
    core.dataCounter.payoutRateX10 = 959;
    // The counts are found by key, not by place in this list: key 1 feeds index 0 (29) and key 2
    // feeds index 1 (14). With 812 games the rates are 8120 / 29 = 280 and 8120 / 14 = 580.
    core.dataCounter.modeCounts = {{2, 14}, {1, 29}};
    CStopHistoryRecord newest;
    newest.stopPositions = {13, 15, 16};
    newest.slips = {2, 4, 1};
    core.stopHistory = {newest};
    const int32_t h16 = core.reels[0].SymbolHeight();
    // Puts reel j a quarter symbol past j + 1 whole symbols. reelDetailPos counts 16 steps to a
    // symbol whatever its pixel height, so the reels show 16 + 4 = 20, 32 + 4 = 36 and 48 + 4 =
    // 52.
    for (int32_t j = 0; j < 3; ++j) {
        core.reels[static_cast<size_t>(j)].RestoreAt(
            0, static_cast<float>(h16 * (j + 1)) + static_cast<float>(h16) / 4);
    }

    const std::pair<const char*, int32_t> expected[] = {
        {"set", 4},
        {"flagID", 9},
        {"bonusID", 7},
        {"gameMode", 2},
        {"modeLim[0]", 45},
        {"modeLim[1]", 8},
        {"nextGame[0]", 11},
        {"nextGame[1]", 12},
        {"nowRTMode", 5},
        {"nowRTLimit", 97},
        {"nextRTMode", 6},
        {"nextRTLimit", 120},
        {"betNum", 3},
        {"inCount", 1234},
        {"outCount", 1187},
        {"nowMedalCount", -47},
        {"credit", 17},
        {"payout", 10},
        {"dcTotalG", 812},
        {"dcStartG", 143},
        {"dcPayoutX10", 959},
        {"dcBonusCount[0]", 29},
        {"dcBonusCount[1]", 14},
        {"dcBonusRateX10[0]", 280},
        {"dcBonusRateX10[1]", 580},
        {"lastStopPos[0]", 13},
        {"lastStopPos[1]", 15},
        {"lastStopPos[2]", 16},
        {"lastSlipComa[0]", 2},
        {"lastSlipComa[1]", 4},
        {"lastSlipComa[2]", 1},
        {"reelDetailPos[0]", 20},
        {"reelDetailPos[1]", 36},
        {"reelDetailPos[2]", 52},
    };
    // Must stay in the same order as the pointers in fields, since both arrays are indexed by the
    // same k.
    const char* flags[] = {"isGameLim[0]", "isGameLim[1]", "countOnlyJac", "canOverwriteRT", "isReplay"};
    uint8_t* fields[] = {&st.isGameLim[0], &st.isGameLim[1], &st.countOnlyJac, &st.canOverwriteRT,
                         &st.isReplay};
    for (int32_t game = 0; game < 3; ++game) {
        SCOPED_TRACE(game);
        // The shift binds tighter than the mask, so this is ((k + 1) >> game) & 1. For k = 4 the
        // code is 5 and the flag runs 1, 0, 1 over the three games; for k = 1 it is 2 and the flag
        // runs 0, 1, 0.
        for (int32_t k = 0; k < 5; ++k) *fields[k] = (k + 1) >> game & 1;
        ASSERT_TRUE(core.stateExport.Export(core.variables, st, nullptr, core, 0));
        // Repeated for each game, so a flag that leaks into a number variable shows up as well.
        for (const auto& [name, value] : expected) EXPECT_EQ(h.Var(name), value) << name;
        for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(h.Var(flags[k]), (k + 1) >> game & 1) << flags[k];
    }
}

// Pins the rounding: 800 * 10 / 3 is 2666.67 and must be cut to 2666, while a single entry gives
// the full 8000.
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
    // Ten finished records for eight slots, so the two oldest must drop out. Record k has 100 + k
    // games, type k and a gain of k, which lets each expected value be traced to its record.
    for (int32_t k = 0; k < 10; ++k) {
        CBonusHistoryRecord record;
        record.gamesBefore = 100 + k;
        record.bonusType = k;
        record.balanceAtStart = -50;
        // Both balances are negative, so the gain has to be the difference of the two: record 8
        // gives -42 - (-50) = 8.
        record.balanceAtEnd = -50 + k;
        record.started = record.ended = true;
        history.push_back(record);
    }
    // Has to come before the next push, while back() is still record 9.
    history.back().ended = false;              // record 9 still runs
    history.push_back(CBonusHistoryRecord{});  // drawn, not started
    h.Frame();
    // Slot 0 shows record 9, not the unstarted one pushed after it. Its games are known already,
    // but its gain stays -1 until the bonus ends.
    EXPECT_EQ(h.Var("dcHistGame[0]"), 109);
    EXPECT_EQ(h.Var("dcHistGet[0]"), -1);
    EXPECT_EQ(h.Var("dcHistGame[1]"), 108);
    EXPECT_EQ(h.Var("dcHistType[1]"), 8);
    EXPECT_EQ(h.Var("dcHistGet[1]"), 8);
    // Slot 7 is the last one and holds record 2; records 0 and 1 are not shown.
    EXPECT_EQ(h.Var("dcHistGame[7]"), 102);
}

}  // namespace
