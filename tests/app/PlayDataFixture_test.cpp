// Save files written by an earlier build of the game, kept in tests/fixtures/playdata/: the
// game must read them to the values they were written from, and writing those values again must
// give the same bytes. Three version-2 files differ in every flag, so that each pair of flags
// differs in at least one of them; every other saved field has a value of its own in every file.
// "v1.sav" is the first file in the version-1 layout (stop history without slips).
#include <deque>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HeadlessRun.h"
#include "app/PlayDataFile.h"
#include "menu/ReachCollection.h"
#include "slot/SlotMachine.h"
#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;

// Checks the save format against stored files in both directions. BuildMachine makes an empty core
// and collection of a fixed shape, and FillSample gives them the values that the stored files
// hold. The fixture class saves such a pair to bytes, or loads bytes into a freshly built pair, in
// a folder of its own for each test. Describe turns a pair into text, so that one comparison
// covers the loaded state and a failure shows which part differs. A change to the sample values or
// to the layout written breaks the match with the stored bytes.
const fs::path kFixtures = fs::path(PACHISLOT_SOURCE_DIR) / "tests/fixtures/playdata";
constexpr int32_t kSymbolHeight = 100;
// Three samples give each flag a three-bit code, just enough to tell eight flags apart.
constexpr int kSamples = 3;

// The flags of sample s: flag k is bit s of k, so the eight flags of the slot state carry the
// codes 0 to 7 over the three samples.
bool FlagOf(int k, int s) { return (k >> s & 1) != 0; }

// A core with reels, user timers and user variables, as a slot game has them after its Init;
// `collection` gets three entries.
void BuildMachine(CSlotMachine& core, CReachCollection& collection) {
    // Each reel has 21 symbols, so the positions that FillSample restores must stay below 21 * 100
    // = 2100.
    ReelDefinition def;
    def.art = {{0, 1, 0, 0, 120, kSymbolHeight}};
    def.revolutions = 80;
    def.accelerationTime = 300;
    def.strip.assign(21, 0);
    core.reels.clear();
    for (int32_t r = 0; r < 3; ++r) {
        def.reelId = r;
        CReel reel;
        // ASSERT_TRUE returns from the enclosing function, which therefore has to return void.
        ASSERT_TRUE(reel.Init(def));
        core.reels.push_back(reel);
    }
    ASSERT_TRUE(core.timings.init(3));
    for (const char* name : {"keep", "blink", "idle"}) ASSERT_TRUE(core.timings.makeTimer(name));
    for (const char* name : {"alpha", "beta", "gamma"}) core.variables.makeVariable(name, 0);
    collection.entries.assign(3, ReachCollectionEntry{});
    // Numbers start at 1 while indexes start at 0: entry 2 has number 3.
    for (int32_t i = 0; i < 3; ++i) collection.entries[static_cast<size_t>(i)].number = i + 1;
}

// Sample s: every field a value of its own, the flags as FlagOf says.
void FillSample(CSlotMachine& core, CReachCollection& collection, int s) {
    CSlotState& st = core.state;
    st.set = 4;
    st.flagID = 9;
    st.bonusID = 7;
    st.gameMode = 2;
    st.modeLim[0] = 45;
    st.modeLim[1] = 8;
    // Sample 0 sets the flags with an odd code (1, 3, 5, 7), sample 1 sets 2, 3, 6 and 7, and
    // sample 2 sets 4 to 7. Flags 4 and 5 therefore differ in sample 0 alone. A new flag would
    // need a code of its own, and code 8 a fourth sample.
    st.isGameLim[0] = FlagOf(0, s);
    st.isGameLim[1] = FlagOf(1, s);
    st.countOnlyJac = FlagOf(2, s);
    st.nextGame[0] = 0;
    st.nextGame[1] = 1;
    st.nowRTMode = 5;
    st.nowRTLimit = 97;
    st.nextRTMode = 6;
    st.nextRTLimit = 120;
    st.canOverwriteRT = FlagOf(3, s);
    st.betNum = 3;
    // Differs by sample as well: 1234, 1235, 1236.
    st.inCount = 1234 + s;
    st.outCount = 1187;
    st.isReplay = FlagOf(4, s);
    st.credit = 17;
    st.payout = 10;
    st.payoutFreeze = 700;
    st.betFreeze = 250;
    st.betFromCredit = FlagOf(5, s);
    st.limitJustSet[0] = FlagOf(6, s);
    st.limitJustSet[1] = FlagOf(7, s);

    CDataCounter& d = core.dataCounter;
    d.totalGames = 812;
    d.gamesSinceBonus = 143;
    d.medalsIn = 1230;
    d.medalsOut = 1180;
    // Agrees with the medals above: 1180 / 1230 * 100 is about 95.93, and ten times that without
    // its fraction is 959.
    d.payoutRate = 95.934959f;
    d.payoutRateX10 = 959;
    d.lastGameMode = 2;
    d.lastBonus = 7;
    d.graphCountdown = 4;
    // Outside the eight coded flags; it is set in the middle sample only.
    d.bonusPending = s == 1;
    d.graph = {0, -3, -25, -47};
    CBonusHistoryRecord a;
    a.gamesBefore = 312;
    a.balanceAtStart = -210;
    a.balanceAtEnd = 95;
    a.bonusType = 6;
    a.gamesAfterFlag = 5;
    a.stopPositions = {1, 18, 10};
    a.slips = {3, 3, 3};  // not saved
    a.bet = 3;
    a.firstStoppedReel = 2;
    a.started = true;
    a.ended = true;
    // The second record is a bonus that has started but not ended, the state the first one does
    // not cover.
    CBonusHistoryRecord b;
    b.gamesBefore = 88;
    b.balanceAtStart = -47;
    b.balanceAtEnd = -1;
    b.bonusType = 4;
    b.gamesAfterFlag = 9;
    b.stopPositions = {7, 15, 2};
    b.bet = 1;
    b.firstStoppedReel = 0;
    b.started = true;
    b.ended = false;
    d.bonusHistory = {a, b};
    d.modeCounts = {{1, 3}, {2, 1}};

    const int32_t indexes[3] = {4, 11, 19};
    // Each position lies within the symbol of its index: 412.5 / 100 is in symbol 4, 1133.25 in 11
    // and 1950.75 in 19.
    const float atPress[3] = {412.5f, 1133.25f, 1950.75f};
    for (size_t r = 0; r < 3; ++r) core.reels[r].RestoreAt(static_cast<uint32_t>(indexes[r]), atPress[r]);

    CStopHistoryRecord newest;
    newest.stopPositions = {12, 5, 17};
    newest.slips = {2, 4, 1};
    newest.bet = 3;
    newest.firstStoppedReel = 0;
    CStopHistoryRecord older;
    older.stopPositions = {20, 9, 13};
    older.slips = {6, 0, 3};
    older.bet = 2;
    older.firstStoppedReel = 1;
    core.stopHistory = {newest, older};

    // "blink" exists but is not fired, so the file has to keep running timers apart from idle
    // ones.
    core.timings.fire(core.timings.findTiming("keep"), 5);
    core.timings.fire(core.timings.findTiming("idle"), 5);
    core.variables.setVariable("alpha", -5);
    core.variables.setVariable("beta", 77);
    core.variables.setVariable("gamma", 123456);

    // The middle entry has a count of 0 and empty times, so empty strings pass through the file
    // too.
    const int32_t counts[3] = {2, 0, 5};
    const char* first[3] = {"24-01-02 03:04", "", "24-05-06 07:08"};
    const char* latest[3] = {"24-09-10 11:12", "", "25-01-14 15:16"};
    for (size_t i = 0; i < 3; ++i) {
        ReachCollectionEntry& e = collection.entries[i];
        e.count = counts[i];
        e.firstTime = first[i];
        e.latestTime = latest[i];
    }
    // These are indexes into entries, not numbers.
    collection.recent = {2, 0};
}

// Every saved value of the core and the collection, as text.
std::string Describe(const CSlotMachine& core, const CReachCollection& collection) {
    std::ostringstream o;
    const CSlotState& s = core.state;
    o << "state";
    // The casts give every element the same type; a braced list that mixes int32_t and bool would
    // not compile here.
    for (int32_t v : {s.set,
                      s.flagID,
                      s.bonusID,
                      s.gameMode,
                      s.modeLim[0],
                      s.modeLim[1],
                      int32_t(s.isGameLim[0]),
                      int32_t(s.isGameLim[1]),
                      int32_t(s.countOnlyJac),
                      s.nextGame[0],
                      s.nextGame[1],
                      s.nowRTMode,
                      s.nowRTLimit,
                      s.nextRTMode,
                      s.nextRTLimit,
                      int32_t(s.canOverwriteRT),
                      s.betNum,
                      s.inCount,
                      s.outCount,
                      int32_t(s.isReplay),
                      s.credit,
                      s.payout,
                      s.payoutFreeze,
                      s.betFreeze,
                      int32_t(s.betFromCredit),
                      int32_t(s.limitJustSet[0]),
                      int32_t(s.limitJustSet[1])}) {
        o << ' ' << v;
    }
    const CDataCounter& d = core.dataCounter;
    // The stream prints six significant digits, so the payout rate appears as 95.935. A smaller
    // difference in it shows up only in the byte comparisons.
    o << "\ncounter " << d.totalGames << ' ' << d.gamesSinceBonus << ' ' << d.medalsIn << ' ' << d.medalsOut
      << ' ' << d.payoutRate << ' ' << d.payoutRateX10 << ' ' << d.lastGameMode << ' ' << d.lastBonus << ' '
      << d.graphCountdown << ' ' << d.bonusPending << "\ngraph";
    for (int32_t v : d.graph) o << ' ' << v;
    o << "\nbonuses";
    for (const CBonusHistoryRecord& b : d.bonusHistory) {
        o << ' ' << b.gamesBefore << ' ' << b.balanceAtStart << ' ' << b.balanceAtEnd << ' ' << b.bonusType
          << ' ' << b.gamesAfterFlag << " stops";
        for (int32_t p : b.stopPositions) o << ' ' << p;
        // Only the number of slips is printed, since a loaded bonus record has none; the tests
        // clear the expected ones before comparing.
        o << " slips " << b.slips.size() << " bet " << b.bet << " first " << b.firstStoppedReel << ' '
          << b.started << b.ended << ';';
    }
    o << "\nmodes";
    for (const ModeCount& m : d.modeCounts) o << ' ' << m.gameMode << 'x' << m.count;
    o << "\nreels";
    for (const CReel& r : core.reels) {
        o << ' ' << r.PositionIndex() << '/' << r.StopIndex() << '/' << r.Position() << '/'
          << r.PositionAtPress() << '/' << r.Speed() << '/' << r.State();
    }
    o << "\nstops";
    for (const CStopHistoryRecord& r : core.stopHistory) {
        // Reads slips by the index of the stop position, so a record needs at least as many slips
        // as positions.
        for (size_t i = 0; i < r.stopPositions.size(); ++i)
            o << ' ' << r.stopPositions[i] << '+' << r.slips[i];
        o << " bet " << r.bet << " first " << r.firstStoppedReel << ';';
    }
    o << "\ntimers";
    for (const std::string& t : core.timings.runningUserTimerNames()) o << ' ' << t;
    o << "\nvariables";
    for (const auto& [name, value] : core.variables.savedVariables()) o << ' ' << name << '=' << value;
    o << "\ncollection";
    for (const ReachCollectionEntry& e : collection.entries) {
        o << ' ' << e.number << ':' << e.count << '[' << e.firstTime << '|' << e.latestTime << ']';
    }
    o << " recent";
    // Printed through the entry's number: the indexes 2 and 0 come out as "3 1".
    for (size_t i : collection.recent) o << ' ' << collection.entries[i].number;
    return o.str();
}

std::string Bytes(const fs::path& path) { return headlessrun::ReadText(path); }

// Every test works in a folder named after itself and emptied first, so no save file passes from
// one test to another.
class PlayDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(testsupport::WorkDir()) / (std::string("PlayDataFixture.") + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    fs::path SaveFile() const { return dir_ / "playData.sav"; }

    // What saving the core and the collection writes.
    std::string Saved(CSlotMachine& core, const CReachCollection& collection) {
        // EXPECT_TRUE, because the ASSERT forms cannot be used in a function that returns a value.
        EXPECT_TRUE(SavePlayData(core, collection, dir_.string()));
        return Bytes(SaveFile());
    }
    // A fresh machine loaded from `bytes`.
    void Load(const std::string& bytes, CSlotMachine& core, CReachCollection& collection) {
        // Loading starts from a machine with the same reels, timers, variables and entries as the
        // one saved, but without the sample's values.
        BuildMachine(core, collection);
        // Binary mode keeps the bytes as they are. The unnamed stream closes at the end of this
        // statement, so the file is complete before LoadPlayData opens it.
        std::ofstream(SaveFile(), std::ios::binary | std::ios::trunc) << bytes;
        ASSERT_EQ(LoadPlayData(core, collection, dir_.string()), PlayDataLoad::kLoaded);
        core.timings.tick();  // starts the saved timers
    }

    fs::path dir_;
};

std::string SampleName(int s) { return "v2_" + std::to_string(s) + ".sav"; }

// Writing is checked from values set by hand, reading by comparing text, and then both together by
// saving the loaded machine again. An error made alike in reading and writing cannot cancel itself
// out, because the first check does not involve the reader.
TEST_F(PlayDataFixture, VersionTwoFilesReadToTheirValuesAndWriteTheSameBytes) {
    for (int s = 0; s < kSamples; ++s) {
        SCOPED_TRACE(SampleName(s));
        const std::string fixture = Bytes(kFixtures / SampleName(s));
        // An empty fixture stops the test here instead of appearing as wrong values below.
        ASSERT_FALSE(fixture.empty());

        CSlotMachine expected;
        CReachCollection expectedCollection;
        BuildMachine(expected, expectedCollection);
        FillSample(expected, expectedCollection, s);
        // The first bonus record still has its slips in this save. The loaded machine has none and
        // must give the same bytes below, so they leave no trace in the file.
        EXPECT_EQ(Saved(expected, expectedCollection), fixture);

        CSlotMachine loaded;
        CReachCollection loadedCollection;
        Load(fixture, loaded, loadedCollection);
        for (CBonusHistoryRecord& b : expected.dataCounter.bonusHistory) b.slips.clear();  // not saved
        EXPECT_EQ(Describe(loaded, loadedCollection), Describe(expected, expectedCollection));
        // Also catches what the text rounds away, such as the last digits of the payout rate.
        EXPECT_EQ(Saved(loaded, loadedCollection), fixture);
    }
}

TEST_F(PlayDataFixture, VersionOneFileReadsWithoutSlips) {
    CSlotMachine expected;
    CReachCollection expectedCollection;
    BuildMachine(expected, expectedCollection);
    FillSample(expected, expectedCollection, 0);
    for (CBonusHistoryRecord& b : expected.dataCounter.bonusHistory) b.slips.clear();
    std::deque<CStopHistoryRecord> withoutSlips = expected.stopHistory.Records();
    // Set to zero rather than cleared: Describe needs a slip for each stop position, and the older
    // record's 6, 0, 3 is expected back as 0, 0, 0.
    for (CStopHistoryRecord& r : withoutSlips) r.slips.assign(r.slips.size(), 0);
    // Replaces the whole history, keeping the newest record first.
    expected.stopHistory.Restore(std::move(withoutSlips));

    CSlotMachine loaded;
    CReachCollection loadedCollection;
    Load(Bytes(kFixtures / "v1.sav"), loaded, loadedCollection);
    EXPECT_EQ(Describe(loaded, loadedCollection), Describe(expected, expectedCollection));
    // Saved again, it is a version-2 file.
    EXPECT_EQ(Saved(loaded, loadedCollection), Saved(expected, expectedCollection));
}

}  // namespace
