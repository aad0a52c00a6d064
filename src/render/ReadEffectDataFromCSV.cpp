// The effect script reader: the line loop, the block states and the storing of commands.
//
// [SECTION] Commands
// [SECTION] The line loop
// [SECTION] Lines by command group
// [SECTION] Storing
#include "render/ReadEffectDataFromCSV.h"

#include <stdexcept>
#include <string_view>

#include "effect/ClearScreenCommand.h"
#include "effect/EffectSoundManager.h"
#include "effect/EffectTimingManager.h"
#include "effect/EffectVarManager.h"
#include "effect/ErrClass.h"
#include "effect/SetValueCommand.h"
#include "render/EffectData.h"
#include "render/ImageDestinationDefault.h"
#include "render/ImageDestinationReel.h"
#include "render/ImageSourceDefault.h"
#include "render/ImageSourceNumber.h"
#include "render/ImageSourceReel.h"
#include "slot/SlotMachine.h"

//--------------------------------------------------------------------------------------------
// [SECTION] Commands
//--------------------------------------------------------------------------------------------
enum class CReadEffectDataFromCSV::Command {
    // Context and command lines: allowed when idle, and after destination lines (completing the pair).
    If,
    EndIf,
    ClearIf,
    Timing,
    TimingClear,
    MakeVar,
    SetVal,
    SndRing,
    SndStop,
    SndVol,
    MakeTimer,
    ActionTimer,
    ResetTimer,
    // Blocks.
    Role,
    EndRole,
    ImgSrc,
    NumSrc,
    ReelSrc,
    ImgColorMap,
    SetColorMap,
    ImgDst,
    ReelDst,
    // Allowed everywhere, leaving the block open.
    MakeScr,
    ClearScr,
    ApplyCM,
};

struct CReadEffectDataFromCSV::Session {
    CEffectData& data;
    CEffectVarManager& variables;
    CEffectTimingManager& timings;
    CSlotMachine& core;
};

namespace {

template <class E>
struct NamedCommand {
    std::string_view name;
    E command;
};

template <class E>
const std::vector<NamedCommand<E>>& CommandTable() {
    static const std::vector<NamedCommand<E>> kCommands = {
        {"#IF", E::If},
        {"#ENDIF", E::EndIf},
        {"#CLEARIF", E::ClearIf},
        {"#TIMING", E::Timing},
        {"#TIMINGCLR", E::TimingClear},
        {"#makeVar", E::MakeVar},
        {"#setVal", E::SetVal},
        {"#sndRing", E::SndRing},
        {"#sndStop", E::SndStop},
        {"#sndVol", E::SndVol},
        {"#makeTimer", E::MakeTimer},
        {"#actionTimer", E::ActionTimer},
        {"#resetTimer", E::ResetTimer},
        {"#role", E::Role},
        {"#endRole", E::EndRole},
        {"#imgSrc", E::ImgSrc},
        {"#numSrc", E::NumSrc},
        {"#reelSrc", E::ReelSrc},
        {"#imgColorMap", E::ImgColorMap},
        {"#setColorMap", E::SetColorMap},
        {"#imgDst", E::ImgDst},
        {"#reelDst", E::ReelDst},
        {"#makeScr", E::MakeScr},
        {"#clearScr", E::ClearScr},
        {"#applyCM", E::ApplyCM},
    };
    return kCommands;
}

template <class E>
bool FindCommand(const std::string& word, E& out) {
    for (const NamedCommand<E>& entry : CommandTable<E>()) {
        if (entry.name == word) {
            out = entry.command;
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> CReadEffectDataFromCSV::CommandWords() {
    std::vector<std::string> words;
    for (const NamedCommand<Command>& entry : CommandTable<Command>()) words.emplace_back(entry.name);
    return words;
}

//--------------------------------------------------------------------------------------------
// [SECTION] The line loop
//--------------------------------------------------------------------------------------------
bool CReadEffectDataFromCSV::read(CEffectData& data, CEffectVarManager& variables,
                                  CEffectTimingManager& timings, CSlotMachine& core) {
    Session session{data, variables, timings, core};
    state = kReaderIdle;
    blockKind = kBlockNone;
    lineNumber = 0;
    lineCommand.clear();
    numberFailed = false;
    nextIndex = static_cast<int32_t>(data.commands.size());

    bool ok = true;
    std::vector<std::string> fields;
    while (ok && !IsEnd()) {
        fields.clear();
        SplitLine(fields);
        ++lineNumber;
        if (!fields[0].empty() && fields[0][0] == ';') continue;  // a comment
        Command command;
        if (!FindCommand(fields[0], command)) continue;  // not a command: skipped silently
        lineCommand = fields[0];
        try {
            ReadLine(session, command, fields);
        } catch (const ErrIllegalCSVDefinition& error) {
            error.report();
            ok = false;
        } catch (const IErrClassBase& error) {
            // Parsers report their own errors; one that reaches here still explains the line.
            error.report();
            ErrIllegalCSVDefinition(lineNumber, fields[0]).report();
            ok = false;
        } catch (const std::logic_error&) {
            numberFailed = true;  // a number that does not convert: the read ends without a line of its own
            ok = false;
        }
    }
    if (ok) CompletePair(session);

    pendingSource_.reset();
    pendingDestination_.reset();
    pendingColorMap_.reset();
    pendingRole_.reset();
    return ok;
}

void CReadEffectDataFromCSV::ReadLine(Session& s, Command command, const std::vector<std::string>& fields) {
    switch (command) {
        case Command::Role:
            RoleLine(s, fields);
            return;
        case Command::EndRole:
            EndRoleLine(s);
            return;
        case Command::ImgSrc:
        case Command::NumSrc:
        case Command::ReelSrc:
            SourceLine(s, command, fields);
            return;
        case Command::ImgColorMap:
            ColorMapLine(s, fields);
            return;
        case Command::SetColorMap:
            SetColorMapLine(s);
            return;
        case Command::ImgDst:
        case Command::ReelDst:
            DestinationLine(s, command, fields);
            return;
        case Command::MakeScr:
        case Command::ClearScr:
        case Command::ApplyCM:
            AnywhereLine(s, command, fields);
            return;
        default:
            ContextOrStoreLine(s, command, fields);
            return;
    }
}

void CReadEffectDataFromCSV::Illegal(const std::string& command) const {
    throw ErrIllegalCSVDefinition(lineNumber, command);
}

//--------------------------------------------------------------------------------------------
// [SECTION] Lines by command group
//--------------------------------------------------------------------------------------------

// "#IF", "#ENDIF", "#CLEARIF", "#TIMING", "#TIMINGCLR", "#makeVar", "#setVal", "#sndRing",
// "#sndStop", "#sndVol", "#makeTimer", "#actionTimer", "#resetTimer".
void CReadEffectDataFromCSV::ContextOrStoreLine(Session& s, Command command,
                                                const std::vector<std::string>& fields) {
    if (state == kReaderDestination) {
        CompletePair(s);
    } else if (state != kReaderIdle) {
        Illegal(fields[0]);
    }
    state = kReaderIdle;
    blockKind = kBlockNone;

    switch (command) {
        case Command::If:
            if (!context.parseIf(fields)) Illegal(fields[0]);
            return;
        case Command::EndIf:
            if (context.groups.empty()) Illegal(fields[0]);  // no group open: a broken script
            context.endIf();
            return;
        case Command::ClearIf:
            context.clearIf();
            return;
        case Command::Timing:
            if (!context.parseTiming(fields, s.variables)) Illegal(fields[0]);
            return;
        case Command::TimingClear:
            context.clearTiming();
            return;
        case Command::MakeVar:
            if (!s.variables.parseMakeVar(fields)) Illegal(fields[0]);
            return;
        case Command::MakeTimer:
            if (fields.size() < 2 || !s.timings.makeTimer(fields[1])) Illegal(fields[0]);
            return;
        case Command::SetVal: {
            SetValueCommand c;
            if (!c.parse(fields, s.variables)) Illegal(fields[0]);
            Store(s, std::move(c));
            return;
        }
        case Command::SndRing: {
            SoundRingCommand c;
            if (!c.parse(fields, s.variables)) Illegal(fields[0]);
            Store(s, std::move(c));
            return;
        }
        case Command::SndStop: {
            SoundStopCommand c;
            if (!c.parse(fields, s.variables)) Illegal(fields[0]);
            Store(s, std::move(c));
            return;
        }
        case Command::SndVol: {
            SoundVolumeCommand c;
            if (!c.parse(fields, s.variables)) Illegal(fields[0]);
            Store(s, std::move(c));
            return;
        }
        case Command::ActionTimer: {
            ActionTimerCommand c;
            if (!c.parse(fields, s.variables)) Illegal(fields[0]);
            Store(s, std::move(c));
            return;
        }
        case Command::ResetTimer: {
            ResetTimerCommand c;
            if (!c.parse(fields)) Illegal(fields[0]);
            Store(s, std::move(c));
            return;
        }
        default:
            return;
    }
}

// "#role": the header or a row of the pending role, which is created when none is pending.
void CReadEffectDataFromCSV::RoleLine(Session& s, const std::vector<std::string>& fields) {
    if (state == kReaderSource || state == kReaderColorMap) Illegal(fields[0]);
    if (state == kReaderDestination) CompletePair(s);
    if (!pendingRole_) pendingRole_ = std::make_unique<CEffectRoleBuilder>();
    if (!pendingRole_->parseLine(fields, s.variables)) Illegal(fields[0]);
    state = kReaderRole;
    blockKind = kBlockNone;
}

// "#endRole": stores the pending role when its weights add up to its range.
void CReadEffectDataFromCSV::EndRoleLine(Session& s) {
    static const std::string kWord = "#endRole";
    if (state == kReaderSource || state == kReaderColorMap) Illegal(kWord);
    if (state == kReaderDestination) CompletePair(s);
    RoleCommand role;
    if (!pendingRole_ || !pendingRole_->close(role)) Illegal(kWord);
    pendingRole_.reset();
    Store(s, std::move(role));
    state = kReaderIdle;
    blockKind = kBlockNone;
}

// "#imgSrc", "#numSrc", "#reelSrc".
void CReadEffectDataFromCSV::SourceLine(Session& s, Command command, const std::vector<std::string>& fields) {
    const ReaderBlockKind kind = command == Command::ImgSrc   ? kBlockImageSource
                                 : command == Command::NumSrc ? kBlockNumberSource
                                                              : kBlockReelSource;
    if (state == kReaderColorMap || state == kReaderRole) Illegal(fields[0]);
    if (state == kReaderSource && blockKind != kind) Illegal(fields[0]);
    if (state == kReaderDestination) CompletePair(s);
    // A source left pending by "#setColorMap" takes the new lines; otherwise a new one of this kind.
    if (!pendingSource_) {
        if (kind == kBlockImageSource) {
            pendingSource_ = std::make_unique<CImageSourceDefault>(s.variables);
        } else if (kind == kBlockNumberSource) {
            pendingSource_ = std::make_unique<CImageSourceNumber>(s.variables);
        } else {
            pendingSource_ = std::make_unique<CImageSourceReel>(s.variables);
        }
    }
    if (!pendingSource_->Parse(fields, s.timings)) Illegal(fields[0]);
    state = kReaderSource;
    blockKind = kind;
}

// "#imgColorMap": a line of the pending colour map, which is created when none is pending.
void CReadEffectDataFromCSV::ColorMapLine(Session& s, const std::vector<std::string>& fields) {
    if (state == kReaderSource) Illegal(fields[0]);
    if (state == kReaderDestination) CompletePair(s);
    if (!pendingColorMap_) pendingColorMap_ = std::make_unique<CImageColorManager>(s.variables);
    if (!pendingColorMap_->Parse(fields, s.timings)) Illegal(fields[0]);
    state = kReaderColorMap;
    blockKind = kBlockColorMap;
}

// "#setColorMap": the pending colour map, if any, joins the colour store.
void CReadEffectDataFromCSV::SetColorMapLine(Session& s) {
    if (pendingColorMap_) {
        s.data.colors.AddColorMap(std::move(*pendingColorMap_));
        pendingColorMap_.reset();
    }
    // After destination lines the pair stays pending and the destination block stays open, so
    // the pair completes at the next command as usual.
    if (state == kReaderDestination) return;
    state = kReaderIdle;
    blockKind = kBlockNone;
}

// "#imgDst", "#reelDst".
void CReadEffectDataFromCSV::DestinationLine(Session& s, Command command,
                                             const std::vector<std::string>& fields) {
    const bool reel = command == Command::ReelDst;
    const ReaderBlockKind kind = reel ? kBlockReelDestination : kBlockImageDestination;
    switch (state) {
        case kReaderSource:
            if ((blockKind == kBlockReelSource) != reel) Illegal(fields[0]);
            break;
        case kReaderDestination:
            if (blockKind != kind) Illegal(fields[0]);
            break;
        case kReaderIdle:
            break;
        default:
            Illegal(fields[0]);
    }
    if (!pendingDestination_) {
        if (reel) {
            pendingDestination_ = std::make_unique<CImageDestinationReel>(s.variables, s.core.reels);
        } else {
            pendingDestination_ = std::make_unique<CImageDestinationDefault>(s.variables);
        }
    } else if ((dynamic_cast<CImageDestinationReel*>(pendingDestination_.get()) != nullptr) != reel) {
        Illegal(fields[0]);
    }
    if (!pendingDestination_->Parse(fields, s.timings)) Illegal(fields[0]);
    state = kReaderDestination;
    blockKind = kind;
}

// "#makeScr", "#clearScr", "#applyCM": the block stays as it is.
void CReadEffectDataFromCSV::AnywhereLine(Session& s, Command command,
                                          const std::vector<std::string>& fields) {
    switch (command) {
        case Command::MakeScr:
            if (!s.variables.parseMakeScreen(fields)) Illegal(fields[0]);
            return;
        case Command::ClearScr: {
            ClearScreenCommand c;
            if (!c.parse(fields)) Illegal(fields[0]);
            Store(s, std::move(c));
            return;
        }
        case Command::ApplyCM: {
            ApplyColorMapCommand c;
            if (!c.parse(fields)) Illegal(fields[0]);
            Store(s, std::move(c));
            return;
        }
        default:
            return;
    }
}

//--------------------------------------------------------------------------------------------
// [SECTION] Storing
//--------------------------------------------------------------------------------------------
void CReadEffectDataFromCSV::CompletePair(Session& s) {
    if (pendingSource_ && pendingDestination_) {
        s.data.colors.CreateAction(pendingSource_->mActionName);
        Store(s, EffectImagePair{std::move(pendingSource_), std::move(pendingDestination_)});
    }
    pendingSource_.reset();
    pendingDestination_.reset();
}

template <class T>
void CReadEffectDataFromCSV::Store(Session& s, T&& payload) {
    s.data.AddCommand(
        CEffectCommand(nextIndex, context.snapshot(), EffectCommandPayload(std::forward<T>(payload))));
    ++nextIndex;
}
