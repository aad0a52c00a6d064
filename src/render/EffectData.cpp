/*
 * Loads an effect script into a list of guarded commands and plays that list once a frame. A
 * reader fills the list; after that, each frame first refreshes the timing of images and colour
 * maps and then walks the commands in order, testing each condition and passing the payload to the
 * matching overload of a visitor. Commands affect one another through the shared variables, timers
 * and colour actions, so their order matters. Frame flags set by the refresh are used while
 * drawing and cleared afterwards.
 */
#include "render/EffectData.h"

#include <iterator>

#include "data/DataList.h"
#include "effect/ErrClass.h"
#include "platform/kit.h"
#include "render/ReadEffectDataFromCSV.h"
#include "slot/SlotMachine.h"

bool CEffectData::load(const CDataList& table, uint32_t indexNo, CEffectTimingManager& timings,
                       CSlotMachine& core) {
    // The internal variables come first, so that the script can use them.
    if (!core.stateExport.IsDeclared()) core.stateExport.Declare(variables);
    CReadEffectDataFromCSV reader;
    reader.LoadFromHandle(table.GetHandle(indexNo));
    if (reader.text.empty()) return false;
    if (!reader.read(*this, variables, timings, core)) return false;
    NoteIfNoCommand();
    return true;
}

void CEffectData::NoteIfNoCommand() const {
    if (commands.empty())
        kit::ReportAt(scriptFile, 0,
                      "演出スクリプトからコマンドがひとつも読み込まれませんでした。画面には何も描かれません。");
}

void CEffectData::AddCommand(CEffectCommand command) { commands.push_back(std::move(command)); }

void CEffectData::RefreshTiming(const CEffectTimingManager& timings) {
    for (CEffectCommand& command : commands) {
        // Other kinds give nullptr and are passed over. Conditions are not consulted, so a pair is
        // refreshed even in frames where it is not drawn.
        if (EffectImagePair* pair = command.as<EffectImagePair>()) {
            pair->source->RefreshTiming(timings);
            pair->destination->RefreshTiming(timings);
        }
    }
    colors.RefreshTiming(timings);
}

namespace {

// Executes one command whose condition fired.
struct CommandRunner {
    CEffectData& data;
    const CDataList& table;
    CEffectTimingManager& timings;
    int32_t mainScreen;

    // Takes the pair by non-const reference because drawing is followed by clearing its flags.
    // They have to be cleared after DrawItems, which may still need them.
    void operator()(EffectImagePair& pair) const {
        pair.destination->DrawItems(*pair.source, data.colors, table, mainScreen);
        pair.source->ClearFrameFlags();
        pair.destination->ClearFrameFlags();
    }
    void operator()(const ClearScreenCommand& c) const { c.run(data.variables, mainScreen); }
    // The result is dropped on purpose: RunApplyColorMap has already reported a failure, and the
    // commands after it should still run.
    void operator()(const ApplyColorMapCommand& c) const { data.colors.RunApplyColorMap(c); }
    void operator()(const SetValueCommand& c) const { c.run(data.variables); }
    void operator()(const RoleCommand& c) const { c.run(data.variables); }
    void operator()(const SoundRingCommand& c) const { c.run(data.variables, data.sounds); }
    void operator()(const SoundVolumeCommand& c) const { c.run(data.variables, data.sounds); }
    void operator()(const SoundStopCommand& c) const { c.run(data.variables, data.sounds); }
    void operator()(const ActionTimerCommand& c) const { c.run(timings, data.variables); }
    void operator()(const ResetTimerCommand& c) const { c.run(timings); }
};

}  // namespace

bool CEffectData::run(const CDataList& table, CEffectTimingManager& timings, int32_t mainScreen) {
    const CommandRunner runner{*this, table, timings, mainScreen};
    for (CEffectCommand& command : commands) {
        // A run-time error of the command is placed at its script line.
        const kit::DiagnosticPlace place(scriptFile, command.line);
        // The return value tells only whether the test itself worked; whether the condition passed
        // is in `fired`. An early return also skips the clearing of the colour maps' flags at the
        // end.
        if (!command.condition.evaluate(variables, timings)) return false;
        if (!command.condition.fired) continue;
        // The kinds report their own errors; one that still escapes skips only its command.
        ReportedOr(false, [&] {
            std::visit(runner, command.payload);
            return true;
        });
    }
    // Done once after the loop, not per image, because several images can use the same colour map
    // in one frame.
    colors.ClearFrameFlags();
    return true;
}

const char* EffectCommandKindName(EffectCommandKind kind) {
    static constexpr const char* kNames[] = {
#define EFFECT_COMMAND_NAME(kind, Payload) #kind,
        EFFECT_COMMAND_KINDS(EFFECT_COMMAND_NAME)
#undef EFFECT_COMMAND_NAME
    };
    static_assert(std::size(kNames) == kEffectCommandKindCount);
    const auto k = static_cast<size_t>(kind);
    // A negative value turns into a huge one in the cast to size_t, so this single comparison
    // catches both ends of the range.
    return k < std::size(kNames) ? kNames[k] : "?";
}

size_t CEffectData::CountOf(EffectCommandKind kind) const {
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise; the list is counted anew on each call.
    for (const CEffectCommand& command : commands) n += command.kind == kind;
    return n;
}
