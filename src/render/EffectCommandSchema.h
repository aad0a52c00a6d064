// EffectCommandSchema.h: the columns of every effect-script command, in one table.
//
// Rules callers rely on:
//  - There is one schema per command word of the script reader, in the order of
//    EFFECT_SCRIPT_COMMANDS; the reader's command table is indexed by EffectCommandId and takes
//    its words from here, so the two cannot name different sets of words.
//  - Columns are numbered as the reader numbers them: column 0 is the command word, the first
//    listed column is 1. A column says which lines of a block read it (every line, the first line
//    only, or the lines after the first - the "#role" rows), whether it may be missing, and whether
//    it belongs to the command's repeated group.
//  - A repeated group is the run of kRepeated columns of one line shape; it repeats `countColumn`
//    times (the value of that column), or to the end of the line when countColumn is 0 (for the
//    "#role" rows: once per target of the header).
//  - `resolved` says when the game looks a name of the column up: while the script is read (a name
//    must be declared by an earlier line, or the line is illegal) or in the frame (a name declared
//    anywhere in the script is found; an unknown one is reported every frame).
//  - minColumns / firstLineMinColumns count the command column too; what a shorter line does is
//    `shortLine`.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What a column holds. The names in kColumnKindNames are the words of the JSON and the manual.
enum class ColumnKind : int32_t {
    kOperand,          // a "$" reference to a declared variable, or a decimal number
    kNumber,           // a decimal number, never a variable
    kVariable,         // a "$" reference to a declared variable that the command writes
    kVariableName,     // declares a variable ("$" optional)
    kBound,            // empty (no bound), a decimal number, or a "$" variable read in the frame
    kPicture,          // an operand holding the IndexNo of a picture
    kPixelPicture,     // an operand holding the IndexNo of a pixel picture (launch-list type 6)
    kPictureOrScreen,  // a picture operand, or "*" and a screen name
    kSound,            // an operand holding the IndexNo of a sound
    kFont,             // an operand holding the IndexNo of a font data file
    kDataFile,         // an operand holding the IndexNo of a data file
    kTiming,           // a built-in timing or a user timer, "@" optional
    kConditionTiming,  // "@" and a built-in timing or a user timer
    kTimer,            // a user timer made by "#makeTimer", "@" optional
    kTimerName,        // declares a user timer ("@" optional)
    kScreen,           // "*" and a screen name, "*mainScr" the game screen
    kScreenName,       // declares a screen ("*" optional)
    kColorMap,         // the name of a colour map stored by "#setColorMap"
    kColorMapName,     // names the colour map being built
    kColorAction,      // the name of a colour action that an image pair created
    kColorActionName,  // names the colour action of an image pair ("-" none)
    kBlendKind,        // a blend kind word ("Alpha", ...); any other word is "None"
    kFilterWord,       // "Bilinear", else nearest-pixel scaling
    kFlag,             // "T" for yes, anything else no
    kColumnFirst,      // "Y" for yes, anything else no
    kAlignWord,        // "L" for left-aligned, anything else right-aligned
    kOperator,         // one of + - * / %
    kKeyTime,          // "-" (a static destination) or a time operand, ms
    kCount
};

enum class ColumnLines : int32_t {
    kEvery,  // every line of the command
    kFirst,  // the first line of a block only (a source, destination, colour map, "#role" header)
    kLater,  // the lines after the first ("#role" rows)
};

enum class ColumnPresence : int32_t {
    kRequired,  // the line must have it
    kOptional,  // may be left out (or empty) - see the column's name for what that means
    kRepeated,  // part of the command's repeated group
};

enum class ColumnResolved : int32_t {
    kNone,   // no name to look up
    kRead,   // looked up while the script is read
    kFrame,  // looked up in the frame
};

// What a line with fewer than its minimum of columns does.
enum class ShortLine : int32_t {
    kIllegal,   // the line is illegal without a message of its own parser
    kReported,  // the parser writes "Less CSV definition" first, then the line is illegal
    kIgnored,   // the line does nothing ("#makeScr")
};

struct SchemaColumn {
    int32_t column;  // 1-based; for a repeated group the column of its first repetition
    std::string_view name;
    ColumnKind kind;
    ColumnLines lines = ColumnLines::kEvery;
    ColumnPresence presence = ColumnPresence::kRequired;
    ColumnResolved resolved = ColumnResolved::kNone;
};

struct CommandSchema {
    std::string_view word;
    std::span<const SchemaColumn> columns;
    int32_t minColumns;           // every line, the command column included
    int32_t firstLineMinColumns;  // the first line of a block (equal to minColumns for one-line commands)
    ShortLine shortLine;
    int32_t countColumn;  // the column that counts the repeated group; 0: to the end of the line
};

// The command words, in the order of the reader's command table.
#define EFFECT_SCRIPT_COMMANDS(X)                                                                      \
    X(kIf, "#IF") X(kEndIf, "#ENDIF") X(kClearIf, "#CLEARIF") X(kTiming, "#TIMING")                    \
    X(kTimingClear, "#TIMINGCLR") X(kMakeVar, "#makeVar") X(kSetVal, "#setVal") X(kSndRing, "#sndRing") \
    X(kSndStop, "#sndStop") X(kSndVol, "#sndVol") X(kMakeTimer, "#makeTimer")                          \
    X(kActionTimer, "#actionTimer") X(kResetTimer, "#resetTimer") X(kRole, "#role")                    \
    X(kEndRole, "#endRole") X(kImgSrc, "#imgSrc") X(kNumSrc, "#numSrc") X(kReelSrc, "#reelSrc")        \
    X(kImgColorMap, "#imgColorMap") X(kSetColorMap, "#setColorMap") X(kImgDst, "#imgDst")              \
    X(kReelDst, "#reelDst") X(kMakeScr, "#makeScr") X(kClearScr, "#clearScr") X(kApplyCM, "#applyCM")

enum class EffectCommandId : int32_t {
#define EFFECT_COMMAND_ID(id, word) id,
    EFFECT_SCRIPT_COMMANDS(EFFECT_COMMAND_ID)
#undef EFFECT_COMMAND_ID
        kCount
};
constexpr size_t kEffectCommandCount = static_cast<size_t>(EffectCommandId::kCount);

// Indexed by EffectCommandId.
std::span<const CommandSchema> EffectCommandSchemas();
const CommandSchema& SchemaOf(EffectCommandId id);
// The schema of a command word; nullptr for a word that is no command.
const CommandSchema* FindCommandSchema(std::string_view word);

std::string_view ColumnKindName(ColumnKind kind);
std::string_view ColumnLinesName(ColumnLines lines);
std::string_view ColumnPresenceName(ColumnPresence presence);
std::string_view ColumnResolvedName(ColumnResolved resolved);

// The whole schema as JSON: {"commands": [{"word", "minColumns", "firstLineMinColumns",
// "shortLine", "countColumn", "columns": [{"column", "name", "kind", "lines", "presence",
// "resolved"}]}]}, one command and one column a line.
std::string EffectSchemaJson();
// One command's columns as the manual's Markdown table ("| Column | Name | Kind | Lines |").
std::string EffectSchemaMarkdownTable(const CommandSchema& schema);
