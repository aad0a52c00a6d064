// The key help, played through the headless driver's input script: H opens it over the game
// screen, the game takes no keys while it is open, and H, F1, Escape or a touch close it; the
// options screen's "Keys" row opens it over the options screen, which takes the input back after.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessRun.h"
#include "slot/DataCounter.h"
#include "slot/PlayDataReader.h"
#include "slot/PlayDataSerializer.h"
#include "slot/SlotState.h"
#include "app/PlayDataFile.h"

namespace {

namespace fs = std::filesystem;
using headlessrun::Near;
using headlessrun::Shot;

constexpr uint32_t kGold = 0xFFD257;
constexpr int32_t kHelpBorderX = 40, kOptionsBorderX = 420, kBorderY = 500;

// The games the save file counts; -1 without a save.
int32_t SavedGames(const fs::path& file) {
    CPlayDataReader reader;
    if (!reader.Open(file.string())) return -1;
    CPlayDataSerializer s(reader);
    s.SerializeVersion();
    CSlotState state;
    CDataCounter counter;
    if (!playdata::SerializeSlotState(s, state) || !playdata::SerializeDataCounter(s, counter)) return -1;
    return counter.totalGames;
}

// One game: bet 3 at `frame`, the lever, the three stops.
std::string OneGame(int frame) {
    return std::to_string(frame) + " press 3\n+20 press UP\n+40 press LEFT\n+15 press DOWN\n+15 press RIGHT\n";
}

// The fixture machine with one lottery table per setting, each drawing the bell or the miss.
constexpr const char* kFlags =
    "F,0,0,0,1,Miss\n"
    "F,1,0,0,2,Bell\n"
    "T,1,1,-1,-1,-1,65536,0,65536\n"
    "T,1,2,-1,-1,-1,65536,0,65536\n"
    "T,1,3,-1,-1,-1,65536,0,65536\n"
    "T,1,4,-1,-1,-1,65536,0,65536\n"
    "T,1,5,-1,-1,-1,65536,0,65536\n"
    "T,1,6,-1,-1,-1,65536,65536,0\n"
    "B,0,7\n";

class KeyHelp : public headlessrun::MachineRun {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        headlessrun::Write(machine / "data/slot/flags.csv", kFlags);
    }
    int32_t Games() const { return SavedGames(machine / "playData.sav"); }
};

// The game played while the help is open is not played; the one after it closes is, whichever
// way it closed (Escape closes it and does not quit).
TEST_F(KeyHelp, HOpensItTheGameTakesNoKeysAndEachOfItsWaysClosesIt) {
    for (const char* close : {"press H", "press F1", "press ESCAPE", "tap 960 540"}) {
        SCOPED_TRACE(close);
        fs::remove(machine / "playData.sav");
        const std::string script = "5 press H\n" + OneGame(20) + "200 " + close + "\n" + OneGame(230);
        ASSERT_EQ(Run(560, script, {100, 559}), 0);
        EXPECT_EQ(Games(), 1);
        const Shot open(ShotPath(100)), closed(ShotPath(559));
        ASSERT_TRUE(open.Exists() && closed.Exists());
        EXPECT_TRUE(Near(open.At(kHelpBorderX, kBorderY), kGold));
        EXPECT_FALSE(Near(closed.At(kHelpBorderX, kBorderY), kGold));
    }
    EXPECT_EQ(Log(), "");
}

TEST_F(KeyHelp, TheOptionsScreensKeysRowOpensItOverTheOptionsScreen) {
    // O, Up twice (from the first row to the row above the last, "Keys"), Return; Escape closes
    // the help, then the options screen, then a game is played.
    const std::string script = "5 press O\n10 press UP\n13 press UP\n16 press RETURN\n40 press ESCAPE\n"
                               "60 press ESCAPE\n" + OneGame(80);
    ASSERT_EQ(Run(400, script, {30, 50, 399}), 0);
    const Shot help(ShotPath(30)), options(ShotPath(50)), game(ShotPath(399));
    ASSERT_TRUE(help.Exists() && options.Exists() && game.Exists());
    EXPECT_TRUE(Near(help.At(kHelpBorderX, kBorderY), kGold));
    EXPECT_FALSE(Near(options.At(kHelpBorderX, kBorderY), kGold));
    EXPECT_TRUE(Near(options.At(kOptionsBorderX, kBorderY), kGold));
    EXPECT_FALSE(Near(game.At(kOptionsBorderX, kBorderY), kGold));
    EXPECT_EQ(Games(), 1);
}

// H on an open menu or options screen leaves the help closed.
TEST_F(KeyHelp, ItDoesNotOpenOverTheMenuOrTheOptionsScreen) {
    for (const char* other : {"M", "O"}) {
        SCOPED_TRACE(other);
        const std::string script = std::string("5 press ") + other + "\n40 press H\n";
        ASSERT_EQ(Run(80, script, {79}), 0);
        const Shot shot(ShotPath(79));
        ASSERT_TRUE(shot.Exists());
        EXPECT_FALSE(Near(shot.At(kHelpBorderX, kBorderY), kGold));
    }
}

}  // namespace
