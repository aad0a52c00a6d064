// The cast file, the evaluation of the lines, the payout amount and the reach check, on reels
// put at rest by hand.
#include "slot/CastTable.h"

#include <gtest/gtest.h>

#include <array>

#include "slot/CastReaderFromCSV.h"
#include "slot/Reel.h"
#include "slot/SlotState.h"
#include "support/TestWorkDir.h"

namespace {

// Checks a cast table from file text to payout on reels set at rest by hand, without running a
// game. Each test loads rows through LoadCasts, sets up reels with ReelsAt and a state with Bet,
// then calls Evaluate or ReachCheck and reads the results back from the table. A load has to
// succeed before either call. Evaluate leaves one hit per pay line, from which the payout amount,
// lines and effect follow, while the reach level builds up over calls until ResetGame.
bool LoadCasts(CCastTable& table, const std::string& text, int32_t reelCount = 3) {
    CCastReaderFromCSV reader;
    reader.text = text;
    return table.Load(reader, reelCount);
}

// Three reels whose strips repeat 0..6, at rest with `top` in the top row: row d of reel r then
// shows (top[r] + d) mod 7. A reel given -1 is still turning.
std::vector<CReel> ReelsAt(std::array<int32_t, 3> top) {
    std::vector<CReel> reels(3);
    for (int32_t r = 0; r < 3; ++r) {
        ReelDefinition definition;
        definition.art.push_back({0, -1, 0, 0, 120, 100});
        definition.reelId = r;
        definition.revolutions = 80;
        // 21 entries hold the cycle 0..6 three times, so rows below the top wrap cleanly: with 6
        // on top, the bottom row shows (6 + 2) mod 7 = 1.
        for (int32_t j = 0; j < 21; ++j) definition.strip.push_back(j % 7);
        CReel& reel = reels[static_cast<size_t>(r)];
        // An ASSERT macro can't be used here, because it returns without a value and this function
        // returns the reels.
        EXPECT_TRUE(reel.Init(definition));
        if (top[static_cast<size_t>(r)] < 0) {
            reel.TurnAt(0);
        } else {
            reel.RestoreAt(static_cast<uint32_t>(top[static_cast<size_t>(r)]), 0);
        }
    }
    return reels;
}

// The game mode defaults to 0, normal play. Casts with mode -1 hit there, while those marked for
// mode 1 do not.
CSlotState Bet(int32_t bet, int32_t gameMode = 0) {
    CSlotState state;
    state.betNum = bet;
    state.gameMode = gameMode;
    return state;
}

// Lines: top, middle, bottom for every bet; casts on the symbol triples named.
const std::string kLines = "L,1,15,000,-\nL,3,15,000,111,222,-\n";

TEST(CastFile, RowsBecomeCastsAndPayLines) {
    CCastTable table;
    ASSERT_TRUE(LoadCasts(table,
                          "// comment\n"
                          "L,3,15,000,012,-,ignored\n"
                          "X,whatever\n"
                          "O,-1,12,3x,,15,-128,-1,2,-1,,,4,20,9,9,7,bell\n"
                          "O,1,0,0,0,200,-200,0,0,2,12,,5,-1,6,30,8,big\n"
                          "O,0,9,9,9,0,0,0,0,3,,300,-1,-1,,,9,medals\n"
                          "O,0,9,9,9,0,0,0,0,4,30,-3,-1,-1,,,9,jacs\n"));
    ASSERT_EQ(table.PayLines().size(), 1u);
    const CPayLine& group = table.PayLines()[0];
    EXPECT_EQ(group.bet, 3);
    EXPECT_EQ(group.maxPayout, 15);
    // The code "-" closes the list, so "ignored" after it is not taken as a third line.
    EXPECT_EQ(group.lineCodes, (std::vector<std::string>{"000", "012"}));
    // Each digit is the row the line crosses on that reel: "012" runs from the top of the left
    // reel to the bottom of the right one.
    EXPECT_EQ(group.lineOffsets[1], (std::vector<int32_t>{0, 1, 2}));

    // Four casts from six rows besides the line row: the comment and the row of unknown type X are
    // skipped without failing the load.
    ASSERT_EQ(table.Casts().size(), 4u);
    const CCast& bell = table.Casts()[0];
    EXPECT_EQ(bell.gameMode, -1);
    // Each reel has ten bits, the left reel the highest: symbol s of reel r is bit (2 - r) * 10 +
    // s. "12" on reel 0 gives bits 21 and 22, and 3 on reel 1 gives bit 13.
    EXPECT_EQ(bell.symbolPattern, (1u << 21 | 1u << 22) | (1u << 13));  // "3x" keeps the 3; reel 2 none
    // One byte per bet, bet 1 lowest. A negative pay is stored as its absolute value with bit 7
    // set, so -1 becomes 1 + 128 = 129.
    EXPECT_EQ(bell.payBytes, 15u | 128u << 8 | 129u << 16);
    EXPECT_EQ(bell.reachLevel, 2);
    EXPECT_EQ(bell.name, "bell");
    EXPECT_EQ(bell.payoutEffect, 7);
    // No mode started: games, wins and the next RT columns are not read; the RT columns are.
    EXPECT_EQ(std::tuple(bell.nextGameMode, bell.games, bell.wins, bell.medalLimit, bell.nextRTMode,
                         bell.nextRTLimit),
              std::tuple(-1, -1, -1, -1, -1, -1));
    EXPECT_EQ(std::tuple(bell.rtMode, bell.rtLimit), std::tuple(4, 20));

    const CCast& big = table.Casts()[1];
    EXPECT_EQ(big.payBytes, 200u | 200u << 8);  // |-200| = 200 already has bit 7
    EXPECT_EQ(std::tuple(big.nextGameMode, big.games, big.wins, big.medalLimit), std::tuple(2, 12, -1, -1));
    EXPECT_EQ(std::tuple(big.nextRTMode, big.nextRTLimit), std::tuple(6, 30));
    const CCast& medals = table.Casts()[2];
    // With the games column empty, the next column is a medal limit and not a number of wins.
    EXPECT_EQ(std::tuple(medals.games, medals.wins, medals.medalLimit), std::tuple(-1, -1, 300));
    const CCast& jacs = table.Casts()[3];
    // Here games are given, so the same column counts wins and keeps its sign.
    EXPECT_EQ(std::tuple(jacs.games, jacs.wins, jacs.medalLimit), std::tuple(30, -3, -1));
}

TEST(CastFile, MalformedFilesFailWithALogLine) {
    // A well-formed cast row, put after the faulty line rows so that the line row alone can make
    // the load fail.
    const std::string ok = "O,-1,1,1,1,15,15,15,0,-1,,,-1,-1,,,1,bell\n";
    struct Case {
        const char* what;
        std::string text;
        // A piece of the expected message. Column numbers in it count from 0, so the first pay is
        // column 5 and the payout effect column 16.
        const char* logged;
    };
    const Case cases[] = {
        {"empty file", "", "空か"},
        {"cast row of 17 columns", kLines + "O,-1,1,1,1,15,15,15,0,-1,,,-1,-1,,,1\n", "18列以上"},
        {"pay that is not a number", kLines + "O,-1,1,1,1,a,15,15,0,-1,,,-1,-1,,,1,bell\n", "5列目"},
        {"empty payout effect", kLines + "O,-1,1,1,1,15,15,15,0,-1,,,-1,-1,,,,bell\n", "16列目"},
        {"games that are not a number", kLines + "O,-1,1,1,1,0,0,0,0,1,x,,-1,-1,,,1,big\n", "10列目"},
        {"mode without games or medals", kLines + "O,-1,1,1,1,0,0,0,0,1,,,-1,-1,,,1,big\n", "ゲーム数も枚数"},
        {"line row without the closing -", "L,3,15,000,111\n" + ok, "\"-\""},
        {"line row without a maximum", "L,3,-\n" + ok, "\"-\""},
        {"line row with a bet that is not a number", "L,x,15,000,-\n" + ok, "数値"},
        {"line code shorter than the reels", "L,3,15,000,11,-\n" + ok, "リール数3"},
        {"line code longer than the reels", "L,3,15,0000,-\n" + ok, "リール数3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogWatch log;
        CCastTable table;
        EXPECT_FALSE(LoadCasts(table, c.text));
        // The rows of kLines ahead of a bad cast row are good, yet none of them may remain after a
        // failed load.
        EXPECT_TRUE(table.Casts().empty());
        EXPECT_TRUE(table.PayLines().empty());
        EXPECT_NE(log.Text().find("\"cast\""), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
    }
}

// Evaluation and payout amount: the reels show `top`, rows 000, 111, 222 are the lines of bet 3.
TEST(CastEvaluation, PayoutAmountReplayAndSilentPayout) {
    struct Case {
        const char* what;
        std::string casts;
        std::array<int32_t, 3> top;
        int32_t bet;
        int32_t amount;
        bool replay;
        // One entry per pay line of the bet, so a bet of 1 has a single entry, as kLines gives it
        // just the top line.
        std::vector<int32_t> hitLines;  // lines with a hit, by cast index (-1 none)
    };
    const std::string bell = "O,-1,1,1,1,5,10,15,0,-1,,,-1,-1,,,1,bell\n";    // 111
    const std::string bell2 = "O,-1,2,2,2,5,10,15,0,-1,,,-1,-1,,,1,bell2\n";  // 222
    // A pay of -128 means a replay with amount 0. The -7 of the silent cast below comes out as the
    // amount itself and replaces the 15 already won on an earlier line.
    const std::string replay = "O,-1,3,3,3,-128,-128,-128,0,-1,,,-1,-1,,,2,replay\n";
    const std::string silent = "O,-1,3,3,3,-7,-7,-7,0,-1,,,-1,-1,,,3,silent\n";
    const Case cases[] = {
        {"no win", bell, {0, 5, 2}, 3, 0, false, {-1, -1, -1}},
        {"one bell on the middle line", bell, {0, 0, 0}, 3, 15, false, {-1, 0, -1}},
        {"the pay of the bet", bell, {1, 1, 1}, 1, 5, false, {0}},
        {"two lines of 15 capped at the group maximum", bell + bell2, {1, 1, 1}, 3, 15, false, {0, 1, -1}},
        {"a replay and a win: a replay", bell + replay, {1, 1, 1}, 3, 0, true, {0, -1, 1}},
        {"a silent payout ends the walk", bell + silent, {1, 1, 1}, 3, -7, false, {0, -1, 1}},
        {"a cast of another mode does not hit",
         "O,1,1,1,1,15,15,15,0,-1,,,-1,-1,,,1,bell\n",
         {1, 1, 1},
         3,
         0,
         false,
         {-1, -1, -1}},
        {"the earlier cast in the file wins the line",
         "O,-1,1,1,1,2,2,2,0,-1,,,-1,-1,,,1,small\n" + bell,
         {1, 1, 1},
         3,
         2,
         false,
         {0, -1, -1}},
        {"a cast allowing several symbols",
         "O,-1,12,12,12,4,4,4,0,-1,,,-1,-1,,,1,any\n",
         {1, 1, 1},
         3,
         8,
         false,
         {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCastTable table;
        ASSERT_TRUE(LoadCasts(table, kLines + c.casts));
        CSlotState state = Bet(c.bet);
        // Both fields start at values a game could have left, to show that evaluating does not
        // touch them and that ApplyReplay also clears an old replay flag.
        state.outCount = 100;
        state.isReplay = 1;
        ASSERT_TRUE(table.Evaluate(ReelsAt(c.top), state));
        EXPECT_EQ(table.EvaluationBet(), c.bet);
        std::vector<int32_t> hitLines;
        for (const CCast* hit : table.Hits()) {
            // Hits point into the table's own cast list, so the distance from its start is the
            // cast's position in the file.
            hitLines.push_back(hit == nullptr ? -1 : static_cast<int32_t>(hit - table.Casts().data()));
        }
        EXPECT_EQ(hitLines, c.hitLines);
        const CPayout payout = table.PayoutAmount();
        EXPECT_EQ(payout, (CPayout{c.amount, c.replay}));
        EXPECT_EQ(state.isReplay, 1) << "the table itself changes nothing";
        EXPECT_EQ(state.outCount, 100);
        ApplyReplay(payout, state);
        EXPECT_EQ(state.isReplay, c.replay ? 1 : 0);
        // A replay counts the bet as paid out: 100 + 3 = 103.
        EXPECT_EQ(state.outCount, c.replay ? 100 + c.bet : 100);
    }
}

TEST(CastEvaluation, ABetWithoutPayLinesFailsAndResetClearsTheGame) {
    CCastTable table;
    ASSERT_TRUE(LoadCasts(table, kLines + "O,-1,1,1,1,5,10,15,4,-1,,,-1,-1,,,1,bell\n"));
    // kLines has groups for bets 1 and 3 but none for 2.
    EXPECT_FALSE(table.Evaluate(ReelsAt({0, 0, 0}), Bet(2)));
    EXPECT_FALSE(table.ReachCheck(ReelsAt({0, 0, -1}), Bet(2)));

    ASSERT_TRUE(table.Evaluate(ReelsAt({0, 0, 0}), Bet(3)));
    ASSERT_TRUE(table.ReachCheck(ReelsAt({0, 0, -1}), Bet(3)));
    // A bit mask by line index: the bell is on the middle line, index 1, giving 1 << 1 = 2.
    EXPECT_EQ(table.PayoutLines(), 2);
    EXPECT_EQ(table.PayoutEffect(), 1);
    EXPECT_EQ(table.ReachLevel(), 4);
    table.ResetGame();
    EXPECT_TRUE(table.Hits().empty());
    EXPECT_EQ(table.EvaluationBet(), 0);
    EXPECT_EQ(table.ReachLevel(), -1);
    EXPECT_EQ(table.PayoutLines(), 0);
    EXPECT_EQ(table.PayoutEffect(), 0);
}

// The reach check looks at every cast that still fits a line with one reel turning and keeps
// the highest level seen during the game.
TEST(CastEvaluation, ReachTakesTheHighestLevelOfEveryFittingCast) {
    CCastTable table;
    ASSERT_TRUE(LoadCasts(table, kLines + "O,-1,1,1,1,15,15,15,2,-1,,,-1,-1,,,1,bell\n"
                                          "O,-1,1,1,5,15,15,15,6,-1,,,-1,-1,,,1,mixed\n"
                                          "O,1,1,1,1,15,15,15,9,-1,,,-1,-1,,,1,otherMode\n"
                                          "O,-1,2,2,2,15,15,15,4,-1,,,-1,-1,,,1,other\n"));
    const CSlotState state = Bet(3);
    ASSERT_TRUE(table.ReachCheck(ReelsAt({1, 1, -1}), state));  // top line 1 1 ?: bell and mixed fit
    EXPECT_EQ(table.ReachLevel(), 6);
    ASSERT_TRUE(table.ReachCheck(ReelsAt({1, -1, -1}), state));  // two reels turning: no reach
    EXPECT_EQ(table.ReachLevel(), 6);                            // and it never falls during a game
    // Without this reset the level 6 from before would hide the results of the checks below.
    table.ResetGame();
    ASSERT_TRUE(table.ReachCheck(ReelsAt({1, -1, -1}), state));
    EXPECT_EQ(table.ReachLevel(), -1);
    ASSERT_TRUE(table.ReachCheck(ReelsAt({1, 1, 1}), state));  // all at rest: no reach either
    EXPECT_EQ(table.ReachLevel(), -1);
    ASSERT_TRUE(table.ReachCheck(ReelsAt({-1, 6, 6}), state));  // bottom line ? 1 1: bell only
    // "mixed" needs a 5 on the right reel, which is at rest showing 1, so its level 6 does not
    // count.
    EXPECT_EQ(table.ReachLevel(), 2);
}

// The hits that count for "payoutLine" and "payoutEffect": a non-zero pay for the bet, or a
// mode start.
TEST(CastEvaluation, PayoutEffectAndLinesCountPayingAndModeStartingHits) {
    CCastTable table;
    ASSERT_TRUE(LoadCasts(table, kLines + "O,-1,0,0,0,0,0,0,0,-1,,,-1,-1,,,9,nothingForBet3\n"
                                          "O,-1,1,1,1,0,0,0,0,1,10,2,-1,-1,,,5,starter\n"
                                          "O,-1,2,2,2,0,0,2,0,-1,,,-1,-1,,,3,cherry\n"));
    ASSERT_TRUE(table.Evaluate(ReelsAt({0, 0, 0}), Bet(3)));  // rows 000, 111, 222 all hit
    EXPECT_EQ(table.PayoutLines(), 6);
    // The effect is the starter's 5. The 9 of the top line's hit is passed over, since that cast
    // neither pays nor starts a mode.
    EXPECT_EQ(table.PayoutEffect(), 5);
}

}  // namespace
