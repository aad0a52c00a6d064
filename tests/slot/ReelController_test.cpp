// Reel-stop control: the table lookups of every type and stop order, the slip arithmetic, the
// press record, the checks of the control file and the acceptance of stop presses.
#include "slot/ReelController.h"

#include <gtest/gtest.h>

#include <array>

#include "slot/ControlFileWriter.h"
#include "slot/SlotMachine.h"
#include "slot/SlotTestSupport.h"
#include "support/ReelTestAccess.h"

namespace {

using W = CControlFileWriter;
// Wildcard for a stop position inside a key: a word stored under it serves whatever position the
// reel really stopped at.
constexpr int32_t kAny = W::kAny;
// The tests also use the neighbours of this value: kFlag - 1 for a table that must not be picked,
// kFlag + 1 for a flag without a record.
constexpr int8_t kFlag = 5;

// A slip word that slides `slip` at press position p and 7 everywhere else, so that reading the
// wrong word or the wrong bits shows.
uint64_t SlipAt(int32_t p, int32_t slip) {
    // One slip for each of the 21 press positions. SlipAt(10, 1) slides 1 at position 10, so a
    // press there stops at 9; a lookup that took another position's slip would slide 7 and stop at
    // 3.
    std::array<uint8_t, 21> slips;
    slips.fill(7);
    slips[static_cast<size_t>(p)] = static_cast<uint8_t>(slip);
    return W::SlipWord(slips);
}

// Writes the tables to bytes and loads them back, so each test goes through the real file format.
// The checks are EXPECT because the fatal ASSERT macros cannot be used in a function that returns
// a value. The controller comes back without any press recorded, and since it remembers the
// presses of its game, tests that replay a first stop ask for a new one.
CReelController Controller(const W& writer, int32_t reelCount = 3) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(writer.Bytes(bytes, &error)) << error;
    CReelController controller;
    EXPECT_TRUE(controller.LoadFromBytes(bytes.data(), bytes.size(), reelCount));
    return controller;
}

// One order of stopping the three reels. The code is 2 x the first reel, plus 1 if the higher of
// the two remaining reels is stopped second: order 2, 0, 1 gives 4 and order 2, 1, 0 gives 5.
// While only one reel has stopped the code is 6 + that reel instead.
struct OrderCase {
    int32_t first, second, third;
    int32_t code;  // after the 2nd stop
};
// All six orders of three reels, so the codes 0 to 5 each occur once.
constexpr OrderCase kOrders[] = {
    {0, 1, 2, 0}, {0, 2, 1, 1}, {1, 0, 2, 2}, {1, 2, 0, 3}, {2, 0, 1, 4}, {2, 1, 0, 5},
};

// Indexed by the order of the stops, not by the reel number. Presses and slips all differ, so
// mixing up two stops changes the result.
constexpr int32_t kPress[3] = {10, 4, 17};  // press positions of the 1st, 2nd and 3rd stop
constexpr int32_t kSlip[3] = {1, 2, 3};     // the slips the right words give
// The 21 is added before the remainder because % keeps the sign of a negative value in C++. The
// three stops are 10 - 1 = 9, 4 - 2 = 2 and 17 - 3 = 14.
constexpr int32_t Stop(int32_t i) { return (kPress[i] - kSlip[i] + 21) % 21; }

// A table of `type` for flag kFlag in which exactly the words that the order's three presses
// should read give the slips 1, 2 and 3; every other word, and every key that differs from the
// right one in a single field, gives something else.
void AddTableFor(W& w, uint8_t type, const OrderCase& o) {
    // The letters a, b and c are the reels in stop order; sa and sb are where the first two came
    // to rest (9 and 2), which the keyed words are looked up by.
    const int32_t a = o.first, b = o.second, c = o.third, code = o.code;
    const int32_t sa = Stop(0), sb = Stop(1);
    const uint64_t first = SlipAt(kPress[0], 1), second = SlipAt(kPress[1], 2), third = SlipAt(kPress[2], 3);
    const uint64_t decoy = W::UniformSlipWord(6);

    // Word counts: 3 words for the first stop, one per reel; 6 orders x 21 positions = 126 more
    // for the second stop, 129 together; 126 x 21 = 2646 more for the third, 2775 together. The
    // other types have just the first 3 as plain words and put the rest, if there is any, behind
    // keys.
    std::vector<uint64_t> words(type == 0 ? 2775 : type == 1 ? 129 : 3, 0);
    words[static_cast<size_t>(a)] = first;
    if (type == 4) {
        words[static_cast<size_t>(b)] = second;
        words[static_cast<size_t>(c)] = third;
    }
    // The plain words are indexed by where the reels were pressed, while the keys below use where
    // they stopped. For code 1 and a first press at 10 this is word 3 + 21 + 10 = 34.
    if (type == 0 || type == 1) words[static_cast<size_t>(3 + 21 * code + kPress[0])] = second;
    // The third-stop words follow the 129 others, 21 for each pair of order and first press. For
    // code 1 and presses at 10 and 4 this is word 129 + 21 x 31 + 4 = 784.
    if (type == 0) words[static_cast<size_t>(129 + 21 * (21 * code + kPress[0]) + kPress[1])] = third;

    w.BeginTable(kFlag, -1, type);
    for (uint64_t word : words) w.AddWord(word);
    // The second stop of type 2 is keyed by order code and first stop. The decoys stand in front
    // of the right word, so a search that ignored one field and took the first hit would slide 6
    // instead of 2. The first decoy's position is 10, which is also the first press, so a search
    // by press instead of stop finds it too.
    if (type == 2) {
        w.AddKeyedWord(W::Key2(true, code, (sa + 1) % 21, 0), decoy);    // other first stop
        w.AddKeyedWord(W::Key2(true, (code + 1) % 6, sa, 0), decoy);     // other order
        w.AddKeyedWord(W::Key2(false, code, sa, (sb + 1) % 21), decoy);  // a 3rd-stop key
        w.AddKeyedWord(W::Key2(true, code, sa, 0), second);
    }
    // Types 1 and 2 share this form for the third stop: the key holds the order code and both
    // earlier stops. The right key leaves the first stop open with kAny, so the wildcard is tested
    // along with the second stop.
    if (type == 1 || type == 2) {
        w.AddKeyedWord(W::Key2(true, code, sa, sb), decoy);              // a 2nd-stop key
        w.AddKeyedWord(W::Key2(false, code, sa, (sb + 1) % 21), decoy);  // other 2nd stop
        w.AddKeyedWord(W::Key2(false, code, kAny, sb), third);
    }
    // A type 3 key names the first reel and its stop, and is followed by two words for the
    // remaining reels, the lower reel number first. For the order 0, 2, 1 the word of reel 1 (the
    // third stop) therefore comes before that of reel 2 (the second stop). The second stop's
    // position plays no part in the third.
    if (type == 3) {
        const bool bLower = b < c;
        w.AddKeyedWord(W::Key1((a + 1) % 3, sa), decoy);  // other first reel
        w.AddWord(decoy);
        w.AddKeyedWord(W::Key1(a, (sa + 1) % 21), decoy);  // other first stop
        w.AddWord(decoy);
        w.AddKeyedWord(W::Key1(a, sa), bLower ? second : third);
        w.AddWord(bLower ? third : second);
    }
}

// Runs 5 types x 6 orders. The expected stops are the same throughout (9, 2 and 14); only the path
// to the words differs.
TEST(ReelControl, EveryTableTypeServesEveryStopOrder) {
    for (uint8_t type = 0; type <= 4; ++type) {
        for (const OrderCase& o : kOrders) {
            SCOPED_TRACE("type " + std::to_string(type) + ", order " + std::to_string(o.first) +
                         std::to_string(o.second) + std::to_string(o.third));
            W w;
            // This table and the next stand in front of the right one, so skipping the bonus or
            // flag comparison would pick a slip of 5 and fail at the first stop.
            w.BeginTable(kFlag, 3, 4);  // another bonus: never used for bonus 0
            for (int32_t r = 0; r < 3; ++r) w.AddWord(W::UniformSlipWord(5));
            w.BeginTable(kFlag - 1, -1, 4);  // another flag
            for (int32_t r = 0; r < 3; ++r) w.AddWord(W::UniformSlipWord(5));
            AddTableFor(w, type, o);
            CReelController control = Controller(w);

            EXPECT_EQ(control.ComputeStop(kFlag, 0, o.first, kPress[0]), Stop(0));
            EXPECT_EQ(control.StopOrderCode(), 6 + o.first);
            EXPECT_EQ(control.ComputeStop(kFlag, 0, o.second, kPress[1]), Stop(1));
            // The second stop of a type 4 table needs only the word of its own reel, and the code
            // stays at 6 + first reel. For the other types it changes to one of 0 to 5, and the
            // third stop leaves it alone.
            const int32_t code = type == 4 ? 6 + o.first : o.code;  // type 4 keeps the first-stop code
            EXPECT_EQ(control.StopOrderCode(), code);
            EXPECT_EQ(control.ComputeStop(kFlag, 0, o.third, kPress[2]), Stop(2));
            EXPECT_EQ(control.StopOrderCode(), code);
            // Has to work for both ranges of the code: 4 and 5 mean reel 2 was first, and so does
            // 8.
            EXPECT_EQ(CReelController::FirstStoppedReelOfCode(code), o.first);

            ASSERT_EQ(control.Presses().size(), 3u);
            for (int32_t i = 0; i < 3; ++i) {
                EXPECT_EQ(control.Presses()[static_cast<size_t>(i)].pressPosition, kPress[i]);
                EXPECT_EQ(control.Presses()[static_cast<size_t>(i)].stopPosition, Stop(i));
            }
            // A fourth press (which the flows never make) answers -1 and records nothing.
            EXPECT_EQ(control.ComputeStop(kFlag, 0, 0, 3), -1);
            EXPECT_EQ(control.Presses().size(), 3u);
            EXPECT_EQ(control.StopOrderCode(), code);
        }
    }
}

TEST(ReelControl, StopIsPressMinusSlipModulo21) {
    struct Case {
        int32_t press, slip, stop;
    };
    // The cases cover both sides of the wrap: 0 - 2 gives 19 and 5 - 7 gives 19, while 7 - 7 is
    // exactly 0 and 20 - 0 stays at the last position.
    for (const Case& c : {Case{0, 2, 19}, Case{20, 0, 20}, Case{5, 7, 19}, Case{7, 7, 0}, Case{13, 4, 9}}) {
        W w;
        w.BeginTable(kFlag, -1, 4);
        for (int32_t r = 0; r < 3; ++r) w.AddWord(SlipAt(c.press, c.slip));
        CReelController control = Controller(w);
        EXPECT_EQ(control.ComputeStop(kFlag, 0, 1, c.press), c.stop)
            << "press " << c.press << " slip " << c.slip;
    }
}

TEST(ReelControl, OneByteKeyWithPosition31MatchesAnyFirstStop) {
    W w;
    w.BeginTable(kFlag, -1, 3);
    // A word of 0 slides nothing, so the first reel stops exactly where it is pressed and the loop
    // below can choose the first stop freely.
    for (int32_t r = 0; r < 3; ++r) w.AddWord(0);
    w.AddKeyedWord(W::Key1(0, kAny), W::UniformSlipWord(2));  // serves reel 1 (the lower one)
    w.AddWord(W::UniformSlipWord(4));                         // serves reel 2
    for (int32_t firstPress : {0, 7, 20}) {
        CReelController control = Controller(w);
        ASSERT_EQ(control.ComputeStop(kFlag, 0, 0, firstPress), firstPress);
        // Reel 2 is stopped before reel 1 on purpose: the words belong to reel numbers, not to the
        // order of the stops. Reel 2 takes the second word (10 - 4 = 6) and reel 1 the first (10 -
        // 2 = 8).
        EXPECT_EQ(control.ComputeStop(kFlag, 0, 2, 10), 6);
        EXPECT_EQ(control.ComputeStop(kFlag, 0, 1, 10), 8);
    }
}

TEST(ReelControl, FirstRecordOfTheFlagWithTheBonusOrAnyBonusServes) {
    W w;
    w.BeginTable(kFlag, 2, 4);
    for (int32_t r = 0; r < 3; ++r) w.AddWord(W::UniformSlipWord(1));
    w.BeginTable(kFlag, -1, 4);
    for (int32_t r = 0; r < 3; ++r) w.AddWord(W::UniformSlipWord(2));
    w.BeginTable(kFlag, 1, 4);  // behind the any-bonus table: never used
    for (int32_t r = 0; r < 3; ++r) w.AddWord(W::UniformSlipWord(3));
    // The order in the file decides, not the closest match. Bonus 2 meets its own table first (10
    // - 1 = 9); bonus 1 already fits the any-bonus table in front of its own (10 - 2 = 8), as does
    // bonus 0.
    for (auto [bonus, stop] : {std::pair{2, 9}, std::pair{1, 8}, std::pair{0, 8}}) {
        CReelController control = Controller(w);
        EXPECT_EQ(control.ComputeStop(kFlag, bonus, 0, 10), stop) << "bonus " << bonus;
    }
}

TEST(ReelControl, PressWithoutATableAnswersMinus1AndIsRecordedWhereItWasPressed) {
    W w;
    w.BeginTable(kFlag, -1, 2);  // keys for the order left-centre only
    for (int32_t r = 0; r < 3; ++r) w.AddWord(W::UniformSlipWord(1));
    w.AddKeyedWord(W::Key2(true, 0, kAny, 0), W::UniformSlipWord(1));
    CReelController control = Controller(w);

    EXPECT_EQ(control.ComputeStop(kFlag, 0, 0, 10), 9);
    EXPECT_EQ(control.ComputeStop(kFlag, 0, 2, 4), -1);  // left-right has no key
    // The press counts although no word was found: the order code moves on, and the record takes
    // the press position 4 as the stop, so that a later stop still has an earlier one to refer to.
    EXPECT_EQ(control.StopOrderCode(), 1);
    ASSERT_EQ(control.Presses().size(), 2u);
    EXPECT_EQ(control.Presses()[1].stopPosition, 4);

    CReelController none = Controller(w);
    EXPECT_EQ(none.ComputeStop(kFlag + 1, 0, 1, 6), -1);  // no record for the flag at all
    // Without a table the codes run as usual: 6 + 1 = 7 after reel 1, then 2 for the order 1, 0.
    EXPECT_EQ(none.StopOrderCode(), 7);
    EXPECT_EQ(none.ComputeStop(kFlag + 1, 0, 0, 3), -1);
    EXPECT_EQ(none.StopOrderCode(), 2);
    EXPECT_EQ(none.ComputeStop(3, 0, 5, 3), -1);  // no such reel: nothing recorded
    EXPECT_EQ(none.Presses().size(), 2u);
}

TEST(ReelControlFile, TablesThatCannotServeEveryPressFailTheLoad) {
    // Builds a table with a chosen number of zero words. Only the count matters here, as these
    // tests load the tables and never ask for a stop.
    auto table = [](uint8_t type, size_t words) {
        W w;
        w.BeginTable(kFlag, -1, type);
        for (size_t k = 0; k < words; ++k) w.AddWord(0);
        return w;
    };
    struct Case {
        const char* what;
        W writer;
        bool loads;
        const char* logged;
    };
    W type3KeyAtEnd = table(3, 3);
    type3KeyAtEnd.AddKeyedWord(W::Key1(0, 1), 0);  // the key's second word is missing
    const Case cases[] = {
        {"complete type 0", table(0, 2775), true, ""},
        {"type 0 one word short", table(0, 2774), false, "2774"},
        {"type 1 without every 2nd-stop word", table(1, 128), false, "128"},
        {"type 4 without a word per reel", table(4, 2), false, "\"control\""},
        {"type 3 key whose second word is missing", type3KeyAtEnd, false, "キー"},
        {"unknown table type", table(5, 3), false, "種類5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(c.writer.Bytes(bytes));
        testsupport::LogWatch log;
        CReelController control;
        EXPECT_EQ(control.LoadFromBytes(bytes.data(), bytes.size(), 3), c.loads);
        // The log is checked for failing loads only. It must name the control file and hold the
        // detail of the case, such as the word count found or the unknown type.
        if (!c.loads) {
            EXPECT_NE(log.Text().find("\"control\""), std::string::npos) << log.Text();
            EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
        }
    }
}

TEST(ReelControlFile, RecordCutOffByTheEndOfTheFileEndsTheReadingQuietly) {
    W w;
    w.BeginTable(1, -1, 4);
    for (int32_t r = 0; r < 3; ++r) w.AddWord(W::UniformSlipWord(1));
    w.BeginTable(2, -1, 4);
    for (int32_t r = 0; r < 3; ++r) w.AddWord(W::UniformSlipWord(2));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(w.Bytes(bytes));
    // A record is a 5-byte header followed by its words of 8 bytes, here 5 + 3 x 8 = 29 bytes.
    const size_t firstRecord = 5 + 3 * 8;
    // The four cuts fall inside the last word, 2 bytes into the first word of the second record,
    // inside its header, and exactly between the records. The first record must survive each of
    // them, without a log line.
    for (size_t cut : {bytes.size() - 1, firstRecord + 7, firstRecord + 2, firstRecord}) {
        testsupport::LogWatch log;
        CReelController control;
        EXPECT_TRUE(control.LoadFromBytes(bytes.data(), cut, 3)) << cut;
        EXPECT_EQ(control.Headers().size(), 1u) << cut;
        EXPECT_EQ(log.Text(), "");
    }
    // A length field shorter than the header still moves on past the header.
    std::vector<uint8_t> shortLength = bytes;
    // Bytes 3 and 4 of a record hold its length. With 0 there, a reader that advanced by the
    // length alone would stay on the same record for good.
    shortLength[3] = 0;
    shortLength[4] = 0;
    CReelController control;
    control.LoadFromBytes(shortLength.data(), shortLength.size(), 3);
    ASSERT_FALSE(control.Headers().empty());
    EXPECT_TRUE(control.Bodies()[0].words.empty());
}

//--------------------------------------------------------------------------------------------
// Start reels and stop reel on the slot core
//--------------------------------------------------------------------------------------------
constexpr int32_t kH = 100;

// A slot core with three reels and one type 4 table for kFlag and any bonus, which slides reel 0
// by 3, reel 1 by 0 and reel 2 by 7. GoogleTest builds a new fixture for each test, so no reel
// state or press carries over between them.
class StopReelTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t r = 0; r < 3; ++r) {
            ReelDefinition def;
            def.art = {{0, 1, 0, 0, 120, kH}};
            def.reelId = r;
            def.revolutions = 80;
            def.accelerationTime = 300;
            // The strip has 21 symbols to match the 21 press positions of the slip words.
            def.strip.assign(21, r);
            CReel reel;
            ASSERT_TRUE(reel.Init(def));
            core.reels.push_back(reel);
        }
        W w;
        w.BeginTable(kFlag, -1, 4);
        w.AddWord(W::UniformSlipWord(3));
        w.AddWord(W::UniformSlipWord(0));
        w.AddWord(W::UniformSlipWord(7));
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(w.Bytes(bytes));
        ASSERT_TRUE(core.reelController.LoadFromBytes(bytes.data(), bytes.size(), 3));
    }

    // Puts reel r at full speed with strip index `index` at the top, a little into the symbol.
    void AtFullSpeed(int32_t r, int32_t index) {
        // Index 10 becomes position 10 x 100 + 40 = 1040. The offset of 40 keeps the reel away
        // from a symbol border, so the press must be taken from the symbol being passed and not
        // from an exact hit.
        CReelTestAccess::Place(core.reels[static_cast<size_t>(r)], static_cast<float>(index * kH + 40), index,
                               CReel::kFullSpeed);
    }

    CSlotMachine core;
};

TEST_F(StopReelTest, StartResetsTheGameAndStopRecordsPositionSlipAndFirstReel) {
    // Left-overs of an earlier game, which the start has to clear to -1.
    core.gameStops.stopPositions = {4, 4, 4};
    ASSERT_TRUE(core.StartReels(kFlag, 2, 3));
    EXPECT_EQ(core.gameStops.controlFlag, kFlag);
    EXPECT_EQ(core.gameStops.controlBonus, 2);
    EXPECT_EQ(core.gameStops.bet, 3);
    // The parentheses around the vector keep the commas inside its braces from being read as
    // further macro arguments.
    EXPECT_EQ(core.gameStops.stopPositions, (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(core.gameStops.slips, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(core.gameStops.firstStoppedReel, -1);
    for (const CReel& reel : core.reels) EXPECT_EQ(reel.State(), CReel::kAccelerating);

    AtFullSpeed(2, 1);
    AtFullSpeed(0, 10);
    ASSERT_TRUE(core.StopReel(2));  // slip 7 from 1: stops at 15
    EXPECT_EQ(core.gameStops.firstStoppedReel, 2);
    ASSERT_TRUE(core.StopReel(0));  // slip 3 from 10: stops at 7
    const CReel& left = core.reels[0];
    EXPECT_EQ(left.State(), CReel::kStopping);
    EXPECT_EQ(left.StopIndex(), 7);
    EXPECT_EQ(left.PositionAtPress(), 10 * kH + 40);
    EXPECT_EQ(core.gameStops.stopPositions, (std::vector<int32_t>{7, -1, 15}));
    // A slip of 0 for reel 1 does not say that it stopped without sliding; only its stop position
    // of -1 shows that it has not been pressed.
    EXPECT_EQ(core.gameStops.slips, (std::vector<int32_t>{3, 0, 7}));
    EXPECT_EQ(core.gameStops.firstStoppedReel, 2);
    EXPECT_EQ(core.reelController.StopOrderCode(), 8);  // a type-4 table keeps the first-stop code
}

// The controller answers; only the core keeps: a stop answered and not applied leaves the
// game's record as it was, and a new game's record forgets the presses of the last.
TEST_F(StopReelTest, TheControllerAnswersTheStopsAndTheCoreKeepsThem) {
    CReelController& control = core.reelController;
    const CGameStops fresh = control.StartGame(kFlag, 2, 3, core.reels.size());
    EXPECT_EQ(fresh.stopPositions, (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(fresh.bet, 3);
    core.gameStops = fresh;

    AtFullSpeed(0, 10);
    // Accepting a press already sets the reel to stopping, but takes the game's record as input
    // only. The caller must pass the answer to Apply, or later code will see this reel as still
    // unpressed.
    const CReelStop stop = control.AcceptPress(core.reels[0], 0, core.gameStops);
    EXPECT_EQ(stop.reel, 0);
    EXPECT_EQ(stop.stopPosition, 7);  // slip 3 from 10
    EXPECT_EQ(stop.slip, 3);
    EXPECT_EQ(stop.firstStoppedReel, 0);
    EXPECT_EQ(core.reels[0].State(), CReel::kStopping);
    EXPECT_EQ(core.gameStops.stopPositions, fresh.stopPositions) << "nothing kept until applied";
    core.gameStops.Apply(stop);
    EXPECT_EQ(core.gameStops.stopPositions, (std::vector<int32_t>{7, -1, -1}));

    // Starting a game clears the controller's own presses and order code. Without that, the next
    // game's first press would be taken for a second stop.
    control.StartGame(kFlag, 2, 3, core.reels.size());
    EXPECT_TRUE(control.Presses().empty());
    EXPECT_EQ(control.StopOrderCode(), CReelController::kNoStop);
}

TEST_F(StopReelTest, PressOutsideFullSpeedIsLost) {
    ASSERT_TRUE(core.StartReels(kFlag, 0, 3));
    // A lost press is no error: StopReel returns true and leaves the reel and both records as they
    // were. It returns false only for a reel number that does not exist, as at the end of this
    // test.
    EXPECT_TRUE(core.StopReel(1));  // still accelerating
    EXPECT_EQ(core.reels[1].State(), CReel::kAccelerating);
    EXPECT_EQ(core.gameStops.stopPositions[1], -1);
    EXPECT_TRUE(core.reelController.Presses().empty());

    AtFullSpeed(1, 6);
    ASSERT_TRUE(core.StopReel(1));
    // The reel is moved to index 2 while it slides, so a second press wrongly accepted would
    // record 2 in place of 6.
    CReelTestAccess::Place(core.reels[1], 2 * kH, 2, CReel::kStopping);
    EXPECT_TRUE(core.StopReel(1));  // already sliding
    EXPECT_EQ(core.gameStops.stopPositions[1], 6);
    EXPECT_EQ(core.reelController.Presses().size(), 1u);

    EXPECT_FALSE(core.StopReel(3));
    EXPECT_FALSE(core.StopReel(-1));
}

TEST_F(StopReelTest, StartFailsOnAReelThatIsNotAtRest) {
    CReelTestAccess::SetState(core.reels[1], CReel::kStopping);
    EXPECT_FALSE(core.StartReels(kFlag, 0, 3));
    // The reels are started in order and the start ends at the first one that fails. Reel 0 is
    // already running by then and is not put back, and reel 2 was never reached.
    EXPECT_EQ(core.reels[0].State(), CReel::kAccelerating);
    EXPECT_EQ(core.reels[2].State(), CReel::kAtRest);
}

TEST_F(StopReelTest, WithoutATableTheReelStopsWherePressedAndTheGapIsLoggedOnce) {
    testsupport::LogWatch log;
    for (int32_t game = 0; game < 2; ++game) {
        ASSERT_TRUE(core.StartReels(9, 1, 3));
        AtFullSpeed(1, 12);
        ASSERT_TRUE(core.StopReel(1));
        EXPECT_EQ(core.reels[1].StopIndex(), 12);
        EXPECT_EQ(core.gameStops.stopPositions[1], 12);
        EXPECT_EQ(core.gameStops.slips[1], 0);
        EXPECT_EQ(core.gameStops.firstStoppedReel, 1);
        // StartReels needs the reels at rest, so they are put there by hand before the next game.
        for (CReel& reel : core.reels) CReelTestAccess::SetState(reel, CReel::kAtRest);
    }
    // The same flag and bonus with another reel is a gap of its own and gets its own log line,
    // even though reel 1 has been reported already.
    ASSERT_TRUE(core.StartReels(9, 1, 3));
    AtFullSpeed(0, 3);
    ASSERT_TRUE(core.StopReel(0));

    const std::string text = log.Text();
    const std::string reel1 = "フラグ9、ボーナス1でリール1";
    EXPECT_NE(text.find("\"control\""), std::string::npos) << text;
    ASSERT_NE(text.find(reel1), std::string::npos) << text;
    // Searches again from one character past the first hit; two games ran into the same gap, but
    // only one line may name it.
    EXPECT_EQ(text.find(reel1, text.find(reel1) + 1), std::string::npos) << "logged twice: " << text;
    EXPECT_NE(text.find("フラグ9、ボーナス1でリール0"), std::string::npos) << text;
}

}  // namespace
