// The live reload of the show (F5 on the game screen): the fixture machine plays a game, its
// effect script is edited on disk, F5 is pressed; the slot state stays, variables keep their
// values by name, user timers restart stopped, a broken script changes nothing and says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/HeadlessRun.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "support/SlotGameDriver.h"
#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;

// A game of the fixture (bet 3, lever, three stops), then F5 at frame 300.
constexpr const char* kScript =
    "10 press 3\n40 press UP\n80 press LEFT\n95 press DOWN\n110 press RIGHT\n300 press F5\n";
constexpr int kBeforeReload = 290;
constexpr uint32_t kBackground = 9;  // IndexNo of the fixture's cabinet picture

// The fixture's script with a user variable, a running user timer and a line that sets the
// variable every frame; the reloaded script drops that line, so the value can only be the kept one.
constexpr const char* kAdded = "#makeVar,kept,0\n#makeTimer,@spin\n#actionTimer,@spin,0\n";
constexpr const char* kSetKept = "#setVal,$kept,7,\n";

// What the kit logged since construction; the log stays in the test process's own folder.
class LogMark {
public:
    LogMark() : start_(headlessrun::ReadText(Path()).size()) {}
    std::string Text() const { return headlessrun::ReadText(Path()).substr(start_); }

private:
    static fs::path Path() { return fs::path(testsupport::WorkDir()) / "log.txt"; }
    size_t start_;
};

class ShowReload : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(testsupport::WorkDir()) / (std::string("ShowReload.") + info->name());
        fs::remove_all(dir_);
        fs::copy(headlessrun::kFixtureMachine, dir_, fs::copy_options::recursive);
        script_ = headlessrun::ReadText(dir_ / "data/effect/effect.csv");
        headlessrun::Write(dir_ / "data/effect/effect.csv", script_ + kAdded + kSetKept);
        fs::current_path(dir_);
        kit::headless::ResetOptions();
        kit::headless::SetSeed(1);
        std::string error;
        ASSERT_TRUE(kit::headless::SetInputScript(kScript, &error)) << error;
        kit::SelectBackend(kit::Backend::Headless);
        ASSERT_EQ(kit::KitInit(), 0);
        ASSERT_TRUE(game_->Init());
        Frames(kBeforeReload);
    }
    void TearDown() override {
        game_.reset();
        kit::KitEnd();
        fs::current_path(testsupport::WorkDir());
    }
    void Frames(int n) { game_->Frames(n); }
    // A fresh game on a fresh copy of the fixture, as at the start of a test.
    void Restart() {
        TearDown();
        game_ = std::make_unique<testsupport::SlotGameDriver>();
        SetUp();
    }
    int32_t Value(const char* name) const {
        const CEffectVarManager& vars = game_->Core().variables;
        return vars.getValue(vars.findVariable(std::string("$") + name));
    }
    bool TimerRuns(const char* name) const {
        const CEffectTimingManager& t = game_->Core().timings;
        return t.isRunning(t.findTiming(name));
    }

    fs::path dir_;
    std::string script_;
    std::unique_ptr<testsupport::SlotGameDriver> game_ = std::make_unique<testsupport::SlotGameDriver>();
    LogMark log_;
};

TEST_F(ShowReload, KeepsTheGameAndTheVariablesAndRestartsUserTimersStopped) {
    const CSlotMachine& core = game_->Core();
    ASSERT_EQ(Value("kept"), 7);
    ASSERT_TRUE(TimerRuns("spin"));
    const int32_t credit = core.state.credit;
    const int64_t games = core.dataCounter.totalGames;
    const std::vector<int32_t> stops = core.stopHistory.front().stopPositions;
    ASSERT_EQ(games, 1);

    // The author edits the script: the setter goes, a variable and a drawn command come.
    headlessrun::Write(
        dir_ / "data/effect/effect.csv",
        script_ + "#makeVar,kept,0\n#makeTimer,@spin\n#makeVar,fresh,42\n#setVal,$fresh,$fresh,+,0,\n");
    const size_t commandsBefore = game_->state->Effect().commands.size();
    const int32_t background = game_->table.GetHandle(kBackground);
    Frames(20);

    const ShowReloadResult& reload = game_->state->LastReload();
    EXPECT_TRUE(reload.swapped);
    EXPECT_EQ(game_->table.GetHandle(kBackground), background);  // an unchanged picture is kept as loaded
    EXPECT_FALSE(reload.restartNeeded);
    EXPECT_EQ(game_->state->Effect().commands.size(),
              commandsBefore - 1);    // the timer's start and a setter out, one in
    EXPECT_EQ(Value("kept"), 7);      // not its declared 0: the value it had
    EXPECT_EQ(Value("fresh"), 42);    // new: its declared value
    EXPECT_FALSE(TimerRuns("spin"));  // declared again, stopped (the new script no longer starts it)
    EXPECT_EQ(core.state.credit, credit);
    EXPECT_EQ(Value("credit"), credit);  // exported again
    EXPECT_EQ(core.dataCounter.totalGames, games);
    EXPECT_EQ(core.stopHistory.front().stopPositions, stops);
    EXPECT_EQ(log_.Text(), "");
}

TEST_F(ShowReload, ABrokenScriptKeepsTheRunningShowAndSaysWhy) {
    const size_t commandsBefore = game_->state->Effect().commands.size();
    const std::string broken = script_ + kAdded + "#IF,2,$credit,0,1,F\n";
    headlessrun::Write(dir_ / "data/effect/effect.csv", broken);
    Frames(20);

    const ShowReloadResult& reload = game_->state->LastReload();
    EXPECT_FALSE(reload.swapped);
    EXPECT_EQ(game_->state->Effect().commands.size(), commandsBefore);
    EXPECT_EQ(Value("kept"), 7);  // the old show still runs its setter
    const int line = static_cast<int>(std::count(broken.begin(), broken.end(), '\n'));
    const std::string at = "data/effect/effect.csv:" + std::to_string(line) + ": error: ";
    const std::string log = log_.Text();
    EXPECT_NE(log.find("The show was not reloaded"), std::string::npos) << log;
    EXPECT_NE(log.find(at + "Less CSV definition - num:6 / required:10\n"), std::string::npos) << log;
    EXPECT_NE(log.find(at + "Illegal CSV definition(Line:" + std::to_string(line) + ") : #IF\n"),
              std::string::npos)
        << log;
}

TEST_F(ShowReload, ChangedFilesAreLoadedAgainAndSlotCoreFilesAskForARestart) {
    std::ofstream(dir_ / "data/slot/reel.csv", std::ios::app) << "// a comment the author added\n";
    const fs::path picture = dir_ / "data/picture/background.png";
    const std::string bytes = headlessrun::ReadText(picture);
    fs::remove(picture);
    headlessrun::Write(picture, bytes);  // written again: a new file time
    fs::last_write_time(picture, fs::last_write_time(picture) + std::chrono::seconds(2));
    const int32_t background = game_->table.GetHandle(kBackground);
    Frames(20);

    EXPECT_TRUE(game_->state->LastReload().swapped);
    EXPECT_NE(game_->table.GetHandle(kBackground), background);
    EXPECT_GT(game_->table.GetHandle(kBackground), 0);
    EXPECT_TRUE(game_->state->LastReload().restartNeeded);
    EXPECT_NE(log_.Text().find("restart the game to use them"), std::string::npos) << log_.Text();
}

// Every file the slot core is built from asks for a restart when it changed, by its bytes (an
// edit that keeps the size too); a file of the show alone does not.
TEST_F(ShowReload, EverySlotCoreFileAndOnlyThoseAskForARestart) {
    struct Case {
        const char* file;
        bool sameSize;  // the last byte changed rather than a line added
        bool restart;
    };
    const Case cases[] = {
        {"data/slot/reel.csv", false, true},   {"data/slot/strip.bin", true, true},
        {"data/slot/flags.csv", false, true},  {"data/slot/cast.csv", false, true},
        {"data/slot/control.bin", true, true}, {"data/effect/effect.csv", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Restart();
        const fs::path path = dir_ / c.file;
        std::string bytes = headlessrun::ReadText(path);
        if (c.sameSize)
            bytes.back() = static_cast<char>(bytes.back() ^ 1);
        else
            bytes += "// an edit\n";
        headlessrun::Write(path, bytes);
        Frames(20);
        EXPECT_TRUE(game_->state->LastReload().swapped);
        EXPECT_EQ(game_->state->LastReload().restartNeeded, c.restart);
    }
}

}  // namespace
