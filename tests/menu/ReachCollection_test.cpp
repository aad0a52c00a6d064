// The reach-pattern collection: how its file's rows become pattern codes, which stops match an
// entry, how achievements are counted and listed, and how its menu page pages through them.
#include "menu/ReachCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/MenuReachCollection.h"
#include "platform/kit.h"
#include "slot/SlotMachine.h"

namespace {

constexpr int32_t R = CReachCollection::kSpinning;
constexpr int32_t H = CReachCollection::kAnyStop;
constexpr int32_t kAll = CReachCollection::kAllSymbols;
constexpr int32_t Rows(int32_t top, int32_t middle, int32_t bottom) { return top << 20 | middle << 10 | bottom; }

CReachCollection Parse(const std::string& text) {
    CReadReachCollectionFromCSV reader;
    reader.text = text;
    CReachCollection c;
    reader.Parse(c);
    return c;
}

TEST(ReachCollectionFile, RowsBecomeEntriesWithOnePatternCodePerReel) {
    struct Case {
        const char* row;
        std::vector<int32_t> patterns;
    };
    const Case cases[] = {
        {"R,,,,H,,,,?,,,", {R, H, H}},
        {"A,,,,7,,,,-12,,,", {H, -7, -12}},
        {"*,*,2,-1,*,0,1023,1024,*,-1023,5,", {Rows(kAll, 2, 1022), Rows(0, 1023, 0), Rows(0, 5, 0)}},
        {"*,3,4,5,H,,,,*,1,2", {Rows(3, 4, 5), H, Rows(1, 2, kAll)}},  // no last column: any symbol
        {",,,,x,,,,0,,,", {0, 0, 0}},                                  // no number: position 0
    };
    for (const Case& c : cases) {
        const CReachCollection collection =
            Parse(std::string("#reelNum,3\n#colle,1,2,3,4,F,F,3,0,F,") + c.row + "\n");
        ASSERT_EQ(collection.entries.size(), 1u) << c.row;
        EXPECT_EQ(collection.entries[0].patterns, c.patterns) << c.row;
    }
}

TEST(ReachCollectionFile, HeaderLinesFlagsDefaultsAndIgnoredRows) {
    const CReachCollection c = Parse(
        "// a comment\n"
        "#colle,0,0,1,1,F,F,3,0,F,H,,,,H,,,,H,,,\n"  // before #reelNum: no reels, so no room for a row
        "#reelNum,3\n"
        "#listImg\n"  // too short: ignored
        "#listImg,12\n"
        "#secretImg,13,1,2,3\n"  // too short
        "#secretImg,14,5,6,70,80\n"
        "#HazureNG,0,4,,9\n"
        "#colle,10,20,30,40,T,T,1,2,T,H,,,,H,,,,H,,,\n"
        "#colle,,,,,t,F,,,x,H,,,,H,,,,H,,\n"
        "#colle,1,1,1,1,F,F,3,0,F,H,,,,H,,,,H\n");  // 19 fields: ignored
    EXPECT_EQ(c.reelNum, 3);
    EXPECT_EQ(c.listPicture, 12);
    EXPECT_EQ(c.secretPicture, 14);
    EXPECT_EQ((std::vector<int32_t>{c.secretX, c.secretY, c.secretWidth, c.secretHeight}),
              (std::vector<int32_t>{5, 6, 70, 80}));
    EXPECT_EQ(c.ngFlags, (std::vector<int32_t>{0, 4}));
    ASSERT_EQ(c.entries.size(), 3u);  // the first row was read with 0 reels

    const ReachCollectionEntry& full = c.entries[1];
    EXPECT_EQ((std::vector<int32_t>{full.picX, full.picY, full.picWidth, full.picHeight, full.bet, full.gameMode,
                                    full.number}),
              (std::vector<int32_t>{10, 20, 30, 40, 1, 2, 2}));
    EXPECT_TRUE(full.leftFirst);
    EXPECT_FALSE(full.ngStrict);
    EXPECT_TRUE(full.hint);

    const ReachCollectionEntry& blank = c.entries[2];
    EXPECT_EQ((std::vector<int32_t>{blank.picX, blank.picY, blank.picWidth, blank.picHeight, blank.bet,
                                    blank.gameMode}),
              (std::vector<int32_t>{-1, -1, -1, -1, 0, 0}));
    EXPECT_FALSE(blank.leftFirst);  // only "T" counts
    EXPECT_TRUE(blank.ngStrict);
    EXPECT_FALSE(blank.hint);
}

// Three reels of 21 positions; reel r shows symbol (j + r) mod 7 at strip position j.
class ReachCheck : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t r = 0; r < 3; ++r) {
            ReelDefinition d;
            d.art.push_back({0, -1, 0, 0, 10, 10});
            for (int32_t j = 0; j < 21; ++j) d.strip.push_back((j + r) % 7);
            core.reels.emplace_back();
            core.reels.back().Init(d);
        }
        core.gameStops.stopPositions.assign(3, -1);
        state.betNum = 3;
        state.flagID = 1;
    }
    // The matches of one Check with the stops given (-1: spinning).
    std::vector<size_t> Matches(CReachCollection& c, std::vector<int32_t> stops, int32_t first = 0) {
        core.gameStops.stopPositions = std::move(stops);
        core.gameStops.firstStoppedReel = first;
        c.matched.clear();
        c.Check(core, state);
        return c.matched;
    }

    CSlotMachine core;
    CSlotState state;
};

TEST_F(ReachCheck, ThreeThreeReachMatchesAfterTheSecondStopWithTheGamesBetModeAndFlag) {
    CReachCollection c = Parse(
        "#reelNum,3\n#HazureNG,0,2\n"
        "#colle,0,0,1,1,F,F,3,0,F,3,,,,3,,,,R,,,\n"
        "#colle,0,0,1,1,T,T,3,0,F,3,,,,3,,,,R,,,\n"   // left first, counts on NG flags
        "#colle,0,0,1,1,F,F,2,1,F,3,,,,3,,,,R,,,\n");  // bet 2 in mode 1
    struct Case {
        const char* what;
        std::vector<int32_t> stops;
        int32_t first, bet, mode, flag;
        std::vector<size_t> expected;
    };
    const Case cases[] = {
        {"after the second stop", {3, 3, -1}, 0, 3, 0, 1, {0, 1}},
        {"centre stopped first", {3, 3, -1}, 1, 3, 0, 1, {0}},
        {"after the first stop only", {3, -1, -1}, 0, 3, 0, 1, {}},
        {"after the last stop", {3, 3, 3}, 0, 3, 0, 1, {}},
        {"another position", {3, 4, -1}, 0, 3, 0, 1, {}},
        {"an NG flag", {3, 3, -1}, 0, 3, 0, 2, {1}},
        {"bet 2 in mode 1", {3, 3, -1}, 0, 2, 1, 1, {2}},
        {"bet 3 in mode 1", {3, 3, -1}, 0, 3, 1, 1, {}},
    };
    for (const Case& k : cases) {
        state.betNum = k.bet;
        state.gameMode = k.mode;
        state.flagID = k.flag;
        EXPECT_EQ(Matches(c, k.stops, k.first), k.expected) << k.what;
    }
}

TEST_F(ReachCheck, RowMasksTestTheThreeSymbolsFromTheStopPositionDown) {
    // Top row any symbol, middle row symbol 1 only, bottom row anything but symbol 0.
    CReachCollection c = Parse("#reelNum,3\n#colle,0,0,1,1,F,F,3,0,F,*,*,2,-1,H,,,,R,,,\n");
    // Reel 0 at s shows (s, s+1, s+2) mod 7.
    EXPECT_EQ(Matches(c, {0, 5, -1}), (std::vector<size_t>{0}));  // 0, 1, 2
    EXPECT_EQ(Matches(c, {7, 5, -1}), (std::vector<size_t>{0}));
    EXPECT_EQ(Matches(c, {1, 5, -1}), (std::vector<size_t>{}));  // middle 2
    EXPECT_EQ(Matches(c, {-1, 5, -1}), (std::vector<size_t>{}));  // not stopped
    // Positions past the end wrap by the strip length: 19, 20, 0 show 5, 6, 0 - the bottom 0 fails.
    CReachCollection wrap = Parse("#reelNum,3\n#colle,0,0,1,1,F,F,3,0,F,*,32,64,1,H,,,,H,,,\n");
    EXPECT_EQ(Matches(wrap, {19, 0, 0}), (std::vector<size_t>{0}));
    CReachCollection notZero = Parse("#reelNum,3\n#colle,0,0,1,1,F,F,3,0,F,*,*,*,-1,H,,,,H,,,\n");
    EXPECT_EQ(Matches(notZero, {19, 0, 0}), (std::vector<size_t>{}));
}

TEST_F(ReachCheck, AnEntryMatchingAgainAfterALaterPressIsCountedAgain) {
    CReachCollection c = Parse("#reelNum,3\n#colle,0,0,1,1,F,F,3,0,F,H,,,,H,,,,H,,,\n"
                               "#colle,0,0,1,1,F,F,3,0,F,H,,,,H,,,,*,*,*,*\n");
    core.gameStops.stopPositions = {1, 2, 3};
    c.Check(core, state);
    c.Check(core, state);  // a press that stopped nothing
    EXPECT_EQ(c.matched, (std::vector<size_t>{0, 1, 0, 1}));
    c.recording = true;  // as Load leaves it
    c.Record(true);
    EXPECT_EQ(c.entries[0].count, 2);
    EXPECT_TRUE(c.matched.empty());
}

// A collection of n entries whose achievements are stamped by a clock the test sets.
struct Stamped {
    explicit Stamped(int32_t n) : collection([this] { return now; }) {
        std::string text = "#reelNum,3\n";
        for (int32_t i = 0; i < n; ++i) text += "#colle,0,0,1,1,F,F,3,0,F,H,,,,H,,,,H,,,\n";
        CReadReachCollectionFromCSV reader;
        reader.text = text;
        reader.Parse(collection);
        collection.recording = true;
    }
    void Achieve(std::vector<size_t> entries, bool countIt = true) {
        collection.matched = std::move(entries);
        collection.Record(countIt);
    }
    std::vector<int32_t> RecentNumbers() const {
        std::vector<int32_t> numbers;
        for (size_t i : collection.recent) numbers.push_back(collection.entries[i].number);
        return numbers;
    }

    std::time_t now = 0;
    CReachCollection collection;
};

TEST(ReachRecord, FirstAchievementsFillTheRecentListNewestFirstAndTheThirteenthPushesTheOldestOut) {
    Stamped s(14);
    s.now = 1000000;
    for (size_t i = 0; i < 12; ++i) s.Achieve({i});
    EXPECT_EQ(s.RecentNumbers(), (std::vector<int32_t>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));

    // A second achievement raises the count and the latest time, and leaves the order alone.
    const std::string first = s.collection.entries[4].firstTime;
    s.now += 3 * 24 * 3600;
    s.Achieve({4});
    EXPECT_EQ(s.collection.entries[4].count, 2);
    EXPECT_EQ(s.collection.entries[4].firstTime, first);
    EXPECT_NE(s.collection.entries[4].latestTime, first);
    EXPECT_EQ(s.RecentNumbers(), (std::vector<int32_t>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));

    s.Achieve({12});
    EXPECT_EQ(s.RecentNumbers(), (std::vector<int32_t>{13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));

    // Not counted: a game whose mode changed, or while recording is off; the matches go anyway.
    s.Achieve({13}, false);
    s.collection.SetRecording(false);
    s.Achieve({13});
    EXPECT_EQ(s.collection.entries[13].count, 0);
    EXPECT_TRUE(s.collection.matched.empty());
}

TEST(ReachRecord, DatesAreTwoDigitLocalYearMonthDayHourMinute) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 3;
    EXPECT_EQ(CReachCollection::FormatDate(t), "26-01-05 07:03");
    t.tm_year = 2100 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    EXPECT_EQ(CReachCollection::FormatDate(t), "00-12-31 23:59");
}

TEST(MenuReachCollectionPage, UpAndDownCycleThroughTheScreensAndTheRecentList) {
    Stamped s(30);
    CMenuReachCollection page(-1, -1, -1, &s.collection);
    std::vector<int32_t> seen = {page.position};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(page.OnKey(kit::KEY_DOWN), kMenuPageNone);
        seen.push_back(page.position);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, -1, 0}));
    seen = {};
    for (int i = 0; i < 4; ++i) {
        page.OnKey(kit::KEY_UP);
        seen.push_back(page.position);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{-1, 2, 1, 0}));
    EXPECT_EQ(page.OnKey(kit::KEY_LEFT), kMenuPageBonusHistory);
    EXPECT_EQ(page.OnKey(kit::KEY_RIGHT), kMenuPageLicenses);
    EXPECT_EQ(page.position, 0);
}

}  // namespace
