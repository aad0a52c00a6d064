// The effect script reader: the line loop, the block states and the storing of commands.
//
// [SECTION] The state table
// [SECTION] The command table
// [SECTION] The line loop
// [SECTION] The line functions
// [SECTION] Storing
#include "render/ReadEffectDataFromCSV.h"

#include <iterator>
#include <span>
#include <string_view>
#include <type_traits>

#include "effect/ClearScreenCommand.h"
#include "effect/EffectSoundManager.h"
#include "effect/EffectTimingManager.h"
#include "effect/EffectVarManager.h"
#include "effect/ErrClass.h"
#include "effect/SetValueCommand.h"
#include "platform/kit.h"
#include "render/EffectCommandSchema.h"
#include "render/EffectData.h"
#include "render/ImageDestinationDefault.h"
#include "render/ImageDestinationReel.h"
#include "render/ImageSourceDefault.h"
#include "render/ImageSourceNumber.h"
#include "render/ImageSourceReel.h"
#include "slot/SlotMachine.h"

//--------------------------------------------------------------------------------------------
// [SECTION] The state table
//--------------------------------------------------------------------------------------------

// The rows of the state table: commands that share a row are checked alike.
enum class CReadEffectDataFromCSV::LineRule : int32_t {
    ContextOrStore,  // the context lines, "#makeVar", "#makeTimer" and the other one-line commands
    Role,            // "#role"
    EndRole,         // "#endRole"
    Source,          // "#imgSrc", "#numSrc", "#reelSrc"
    ColorMap,        // "#imgColorMap"
    SetColorMap,     // "#setColorMap"
    Destination,     // "#imgDst", "#reelDst"
    Anywhere,        // "#makeScr", "#clearScr", "#applyCM"
    Count
};

namespace {

// What a line does to the block the previous lines left open, before it acts.
enum class Entry : uint8_t {
    Act,       // nothing: the line acts
    Illegal,   // the line fails
    Complete,  // the pending image pair is completed first
    Continue,  // the line must continue the open block (BlockContinues), else it fails
};

constexpr int32_t kKeepState = -1;  // the line leaves the state as it is

// One row: an entry for each state the previous lines may have left, and the state after.
struct StateRow {
    constexpr StateRow(Entry idle, Entry source, Entry colorMap, Entry destination, Entry role, int32_t after)
        : byState{idle, source, colorMap, destination, role}, after(after) {}

    Entry byState[kReaderStateCount];
    int32_t after;  // a ReaderState, or kKeepState
};
static_assert(kReaderStateCount == 5, "a new reader state needs its column in StateRow");

constexpr Entry A = Entry::Act, I = Entry::Illegal, C = Entry::Complete, K = Entry::Continue;

// Indexed by LineRule. Columns: idle, source, colorMap, destination, role.
constexpr StateRow kStateTable[] = {
    {A, I, I, C, I, kReaderIdle},         // ContextOrStore
    {A, I, I, C, A, kReaderRole},         // Role
    {A, I, I, C, A, kReaderIdle},         // EndRole
    {A, K, I, C, I, kReaderSource},       // Source
    {A, I, A, C, A, kReaderColorMap},     // ColorMap
    {A, A, A, A, A, kReaderIdle},         // SetColorMap: a pending pair stays pending
    {A, K, I, K, I, kReaderDestination},  // Destination
    {A, A, A, A, A, kKeepState},          // Anywhere
};

bool IsReelBlock(ReaderBlockKind kind) { return kind == kBlockReelSource || kind == kBlockReelDestination; }
bool IsDestinationBlock(ReaderBlockKind kind) {
    return kind == kBlockImageDestination || kind == kBlockReelDestination;
}

// Whether a line of block kind `line` may follow the open block `open`: the first destination
// line follows a source of its own family (a reel destination a reel source, an image destination
// an image or number source); every other line continues only a block of its own kind.
bool BlockContinues(ReaderBlockKind open, ReaderBlockKind line) {
    if (IsDestinationBlock(line) && !IsDestinationBlock(open)) return IsReelBlock(open) == IsReelBlock(line);
    return open == line;
}

// A payload's parse, whichever of the two forms it has.
template <class T>
bool ParseCommand(T& command, const std::vector<std::string>& fields, CEffectVarManager& variables) {
    if constexpr (requires { command.parse(fields, variables); }) {
        return command.parse(fields, variables);
    } else {
        return command.parse(fields);
    }
}

}  // namespace

//--------------------------------------------------------------------------------------------
// [SECTION] The command table
//--------------------------------------------------------------------------------------------
struct CReadEffectDataFromCSV::Session {
    CEffectData& data;
    CEffectVarManager& variables;
    CEffectTimingManager& timings;
    CSlotMachine& core;
};

// One command: its schema (EffectCommandSchema.h, whose word it is), its row of the state table,
// the block its lines open, what its line does.
struct CReadEffectDataFromCSV::Command {
    EffectCommandId id;
    LineRule rule;
    ReaderBlockKind block;
    void (CReadEffectDataFromCSV::*line)(Session&, const Fields&);
};

std::span<const CReadEffectDataFromCSV::Command> CReadEffectDataFromCSV::Commands() {
    using R = CReadEffectDataFromCSV;
    using L = LineRule;
    using I = EffectCommandId;
    // Indexed by EffectCommandId: the schema table and this one name the same words.
    static constexpr Command kCommands[] = {
        {I::kIf, L::ContextOrStore, kBlockNone, &R::IfLine},
        {I::kEndIf, L::ContextOrStore, kBlockNone, &R::EndIfLine},
        {I::kClearIf, L::ContextOrStore, kBlockNone, &R::ClearIfLine},
        {I::kTiming, L::ContextOrStore, kBlockNone, &R::TimingLine},
        {I::kTimingClear, L::ContextOrStore, kBlockNone, &R::TimingClearLine},
        {I::kMakeVar, L::ContextOrStore, kBlockNone, &R::MakeVarLine},
        {I::kSetVal, L::ContextOrStore, kBlockNone, &R::StoreLine<SetValueCommand>},
        {I::kSndRing, L::ContextOrStore, kBlockNone, &R::StoreLine<SoundRingCommand>},
        {I::kSndStop, L::ContextOrStore, kBlockNone, &R::StoreLine<SoundStopCommand>},
        {I::kSndVol, L::ContextOrStore, kBlockNone, &R::StoreLine<SoundVolumeCommand>},
        {I::kMakeTimer, L::ContextOrStore, kBlockNone, &R::MakeTimerLine},
        {I::kActionTimer, L::ContextOrStore, kBlockNone, &R::StoreLine<ActionTimerCommand>},
        {I::kResetTimer, L::ContextOrStore, kBlockNone, &R::StoreLine<ResetTimerCommand>},
        {I::kRole, L::Role, kBlockNone, &R::RoleLine},
        {I::kEndRole, L::EndRole, kBlockNone, &R::EndRoleLine},
        {I::kImgSrc, L::Source, kBlockImageSource, &R::SourceLine<CImageSourceDefault>},
        {I::kNumSrc, L::Source, kBlockNumberSource, &R::SourceLine<CImageSourceNumber>},
        {I::kReelSrc, L::Source, kBlockReelSource, &R::SourceLine<CImageSourceReel>},
        {I::kImgColorMap, L::ColorMap, kBlockColorMap, &R::ColorMapLine},
        {I::kSetColorMap, L::SetColorMap, kBlockNone, &R::SetColorMapLine},
        {I::kImgDst, L::Destination, kBlockImageDestination, &R::DestinationLine<CImageDestinationDefault>},
        {I::kReelDst, L::Destination, kBlockReelDestination, &R::DestinationLine<CImageDestinationReel>},
        {I::kMakeScr, L::Anywhere, kBlockNone, &R::MakeScrLine},
        {I::kClearScr, L::Anywhere, kBlockNone, &R::StoreLine<ClearScreenCommand>},
        {I::kApplyCM, L::Anywhere, kBlockNone, &R::StoreLine<ApplyColorMapCommand>},
    };
    static_assert(std::size(kCommands) == kEffectCommandCount, "one row per command of the schema");
    static_assert(
        [] {
            for (size_t i = 0; i < std::size(kCommands); ++i)
                if (kCommands[i].id != static_cast<EffectCommandId>(i)) return false;
            return true;
        }(),
        "the rows are in the order of EffectCommandId");
    return kCommands;
}

const CReadEffectDataFromCSV::Command* CReadEffectDataFromCSV::FindCommand(const std::string& word) {
    for (const Command& command : Commands()) {
        if (SchemaOf(command.id).word == word) return &command;
    }
    return nullptr;
}

std::vector<std::string> CReadEffectDataFromCSV::CommandWords() {
    std::vector<std::string> words;
    for (const Command& command : Commands()) words.emplace_back(SchemaOf(command.id).word);
    return words;
}

//--------------------------------------------------------------------------------------------
// [SECTION] The line loop
//--------------------------------------------------------------------------------------------
bool CReadEffectDataFromCSV::read(CEffectData& data, CEffectVarManager& variables,
                                  CEffectTimingManager& timings, CSlotMachine& core) {
    Session session{data, variables, timings, core};
    data.scriptFile = file;
    state = kReaderIdle;
    blockKind = kBlockNone;
    lineNumber = 0;
    lineCommand.clear();
    numberFailed = false;
    nextIndex = static_cast<int32_t>(data.commands.size());

    bool ok = true;
    Fields fields;
    while (ok && !IsEnd()) {
        fields.clear();
        SplitLine(fields);
        ++lineNumber;
        if (!fields[0].empty() && fields[0][0] == ';') continue;  // a comment
        const Command* command = FindCommand(fields[0]);
        if (command == nullptr) continue;  // not a command: skipped silently
        lineCommand = fields[0];
        const kit::DiagnosticPlace place(file, lineNumber);
        const ScriptLineColumns columns(fields);
        try {
            ReadLine(session, *command, fields);
        } catch (const ErrIllegalCSVDefinition& error) {
            error.report();
            ok = false;
        } catch (const IErrClassBase& error) {
            // Parsers report their own errors; one that reaches here still explains the line.
            error.report();
            ErrIllegalCSVDefinition(lineNumber, lineCommand).report();
            ok = false;
        } catch (const ScriptNumberError& error) {
            ReportNumberError(error);  // the read ends here, without an illegal-line report
            numberFailed = true;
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

void CReadEffectDataFromCSV::ReadLine(Session& s, const Command& command, const Fields& fields) {
    static_assert(std::size(kStateTable) == static_cast<size_t>(LineRule::Count));
    const StateRow& row = kStateTable[static_cast<size_t>(command.rule)];
    switch (row.byState[state]) {
        case Entry::Act:
            break;
        case Entry::Illegal:
            Illegal();
        case Entry::Complete:
            CompletePair(s);
            break;
        case Entry::Continue:
            if (!BlockContinues(blockKind, command.block)) Illegal();
            break;
    }
    // A line too short for its command, where the command's parser would fail without a word.
    const CommandSchema& schema = SchemaOf(command.id);
    if (schema.shortLine == ShortLine::kIllegal && fields.size() < static_cast<size_t>(schema.minColumns))
        Illegal();
    (this->*command.line)(s, fields);
    if (row.after != kKeepState) {
        state = static_cast<ReaderState>(row.after);
        blockKind = command.block;
    }
}

void CReadEffectDataFromCSV::Illegal() const { throw ErrIllegalCSVDefinition(lineNumber, lineCommand); }

//--------------------------------------------------------------------------------------------
// [SECTION] The line functions
//--------------------------------------------------------------------------------------------
void CReadEffectDataFromCSV::IfLine(Session&, const Fields& fields) {
    if (!context.parseIf(fields)) Illegal();
}

void CReadEffectDataFromCSV::EndIfLine(Session&, const Fields&) {
    if (context.groups.empty()) Illegal();  // no group open: a broken script
    context.endIf();
}

void CReadEffectDataFromCSV::ClearIfLine(Session&, const Fields&) { context.clearIf(); }

void CReadEffectDataFromCSV::TimingLine(Session& s, const Fields& fields) {
    if (!context.parseTiming(fields, s.variables)) Illegal();
}

void CReadEffectDataFromCSV::TimingClearLine(Session&, const Fields&) { context.clearTiming(); }

void CReadEffectDataFromCSV::MakeVarLine(Session& s, const Fields& fields) {
    if (!s.variables.parseMakeVar(fields)) Illegal();
}

void CReadEffectDataFromCSV::MakeTimerLine(Session& s, const Fields& fields) {
    if (fields.size() < 2 || !s.timings.makeTimer(fields[1])) Illegal();
}

void CReadEffectDataFromCSV::MakeScrLine(Session& s, const Fields& fields) {
    if (!s.variables.parseMakeScreen(fields)) Illegal();
}

template <class T>
void CReadEffectDataFromCSV::StoreLine(Session& s, const Fields& fields) {
    T command;
    if (!ParseCommand(command, fields, s.variables)) Illegal();
    Store(s, std::move(command));
}

// "#role": the header or a row of the pending role, which is created when none is pending.
void CReadEffectDataFromCSV::RoleLine(Session& s, const Fields& fields) {
    if (!pendingRole_) pendingRole_ = std::make_unique<CEffectRoleBuilder>();
    if (!pendingRole_->parseLine(fields, s.variables)) Illegal();
}

// "#endRole": stores the pending role when its weights add up to its range.
void CReadEffectDataFromCSV::EndRoleLine(Session& s, const Fields&) {
    RoleCommand role;
    if (!pendingRole_ || !pendingRole_->close(role)) Illegal();
    pendingRole_.reset();
    Store(s, std::move(role));
}

// A source left pending by "#setColorMap" takes the new lines; otherwise a new one of kind T.
template <class T>
void CReadEffectDataFromCSV::SourceLine(Session& s, const Fields& fields) {
    if (!pendingSource_) {
        pendingSource_ = std::make_unique<T>(s.variables);
        pendingSourceLine_ = lineNumber;
    }
    if (!pendingSource_->Parse(fields, s.timings)) Illegal();
}

// "#imgColorMap": a line of the pending colour map, which is created when none is pending.
void CReadEffectDataFromCSV::ColorMapLine(Session& s, const Fields& fields) {
    if (!pendingColorMap_) pendingColorMap_ = std::make_unique<CImageColorManager>(s.variables);
    if (!pendingColorMap_->Parse(fields, s.timings)) Illegal();
}

// "#setColorMap": the pending colour map, if any, joins the colour store. A pending image pair
// stays pending (the state table makes the state idle).
void CReadEffectDataFromCSV::SetColorMapLine(Session& s, const Fields&) {
    if (pendingColorMap_) {
        s.data.colors.AddColorMap(std::move(*pendingColorMap_));
        pendingColorMap_.reset();
    }
}

namespace {

template <class T>
std::unique_ptr<T> MakeDestination(CEffectVarManager& variables, CSlotMachine& core) {
    if constexpr (std::is_same_v<T, CImageDestinationReel>) {
        return std::make_unique<T>(variables, core.reels);
    } else {
        return std::make_unique<T>(variables);
    }
}

}  // namespace

// A pending destination of the other kind (left by "#setColorMap") cannot take the line.
template <class T>
void CReadEffectDataFromCSV::DestinationLine(Session& s, const Fields& fields) {
    if (!pendingDestination_) {
        pendingDestination_ = MakeDestination<T>(s.variables, s.core);
    } else if (dynamic_cast<T*>(pendingDestination_.get()) == nullptr) {
        Illegal();
    }
    if (!pendingDestination_->Parse(fields, s.timings)) Illegal();
}

//--------------------------------------------------------------------------------------------
// [SECTION] Storing
//--------------------------------------------------------------------------------------------
void CReadEffectDataFromCSV::CompletePair(Session& s) {
    if (pendingSource_ && pendingDestination_) {
        s.data.colors.CreateAction(pendingSource_->mActionName);
        Store(s, EffectImagePair{std::move(pendingSource_), std::move(pendingDestination_)}, pendingSourceLine_);
    }
    pendingSource_.reset();
    pendingDestination_.reset();
}

template <class T>
void CReadEffectDataFromCSV::Store(Session& s, T&& payload, int32_t line) {
    CEffectCommand command(nextIndex, context.snapshot(), EffectCommandPayload(std::forward<T>(payload)));
    command.line = line > 0 ? line : lineNumber;
    s.data.AddCommand(std::move(command));
    ++nextIndex;
}
