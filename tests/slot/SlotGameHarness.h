// The headless slot-game harness: a small fixture machine written to disk and loaded through a
// real resource table, driven frame by frame the way the slot-game state drives it (tick the
// clock, run the flow and switch on its code, move the reels, publish the state to the effect
// variables, save when requested), from scripted key counters and a clock that the test moves.
// Nothing is drawn.
//
// The fixture machine: three reels of 21 symbols whose strips repeat 0..6 (strip index j holds
// j mod 7), so that any row can show any symbol after a slip of at most 6. Every flag has a type-4
// control table that brings the chosen symbols into the middle row, whatever the press
// position. The lottery draws the flag chosen with ForceFlag (a one-flag table). Casts are the
// test's own; DefaultCasts() gives pay lines through the middle row and a few ordinary casts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "slot/SlotCollection.h"
#include "slot/SlotFlowManager.h"
#include "slot/SlotInput.h"
#include "slot/SlotMachine.h"
#include "slot/SlotTestSupport.h"

namespace slottest {

// A flag of the fixture machine: its number, the bonus it carries, and the symbols that its
// control table brings into the middle row of reels 0, 1 and 2.
struct FixtureFlag {
    int32_t flag = 0;
    int32_t bonus = 0;
    std::array<int32_t, 3> middle{};
};

// The flags of the default fixture.
enum : int32_t {
    kMiss = 0,     // middle row 0 6 0: no cast
    kBell = 1,     // 1 1 1: 15 medals
    kReplay = 2,   // 2 2 2: replay
    kSilent = 3,   // 3 3 3: silent payout of 10 steps
    kStarter = 4,  // 4 4 4: the test's mode-starting cast A
    kNested = 5,   // 5 5 5: the test's mode-starting cast B
    kBonus = 6,    // 0 6 0 like a miss, but carries bonus 1
    kCherry = 7,   // 6 6 6: 2 medals
};

struct FixtureRules {
    std::vector<FixtureFlag> flags;
    std::string casts;                               // the cast file
    std::string betRules = "B,0,7\nB,1,7\nB,2,7\n";  // "B" rows of the lottery file
};

// Pay lines through the middle row for bets 1 to 3, then the casts bell (111, 15 medals, reach 1),
// replay (222), silent (333, -10), cherry (666, 2 medals, reach 3), then `extraCasts`.
std::string DefaultCasts(const std::string& extraCasts = "");
FixtureRules DefaultRules(const std::string& extraCasts = "");

// Key counters driven by a script: a key marked down counts up once per frame, a key up is 0.
class ScriptedInput : public ISlotInput {
public:
    int32_t KeyCount(int32_t key) const override { return counts_[static_cast<size_t>(key & 0xFF)]; }
    bool IsMenuOpen() const override { return menuOpen; }

    // The counters of the next frame from the keys down now.
    void NextFrame();

    std::set<int32_t> down;    // keys held down
    std::set<int32_t> tapped;  // keys down for the next frame only
    bool menuOpen = false;

private:
    std::array<int32_t, 256> counts_{};
};

// Counts the calls the flows and the export make to the collection.
class RecordingCollection : public ISlotCollection {
public:
    void Check(const CSlotMachine& core, const CSlotState& state) override { ++checks; }
    void Record(bool countIt) override { records.push_back(countIt); }
    void SetRecording(bool on) override { recording = on; }

    int32_t checks = 0;
    std::vector<bool> records;
    bool recording = false;
};

class SlotGameHarness {
public:
    // Builds the machine in folder `dir` and runs the start-up: reels, lottery, casts, timing
    // store, state reset, the effect variables, one tick, the first flow. `ok` tells whether it
    // all succeeded.
    explicit SlotGameHarness(const std::string& dir, FixtureRules rules = DefaultRules());

    // One frame: clock, keys, tick, flow and flow switch, reel motion, export, save.
    void Frame();
    void Frames(int32_t n);
    // Frames until `done` holds after a frame; false when it does not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int32_t maxFrames = 2000);

    // A key down for exactly the next frame.
    void Tap(int32_t key) { input.tapped.insert(key); }
    void Hold(int32_t key) { input.down.insert(key); }
    void Release(int32_t key) { input.down.erase(key); }

    // The flag that the lottery draws from now on.
    void ForceFlag(int32_t flag);

    // A game from the bet phase up to the reel move: the flag, `betKey` once the bet freeze is
    // over (a replay's bet is placed automatically), the lever once it is available, and frames
    // until every reel turns at full speed. False when a step does not come (gtest says which).
    bool BetAndPull(int32_t flag, int32_t betKey = 0x04);
    // BetAndPull, then the stops left, centre, right in three frames, and frames until the
    // payout flow runs.
    bool PlayToPayout(int32_t flag, int32_t betKey = 0x04);
    // PlayToPayout, then frames until the bet flow of the next game has been created.
    bool PlayGame(int32_t flag, int32_t betKey = 0x04);

    // The current flow is a T.
    template <class T>
    bool In() const {
        return dynamic_cast<const T*>(flows.Current()) != nullptr;
    }
    bool Running(int32_t timing) const { return core.timings.isRunning(timing); }
    // The value of an effect variable, by name ("$" optional).
    int32_t Var(const std::string& name) const;
    void SetVar(const std::string& name, int32_t value) { core.variables.setVariable(name, value); }
    int64_t Now() const { return core.timings.now(); }

    // The frame length: 0 gives the 60 Hz pattern (16 or 17 ms, frame k ending at
    // floor(k x 1000 / 60) ms), any other value that many ms per frame.
    int32_t frameMs = 0;

    MachineFiles files;
    FixtureRules rules;
    CSlotMachine core;
    CSlotFlowSequence flows;
    ScriptedInput input;
    RecordingCollection collection;
    bool ok = false;
    CSlotFlowSequence::Result lastResult = CSlotFlowSequence::kContinue;
    int32_t saves = 0;  // updates of the flow sequence that reported gameEnded
    int64_t frames = 0;

private:
    std::shared_ptr<int64_t> clock_ = std::make_shared<int64_t>(1000);
};

}  // namespace slottest
