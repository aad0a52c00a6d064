// A tiny machine for the reel-control test, written into the test process's working directory
// and loaded through a real resource table, with a started headless kit.
//
// Three reels of 6 symbols. Tested flags (the flag list): Miss (kind 1), Bell (2), BIG (4, carries
// bonus 1) and Orphan (8, has no control table); "Untested" (column 4 = 0) and "Negative" (-3)
// are not tested. The control:
//   Miss   type 3: reel 0 slides 1 when pressed at 5, so it never rests at 5 -- except when reel 2
//          was stopped first, whose key gives reel 0 a table without slip;
//   Bell   type 4: every reel slides to 0 from every press position;
//   BIG    type 4 without slip (after a decoy table for bonus 2, slip 1, that must not match);
//   Orphan no table: the reels stop where pressed.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "controltest/GameState_ControlTestMain.h"
#include "data/DataList.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "slot/ControlFileWriter.h"
#include "slot/StripFileWriter.h"
#include "support/TestWorkDir.h"

namespace controltest {

// Key counters driven by the test: Press(k) makes key k "pressed this frame" for one Update.
class ScriptedKeys : public ISlotInput {
public:
    int32_t KeyCount(int32_t key) const override { return counts[key & 0xFF]; }
    bool IsMenuOpen() const override { return false; }
    std::array<int32_t, 256> counts{};
};

inline constexpr int32_t kSymbols = 6;

inline const char* const kLottery =
    "F,0,0,0,1,Miss\n"
    "F,1,0,0,2,Bell\n"
    "F,2,0,0,0,Untested\n"
    "F,3,1,0,4,BIG\n"
    "F,4,0,0,-3,Negative\n"
    "F,5,0,0,8,Orphan\n"
    "T,5,-1,-1,-1,-1,6,1,1,1,1,1,1\n";

// A slip word with `slip[p]` for press positions 0 to 5 and 0 beyond.
inline uint64_t Slips(std::array<uint8_t, 6> slip) {
    std::array<uint8_t, 21> all{};
    for (size_t p = 0; p < slip.size(); ++p) all[p] = slip[p];
    return CControlFileWriter::SlipWord(all);
}

inline std::vector<uint8_t> ControlBytes() {
    const uint64_t none = CControlFileWriter::UniformSlipWord(0);
    const uint64_t avoidFive = Slips({0, 0, 0, 0, 0, 1});
    const uint64_t toZero = Slips({0, 1, 2, 3, 4, 5});
    CControlFileWriter w;
    w.BeginTable(0, -1, 3);  // Miss
    w.AddWord(avoidFive);
    w.AddWord(none);
    w.AddWord(none);
    w.AddKeyedWord(CControlFileWriter::Key1(0, CControlFileWriter::kAny), none);       // reel 1
    w.AddWord(none);                                                                   // reel 2
    w.AddKeyedWord(CControlFileWriter::Key1(1, CControlFileWriter::kAny), avoidFive);  // reel 0
    w.AddWord(none);                                                                   // reel 2
    w.AddKeyedWord(CControlFileWriter::Key1(2, CControlFileWriter::kAny), none);       // reel 0
    w.AddWord(none);                                                                   // reel 1
    w.BeginTable(1, -1, 4);                                                            // Bell
    for (int r = 0; r < 3; ++r) w.AddWord(toZero);
    w.BeginTable(3, 2, 4);  // a BIG table for another bonus
    for (int r = 0; r < 3; ++r) w.AddWord(CControlFileWriter::UniformSlipWord(1));
    w.BeginTable(3, 1, 4);  // BIG
    for (int r = 0; r < 3; ++r) w.AddWord(none);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(w.Bytes(bytes, &error)) << error;
    return bytes;
}

// The reel file for `symbols` (one "#O" row per entry); the strip file is IndexNo 3.
inline std::string ReelFile(const std::vector<int32_t>& symbols) {
    std::string text;
    for (size_t r = 0; r < symbols.size(); ++r) {
        text += "#O," + std::to_string(r) + ",3," + std::to_string(symbols[r]) + ",80,300\n";
    }
    for (int s = 0; s < 3; ++s)
        text += "#C," + std::to_string(s) + ",99,0," + std::to_string(10 * s) + ",10,10\n";
    return text;
}

inline std::string StripBytes(int32_t length) {
    CStripFileWriter strips;
    for (int32_t r = 0; r < 3; ++r) {
        std::vector<int32_t> strip;
        for (int32_t j = 0; j < length; ++j) strip.push_back((j + r) % 3);
        strips.SetStrip(r, strip);
    }
    const std::vector<uint8_t> bytes = strips.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

// A started headless kit and the tiny machine's resource table; everything is released, the
// table first, when the test ends.
class TinyMachine : public ::testing::Test {
protected:
    void SetUp() override {
        kit::headless::ResetOptions();
        kit::SelectBackend(kit::Backend::Headless);
        ASSERT_EQ(kit::KitInit(), 0);
        kit::SetDrawTarget(kit::kBackBuffer);
    }
    void TearDown() override {
        state.reset();
        if (table) table->ReleaseAll();
        table.reset();
        kit::KitEnd();
    }

    // Writes the machine's files (with the given reel file, strip file and lottery) and loads them.
    void Write(const std::string& reelFile = ReelFile({kSymbols, kSymbols, kSymbols}),
               const std::string& strip = StripBytes(kSymbols), const std::string& lottery = kLottery) {
        const std::string dir = testsupport::WorkDir() + "/tiny";
        const std::vector<uint8_t> control = ControlBytes();
        testsupport::WriteFile(dir + "/sys.csv",
                               "#sysData,flags,1\n#sysData,reelCha,2\n#sysData,control,4\n");
        testsupport::WriteFile(dir + "/flags.csv", lottery);
        testsupport::WriteFile(dir + "/reel.csv", reelFile);
        testsupport::WriteFile(dir + "/strip.bin", strip);
        testsupport::WriteFile(dir + "/control.bin", std::string(control.begin(), control.end()));
        std::vector<DataListEntry> entries;
        for (const char* name : {"sys.csv", "flags.csv", "reel.csv", "strip.bin", "control.bin"}) {
            entries.push_back({3, dir + "/" + name, 0, -1, 0, 0});
        }
        table = std::make_unique<CDataList>();
        ASSERT_TRUE(table->LoadAll(entries));
    }

    // Writes the machine and makes the state; Init's result.
    bool Start() {
        if (!table) Write();
        state = std::make_unique<CGameState_ControlTestMain>(&keys);
        return state->Init(*table);
    }

    // One Update with `key` pressed in it (0: no key), optionally with a Shift key held.
    StateHandle Frame(int32_t key = 0, bool shift = false) {
        keys.counts = {};
        if (key != 0) keys.counts[key] = 1;
        if (shift) keys.counts[kit::KEY_LSHIFT] = 5;
        const StateHandle handle = state->Update(*table, 0);
        keys.counts = {};
        return handle;
    }

    ScriptedKeys keys;
    std::unique_ptr<CDataList> table;
    std::unique_ptr<CGameState_ControlTestMain> state;
};

}  // namespace controltest
