// The schema table, its lookups and its two printed forms.
//
// [SECTION] Names of the enums
// [SECTION] The columns of each command
// [SECTION] The table
// [SECTION] JSON and Markdown
#include "render/EffectCommandSchema.h"

#include <array>
#include <iterator>

//--------------------------------------------------------------------------------------------
// [SECTION] Names of the enums
//--------------------------------------------------------------------------------------------
namespace {

// Indexed by ColumnKind.
constexpr std::string_view kColumnKindNames[] = {
    "operand",      "number",          "variable",   "variable name",      "bound",
    "picture",      "pixel picture",   "picture or screen", "sound",        "font",
    "data file",    "timing",          "condition timing",  "timer",        "timer name",
    "screen",       "screen name",     "colour map", "colour map name",    "colour action",
    "colour action name", "blend kind", "filter word", "flag",             "column-first flag",
    "align word",   "operator",        "key time",
};
// The array takes its size from the names listed, so a missing or surplus name fails here. Only
// the number is checked: two swapped names would still compile, so a new name must go in at its
// enumerator's position.
static_assert(std::size(kColumnKindNames) == static_cast<size_t>(ColumnKind::kCount),
              "a new column kind needs its name");

// These four arrays are indexed by enum value and have no size check like the one above, so a new
// enumerator needs its word added here at the same position.
constexpr std::string_view kLinesNames[] = {"every", "first", "later"};
constexpr std::string_view kPresenceNames[] = {"required", "optional", "repeated"};
// A column with no name to look up gets the empty word, so its JSON still carries the key, as
// "resolved": "".
constexpr std::string_view kResolvedNames[] = {"", "read", "frame"};
constexpr std::string_view kShortLineNames[] = {"illegal", "reported", "ignored"};

}  // namespace

// The four lookups index without a range check, so the argument must be a real enumerator; kCount
// would read past the end of the names. The views point at string literals and stay valid for the
// whole run.
std::string_view ColumnKindName(ColumnKind kind) { return kColumnKindNames[static_cast<size_t>(kind)]; }
std::string_view ColumnLinesName(ColumnLines lines) { return kLinesNames[static_cast<size_t>(lines)]; }
std::string_view ColumnPresenceName(ColumnPresence presence) {
    return kPresenceNames[static_cast<size_t>(presence)];
}
std::string_view ColumnResolvedName(ColumnResolved resolved) {
    return kResolvedNames[static_cast<size_t>(resolved)];
}

//--------------------------------------------------------------------------------------------
// [SECTION] The columns of each command
//--------------------------------------------------------------------------------------------
namespace {

using K = ColumnKind;
// Short names keep a row on one line. A row may stop early, and what it leaves out takes the
// defaults of SchemaColumn: every line, required, nothing to look up. Since the fields are
// positional, a row that sets the lookup time must also spell out lines and presence.
constexpr ColumnLines kEvery = ColumnLines::kEvery, kFirst = ColumnLines::kFirst, kLater = ColumnLines::kLater;
constexpr ColumnPresence kRequired = ColumnPresence::kRequired, kOptional = ColumnPresence::kOptional,
                         kRepeated = ColumnPresence::kRepeated;
constexpr ColumnResolved kNone = ColumnResolved::kNone, kRead = ColumnResolved::kRead,
                         kFrame = ColumnResolved::kFrame;

// Columns 2 to 5 form one condition item and repeat as often as column 1 says, which is the last
// number of the "#IF" row in kSchemas. With an item count of 2, the second item takes columns 6 to
// 9.
constexpr SchemaColumn kIfColumns[] = {
    {1, "item count", K::kNumber},
    {2, "variable", K::kVariable, kEvery, kRepeated, kFrame},
    {3, "lower bound", K::kBound, kEvery, kRepeated, kFrame},
    {4, "upper bound", K::kBound, kEvery, kRepeated, kFrame},
    {5, "invert", K::kFlag, kEvery, kRepeated},
};
// The two columns resolve at different times: the timing name is looked up in the frame, so it may
// be declared further down the script, while a variable used as the time must already be declared.
constexpr SchemaColumn kTimingColumns[] = {
    {1, "timing", K::kConditionTiming, kEvery, kRequired, kFrame},
    {2, "time", K::kOperand, kEvery, kRequired, kRead},
};
constexpr SchemaColumn kMakeVarColumns[] = {
    {1, "name", K::kVariableName},
    {2, "initial value", K::kNumber},
};
// The count column of this command is 0, so the operator and operand pair runs to the end of the
// line: columns 3 and 4, then 5 and 6, and so on.
constexpr SchemaColumn kSetValColumns[] = {
    {1, "target", K::kVariable, kEvery, kRequired, kRead},
    {2, "first operand", K::kOperand, kEvery, kRequired, kRead},
    {3, "operator", K::kOperator, kEvery, kRepeated},
    {4, "operand", K::kOperand, kEvery, kRepeated, kRead},
};
// The minimum of 6 covers columns 0 to 5, so the loop flag has to be present, whereas the loop
// start in column 6 lies beyond it and can be left off.
constexpr SchemaColumn kSndRingColumns[] = {
    {1, "sound", K::kSound, kEvery, kRequired, kRead},
    {2, "timing", K::kTiming, kEvery, kRequired, kFrame},
    {3, "start", K::kOperand, kEvery, kRequired, kRead},
    {4, "end", K::kOperand, kEvery, kRequired, kRead},
    {5, "loop", K::kFlag},
    {6, "loop start", K::kOperand, kEvery, kOptional, kRead},
};
constexpr SchemaColumn kSndStopColumns[] = {
    {1, "sound", K::kSound, kEvery, kRequired, kRead},
};
constexpr SchemaColumn kSndVolColumns[] = {
    {1, "sound", K::kSound, kEvery, kRequired, kRead},
    {2, "timing", K::kTiming, kEvery, kRequired, kFrame},
    {3, "start", K::kOperand, kEvery, kRequired, kRead},
    {4, "volume", K::kOperand, kEvery, kRequired, kRead},
    {5, "pan", K::kOperand, kEvery, kRequired, kRead},
};
constexpr SchemaColumn kMakeTimerColumns[] = {
    {1, "name", K::kTimerName},
};
constexpr SchemaColumn kActionTimerColumns[] = {
    {1, "timer", K::kTimer, kEvery, kRequired, kFrame},
    {2, "offset", K::kOperand, kEvery, kRequired, kRead},
};
constexpr SchemaColumn kResetTimerColumns[] = {
    {1, "timer", K::kTimer, kEvery, kRequired, kFrame},
};
// Numbering starts again at 1 because the header and the rows below it are two line shapes in one
// list. ColumnsOrdered walks each shape separately, so the repeated numbers do not clash. A row
// holds one value for each target that the header names.
constexpr SchemaColumn kRoleColumns[] = {
    {1, "random range", K::kNumber, kFirst},
    {2, "target", K::kVariable, kFirst, kRepeated, kRead},
    {1, "weight", K::kNumber, kLater},
    {2, "value", K::kOperand, kLater, kRepeated, kRead},
};

// The columns every sprite-sheet line reads, then those of a source's first line.
#define SHEET_COLUMNS(pictureKind)                                                   \
    {1, "time", K::kOperand, kEvery, kRequired, kRead},                              \
        {2, "picture", pictureKind, kEvery, kRequired, kRead},                       \
        {3, "x", K::kOperand, kEvery, kRequired, kRead},                             \
        {4, "y", K::kOperand, kEvery, kRequired, kRead},                             \
        {5, "width", K::kOperand, kEvery, kRequired, kRead},                         \
        {6, "height", K::kOperand, kEvery, kRequired, kRead},                        \
        {7, "columns", K::kOperand, kEvery, kRequired, kRead},                       \
        {8, "rows", K::kOperand, kEvery, kRequired, kRead}
// Builds on SHEET_COLUMNS, so that macro has to stay defined until the last table using this one.
// Columns 1 to 9 are on every line and 10 to 12 on the first only, which gives the minimums 10 and
// 13 once the command word is counted. There is no trailing comma; the table that uses the macro
// supplies it.
#define SOURCE_COLUMNS                                                       \
    SHEET_COLUMNS(K::kPictureOrScreen), {9, "column first", K::kColumnFirst}, \
        {10, "timing", K::kTiming, kFirst, kRequired, kRead},                 \
        {11, "loop time", K::kOperand, kFirst, kRequired, kRead},             \
        {12, "action", K::kColorActionName, kFirst}

constexpr SchemaColumn kImgSrcColumns[] = {SOURCE_COLUMNS};
constexpr SchemaColumn kReelSrcColumns[] = {SOURCE_COLUMNS};
// Four more first-line columns follow the shared ones, so the first line needs 17 fields (0 to
// 16), while later lines still need 10.
constexpr SchemaColumn kNumSrcColumns[] = {
    SOURCE_COLUMNS,
    {13, "value", K::kOperand, kFirst, kRequired, kRead},
    {14, "align", K::kAlignWord, kFirst},
    {15, "zero fill", K::kFlag, kFirst},
    {16, "sign", K::kFlag, kFirst},
};
// Shares only the eight sheet columns, here with pixel pictures, because from column 9 on the
// layout differs from that of a source. Columns up to 12 are read on every line, hence the minimum
// of 13; the name in column 15 raises the first line's to 16.
constexpr SchemaColumn kImgColorMapColumns[] = {
    SHEET_COLUMNS(K::kPixelPicture),
    {9, "cells column first", K::kColumnFirst},
    {10, "pixels column first", K::kColumnFirst},
    {11, "cross-fade", K::kFlag},
    {12, "repeat", K::kOperand, kEvery, kRequired, kRead},
    {13, "timing", K::kTiming, kFirst, kRequired, kRead},
    {14, "loop time", K::kOperand, kFirst, kRequired, kRead},
    {15, "name", K::kColorMapName, kFirst},
};

// The part common to both destination commands. Columns 1 to 9 are the key frame data of every
// line (minimum 10); timing and loop time belong to the first line, and each command continues
// from column 12.
#define DESTINATION_COLUMNS                                                  \
    {1, "screen", K::kScreen, kEvery, kRequired, kRead},                     \
        {2, "time", K::kKeyTime, kEvery, kRequired, kRead},                  \
        {3, "x", K::kOperand, kEvery, kRequired, kRead},                     \
        {4, "y", K::kOperand, kEvery, kRequired, kRead},                     \
        {5, "width", K::kOperand, kEvery, kRequired, kRead},                 \
        {6, "height", K::kOperand, kEvery, kRequired, kRead},                \
        {7, "blend parameter", K::kOperand, kEvery, kRequired, kRead},       \
        {8, "filter", K::kFilterWord}, {9, "blend kind", K::kBlendKind},     \
        {10, "timing", K::kTiming, kFirst, kRequired, kRead},                \
        {11, "loop time", K::kOperand, kFirst, kRequired, kRead}

// The first line's minimum of 16 reaches column 15, so that optional field has to be there even if
// it is empty. Column 16 is past the minimum and may be missing altogether.
constexpr SchemaColumn kImgDstColumns[] = {
    DESTINATION_COLUMNS,
    {12, "items", K::kOperand, kFirst, kRequired, kRead},
    {13, "step x", K::kOperand, kFirst, kRequired, kRead},
    {14, "step y", K::kOperand, kFirst, kRequired, kRead},
    {15, "items per row", K::kOperand, kFirst, kOptional, kRead},
    {16, "blend base", K::kScreen, kFirst, kOptional, kRead},
};
// All the extra columns are required, so the first line needs 24 fields, the command word and
// columns 1 to 23. Adding a required column at the end means raising that minimum too, or
// ColumnsOrdered stops the build.
constexpr SchemaColumn kReelDstColumns[] = {
    DESTINATION_COLUMNS,
    {12, "work screen", K::kScreen, kFirst, kRequired, kRead},
    {13, "trail copies", K::kOperand, kFirst, kRequired, kRead},
    {14, "trail step", K::kOperand, kFirst, kRequired, kRead},
    {15, "window x", K::kOperand, kFirst, kRequired, kRead},
    {16, "window y", K::kOperand, kFirst, kRequired, kRead},
    {17, "window width", K::kOperand, kFirst, kRequired, kRead},
    {18, "window height", K::kOperand, kFirst, kRequired, kRead},
    {19, "reel number", K::kOperand, kFirst, kRequired, kRead},
    {20, "symbols composed", K::kOperand, kFirst, kRequired, kRead},
    {21, "symbols above", K::kOperand, kFirst, kRequired, kRead},
    {22, "fixed top", K::kOperand, kFirst, kRequired, kRead},
    {23, "colour item limit", K::kOperand, kFirst, kRequired, kRead},
};
constexpr SchemaColumn kMakeScrColumns[] = {
    {1, "name", K::kScreenName},
    {2, "width", K::kOperand, kEvery, kRequired, kRead},
    {3, "height", K::kOperand, kEvery, kRequired, kRead},
    {4, "alpha", K::kFlag},
};
constexpr SchemaColumn kClearScrColumns[] = {
    {1, "screen", K::kScreen, kEvery, kRequired, kFrame},
};
// The names start at column 4 and column 3 counts them: in "#applyCM,glow,F,2,red,blue" the 2
// covers columns 4 and 5. The minimum of 4 ends at the count, so a line with count 0 and no names
// is long enough.
constexpr SchemaColumn kApplyCMColumns[] = {
    {1, "action", K::kColorAction, kEvery, kRequired, kFrame},
    {2, "keep", K::kFlag},
    {3, "map count", K::kNumber},
    {4, "colour map", K::kColorMap, kEvery, kRepeated, kFrame},
};

#undef SHEET_COLUMNS
#undef SOURCE_COLUMNS
#undef DESTINATION_COLUMNS

//--------------------------------------------------------------------------------------------
// [SECTION] The table
//--------------------------------------------------------------------------------------------
constexpr ShortLine kIllegal = ShortLine::kIllegal, kReported = ShortLine::kReported,
                    kIgnored = ShortLine::kIgnored;
// Stands for commands that are a bare word. Their minimum is 1, the word itself, and both printers
// test for the empty span.
constexpr std::span<const SchemaColumn> kNoColumns{};

// Indexed by EffectCommandId; the words are those of EFFECT_SCRIPT_COMMANDS (checked below).
constexpr CommandSchema kSchemas[] = {
    {"#IF", kIfColumns, 2, 2, kReported, 1},
    {"#ENDIF", kNoColumns, 1, 1, kIllegal, 0},
    {"#CLEARIF", kNoColumns, 1, 1, kIllegal, 0},
    {"#TIMING", kTimingColumns, 3, 3, kReported, 0},
    {"#TIMINGCLR", kNoColumns, 1, 1, kIllegal, 0},
    {"#makeVar", kMakeVarColumns, 3, 3, kIllegal, 0},
    {"#setVal", kSetValColumns, 4, 4, kIllegal, 0},
    {"#sndRing", kSndRingColumns, 6, 6, kIllegal, 0},
    {"#sndStop", kSndStopColumns, 2, 2, kIllegal, 0},
    {"#sndVol", kSndVolColumns, 6, 6, kIllegal, 0},
    {"#makeTimer", kMakeTimerColumns, 2, 2, kIllegal, 0},
    {"#actionTimer", kActionTimerColumns, 3, 3, kIllegal, 0},
    {"#resetTimer", kResetTimerColumns, 2, 2, kIllegal, 0},
    {"#role", kRoleColumns, 2, 3, kIllegal, 0},
    {"#endRole", kNoColumns, 1, 1, kIllegal, 0},
    {"#imgSrc", kImgSrcColumns, 10, 13, kReported, 0},
    {"#numSrc", kNumSrcColumns, 10, 17, kReported, 0},
    {"#reelSrc", kReelSrcColumns, 10, 13, kReported, 0},
    {"#imgColorMap", kImgColorMapColumns, 13, 16, kReported, 0},
    {"#setColorMap", kNoColumns, 1, 1, kIllegal, 0},
    {"#imgDst", kImgDstColumns, 10, 16, kReported, 0},
    {"#reelDst", kReelDstColumns, 10, 24, kReported, 0},
    {"#makeScr", kMakeScrColumns, 5, 5, kIgnored, 0},
    {"#clearScr", kClearScrColumns, 2, 2, kIllegal, 0},
    {"#applyCM", kApplyCMColumns, 4, 4, kIllegal, 3},
};
// The table has no declared size, so a forgotten or extra row is caught here. WordsAgree relies on
// this, as it indexes both arrays up to kEffectCommandCount.
static_assert(std::size(kSchemas) == kEffectCommandCount, "one schema per command word");

// The words in enumerator order, expanded from the same macro that makes EffectCommandId. They
// serve only to check the table against that order.
constexpr std::string_view kWords[] = {
#define EFFECT_COMMAND_WORD(id, word) word,
    EFFECT_SCRIPT_COMMANDS(EFFECT_COMMAND_WORD)
#undef EFFECT_COMMAND_WORD
};

// Compares the two lists position by position, so swapping two rows stops the build even though
// the number of rows is still right. Without this, SchemaOf could return another command's
// columns.
constexpr bool WordsAgree() {
    for (size_t i = 0; i < kEffectCommandCount; ++i)
        if (kSchemas[i].word != kWords[i]) return false;
    return true;
}
static_assert(WordsAgree(), "the schema table is in the order of EFFECT_SCRIPT_COMMANDS");

// Each line shape's columns are listed in column order, and the minimum counts cover the
// required columns of the shape.
constexpr bool ColumnsOrdered() {
    // Evaluated by the compiler through the assertion below, so a bad row costs nothing at run
    // time and cannot reach a running game.
    for (const CommandSchema& s : kSchemas) {
        // Only two shapes are walked because no line is of the shape "every": such columns belong
        // to both the first line and the later ones and take part in both passes.
        for (const ColumnLines shape : {kFirst, kLater}) {
            // Starting from 0 means column 0, the command word, is refused as a listed column, and
            // the comparison with <= refuses duplicates as well as steps backwards. Gaps are
            // allowed.
            int32_t last = 0;
            for (const SchemaColumn& c : s.columns) {
                if (c.lines != kEvery && c.lines != shape) continue;
                if (c.column <= last) return false;
                last = c.column;
                // A first-line column is measured against the first line's minimum, any other
                // against the general one. For "#imgSrc", column 9 is tested against 10 and column
                // 12 against 13.
                const int32_t min = c.lines == kFirst ? s.firstLineMinColumns : s.minColumns;
                // The minimum counts column 0, so column n is present only when the minimum is at
                // least n + 1; that is why equality fails too. Optional and repeated columns are
                // exempt, since a line of minimum length may end before them.
                if (c.presence == kRequired && c.column >= min)
                    return false;
            }
        }
    }
    return true;
}
static_assert(ColumnsOrdered(), "columns in order, within their command's minimum");

}  // namespace

// The span views the static table, so callers may keep it, and the pointers and references
// returned below, for the whole run.
std::span<const CommandSchema> EffectCommandSchemas() { return kSchemas; }

// A direct index that works because WordsAgree has fixed the row order. The id must be a real
// command; kCount is one past the last row.
const CommandSchema& SchemaOf(EffectCommandId id) { return kSchemas[static_cast<size_t>(id)]; }

// A linear search with an exact, case-sensitive match: "#imgSrc" is found, "#imgsrc" is not. The
// leading "#" is part of the word.
const CommandSchema* FindCommandSchema(std::string_view word) {
    for (const CommandSchema& schema : kSchemas)
        if (schema.word == word) return &schema;
    return nullptr;
}

//--------------------------------------------------------------------------------------------
// [SECTION] JSON and Markdown
//--------------------------------------------------------------------------------------------
namespace {

// The schema's texts hold no character that JSON escapes but the quote.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Puts a backslash before a quote or a backslash. Control characters go through unchanged,
        // so a line break or tab in a schema text would make the JSON invalid.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Yields one object without a separator or line break; EffectSchemaJson adds those. The column
// number is written bare, as a JSON number, and everything else as a string.
std::string ColumnJson(const SchemaColumn& c) {
    return "{\"column\": " + std::to_string(c.column) + ", \"name\": " + Quoted(c.name) +
           ", \"kind\": " + Quoted(ColumnKindName(c.kind)) + ", \"lines\": " + Quoted(ColumnLinesName(c.lines)) +
           ", \"presence\": " + Quoted(ColumnPresenceName(c.presence)) +
           ", \"resolved\": " + Quoted(ColumnResolvedName(c.resolved)) + "}";
}

}  // namespace

std::string EffectSchemaJson() {
    std::string out = "{\"commands\": [";
    for (size_t i = 0; i < std::size(kSchemas); ++i) {
        const CommandSchema& s = kSchemas[i];
        // The separator goes in front of each entry but the first, so no comma is left after the
        // last one, which JSON forbids. The columns below use the same scheme with a deeper
        // indent.
        out += i == 0 ? "\n" : ",\n";
        out += "  {\"word\": " + Quoted(s.word) + ", \"minColumns\": " + std::to_string(s.minColumns) +
               ", \"firstLineMinColumns\": " + std::to_string(s.firstLineMinColumns) +
               ", \"shortLine\": " + Quoted(kShortLineNames[static_cast<size_t>(s.shortLine)]) +
               ", \"countColumn\": " + std::to_string(s.countColumn) + ", \"columns\": [";
        for (size_t j = 0; j < s.columns.size(); ++j)
            out += (j == 0 ? "\n    " : ",\n    ") + ColumnJson(s.columns[j]);
        // A command without columns closes its array on the same line, as "columns": []}, while
        // the others close it on a line of its own.
        out += s.columns.empty() ? "]}" : "\n  ]}";
    }
    return out + "\n]}\n";
}

std::string EffectSchemaMarkdownTable(const CommandSchema& s) {
    // Returns a sentence in place of a table that would have a header and no rows.
    if (s.columns.empty()) return "No columns.\n";
    std::string out = "| Column | Name | Kind | Lines |\n|---|---|---|---|\n";
    for (const SchemaColumn& c : s.columns) {
        // Presence shares the cell with the line shape, and required is left unsaid: column 2 of
        // "#IF" reads "every, repeated", column 1 just "every". Lookup time and minimum counts are
        // not shown here, only in the JSON.
        std::string lines(ColumnLinesName(c.lines));
        if (c.presence == kOptional) lines += ", optional";
        if (c.presence == kRepeated) lines += ", repeated";
        // Names and kinds go into the cells unescaped, so a schema text must not contain "|",
        // which would split the cell.
        out += "| " + std::to_string(c.column) + " | " + std::string(c.name) + " | " +
               std::string(ColumnKindName(c.kind)) + " | " + lines + " |\n";
    }
    return out;
}
