// The play-data save file on the fixture machine: games played in one slot game are saved and
// come back in the next; damaged, short or mismatched files give a fresh start or stop the
// start as they should; and a restarted headless run keeps the credit and the collection.
#include "app/PlayDataFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "support/SlotGameDriver.h"
#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;

using Game = testsupport::SlotGameDriver;

// Games of the fixture: bet 3, lever, left, centre, right; each pays 15 and achieves the bell
// reach and the three bells of its collection.
std::string PlayScript(int games) {
    std::string script;
    for (int g = 0; g < games; ++g) {
        const int f = 260 * g;
        for (const auto& [dt, key] : {std::pair{10, "3"}, {30, "UP"}, {70, "LEFT"}, {85, "DOWN"}, {100, "RIGHT"}}) {
            script += std::to_string(f + dt) + " press " + key + "\n";
        }
    }
    return script;
}

std::string Bytes(const fs::path& path) { return headlessrun::ReadText(path); }
void SetBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What the kit logged since construction. The log file stays in the test process's own folder
// (it was opened there) while the games run in the machine's folder.
class LogMark {
public:
    LogMark() : start_(Bytes(Path()).size()) {}
    std::string Text() const { return Bytes(Path()).substr(start_); }

private:
    static fs::path Path() { return fs::path(testsupport::WorkDir()) / "log.txt"; }
    size_t start_;
};

// The last byte set so that all bytes add up to 0 modulo 256 again.
std::string Resealed(std::string bytes) {
    bytes.back() = 0;
    uint8_t sum = 0;
    for (char c : bytes) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    bytes.back() = static_cast<char>(static_cast<uint8_t>(256 - sum));
    return bytes;
}

int32_t Int32At(const std::string& b, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
uint64_t U64At(const std::string& b, size_t at) {
    uint64_t v = 0;
    std::memcpy(&v, b.data() + at, 8);
    return v;
}
std::string Int32Bytes(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// Where the reel and stop-history blocks start in a file of the fixture (no bonus records and no
// mode counts in its games).
size_t ReelBlockAt(const std::string& b) {
    const size_t graph = 4 + 84 + 9 * 4 + 1;
    const size_t afterGraph = graph + 8 + 4 * U64At(b, graph);
    EXPECT_EQ(U64At(b, afterGraph), 0u);      // bonus records
    EXPECT_EQ(U64At(b, afterGraph + 8), 0u);  // mode counts
    return afterGraph + 16;
}

class PlayData : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(testsupport::WorkDir()) / (std::string("PlayData.") + info->name());
        fs::remove_all(dir_);
        fs::copy(headlessrun::kFixtureMachine, dir_, fs::copy_options::recursive);
        // A user variable and a user timer that is running whenever the game saves.
        std::ofstream(dir_ / "data/effect/effect.csv", std::ios::app)
            << "#makeVar,savedOnly,0\n#makeTimer,@keep\n#setVal,$savedOnly,$credit,+,1000,\n#actionTimer,@keep,0\n";
        fs::current_path(dir_);
    }
    void TearDown() override {
        kit::KitEnd();
        fs::current_path(testsupport::WorkDir());
    }
    void StartKit(const std::string& script) {
        kit::KitEnd();
        kit::headless::ResetOptions();
        kit::headless::SetSeed(1);
        std::string error;
        ASSERT_TRUE(kit::headless::SetInputScript(script, &error)) << error;
        kit::SelectBackend(kit::Backend::Headless);
        ASSERT_EQ(kit::KitInit(), 0);
    }
    // Plays `games` games in a first slot game and leaves it right after its save.
    void PlayAndSave(int games, const std::function<void(const Game&)>& inspect = {}) {
        StartKit(PlayScript(games));
        Game game;
        ASSERT_TRUE(game.Init());
        game.Frames(260 * games);
        ASSERT_TRUE(fs::exists("playData.sav"));
        EXPECT_FALSE(fs::exists(kit::PlayDataTemporary("./playData.sav")));
        if (inspect) inspect(game);
        saved_ = Bytes("playData.sav");
    }

    fs::path dir_;
    std::string saved_;
};

std::string Describe(const CSlotMachine& core, const CReachCollection& collection) {
    std::ostringstream o;
    const CSlotState& s = core.state;
    o << "state";
    for (int32_t v : {s.set, s.flagID, s.bonusID, s.gameMode, s.modeLim[0], s.modeLim[1], int32_t(s.isGameLim[0]),
                      int32_t(s.isGameLim[1]), int32_t(s.countOnlyJac), s.nextGame[0], s.nextGame[1], s.nowRTMode,
                      s.nowRTLimit, s.nextRTMode, s.nextRTLimit, int32_t(s.canOverwriteRT), s.betNum, s.inCount,
                      s.outCount, int32_t(s.isReplay), s.credit, s.payout, s.payoutFreeze, s.betFreeze,
                      int32_t(s.betFromCredit), int32_t(s.limitJustSet[0]), int32_t(s.limitJustSet[1])}) {
        o << ' ' << v;
    }
    const CDataCounter& d = core.dataCounter;
    o << "\ncounter " << d.totalGames << ' ' << d.gamesSinceBonus << ' ' << d.medalsIn << ' ' << d.medalsOut << ' '
      << d.payoutRate << ' ' << d.payoutRateX10 << ' ' << d.lastGameMode << ' ' << d.lastBonus << ' '
      << d.graphCountdown << ' ' << d.bonusPending << " graph";
    for (int32_t v : d.graph) o << ' ' << v;
    o << " bonuses " << d.bonusHistory.size() << " modes " << d.modeCounts.size() << "\nreels";
    for (const CReel& r : core.reels)
        o << ' ' << r.PositionIndex() << '/' << r.StopIndex() << '/' << r.PositionAtPress();
    o << "\nstops";
    for (const CStopHistoryRecord& r : core.stopHistory) {
        for (size_t i = 0; i < r.stopPositions.size(); ++i) o << ' ' << r.stopPositions[i] << '+' << r.slips[i];
        o << " bet " << r.bet << " first " << r.firstStoppedReel << ';';
    }
    o << "\ntimers";
    for (const std::string& t : core.timings.runningUserTimerNames()) o << ' ' << t;
    o << "\nvariables";
    for (const auto& [name, value] : core.variables.savedVariables()) o << ' ' << name << '=' << value;
    o << "\ncollection";
    for (const ReachCollectionEntry& e : collection.entries) o << ' ' << e.count << '[' << e.firstTime << '|' << e.latestTime << ']';
    o << " recent";
    for (size_t i : collection.recent) o << ' ' << collection.entries[i].number;
    return o.str();
}

TEST_F(PlayData, WhatOneGameSavedTheNextGameRestores) {
    std::string before;
    PlayAndSave(3, [&](const Game& game) { before = Describe(game.Core(), game.Collection()); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(before.find("state 3 1 0 0 -1 -1 0 0 0 -1 -1 0 -1 -1 -1 1 0 9 45 0 39 15"), std::string::npos) << before;
    EXPECT_NE(before.find("savedOnly=1039"), std::string::npos);
    EXPECT_NE(before.find("timers keep"), std::string::npos);
    EXPECT_NE(before.find("collection 3["), std::string::npos);

    StartKit("");
    LogMark log;
    Game next;
    ASSERT_TRUE(next.Init());
    EXPECT_EQ(Describe(next.Core(), next.Collection()), before);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(PlayData, DamagedShortAndMismatchedFiles) {
    PlayAndSave(2);
    ASSERT_FALSE(HasFatalFailure());
    const size_t reels = ReelBlockAt(saved_);
    ASSERT_EQ(Int32At(saved_, reels), 3);

    // Version 1: the stop history without slips.
    std::string v1 = saved_.substr(0, reels + 4 + 3 * 8);
    size_t at = reels + 4 + 3 * 8;
    const uint64_t records = U64At(saved_, at);
    v1 += saved_.substr(at, 8);
    at += 8;
    for (uint64_t k = 0; k < records; ++k) {
        const int32_t n = Int32At(saved_, at);
        v1 += saved_.substr(at, 4);
        at += 4;
        for (int32_t i = 0; i < n; ++i, at += 8) v1 += saved_.substr(at, 4);
        v1 += saved_.substr(at, 8);
        at += 8;
    }
    v1 += saved_.substr(at);
    v1.replace(0, 4, Int32Bytes(1));

    std::string moreReels = saved_;
    moreReels.replace(reels, 4, Int32Bytes(4));
    moreReels.insert(reels + 4 + 3 * 8, std::string(8, '\0'));

    std::string unknownRecent = saved_;  // the last int32 before the check byte is a recent id
    unknownRecent.replace(unknownRecent.size() - 5, 4, Int32Bytes(99));

    std::string changed = saved_;
    changed[40] = static_cast<char>(changed[40] + 1);

    enum Outcome { kFresh, kLoaded, kFailed };
    struct Case {
        const char* what;
        std::string bytes;
        Outcome outcome;
        const char* logged;
    };
    const Case cases[] = {
        {"one byte changed", changed, kFresh, "is damaged: it was moved to"},
        {"an empty file", "", kFresh, ""},
        {"an extra byte 0 at the end", saved_ + std::string(1, '\0'), kLoaded, ""},
        {"version 1", Resealed(v1 + std::string(1, '\0')), kLoaded, ""},
        {"cut short", Resealed(saved_.substr(0, saved_.size() - 20)), kFailed, "コレクション"},
        {"more reels than the machine", Resealed(moreReels), kFailed, "リール数4"},
        {"an unknown recent id", Resealed(unknownRecent), kFailed, "コレクション番号99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBytes("playData.sav", c.bytes);
        StartKit("");
        LogMark log;
        Game game;
        ASSERT_EQ(game.Init(), c.outcome != kFailed);
        if (c.outcome == kFailed) {
            EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
            continue;
        }
        if (*c.logged == '\0') {
            EXPECT_EQ(log.Text(), "");
        } else {
            EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
        }
        EXPECT_EQ(game.Core().state.credit, c.outcome == kLoaded ? 27 : 0);
        EXPECT_EQ(game.Collection().entries[1].count, c.outcome == kLoaded ? 2 : 0);
        if (c.outcome == kLoaded) {
            ASSERT_EQ(game.Core().stopHistory.size(), 2u);
            EXPECT_EQ(game.Core().stopHistory[0].stopPositions.size(), 3u);
            const bool slips = std::string(c.what) != "version 1";
            int32_t slipSum = 0;
            for (const CStopHistoryRecord& r : game.Core().stopHistory) {
                for (int32_t s : r.slips) slipSum += s;
            }
            EXPECT_EQ(slipSum > 0, slips);
        }
    }
}

TEST_F(PlayData, AScriptOrCollectionThatNoLongerFitsStopsTheStart) {
    PlayAndSave(1);
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* what;
        const char* file;
        std::function<std::string(std::string)> edit;
        const char* logged;
    };
    const Case cases[] = {
        {"a saved variable the script lost", "data/effect/effect.csv",
         [](std::string s) {
             s.resize(s.find("#makeVar,savedOnly"));
             return s;
         },
         "savedOnly"},
        {"one more collection entry", "data/effect/collection.csv",
         [](std::string s) { return s + "#colle,0,0,220,100,F,F,3,0,F,H,,,,H,,,,H,,,\n"; }, "コレクション数4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original = Bytes(c.file);
        SetBytes(c.file, c.edit(original));
        StartKit("");
        LogMark log;
        {
            Game game;
            EXPECT_FALSE(game.Init());
        }
        EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
        SetBytes(c.file, original);
    }
}

class PlayDataRun : public headlessrun::MachineRun {};

TEST_F(PlayDataRun, ARestartedGameKeepsTheCreditAndTheCollection) {
    ASSERT_EQ(Run(260, PlayScript(1)), 0);
    ASSERT_TRUE(fs::exists(machine / "playData.sav"));

    // The menu opens on how to play; Left twice leads to the collection (ring 1, 3, 2, 4, 5).
    ASSERT_EQ(Run(60, "5 press M\n10 press LEFT\n12 press LEFT\n", {2, 50}), 0);
    EXPECT_EQ(Log(), "");
    const headlessrun::Shot start(ShotPath(2)), page(ShotPath(50));
    // Credit 15 in the digit slots of the fixture's panel: "1" lights segment b, "5" segment f.
    auto lit = [&](int32_t x, int32_t dx) { return headlessrun::Near(start.At(x + dx, 334 + 22), 0xFF591F, 8); };
    EXPECT_TRUE(lit(1724, 40));
    EXPECT_FALSE(lit(1724, 8));
    EXPECT_FALSE(lit(1776, 40));
    EXPECT_TRUE(lit(1776, 8));

    // The first row of the page: entries 1 and 2 achieved, 3 dimmed after the achieved 2, 4 the
    // placeholder. Each picture is 220 wide, drawn at 240 k + 241, y 320.
    EXPECT_TRUE(headlessrun::Near(page.At(241 + 110, 370), 0x33BF4D, 3));
    EXPECT_TRUE(headlessrun::Near(page.At(481 + 110, 370), 0xCC33B3, 3));
    EXPECT_TRUE(headlessrun::Near(page.At(721 + 110, 370), 0x0D4D4D, 3));
    EXPECT_TRUE(headlessrun::Near(page.At(961 + 110, 370), 0x4D4D57, 3));
}

}  // namespace
