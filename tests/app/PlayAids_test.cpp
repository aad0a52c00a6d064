// The player's aids, played through the headless driver's input script: the setting chosen on
// the options screen (and hidden), its reset, auto-play and fast-forward.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessRun.h"
#include "slot/DataCounter.h"
#include "slot/PlayDataReader.h"
#include "slot/PlayDataSerializer.h"
#include "slot/SlotState.h"
#include "support/LanternTidePlay.h"
#include "app/PlayDataFile.h"

namespace {

namespace fs = std::filesystem;
using headlessrun::ReadText;
using headlessrun::Shot;

// The slot state and data counter of a save file.
struct Saved {
    bool read = false;
    CSlotState state;
    CDataCounter counter;
};

Saved ReadSave(const fs::path& file) {
    Saved saved;
    CPlayDataReader reader;
    if (!reader.Open(file.string())) return saved;
    CPlayDataSerializer s(reader);
    s.SerializeVersion();
    saved.read = playdata::SerializeSlotState(s, saved.state) && playdata::SerializeDataCounter(s, saved.counter);
    return saved;
}

// The fixture machine with a table per setting: settings 1 to 5 draw the bell (it pays 15 on
// the fixture's reels), setting 6 draws the miss.
constexpr const char* kFlagsBySetting =
    "F,0,0,0,1,Miss\n"
    "F,1,0,0,2,Bell\n"
    "T,1,1,-1,-1,-1,65536,0,65536\n"
    "T,1,2,-1,-1,-1,65536,0,65536\n"
    "T,1,3,-1,-1,-1,65536,0,65536\n"
    "T,1,4,-1,-1,-1,65536,0,65536\n"
    "T,1,5,-1,-1,-1,65536,0,65536\n"
    "T,1,6,-1,-1,-1,65536,65536,0\n"
    "B,0,7\n";

// One game: bet 3 at `frame`, the lever, the three stops.
std::string OneGame(int frame) {
    return std::to_string(frame) + " press 3\n+20 press UP\n+40 press LEFT\n+15 press DOWN\n+15 press RIGHT\n";
}

class PlayAids : public headlessrun::MachineRun {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        headlessrun::Write(machine / "data/slot/flags.csv", kFlagsBySetting);
    }
    Saved Save() const { return ReadSave(machine / "playData.sav"); }
    std::string SettingFile() const { return ReadText(machine / "setting.csv"); }
};

TEST_F(PlayAids, AChosenSettingIsSavedAtOnceAndDrawsFromItsOwnTable) {
    // The machine starts at setting 3; O opens the options, three times Right makes it 6.
    const std::string choose = "10 press O\n13 press RIGHT\n16 press RIGHT\n19 press RIGHT\n22 press O\n";
    ASSERT_EQ(Run(25, choose), 0);
    EXPECT_EQ(Save().state.set, 6);  // saved before any game

    fs::remove(machine / "playData.sav");
    fs::remove(machine / "setting.csv");
    ASSERT_EQ(Run(300, OneGame(30)), 0);
    EXPECT_EQ(Save().state.set, 3);
    EXPECT_EQ(Save().state.outCount, 15);  // setting 3: the bell

    fs::remove(machine / "playData.sav");
    ASSERT_EQ(Run(300, choose + OneGame(30)), 0);
    EXPECT_EQ(Save().state.set, 6);
    EXPECT_EQ(Save().state.inCount, 3);
    EXPECT_EQ(Save().state.outCount, 0);  // setting 6: the miss
    EXPECT_EQ(Log(), "");
}

TEST_F(PlayAids, TheSettingCannotChangeDuringAGame) {
    // The options open while the reels turn: Right changes nothing.
    ASSERT_EQ(Run(300, OneGame(30) + "60 press O\n63 press RIGHT\n66 press O\n"), 0);
    EXPECT_EQ(Save().state.set, 3);
    EXPECT_EQ(Save().state.outCount, 15);
}

TEST_F(PlayAids, AHiddenSettingIsNotShownUntilRevealed) {
    // Left three times from setting 3: 2, 1, then "random, hidden"; the options stay open. Then
    // Down to "Reveal the setting" and Return.
    const std::string script =
        "10 press O\n13 press LEFT\n16 press LEFT\n19 press LEFT\n40 press DOWN\n43 press RETURN\n";
    const int kHiddenFrame = 30, kRevealedFrame = 55;
    int drawn[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        seed = i == 0 ? "1" : "2";
        ASSERT_EQ(Run(60, script, {kHiddenFrame, kRevealedFrame}), 0);
        drawn[i] = Save().state.set;
        EXPECT_NE(SettingFile().find("hidden,1"), std::string::npos);
        EXPECT_NE(SettingFile().find("revealed,1"), std::string::npos);
        fs::remove(machine / "playData.sav");
        fs::remove(machine / "setting.csv");
    }
    ASSERT_NE(drawn[0], drawn[1]) << "the two seeds must draw different settings";
    // runs 1 and 2: the hidden setting looks the same whichever it is; once revealed it shows.
    const fs::path first = root / "run1_frame", second = root / "run2_frame";
    const Shot hidden1(first.string() + std::to_string(kHiddenFrame) + ".png");
    const Shot hidden2(second.string() + std::to_string(kHiddenFrame) + ".png");
    const Shot shown1(first.string() + std::to_string(kRevealedFrame) + ".png");
    const Shot shown2(second.string() + std::to_string(kRevealedFrame) + ".png");
    ASSERT_TRUE(hidden1.Exists() && hidden2.Exists() && shown1.Exists() && shown2.Exists());
    EXPECT_TRUE(hidden1.SameRegion(hidden2, 0, 0, 1920, 1080));
    EXPECT_FALSE(shown1.SameRegion(shown2, 420, 200, 1500, 260));  // the setting's row
    EXPECT_EQ(Log(), "");
}

TEST_F(PlayAids, AConfirmedResetDeletesThePlayDataAndStartsAfresh) {
    // A game at setting 6, then the options: Up wraps to the reset; Return asks, Return resets.
    const std::string setting6AndAGame =
        "10 press O\n13 press RIGHT\n16 press RIGHT\n19 press RIGHT\n22 press O\n" + OneGame(30);
    ASSERT_EQ(Run(320, setting6AndAGame + "300 press O\n303 press UP\n306 press RETURN\n309 press RETURN\n"), 0);
    EXPECT_FALSE(fs::exists(machine / "playData.sav"));
    EXPECT_FALSE(fs::exists(machine / "setting.csv"));

    // The game after a reset starts from nothing, at the start setting.
    ASSERT_EQ(Run(300, OneGame(30)), 0);
    const Saved fresh = Save();
    ASSERT_TRUE(fresh.read);
    EXPECT_EQ(fresh.state.set, 3);
    EXPECT_EQ(fresh.state.inCount, 3);
    EXPECT_EQ(fresh.state.outCount, 15);

    // Anything but Return between the two keeps the play data.
    fs::remove(machine / "playData.sav");
    ASSERT_EQ(Run(330, setting6AndAGame +
                           "300 press O\n303 press UP\n306 press RETURN\n309 press LEFT\n312 press RETURN\n"),
              0);
    EXPECT_EQ(Save().state.set, 6);
    EXPECT_EQ(Save().state.inCount, 3);
    EXPECT_EQ(Log(), "");
}

// Runs on the bundled machine, Lantern Tide.
class PlayAidsLanternTide : public headlessrun::MachineRun {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        fs::remove_all(machine);
        fs::copy(fs::path(PACHISLOT_SOURCE_DIR) / "machine", machine, fs::copy_options::recursive);
    }
};

TEST_F(PlayAidsLanternTide, AutoPlayPlaysGamesByItselfWithAnEmptyLog) {
    // 8x fast-forward (the options' fast-forward row, Right from 4x), random stop order, then A and F.
    const std::string script =
        "5 press O\n8 press DOWN\n11 press DOWN\n14 press DOWN\n17 press RIGHT\n"
        "20 press DOWN\n23 press DOWN\n26 press RIGHT\n29 press O\n32 press A\n32 press F\n";
    ASSERT_EQ(Run(9000, script), 0);
    EXPECT_EQ(Log(), "");
    const Saved saved = ReadSave(machine / "playData.sav");
    ASSERT_TRUE(saved.read);
    EXPECT_GE(saved.counter.totalGames, 40);
    EXPECT_GE(saved.state.inCount, 3 * saved.counter.totalGames);
}

TEST_F(PlayAidsLanternTide, FastForwardPlaysTheSameGamesAsNormalSpeed) {
    // The scripted rounds draw a BIG in the first game, with its fanfare and freezes.
    seed = std::to_string(lanterntide::kSeed);
    const std::string rounds = lanterntide::PlayRounds(10, 1500);
    const std::vector<int> shots = {300, 590, 1499};
    ASSERT_EQ(Run(1500, rounds, shots), 0);
    const std::string sounds = ReadText(root / "sound.txt");
    const std::string save = ReadText(machine / "playData.sav");
    fs::remove(machine / "playData.sav");

    ASSERT_EQ(Run(1500, "1 press F\n" + rounds, shots), 0);  // 4x
    EXPECT_EQ(ReadText(root / "sound.txt"), sounds);
    EXPECT_EQ(ReadText(machine / "playData.sav"), save);
    EXPECT_EQ(Log(), "");
    for (int frame : shots) {
        const Shot normal(root / ("run1_frame" + std::to_string(frame) + ".png"));
        const Shot fast(root / ("run2_frame" + std::to_string(frame) + ".png"));
        ASSERT_TRUE(normal.Exists() && fast.Exists()) << frame;
        // The same picture, but for the fast-forward mark at the top right.
        EXPECT_TRUE(normal.SameRegion(fast, 0, 60, 1920, 1080)) << "frame " << frame;
    }
}

}  // namespace
