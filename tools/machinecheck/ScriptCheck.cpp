// The name check of the effect script.
//
// [SECTION] Declarations: one pass over the blocks, as the reader keeps them
// [SECTION] The check of each column by its kind
#include "machinecheck/ScriptCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "machinecheck/CheckLines.h"
#include "effect/EffectVarManager.h"
#include "platform/kit.h"

namespace {

// The empty test comes first because front() on an empty string is undefined; an empty field
// therefore starts with nothing.
bool StartsWith(const std::string& text, char c) { return !text.empty() && text.front() == c; }
// Strips at most one leading character, so "$a" gives "a", "a" stays as it is and "$$a" gives
// "$a". Text without the prefix passes through, so a caller that requires the prefix has to test
// for it separately.
std::string Without(const std::string& text, char c) { return StartsWith(text, c) ? text.substr(1) : text; }
std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// Names with the line that first declares each; builtins at line 0.
class Declarations {
public:
    void Add(const std::string& name, int32_t line) { lines_.emplace(name, line); }
    bool Anywhere(const std::string& name) const { return lines_.count(name) > 0; }
    // The declaring line, or -1.
    int32_t LineOf(const std::string& name) const {
        const auto found = lines_.find(name);
        return found == lines_.end() ? -1 : found->second;
    }

private:
    std::map<std::string, int32_t> lines_;
};

//--------------------------------------------------------------------------------------------
// [SECTION] Declarations
//--------------------------------------------------------------------------------------------
// What the first pass learns about each line.
struct LineShape {
    const CommandSchema* schema = nullptr;  // nullptr: a comment or no command
    bool first = true;                      // the first line of its block (or a one-line command)
    size_t roleTargets = 0;                 // for a "#role" row: the targets of its header
};

// Filled by Gather and only read afterwards. Variables, timers and screens are keyed without their
// "$", "@" or "*", so lookups must strip the prefix too; colour maps and actions are keyed exactly
// as written.
struct ScriptFacts {
    // Has the same length and indexes as the script's line vector, with unrecognised lines
    // included, so shapes[i] belongs to lines[i].
    std::vector<LineShape> shapes;  // by line
    Declarations variables, timers, screens, colourMaps, actions;
    // Names in here may change while the game runs, so IndexNo does not trust their "#makeVar"
    // value.
    std::set<std::string> writtenVariables;                // targets of "#setVal" and "#role"
    std::map<std::string, int32_t> initialValues;          // the first "#makeVar" value of each name
};

// Follows the reader's blocks: which line is the first of its block, when an image pair is
// completed (creating its source's action) and when a colour map is stored.
class BlockFollower {
public:
    // Keeps a reference to the facts, which must outlive the follower.
    explicit BlockFollower(ScriptFacts& facts) : facts_(facts) {}

    // Must see the recognised lines in script order, one call each, because whether a line is the
    // first of its block depends on the flags left by the lines before it. Sets shape.first, and
    // for later "#role" rows shape.roleTargets.
    void Line(const ScriptLine& line, LineShape& shape) {
        const std::vector<std::string>& f = line.fields;
        const std::string_view word = shape.schema->word;
        // These commands leave the block state untouched: a "#makeScr" between two "#imgDst" rows
        // does not split the pair.
        const bool anywhere = word == "#makeScr" || word == "#clearScr" || word == "#applyCM";
        const bool destination = word == "#imgDst" || word == "#reelDst";
        if (!anywhere && !destination && word != "#setColorMap" && inDestination_) Complete(line.number);
        if (word == "#imgSrc" || word == "#numSrc" || word == "#reelSrc") {
            shape.first = !source_;
            // Only the first source row names the action; column 12 of later rows is not looked
            // at. A row too short for it gives an empty name, which Complete does not declare.
            if (shape.first) action_ = f.size() > 12 ? f[12] : std::string();
            source_ = true;
        } else if (destination) {
            shape.first = !destination_;
            destination_ = inDestination_ = true;
        } else if (word == "#imgColorMap") {
            shape.first = !colourMap_;
            if (shape.first) mapName_ = f.size() > 15 ? f[15] : std::string();
            colourMap_ = true;
        } else if (word == "#setColorMap") {
            // The map exists only once it is stored, so it gets the line of "#setColorMap", not of
            // its "#imgColorMap" rows. Without such rows before it nothing is declared. An empty
            // or "-" name may be entered here, but At refuses those before it looks a name up.
            if (colourMap_) facts_.colourMaps.Add(mapName_, line.number);
            // Ends the run of destination rows without completing the pair: source_ and
            // destination_ stay set, so a source row that follows counts as a later row of the
            // same block.
            colourMap_ = inDestination_ = false;
        } else if (word == "#role") {
            RoleLine(f, shape);
        } else if (word == "#endRole") {
            roleHeader_ = false;
        }
        if (!anywhere && !destination && word != "#setColorMap") inDestination_ = false;
    }

    // Completes a pair that is still open when the script ends, since no further command arrives
    // to do it. Call it once, after the last Line.
    void End(int32_t line) { Complete(line); }

private:
    // The first "#role" row is the header, with a range in column 1 and target variables from
    // column 2; the rows up to "#endRole" are its later rows and take over its target count. A
    // header with the fields "#role", "5", "$a", "$b" gives the rows after it roleTargets 2.
    void RoleLine(const std::vector<std::string>& f, LineShape& shape) {
        shape.first = !roleHeader_;
        if (!shape.first) {
            shape.roleTargets = roleTargets_;
            return;
        }
        int32_t range = -1;
        // roleHeader_ stays false here, so a header with a missing, unreadable or negative range
        // opens no block, and the next "#role" row is taken for the header.
        if (f.size() < 3 || !TryParseEffectInt(f[1], range) || range < 0) return;  // read as a header again
        roleHeader_ = true;
        roleTargets_ = 0;
        // The first empty column ends the targets, even if filled columns follow it.
        for (size_t i = 2; i < f.size() && !f[i].empty(); ++i) ++roleTargets_;
    }

    void Complete(int32_t line) {
        // Declares the action only when both halves of the pair were seen; "-" and an empty field
        // mean that the pair has none. The flags are reset either way, so a destination without a
        // source leaves nothing behind for the next block.
        if (source_ && destination_ && !action_.empty() && action_ != "-") facts_.actions.Add(action_, line);
        source_ = destination_ = inDestination_ = false;
    }

    ScriptFacts& facts_;
    bool source_ = false, destination_ = false, inDestination_ = false, colourMap_ = false;
    bool roleHeader_ = false;
    size_t roleTargets_ = 0;
    std::string action_, mapName_;
};

// The first pass: collects the declarations of the whole script before any column is checked,
// because some names may be used above the line that declares them. `builtins` may be null; then
// only the script's own names are known.
ScriptFacts Gather(const std::vector<ScriptLine>& lines, const ScriptBuiltins* builtins) {
    ScriptFacts facts;
    if (builtins) {
        for (const std::string& name : builtins->variables) facts.variables.Add(name, 0);
    }
    BlockFollower blocks(facts);
    // Sized once, before the loop takes references to its elements; growing it later would leave
    // those references dangling.
    facts.shapes.resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const ScriptLine& line = lines[i];
        if (line.fields.empty() || StartsWith(line.fields[0], ';')) continue;
        LineShape& shape = facts.shapes[i];
        shape.schema = FindCommandSchema(line.fields[0]);
        if (!shape.schema) continue;
        // Has to come before the tests below, since the "#role" branch relies on the shape.first
        // set here.
        blocks.Line(line, shape);
        const std::vector<std::string>& f = line.fields;
        const std::string_view word = shape.schema->word;
        if (word == "#makeVar" && f.size() >= 3) {
            const std::string name = Without(f[1], '$');
            int32_t value = 0;
            // A "#makeVar" whose value is not a number declares nothing, so a later valid one with
            // the same name becomes the declaration. For a name that already exists, neither the
            // line nor the initial value changes.
            if (!name.empty() && !facts.variables.Anywhere(name) && TryParseEffectInt(f[2], value)) {
                facts.variables.Add(name, line.number);
                facts.initialValues.emplace(name, value);
            }
        } else if (word == "#makeTimer" && f.size() >= 2 && !Without(f[1], '@').empty()) {
            facts.timers.Add(Without(f[1], '@'), line.number);
        } else if (word == "#makeScr" && f.size() >= 5 && !Without(f[1], '*').empty()) {
            facts.screens.Add(Without(f[1], '*'), line.number);
        } else if (word == "#setVal" && f.size() >= 2) {
            facts.writtenVariables.insert(Without(f[1], '$'));
        } else if (word == "#role" && shape.first) {
            // Only header rows name targets. A header with a bad range still counts as first, so
            // its targets are recorded as written too, which at worst makes IndexNo check less.
            for (size_t c = 2; c < f.size() && !f[c].empty(); ++c) facts.writtenVariables.insert(Without(f[c], '$'));
        }
    }
    blocks.End(lines.empty() ? 0 : lines.back().number);
    return facts;
}

//--------------------------------------------------------------------------------------------
// [SECTION] The check of each column by its kind
//--------------------------------------------------------------------------------------------
class ColumnChecker {
public:
    // Keeps references to path, facts and checkIndex, which must outlive the checker. With null
    // builtins the variable, timing and timer checks are skipped, because a name the script does
    // not declare could then be a builtin one; the other checks still run.
    ColumnChecker(const std::string& path, const ScriptFacts& facts, const ScriptBuiltins* builtins,
                  const ScriptIndexCheck& checkIndex)
        : path_(path), facts_(facts), builtins_(builtins), checkIndex_(checkIndex) {
        if (builtins) builtinTimings_.insert(builtins->timings.begin(), builtins->timings.end());
    }

    void Line(const ScriptLine& line, const LineShape& shape) {
        const CommandSchema& schema = *shape.schema;
        const std::vector<std::string>& f = line.fields;
        // The size test guards f[1], which relies on minColumns being at least 2 for such a
        // command. A line the game ignores would otherwise be reported for columns that have no
        // effect.
        if (schema.shortLine == ShortLine::kIgnored &&
            (f.size() < static_cast<size_t>(schema.minColumns) || Without(f[1], '*').empty()))
            return;  // "#makeScr" does nothing
        const ColumnLines lineShape = shape.first ? ColumnLines::kFirst : ColumnLines::kLater;
        for (const SchemaColumn& column : schema.columns) {
            // A column's meaning can differ between the first and later rows of a block, so only
            // the columns that apply to this kind of row are checked.
            if (column.lines != ColumnLines::kEvery && column.lines != lineShape) continue;
            if (column.presence != ColumnPresence::kRepeated) {
                // Column 6 counts only when column 5 is exactly "T"; with anything else there its
                // content is not checked.
                if (schema.word == "#sndRing" && column.column == 6 && (f.size() < 6 || f[5] != "T")) continue;
                At(line, schema, column, static_cast<size_t>(column.column));
                continue;
            }
            for (const size_t c : Repetitions(line, shape, column)) At(line, schema, column, c);
        }
    }

private:
    // The columns a repeated column stands at on this line.
    std::vector<size_t> Repetitions(const ScriptLine& line, const LineShape& shape, const SchemaColumn& column) {
        const CommandSchema& schema = *shape.schema;
        const std::vector<std::string>& f = line.fields;
        size_t first = SIZE_MAX, width = 0;
        // The group includes `column` itself, so first is set and width is at least 1 afterwards;
        // the loop below needs that to advance and end.
        for (const SchemaColumn& c : schema.columns) {
            if (c.presence != ColumnPresence::kRepeated || c.lines != column.lines) continue;
            first = std::min(first, static_cast<size_t>(c.column));
            ++width;
        }
        const size_t offset = static_cast<size_t>(column.column) - first;
        size_t count = SIZE_MAX;  // to the end of the line, up to the first empty column
        if (schema.countColumn > 0) {
            int32_t n = 0;
            // A count that is missing, unreadable, zero or negative gives no repetitions at all.
            count = static_cast<size_t>(schema.countColumn) < f.size() && TryParseEffectInt(f[schema.countColumn], n) && n > 0
                        ? static_cast<size_t>(n)
                        : 0;
        } else if (column.lines == ColumnLines::kLater) {
            // Later "#role" rows have as many values as their header has targets; fields beyond
            // that are not checked.
            count = shape.roleTargets;
        }
        std::vector<size_t> at;
        for (size_t r = 0; r < count; ++r) {
            const size_t start = first + r * width;
            if (start >= f.size()) break;
            // An empty field ends only an open-ended list. Where the count comes from a column or
            // a header, an empty field is still returned for checking.
            if (schema.countColumn == 0 && column.lines != ColumnLines::kLater && f[start].empty()) break;
            // "#setVal": an operator with no operand column after it is never read.
            if (schema.countColumn == 0 && width > 1 && start + width > f.size()) break;
            if (start + offset < f.size()) at.push_back(start + offset);
        }
        return at;
    }

    // The start of each message, also handed to checkIndex_ so that its messages can name the
    // place in the same way. Column numbers count the command word as column 0.
    std::string What(const CommandSchema& schema, const SchemaColumn& column, size_t c) const {
        // TRANSLATORS: "\"#imgDst\" column 3 (x)": a command word, a column number and the column's name.
        return kit::Format(_("%s column %zu (%s)"), Quote(std::string(schema.word)).c_str(), c,
                           std::string(column.name).c_str());
    }

    void Error(const ScriptLine& line, const CommandSchema& schema, const SchemaColumn& column, size_t c,
               const std::string& text) {
        problems.push_back({path_, line.number, CheckSeverity::kError, What(schema, column, c) + ": " + text});
    }

    // Picks the check for the column's kind. Two cases fall through on purpose: a
    // picture-or-screen field without "*" is checked as an IndexNo, and a condition timing is
    // checked as a plain timing once its "@" is confirmed.
    void At(const ScriptLine& line, const CommandSchema& schema, const SchemaColumn& column, size_t c) {
        if (c >= line.fields.size()) return;  // a short line: the game's own check says it
        const std::string& field = line.fields[c];
        // kRead means the game looks the name up while reading the line, so its declaration must
        // stand on an earlier line; otherwise a declaration anywhere in the script will do.
        const bool read = column.resolved == ColumnResolved::kRead;
        switch (column.kind) {
            case ColumnKind::kOperand:
            case ColumnKind::kBound:
            case ColumnKind::kKeyTime:
                // Only references are checked in these kinds; a plain value passes without a word.
                if (StartsWith(field, '$')) Variable(line, schema, column, c, read);
                break;
            case ColumnKind::kVariable:
                if (!StartsWith(field, '$'))
                    Error(line, schema, column, c,
                          kit::Format(_("%s is no variable reference: it must be \"$\" and a name"), Quote(field).c_str()));
                else
                    Variable(line, schema, column, c, read);
                break;
            case ColumnKind::kPictureOrScreen:
                if (StartsWith(field, '*')) {
                    Screen(line, schema, column, c, read);
                    break;
                }
                [[fallthrough]];
            case ColumnKind::kPicture:
            case ColumnKind::kPixelPicture:
            case ColumnKind::kSound:
            case ColumnKind::kFont:
            case ColumnKind::kDataFile:
                IndexNo(line, schema, column, c, read);
                break;
            case ColumnKind::kConditionTiming:
                if (!StartsWith(field, '@')) {
                    Error(line, schema, column, c, kit::Format(_("%s must be \"@\" and a timing name"), Quote(field).c_str()));
                    break;
                }
                [[fallthrough]];
            case ColumnKind::kTiming:
                Timing(line, schema, column, c, read);
                break;
            case ColumnKind::kTimer:
                Timer(line, schema, column, c);
                break;
            case ColumnKind::kScreen:
                // An empty optional column is a valid way to name no screen; Screen itself would
                // report it.
                if (column.presence == ColumnPresence::kOptional && field.empty()) break;
                Screen(line, schema, column, c, read);
                break;
            case ColumnKind::kColorMap:
                if (field.empty() || field == "-")
                    Error(line, schema, column, c, _("names no colour map"));
                else if (!facts_.colourMaps.Anywhere(field))
                    Error(line, schema, column, c,
                          kit::Format(_("%s is no colour map: no \"#imgColorMap\" block stored by \"#setColorMap\" has "
                                        "that name"),
                                      Quote(field).c_str()));
                break;
            case ColumnKind::kColorAction:
                if (field.empty() || field == "-")
                    Error(line, schema, column, c, _("names no colour action"));
                else if (!facts_.actions.Anywhere(field))
                    Error(line, schema, column, c,
                          kit::Format(_("%s is no colour action: no image pair names it in its source's column 12"),
                                      Quote(field).c_str()));
                break;
            default:
                break;
        }
    }

    // The name must be declared before the line (read) or anywhere (frame): `undeclared` says it
    // is nowhere, else the field is used before its declarer's line.
    template <class Say>
    void Declared(const Declarations& names, const std::string& name, int32_t lineNumber, bool read, Say undeclared,
                  const ScriptLine& line, const CommandSchema& schema, const SchemaColumn& column, size_t c,
                  const char* declarer) {
        const int32_t at = names.LineOf(name);
        if (at < 0) {
            undeclared();
        } else if (read && at >= lineNumber) {
            Error(line, schema, column, c,
                  kit::Format(_("%s is used before its %s on line %d: the game looks it up while it reads this line"),
                              Quote(line.fields[c]).c_str(), declarer, at));
        }
    }

    // The field must start with "$", which callers test first; substr(1) would throw on an empty
    // field.
    void Variable(const ScriptLine& line, const CommandSchema& schema, const SchemaColumn& column, size_t c,
                  bool read) {
        if (!builtins_) return;
        const std::string& field = line.fields[c];
        const std::string name = field.substr(1);
        if (name.empty()) {
            Error(line, schema, column, c, _("\"$\" alone names no variable"));
            return;
        }
        Declared(facts_.variables, name, line.number, read, [&] {
            Error(line, schema, column, c,
                  kit::Format(_("%s is no variable: no \"#makeVar\" declares it and the slot core has none of that name"),
                              Quote(field).c_str()));
        }, line, schema, column, c, "\"#makeVar\"");
    }

    bool IsTiming(const std::string& bare, int32_t lineNumber, bool read) const {
        if (builtinTimings_.count(bare) > 0) return true;
        const int32_t at = facts_.timers.LineOf(bare);
        return at >= 0 && (!read || at < lineNumber);
    }

    void Timing(const ScriptLine& line, const CommandSchema& schema, const SchemaColumn& column, size_t c, bool read) {
        if (!builtins_) return;
        const std::string& field = line.fields[c];
        // The "@" is optional here; where it is required, At has already refused the field without
        // it.
        const std::string bare = Without(field, '@');
        if (field.empty() || bare.empty()) {
            Error(line, schema, column, c, _("names no timing"));
            return;
        }
        if (IsTiming(bare, line.number, read)) return;
        const int32_t at = facts_.timers.LineOf(bare);
        // IsTiming has failed, so a timer found here can only be one declared too late, and the
        // message says so instead of calling the name unknown.
        if (at >= 0)
            Error(line, schema, column, c,
                  kit::Format(_("%s is used before its %s on line %d: the game looks it up while it reads this line"),
                              Quote(field).c_str(), "\"#makeTimer\"", at));
        else
            Error(line, schema, column, c,
                  kit::Format(_("%s is no timing: neither a built-in timing nor a timer made by \"#makeTimer\""),
                              Quote(field).c_str()));
    }

    void Timer(const ScriptLine& line, const CommandSchema& schema, const SchemaColumn& column, size_t c) {
        if (!builtins_) return;
        const std::string& field = line.fields[c];
        const std::string bare = Without(field, '@');
        // Script timers are tried first, so a name that is both a timer and a built-in timing is
        // accepted. The order of lines is not checked.
        if (facts_.timers.Anywhere(bare)) return;
        if (builtinTimings_.count(bare) > 0)
            Error(line, schema, column, c,
                  kit::Format(_("%s is a built-in timing; %s acts only on timers made by \"#makeTimer\", so the line "
                                "never does anything"),
                              Quote(field).c_str(), Quote(std::string(schema.word)).c_str()));
        else
            Error(line, schema, column, c, kit::Format(_("%s is no timer made by \"#makeTimer\""), Quote(field).c_str()));
    }

    // Needs no builtins: the only screen the script does not make itself is "*mainScr", which is
    // accepted without a declaration.
    void Screen(const ScriptLine& line, const CommandSchema& schema, const SchemaColumn& column, size_t c, bool read) {
        const std::string& field = line.fields[c];
        if (field.empty() || field == "*") {
            Error(line, schema, column, c, _("names no screen (\"*\" and a screen name)"));
        } else if (!StartsWith(field, '*')) {
            Error(line, schema, column, c,
                  kit::Format(_("%s is no screen: a screen is named with \"*\", as in \"*%s\""), Quote(field).c_str(),
                              field.c_str()));
        } else if (field != "*mainScr") {
            Declared(facts_.screens, field.substr(1), line.number, read, [&] {
                Error(line, schema, column, c,
                      kit::Format(_("%s is no screen made by \"#makeScr\" (the game screen is \"*mainScr\")"),
                                  Quote(field).c_str()));
            }, line, schema, column, c, "\"#makeScr\"");
        }
    }

    // Checks the number in the field, or the number a variable is known to hold. With "#makeVar"
    // giving "$p" the value 120 and no "#setVal" or "#role" writing it, a picture column "$p" is
    // checked as index 120, with " $p" added to the place. A field that is neither a reference nor
    // a literal is not reported here.
    void IndexNo(const ScriptLine& line, const CommandSchema& schema, const SchemaColumn& column, size_t c, bool read) {
        const std::string& field = line.fields[c];
        int32_t index = 0;
        if (StartsWith(field, '$')) {
            Variable(line, schema, column, c, read);
            const std::string name = field.substr(1);
            const auto initial = facts_.initialValues.find(name);
            // Only a variable that nothing but its "#makeVar" sets has a value known here.
            if (initial == facts_.initialValues.end() || facts_.writtenVariables.count(name) > 0 ||
                facts_.variables.LineOf(name) == 0)
                return;
            // Runs even when Variable has just reported that the variable is used too early, so
            // one field can lead to both messages.
            checkIndex_(initial->second, column.kind, line.number, What(schema, column, c) + " " + field);
        } else if (IsLiteral(field, index)) {
            checkIndex_(index, column.kind, line.number, What(schema, column, c));
        }
    }

public:
    std::vector<CheckProblem> problems;

private:
    const std::string& path_;
    const ScriptFacts& facts_;
    const ScriptBuiltins* builtins_;
    const ScriptIndexCheck& checkIndex_;
    std::set<std::string> builtinTimings_;
};

}  // namespace

// Runs both passes, so names declared below their use are known when the columns are checked.
// Problems come in line order and, within a line, in the order of the schema's columns. What
// checkIndex finds is not in the returned list unless the caller adds it.
std::vector<CheckProblem> CheckScriptNames(const std::vector<ScriptLine>& lines, const std::string& path,
                                           const ScriptBuiltins* builtins, const ScriptIndexCheck& checkIndex) {
    const ScriptFacts facts = Gather(lines, builtins);
    ColumnChecker checker(path, facts, builtins, checkIndex);
    for (size_t i = 0; i < lines.size(); ++i)
        if (facts.shapes[i].schema) checker.Line(lines[i], facts.shapes[i]);
    // A member is not moved implicitly on return; without std::move the whole list would be
    // copied.
    return std::move(checker.problems);
}
