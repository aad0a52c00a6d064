// The slot core built from data files: the state record, the reel file, and one game of reel
// motion and stop control on a small machine.
#include "slot/SlotMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "platform/kit.h"
#include "slot/ControlFileWriter.h"
#include "slot/SlotTestSupport.h"
#include "slot/StripFileWriter.h"

namespace {

using W = CControlFileWriter;

// Every field is first moved off its start value, so that a field Reset forgets shows up as a
// difference. That is why `canOverwriteRT`, which starts at 1, is set to 0 here.
TEST(SlotState, ResetWritesTheStartValuesButKeepsTheFreezes) {
    CSlotState state;
    state.set = 6;
    state.flagID = state.bonusID = state.gameMode = 4;
    state.modeLim[0] = state.modeLim[1] = 812;
    state.isGameLim[0] = state.isGameLim[1] = state.countOnlyJac = 1;
    state.nextGame[0] = state.nextGame[1] = 2;
    state.nowRTMode = state.nowRTLimit = state.nextRTMode = state.nextRTLimit = 3;
    state.canOverwriteRT = 0;
    state.betNum = state.inCount = state.outCount = state.credit = state.payout = 7;
    state.isReplay = state.betFromCredit = state.limitJustSet[0] = state.limitJustSet[1] = 1;
    state.payoutFreeze = 1500;
    state.betFreeze = 3000;

    state.Reset();
    // Copies the fields into a tuple so that one comparison covers them all. A field added to
    // CSlotState is checked only once it is listed here and given an odd value above.
    auto fields = [](const CSlotState& s) {
        return std::tuple(s.set, s.flagID, s.bonusID, s.gameMode, s.modeLim[0], s.modeLim[1], s.isGameLim[0],
                          s.isGameLim[1], s.countOnlyJac, s.nextGame[0], s.nextGame[1], s.nowRTMode,
                          s.nowRTLimit, s.nextRTMode, s.nextRTLimit, s.canOverwriteRT, s.betNum, s.inCount,
                          s.outCount, s.isReplay, s.credit, s.payout, s.payoutFreeze, s.betFreeze,
                          s.betFromCredit, s.limitJustSet[0], s.limitJustSet[1]);
    };
    // Reset leaves the two freezes alone, so the fresh state needs the same 1500 and 3000 before
    // the two can be equal.
    CSlotState fresh;
    fresh.payoutFreeze = 1500;
    fresh.betFreeze = 3000;
    EXPECT_EQ(fields(state), fields(fresh));
    // Literal values pin the defaults themselves; the comparison with a fresh state would still
    // pass if a default changed in both places.
    EXPECT_EQ(state.set, 3);
    EXPECT_EQ(state.modeLim[0], -1);
    EXPECT_EQ(state.nextGame[1], -1);
    EXPECT_EQ(state.canOverwriteRT, 1);
    EXPECT_EQ(state.NowMedalCount(), 0);

    state.inCount = 3;  // a bet without a win
    EXPECT_EQ(state.NowMedalCount(), -3);
}

// Reel rows before, between and after the symbol rows; "%" stands for the strip file's IndexNo.
const std::string kReelFile =
    "// "
    "reels\n#C,0,1,0,0,120,100\n#O,0,%,21,80,300\n#C,1,1,0,100,120,100\n#O,1,%,21,80,300\n#O,2,%,21,80,300\n";

// A three-reel machine: strips 0..20 on every reel, one symbol picture 120 x 100, a control
// table for flag 1 and a lottery that always draws flag 1.
struct SmallMachine {
    // `reelFile` is taken by value because its "%" marks are replaced in place. `stripValues` is
    // the number of 4-byte values kept in the strip file; 63 is the whole of three reels with 21
    // symbols each.
    explicit SmallMachine(const std::string& dir, std::string reelFile = kReelFile, int32_t stripValues = 63)
        : files(dir) {
        CStripFileWriter strips;
        for (int32_t c = 0; c < 3; ++c) {
            std::vector<int32_t> strip;
            // Each index holds its own number, so a symbol read from a reel also tells the strip
            // index it came from.
            for (int32_t j = 0; j < 21; ++j) strip.push_back(j);
            strips.SetStrip(c, strip);
        }
        std::vector<uint8_t> stripBytes = strips.Bytes();
        // The values run across the reels, one symbol of each reel at a time. Keeping 61 leaves
        // values 0 to 60, so the last symbol of reel 0 (value 60) survives and that of reel 1
        // (value 61) is the first one lost.
        stripBytes.resize(static_cast<size_t>(stripValues) * 4);
        stripIndex = files.Add("", "strip.bin", stripBytes);
        const std::string n = std::to_string(stripIndex);
        // The search restarts from the beginning each time, and it ends because the number put in
        // contains no "%".
        for (size_t at = reelFile.find('%'); at != std::string::npos; at = reelFile.find('%')) {
            reelFile.replace(at, 1, n);
        }
        files.Add("reelCha", "reel.csv", reelFile);
        W control;
        control.BeginTable(1, -1, 4);  // flag 1: slips 2, 0 and 5
        // A uniform word gives the same slip from every press position, so a test can work out the
        // stop from the position at the press alone. The three words belong to reels 0, 1 and 2 in
        // that order.
        control.AddWord(W::UniformSlipWord(2));
        control.AddWord(W::UniformSlipWord(0));
        control.AddWord(W::UniformSlipWord(5));
        std::vector<uint8_t> controlBytes;
        EXPECT_TRUE(control.Bytes(controlBytes));
        files.Add("control", "control.bin", controlBytes);
        files.Add("flags", "flags.csv", "F,1,0,0,1,bell\nT,0,-1,-1,-1,-1,1,1\nB,0,7\n");
        files.Load();
    }
    slottest::MachineFiles files;
    int32_t stripIndex = 0;
};

// The second "#C" row comes after the row of reel 0, yet that reel must hold both pictures. This
// shows that the art list is complete before it is handed to the reels, whatever the order of rows
// in the file.
TEST(SlotMachineBuild, ReelsGetTheWholeArtListAndTheirRows) {
    SmallMachine machine("build");
    CSlotMachine core;
    ASSERT_TRUE(core.LoadReels(machine.files.table, machine.files.sysData));
    ASSERT_EQ(core.reels.size(), 3u);
    for (int32_t r = 0; r < 3; ++r) {
        const CReel& reel = core.reels[static_cast<size_t>(r)];
        EXPECT_EQ(reel.ReelId(), r);
        ASSERT_EQ(reel.Art().size(), 2u);  // "#C" rows before, between and after the "#O" rows
        EXPECT_EQ(reel.Art()[1].y, 100);
        EXPECT_EQ(reel.Revolutions(), 80);
        EXPECT_EQ(reel.AccelerationTime(), 300);
        EXPECT_EQ(reel.State(), CReel::kAtRest);
        EXPECT_EQ(reel.PreviousState(), 0);
        EXPECT_EQ(reel.Elapsed(), -1);
    }
    EXPECT_EQ(core.reelController.ReelCount(), 3);
    // One picture is 120 x 100, which gives a width of 120 and a height of 7 x 100 = 700.
    int32_t width = 0, height = 0;  // the work screen: one symbol wide, seven tall
    ASSERT_EQ(kit::GetImageSize(core.reelWorkScreen, &width, &height), 0);
    EXPECT_EQ(width, 120);
    EXPECT_EQ(height, 700);
    ASSERT_TRUE(core.LoadLottery(machine.files.table, machine.files.sysData, 0));
    EXPECT_EQ(core.randomizer.FindBetRule(0), 7);
}

// Each case breaks one thing in an otherwise usable machine. The load must fail and must also log
// the fragment that belongs to that fault, so a failure for some other reason does not pass.
TEST(SlotMachineBuild, BadReelFilesFailWithALogLine) {
    const std::string art = "#C,0,1,0,0,120,100\n";
    auto reels = [](const std::string& n) { return "#O,0," + n + ",21,80,300\n#O,1," + n + ",21,80,300\n"; };
    struct Case {
        const char* what;
        std::string file;  // "%" stands for the strip file's IndexNo
        int32_t stripValues;
        const char* logged;
    };
    const Case cases[] = {
        {"no reel rows", art, 63, "\"#O\"行"},
        {"no symbol rows", reels("%"), 63, "\"#C\"行"},
        {"reel row too short", art + "#O,0,%,21,80\n", 63, "\"#O\"行には6列"},
        {"symbol row too short", "#C,0,1,0,0,120\n" + reels("%"), 63, "\"#C\"行には7列"},
        {"reels out of order", art + "#O,1,%,21,80,300\n#O,0,%,21,80,300\n", 63, "リール番号の順"},
        {"a fourth reel", art + "#O,0,%,21,80,300\n#O,1,%,21,80,300\n#O,2,%,21,80,300\n#O,3,%,21,80,300\n",
         63, "0から2"},
        {"empty strip", art + "#O,0,%,0,80,300\n", 63, "シンボル数"},
        {"reel that does not turn", art + "#O,0,%,21,0,300\n", 63, "回転数"},
        {"negative acceleration time", art + "#O,0,%,21,80,-1\n", 63, "加速時間"},
        {"symbol without height", "#C,0,1,0,0,120,0\n" + reels("%"), 63, "高さ"},
        // 7 x 400000000 overflows int32; the work screen is 7 symbols tall and at most 16384
        {"symbol too tall for the work screen", "//\n#C,0,1,0,0,120,400000000\n" + reels("%"), 63,
         "2行目: 最初の\"#C\"行の高さ（400000000）"},
        {"symbol just too tall for the work screen", "#C,0,1,0,0,120,2341\n" + reels("%"), 63,
         "高さ（2341）"},
        {"symbol without width", "#C,0,1,0,0,0,100\n" + reels("%"), 63, "幅（0）"},
        {"symbol too wide for a screen", "#C,0,1,0,0,16385,100\n" + reels("%"), 63, "幅（16385）"},
        {"strip file too short for the centre reel", art + reels("%"), 61, "リール1の21個目"},
        {"strip file missing", art + "#O,0,99,21,80,300\n", 63, "IndexNo 99"},
        {"empty reel file", "", 63, "空か"},
    };
    int32_t k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The running number gives each case its own folder name, so that no case picks up the
        // files of an earlier one.
        SmallMachine machine("bad" + std::to_string(k++), c.file, c.stripValues);
        testsupport::LogWatch log;
        CSlotMachine core;
        EXPECT_FALSE(core.LoadReels(machine.files.table, machine.files.sysData));
        EXPECT_NE(log.Text().find("\"reelCha\""), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
    }
}

// The reel and strip files are well formed and only the control file is left out. LoadReels
// therefore covers the control tables as well as the reels, and its log line must name the missing
// key.
TEST(SlotMachineBuild, MissingControlFileFailsTheBuild) {
    slottest::MachineFiles files("nocontrol");
    CStripFileWriter strips;
    strips.SetStrip(0, std::vector<int32_t>(21, 0));
    const int32_t strip = files.Add("", "strip.bin", strips.Bytes());
    files.Add("reelCha", "reel.csv", "#C,0,1,0,0,120,100\n#O,0," + std::to_string(strip) + ",21,80,300\n");
    files.Load();
    testsupport::LogWatch log;
    CSlotMachine core;
    EXPECT_FALSE(core.LoadReels(files.table, files.sysData));
    EXPECT_NE(log.Text().find("\"control\""), std::string::npos) << log.Text();
}

// One game on the core: draw, start, run to full speed, press each reel in 16 ms frames, and
// let the reels slide to the stops the control table gives.
TEST(SlotMachineGame, PressedReelsComeToRestWhereTheControlTableSays) {
    SmallMachine machine("game");
    CSlotMachine core;
    ASSERT_TRUE(core.LoadReels(machine.files.table, machine.files.sysData));
    ASSERT_TRUE(core.LoadLottery(machine.files.table, machine.files.sysData, -1));
    auto ms = std::make_shared<int64_t>(1000);
    // The store reads the clock through a shared pointer, so raising `*ms` in the test is what it
    // sees at its next tick. The clock is installed before init and the first tick.
    core.timings = CEffectTimingManager([ms] { return static_cast<int32_t>(*ms); });
    ASSERT_TRUE(core.timings.init(3));
    core.timings.tick();
    core.ResetState();
    core.MoveReels();  // the first frame: every reel at rest

    // No flow runs in this test, so the bet is placed by hand before the draw and the start.
    core.state.betNum = 3;
    ASSERT_TRUE(core.randomizer.Draw(core.state));
    ASSERT_EQ(core.state.flagID, 1);
    ASSERT_TRUE(
        core.StartReels(core.state.flagID, core.state.bonusID, core.state.betNum));

    auto frame = [&] {
        *ms += 16;
        // The tick comes before the motion, so that the reels move by the time that has just
        // passed.
        core.timings.tick();
        core.MoveReels();
    };
    // Both waiting loops share this counter, so the second limit of 200 includes the frames spent
    // reaching full speed. The limits only keep a stuck reel from hanging the test; the assertion
    // after each loop reports it.
    int32_t frames = 0;
    auto allIn = [&](int32_t state) {
        for (const CReel& reel : core.reels) {
            if (reel.State() != state) return false;
        }
        return true;
    };
    while (!allIn(CReel::kFullSpeed) && frames++ < 100) frame();
    ASSERT_TRUE(allIn(CReel::kFullSpeed));

    // These must match the control words written by SmallMachine, indexed by reel.
    const int32_t slip[3] = {2, 0, 5};
    int32_t pressed[3] = {};
    // The press order differs from the reel order, so the test would notice slips handed out by
    // order of pressing instead of by reel.
    for (int32_t r : {1, 2, 0}) {
        // Read directly before the stop with no frame between, since a turning reel would have
        // moved on by then.
        pressed[r] = core.reels[static_cast<size_t>(r)].PositionIndex();
        ASSERT_TRUE(core.StopReel(r));
        frame();
    }
    while (!allIn(CReel::kAtRest) && frames++ < 200) frame();
    ASSERT_TRUE(allIn(CReel::kAtRest));
    EXPECT_EQ(core.gameStops.firstStoppedReel, 1);
    for (int32_t r = 0; r < 3; ++r) {
        // The strip index falls as a reel slips, and adding 21 keeps the result from going
        // negative. Reel 2 pressed at index 1 slips 5 and stops at (1 - 5 + 21) % 21 = 17.
        const int32_t stop = (pressed[r] - slip[r] + 21) % 21;
        const CReel& reel = core.reels[static_cast<size_t>(r)];
        EXPECT_EQ(core.gameStops.stopPositions[static_cast<size_t>(r)], stop) << r;
        EXPECT_EQ(core.gameStops.slips[static_cast<size_t>(r)], slip[r]) << r;
        EXPECT_EQ(reel.PositionIndex(), stop) << r;
        EXPECT_EQ(reel.SymbolAt(0), stop) << r;  // the strips are 0..20
        EXPECT_TRUE(core.timings.isRunning(CEffectTimingManager::ReelStop(r)));
    }
}

}  // namespace
