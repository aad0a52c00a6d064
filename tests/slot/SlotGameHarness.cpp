/*
 * Writes a small three-reel machine to disk, loads it through a real resource table and plays it
 * one frame at a time without drawing. The constructor turns the fixture rules into strip, reel,
 * control, lottery and cast files and then starts the flow sequence; if a load fails, `ok` stays
 * false and no flow is started. After that, play advances through Frame, which moves the clock and
 * the key counters on before the flow sees them. RunUntil repeats Frame until a condition holds,
 * and BetAndPull, PlayToPayout and PlayGame each extend the one before by waiting for a later
 * flow.
 */
#include "slot/SlotGameHarness.h"

#include "platform/kit.h"
#include "slot/ControlFileWriter.h"
#include "slot/SlotFlowBet.h"
#include "slot/SlotFlowPayout.h"
#include "slot/SlotFlowReelMove.h"
#include "slot/StripFileWriter.h"

namespace slottest {

namespace {

constexpr int32_t kSymbols = 21;
constexpr int32_t kPeriod = 7;  // strip index j holds symbol j mod 7

// The slip word that brings symbol `middle` into the middle row from any press position: the
// top row must then show middle - 1, and strip index s shows s mod 7 on top.
uint64_t MiddleRowWord(int32_t middle) {
    // A reel stops at the press position minus the slip, so a slip of (p - top) mod 7 lands on an
    // index that shows top. For middle 0, top is 6: a press at 0 slips 1 to index 20, which holds
    // 6, with 0 in the row after it. The wrap past 0 works because 21 is a multiple of 7.
    const int32_t top = ((middle - 1) % kPeriod + kPeriod) % kPeriod;
    std::array<uint8_t, 21> slips{};
    for (int32_t p = 0; p < kSymbols; ++p)
        slips[static_cast<size_t>(p)] = static_cast<uint8_t>(((p - top) % kPeriod + kPeriod) % kPeriod);
    return CControlFileWriter::SlipWord(slips);
}

std::string LotteryText(int32_t flag, int32_t bonus, const std::string& betRules) {
    return "F," + std::to_string(flag) + "," + std::to_string(bonus) + ",0,1,forced\nT,0,-1,-1,-1,-1,1,1\n" +
           betRules;
}

}  // namespace

std::string DefaultCasts(const std::string& extraCasts) {
    return "L,1,15,111,-\n"
           "L,2,15,111,-\n"
           "L,3,15,111,-\n"
           "O,-1,1,1,1,15,15,15,1,-1,,,-1,-1,,,1,bell\n"
           "O,-1,2,2,2,-128,-128,-128,2,-1,,,-1,-1,,,2,replay\n"
           "O,-1,3,3,3,-10,-10,-10,0,-1,,,-1,-1,,,3,silent\n"
           "O,-1,6,6,6,2,2,2,3,-1,,,-1,-1,,,4,cherry\n" +
           extraCasts;
}

FixtureRules DefaultRules(const std::string& extraCasts) {
    FixtureRules rules;
    rules.flags = {{kMiss, 0, {0, 6, 0}},   {kBell, 0, {1, 1, 1}},    {kReplay, 0, {2, 2, 2}},
                  {kSilent, 0, {3, 3, 3}}, {kStarter, 0, {4, 4, 4}}, {kNested, 0, {5, 5, 5}},
                  {kBonus, 1, {0, 6, 0}},  {kCherry, 0, {6, 6, 6}}};
    rules.casts = DefaultCasts(extraCasts);
    return rules;
}

void ScriptedInput::NextFrame() {
    for (int32_t k = 0; k < 256; ++k) {
        // A tap reads 1 for one frame and drops to 0 in the next, unless the key is also held or
        // tapped again.
        const bool isDown = down.count(k) != 0 || tapped.count(k) != 0;
        counts_[static_cast<size_t>(k)] = isDown ? counts_[static_cast<size_t>(k)] + 1 : 0;
    }
    tapped.clear();
}

SlotGameHarness::SlotGameHarness(const std::string& dir, FixtureRules fixture)
    : files(dir), rules(std::move(fixture)) {
    CStripFileWriter strips;
    for (int32_t c = 0; c < 3; ++c) {
        std::vector<int32_t> strip;
        for (int32_t j = 0; j < kSymbols; ++j) strip.push_back(j % kPeriod);
        strips.SetStrip(c, strip);
    }
    // Added before the reel file is built, because the reel rows name the strip file by the
    // IndexNo returned here.
    const int32_t stripIndex = files.Add("", "strip.bin", strips.Bytes());
    const std::string n = std::to_string(stripIndex);
    std::string reelFile = "#C,0,1,0,0,120,100\n";
    for (int32_t r = 0; r < 3; ++r) reelFile += "#O," + std::to_string(r) + "," + n + ",21,80,300\n";
    files.Add("reelCha", "reel.csv", reelFile);

    CControlFileWriter control;
    for (const FixtureFlag& f : rules.flags) {
        control.BeginTable(static_cast<int8_t>(f.flag), -1, 4);
        for (int32_t middle : f.middle) control.AddWord(MiddleRowWord(middle));
    }
    std::vector<uint8_t> controlBytes;
    EXPECT_TRUE(control.Bytes(controlBytes));
    files.Add("control", "control.bin", controlBytes);
    files.Add("flags", "flags.csv", LotteryText(kMiss, 0, rules.betRules));
    files.Add("cast", "cast.csv", rules.casts);
    files.Load();

    // The start-up of the slot-game state, without the effect script and the save file.
    core.timings = CEffectTimingManager([clock = clock_] { return static_cast<int32_t>(*clock); });
    core.input = &input;
    core.collection = &collection;
    // LoadReels comes first because the timing store is sized by the reels it creates; && stops at
    // the first failure.
    ok = core.LoadReels(files.table, files.sysData) && core.LoadLottery(files.table, files.sysData, 0) &&
         core.LoadCasts(files.table, files.sysData) &&
         core.timings.init(static_cast<int32_t>(core.reels.size()));
    if (!ok) return;
    core.ResetState();
    core.stateExport.Declare(core.variables);
    core.timings.tick();
    ok = flows.Start(core);
}

void SlotGameHarness::Frame() {
    // Counted first because the 60 Hz length uses this frame's number: frames 1, 2 and 3 take 16,
    // 17 and 17 ms, 50 ms in all. Differences of rounded-down end times keep the rounding from
    // adding up.
    ++frames;
    *clock_ += frameMs > 0 ? frameMs : frames * 1000 / 60 - (frames - 1) * 1000 / 60;
    input.NextFrame();
    core.timings.tick();
    const CSlotFlowSequence::Step step = flows.Update(core);
    lastResult = step.result;
    core.MoveReels();
    core.stateExport.Export(core.variables, core.state, core.collection, core, 0);
    if (step.gameEnded) ++saves;
}

void SlotGameHarness::Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) Frame();
}

// A frame runs before `done` is first asked, so a caller whose condition may already hold must
// test it beforehand. A result other than kContinue returns false even if `done` would hold in
// that frame.
bool SlotGameHarness::RunUntil(const std::function<bool()>& done, int32_t maxFrames) {
    for (int32_t i = 0; i < maxFrames; ++i) {
        Frame();
        if (lastResult != CSlotFlowSequence::kContinue) return false;
        if (done()) return true;
    }
    return false;
}

// Reloads the lottery from a fresh one-flag text, keeping the fixture's bet rows. A flag that the
// fixture does not list gets bonus 0.
void SlotGameHarness::ForceFlag(int32_t flag) {
    int32_t bonus = 0;
    for (const FixtureFlag& f : rules.flags) {
        if (f.flag == flag) bonus = f.bonus;
    }
    CRandomizerReaderFromCSV reader;
    reader.text = LotteryText(flag, bonus, rules.betRules);
    EXPECT_TRUE(core.randomizer.Load(reader, 0));
}

bool SlotGameHarness::BetAndPull(int32_t flag, int32_t betKey) {
    ForceFlag(flag);
    if (!In<CSlotFlowBet>()) {
        ADD_FAILURE() << "a game must start in the bet flow";
        return false;
    }
    if (!core.state.isReplay) {
        // The freeze is tested before RunUntil, which would otherwise spend a frame even when it
        // is already over. The tap then takes effect in the first frame of the next wait.
        if (core.timings.elapsed(kTimingBetWait) < static_cast<uint32_t>(core.state.betFreeze) &&
            !RunUntil([&] {
                return core.timings.elapsed(kTimingBetWait) >= static_cast<uint32_t>(core.state.betFreeze);
            })) {
            ADD_FAILURE() << "the bet freeze does not end";
            return false;
        }
        Tap(betKey);
    }
    if (!RunUntil([&] { return Running(kTimingLeverAvailable); })) {
        ADD_FAILURE() << "the lever does not become available";
        return false;
    }
    Tap(kit::KEY_UP);
    if (!RunUntil([&] { return In<CSlotFlowReelMove>(); })) {
        ADD_FAILURE() << "the reels do not reach full speed";
        return false;
    }
    return true;
}

bool SlotGameHarness::PlayToPayout(int32_t flag, int32_t betKey) {
    if (!BetAndPull(flag, betKey)) return false;
    for (int32_t key : {kit::KEY_LEFT, kit::KEY_DOWN, kit::KEY_RIGHT}) {
        Tap(key);
        Frame();
    }
    if (!RunUntil([&] { return In<CSlotFlowPayout>(); })) {
        ADD_FAILURE() << "the payout does not start";
        return false;
    }
    return true;
}

bool SlotGameHarness::PlayGame(int32_t flag, int32_t betKey) {
    if (!PlayToPayout(flag, betKey)) return false;
    if (!RunUntil([&] { return In<CSlotFlowBet>(); }, 5000)) {
        ADD_FAILURE() << "the game does not return to the bet flow";
        return false;
    }
    return true;
}

int32_t SlotGameHarness::Var(const std::string& name) const {
    // An empty name stays empty instead of becoming "$".
    const std::string ref = name.empty() || name[0] == '$' ? name : "$" + name;
    return core.variables.getValue(core.variables.findVariable(ref));
}

}  // namespace slottest
