// EffectData.h: the compiled effect script of a slot game.
//
// The effect script is read once, when the slot-game state starts (ReadEffectDataFromCSV.h), into
// an ordered list of guarded commands: each command carries a snapshot of the condition context in
// force where it stood in the script, and its position in the list (`index`, from 0) is the order
// in which it runs within a frame. Every frame the list is run in index order and each command
// whose condition passes acts: an image pair draws, a screen is cleared, a colour map applied, a
// variable set, a random role chosen, a sound request queued, a user timer started or stopped.
// Lines that act while the script is read (variables, screens, timers, colour maps, the condition
// context) leave no command behind.
//
// CEffectData lives in the rendering layer because its image commands own image sources and
// destinations; it sits beside the slot core and works on the slot core's variable store.
//
// Rules callers rely on:
//  - The command list never changes after the load; only the run-time state inside it does (the
//    conditions' fired/reached/last elapsed, the image components' frame flags).
//  - The variable store given at construction must outlive the effect data, and so must the slot
//    core whose reels the reel destinations draw.
//  - An image command's source and destination are owned by it; actions for the sources'
//    mActionName exist in `colors` from the load on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "effect/ClearScreenCommand.h"
#include "effect/EffectCondition.h"
#include "effect/EffectRoleBuilder.h"
#include "effect/EffectSoundManager.h"
#include "effect/EffectTimingManager.h"
#include "effect/SetValueCommand.h"
#include "render/ColorDataStore.h"
#include "render/ImageDestinationManager.h"
#include "render/ImageSourceManager.h"

class CDataList;
class CEffectVarManager;
class CSlotMachine;

// An image command: a source and the destination that draws its items.
struct EffectImagePair {
    std::unique_ptr<IImageSourceManager> source;
    std::unique_ptr<IImageDestinationManager> destination;
};

// The kinds of guarded command, each with its payload type. This one list makes the kind enum,
// the payload's alternatives (kind k is alternative k) and the kinds' names (EffectCommandKindName),
// so they cannot fall out of step. A new kind adds a line here, its payload type with parse and
// run, its runner in EffectData.cpp (std::visit will not compile without it) and its line in the
// reader's command table.
#define EFFECT_COMMAND_KINDS(X)                                                                      \
    X(image, EffectImagePair)              /* source lines ("#imgSrc" ...) with destination lines */ \
    X(clearScreen, ClearScreenCommand)     /* "#clearScr" */                                         \
    X(applyColorMap, ApplyColorMapCommand) /* "#applyCM" */                                          \
    X(setValue, SetValueCommand)           /* "#setVal" */                                           \
    X(role, RoleCommand)                   /* "#role" ... "#endRole" */                              \
    X(soundRing, SoundRingCommand)         /* "#sndRing" */                                          \
    X(soundVolume, SoundVolumeCommand)     /* "#sndVol" */                                           \
    X(soundStop, SoundStopCommand)         /* "#sndStop" */                                          \
    X(actionTimer, ActionTimerCommand)     /* "#actionTimer" */                                      \
    X(resetTimer, ResetTimerCommand)       /* "#resetTimer" */

enum class EffectCommandKind : int32_t {
#define EFFECT_COMMAND_KIND(kind, Payload) kind,
    EFFECT_COMMAND_KINDS(EFFECT_COMMAND_KIND)
#undef EFFECT_COMMAND_KIND
};

namespace effect_detail {
// std::variant of the types after the first (the list below starts with a comma).
template <class Unused, class... Payloads>
struct PayloadVariant {
    using type = std::variant<Payloads...>;
};
}  // namespace effect_detail

#define EFFECT_COMMAND_PAYLOAD(kind, Payload) , Payload
using EffectCommandPayload =
    effect_detail::PayloadVariant<void EFFECT_COMMAND_KINDS(EFFECT_COMMAND_PAYLOAD)>::type;
#undef EFFECT_COMMAND_PAYLOAD

inline constexpr size_t kEffectCommandKindCount = std::variant_size_v<EffectCommandPayload>;

// The kind's name as the enum writes it ("image", "setValue", ...), for reports.
const char* EffectCommandKindName(EffectCommandKind kind);

// One guarded command. `kind` always names the payload's alternative.
struct CEffectCommand {
    CEffectCommand(int32_t index, CEffectCondition condition, EffectCommandPayload payload)
        : index(index),
          condition(std::move(condition)),
          kind(static_cast<EffectCommandKind>(payload.index())),
          payload(std::move(payload)) {}

    int32_t index;               // position in the command list
    int32_t line = 0;            // its line in the script (an image: its source's first line)
    CEffectCondition condition;  // snapshot of the reader's context, with fresh run-time state
    EffectCommandKind kind;
    EffectCommandPayload payload;

    // The payload as its alternative, or nullptr when the command is of another kind.
    template <class T>
    T* as() {
        return std::get_if<T>(&payload);
    }
    template <class T>
    const T* as() const {
        return std::get_if<T>(&payload);
    }
};

class CEffectData {
public:
    // `variables` is the store the script's operands resolve into: the slot core's.
    explicit CEffectData(CEffectVarManager& variables) : variables(variables) {}
    CEffectData(const CEffectData&) = delete;
    CEffectData& operator=(const CEffectData&) = delete;

    // Reads the effect script, entry `indexNo` of the resource table, into this (once, from the
    // slot-game state's Init). The slot core's internal variables are declared in the variable
    // store first (unless its export has already declared them), so the script can use them.
    // false without a message for an entry with no data (no such IndexNo, or an empty file), and
    // after the first illegal line (reported by the reader).
    // A script that yields no command loads (it draws nothing), with NoteIfNoCommand's line.
    bool load(const CDataList& table, uint32_t indexNo, CEffectTimingManager& timings, CSlotMachine& core);
    // A log line at the script when it yielded no command: only comments, unknown words and
    // read-time lines, so the main screen stays empty.
    void NoteIfNoCommand() const;

    // Appends a command; its index must be the list's size (the reader's next index).
    void AddCommand(CEffectCommand command);

    // The update step's timing refresh of every image component: the source and then the
    // destination of every image command in list order, then every colour map.
    void RefreshTiming(const CEffectTimingManager& timings);

    // The frame's run, from the slot-game state's Draw once the main screen is the draw target
    // and cleared: every command in index order is tested against its condition and, when the
    // condition fires, executed (images drawn, screens cleared, colour maps applied, variables
    // set, roles drawn, sound requests queued, user timers started or stopped). After an image
    // is drawn its source and destination lose their frame flags; after the run every colour
    // map does. `mainScreen` stands for "*mainScr".
    //  - A condition that reports an error (an unknown timing, an undeclared variable) ends the
    //    run at that command: false, and the commands after it do not run in this frame.
    //  - An error inside one command is reported and skips only that command.
    // So a value set by an earlier command is seen by later ones in the same frame.
    bool run(const CDataList& table, CEffectTimingManager& timings, int32_t mainScreen);

    // The number of commands of one kind (for reports and checks).
    size_t CountOf(EffectCommandKind kind) const;

    std::vector<CEffectCommand> commands;  // in index order
    std::string scriptFile;                // the script they were read from: the place of run-time errors
    CColorDataStore colors;                // colour maps and the actions that apply them
    CEffectVarManager& variables;          // the variable store, with the screen table
    CEffectSoundManager sounds;            // the queued sound requests
};
