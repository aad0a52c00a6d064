// The lottery: reading the lottery file, the unbiased draw, the weights, the bonus carry-over and
// the RT switch, and the bet rules.
#include "slot/Randomizer.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/kit.h"
#include "slot/SlotState.h"
#include "slot/SlotTestSupport.h"

namespace {

bool LoadText(CRandomizer& lottery, const std::string& text, int64_t seed = 0) {
    CRandomizerReaderFromCSV reader;
    reader.text = text;
    return lottery.Load(reader, seed);
}

// Flags: row 0 flag 1 (no bonus), row 1 flag 2 (bonus 1), row 2 flag 3 (bonus 2).
const std::string kFlags =
    "F,1,0,0,1,bell\n"
    "F,2,1,0,1,big\n"
    "F,3,2,0,1,reg\n";

TEST(LotteryDraw, GeneratorIsTheStandardMt19937) {
    CRandomizer lottery;
    ASSERT_TRUE(LoadText(lottery, kFlags, 0));
    std::mt19937 reference(0);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(static_cast<uint32_t>(lottery.DrawNumber(0)), reference());

    // A range of about 2^32 / 3: values in the last, incomplete run are drawn again.
    const int32_t n = 1431655766;
    ASSERT_TRUE(LoadText(lottery, kFlags, 7));
    reference.seed(7);
    int32_t redrawn = 0;
    for (int32_t i = 0; i < 40; ++i) {
        uint32_t x = reference();
        while (x / n == 0xFFFFFFFFu / n) {
            x = reference();
            ++redrawn;
        }
        EXPECT_EQ(lottery.DrawNumber(n), static_cast<int32_t>(x % n));
    }
    EXPECT_GT(redrawn, 0);

    // Powers of two divide 2^32: never a value drawn again, r is the remainder as for any range.
    for (const uint32_t power : {2u, 65536u, 1u << 30}) {
        ASSERT_TRUE(LoadText(lottery, kFlags, 5));
        reference.seed(5);
        for (int32_t i = 0; i < 20; ++i)
            EXPECT_EQ(lottery.DrawNumber(static_cast<int32_t>(power)), static_cast<int32_t>(reference() % power));
    }
}

TEST(LotteryDraw, TotalsOfOneOrBelowZeroUseNoRandomNumber) {
    CRandomizer lottery;
    ASSERT_TRUE(LoadText(lottery, kFlags + "T,0,-1,-1,-1,-1,1,1\n", 3));
    const std::mt19937 before = lottery.Generator();
    CSlotState state;
    for (int32_t i = 0; i < 10; ++i) {
        state.flagID = 99;
        ASSERT_TRUE(lottery.Draw(state));
        EXPECT_EQ(state.flagID, 1);
    }
    EXPECT_EQ(lottery.DrawNumber(-4), 0);
    EXPECT_TRUE(lottery.Generator() == before);
}

TEST(LotteryDraw, WeightsSelectTheirShareOfTheRange) {
    const std::vector<int32_t> weights = {3, 0, 5};
    const int32_t expected[8] = {0, 0, 0, 2, 2, 2, 2, 2};
    for (int32_t r = 0; r < 8; ++r) EXPECT_EQ(CRandomizer::SelectWeight(weights, r), expected[r]) << r;
    EXPECT_EQ(CRandomizer::SelectWeight(weights, 8), -1);

    CRandomizer lottery;
    ASSERT_TRUE(LoadText(lottery, kFlags + "T,2,-1,-1,-1,-1,8,3,0,5\n", 11));
    CSlotState state;
    int32_t counts[4] = {};
    for (int32_t i = 0; i < 800; ++i) {
        state.bonusID = 0;
        ASSERT_TRUE(lottery.Draw(state));
        ++counts[state.flagID];
    }
    EXPECT_EQ(counts[2], 0);  // F row 1 has weight 0
    EXPECT_GT(counts[1], 200);
    EXPECT_GT(counts[3], 400);
}

TEST(LotteryDraw, FirstTableThatFitsSettingBetModeAndRT) {
    // Each table gives one flag for certain; the last one fits every game.
    const std::string tables =
        "T,0,6,-1,-1,-1,1,1\n"      // setting 6
        "T,1,-1,1,-1,-1,1,0,1\n"    // bet 1
        "T,2,-1,-1,2,-1,1,0,0,1\n"  // game mode 2
        "T,0,-1,-1,-1,-1,1,1\n";
    CRandomizer lottery;
    ASSERT_TRUE(LoadText(lottery, kFlags + tables + "R,1,4\n"));
    struct Case {
        int32_t set, bet, mode, flag;
    };
    for (const Case& c : {Case{6, 3, 0, 1}, Case{3, 1, 0, 2}, Case{3, 3, 2, 3}, Case{3, 3, 0, 1}}) {
        CSlotState state;
        state.set = c.set;
        state.betNum = c.bet;
        state.gameMode = c.mode;
        state.bonusID = 7;  // held: no RT switch
        ASSERT_TRUE(lottery.Draw(state));
        EXPECT_EQ(state.flagID, c.flag) << c.set << " " << c.bet << " " << c.mode;
    }

    CRandomizer rtOnly;
    ASSERT_TRUE(LoadText(rtOnly, kFlags + "T,0,-1,-1,-1,2,1,1\n"));
    CSlotState state;
    state.flagID = 42;
    state.bonusID = 1;
    EXPECT_FALSE(rtOnly.Draw(state));  // RT mode 0: no table fits
    EXPECT_EQ(state.flagID, 42);
    EXPECT_EQ(state.bonusID, 1);
}

TEST(LotteryDraw, BonusIsCarriedOverAndANewOneSwitchesTheRTMode) {
    // A table per RT mode: RT 0 draws flag 2 (bonus 1), RT 5 draws flag 3 (bonus 2).
    const std::string file = kFlags +
                             "T,1,-1,-1,-1,0,1,0,1\n"
                             "T,2,-1,-1,-1,5,1,0,0,1\n"
                             "R,1,5\n";
    CRandomizer lottery;
    ASSERT_TRUE(LoadText(lottery, file));
    CSlotState state;
    state.nowRTLimit = 30;
    ASSERT_TRUE(lottery.Draw(state));
    EXPECT_EQ(state.flagID, 2);
    EXPECT_EQ(state.bonusID, 1);
    EXPECT_EQ(state.nowRTMode, 5);
    EXPECT_EQ(state.nowRTLimit, -1);
    EXPECT_EQ(state.canOverwriteRT, 0);

    // Bonus 2 drawn while bonus 1 is held: the flag changes, the bonus and the RT mode stay.
    state.canOverwriteRT = 1;
    ASSERT_TRUE(lottery.Draw(state));
    EXPECT_EQ(state.flagID, 3);
    EXPECT_EQ(state.bonusID, 1);
    EXPECT_EQ(state.nowRTMode, 5);
    EXPECT_EQ(state.canOverwriteRT, 1);

    // A new bonus without an R row leaves the RT mode alone.
    state.bonusID = 0;
    ASSERT_TRUE(lottery.Draw(state));
    EXPECT_EQ(state.bonusID, 2);
    EXPECT_EQ(state.nowRTMode, 5);
    EXPECT_EQ(state.canOverwriteRT, 1);
}

TEST(LotteryFile, RowsAndBetRules) {
    CRandomizer lottery;
    ASSERT_TRUE(LoadText(lottery,
                         "; a comment row\n"
                         ";F,9,9,9,9,ignored\n" +
                             kFlags +
                             "X,1,2,3\n"
                             "B,0,15\n"
                             "B,1,2\n"
                             "B,0,1\n"));
    ASSERT_EQ(lottery.Flags().size(), 3u);
    EXPECT_EQ(lottery.Flags()[1].bonusNumber, 1);
    EXPECT_EQ(lottery.FlagNames()[2], "reg");
    EXPECT_EQ(lottery.FindBetRule(0), 7);  // the first rule, low three bits
    EXPECT_EQ(lottery.FindBetRule(1), 2);
    EXPECT_EQ(lottery.FindBetRule(2), std::nullopt);
}

TEST(LotteryFile, MalformedFilesFailWithALogLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"empty file", "", "空"},
        {"weights that do not add up", kFlags + "T,1,-1,-1,-1,-1,10,3,6\n", "合計9"},
        {"more weights than F rows", kFlags + "T,3,-1,-1,-1,-1,4,1,1,1,1\n", "\"F\"行の数3"},
        {"F row too short", "F,1,0,0,1\n", "\"F\"行には6列"},
        {"T row shorter than its weights", kFlags + "T,2,-1,-1,-1,-1,8,3,5\n", "\"T\"行には10列"},
        {"weight count below 0", kFlags + "T,-2,-1,-1,-1,-1,0\n", "重みの数-1"},
        {"weight count past int32", kFlags + "T,2147483647,-1,-1,-1,-1,0\n", "重みの数2147483648"},
        {"R row too short", kFlags + "R,1\n", "\"R\"行"},
        {"B row too short", kFlags + "B,1\n", "\"B\"行"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogWatch log;
        CRandomizer lottery;
        EXPECT_FALSE(LoadText(lottery, c.text));
        EXPECT_NE(log.Text().find("\"flags\""), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
    }
}

// A file without any T row is legal and loads, but no game draws a flag: it says so at the file.
// A lottery file saved with CR-only line ends is one F row with every other row inside it.
TEST(LotteryFile, AFileWithoutTablesLoadsWithALineAtTheFile) {
    const struct {
        const char* what;
        std::string text;
    } kCases[] = {
        {"flags and bet rules only", kFlags + "B,0,7\n"},
        {"comments only", "; nothing yet\n"},
        {"CR-only line ends, read as one line", "F,1,0,0,1,bell" "T,0,-1,-1,-1,-1,4,4" "B,0,7\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        kit::DiagnosticCollector log;
        CRandomizerReaderFromCSV reader;
        reader.file = "m/flags.csv";
        reader.text = c.text;
        CRandomizer lottery;
        ASSERT_TRUE(lottery.Load(reader, 0));
        const std::vector<kit::Diagnostic> said = log.Take();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(kit::FormatDiagnostic(said[0]),
                  "m/flags.csv: \"flags\"に\"T\"行（抽選テーブル）がありません。どのゲームでも抽選が行われず、フラグは変わりません。");
        CSlotState state;
        state.flagID = 4;
        EXPECT_FALSE(lottery.Draw(state));
        EXPECT_EQ(state.flagID, 4) << "the flag stays";
    }
    kit::DiagnosticCollector log;
    CRandomizer lottery;
    EXPECT_TRUE(LoadText(lottery, kFlags + "T,2,-1,-1,-1,-1,8,3,5,0\n"));
    EXPECT_TRUE(log.Take().empty()) << "a file with a table says nothing";
}

}  // namespace
