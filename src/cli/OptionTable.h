// OptionTable.h: the command line of every program (the game, the headless driver and the
// tools), read through one table of options per program.
//
// Rules callers rely on:
//  - A program is a ProgramInfo {name, synopsis, about, footer} and a table of Option rows
//    {name, value name or nullptr, help, apply}. The usage text is made from the same rows, so
//    an option added to the table is parsed and documented at once.
//  - Every program takes `--help` (also `-h`) and `--version`: the parser answers them itself,
//    lists them last in the usage text, and reads no argument after them.
//  - A value follows as the next argument (`--machine DIR`) or after '=' (`--machine=DIR`); an
//    option without a value given one after '=' is an error.
//  - An argument starting with '-' that no row names is an error ("unknown option --x"). A
//    lone "-" is an operand; after "--" every argument is an operand.
//  - Operands go to the program's operand function; a program without one refuses them.
//  - Answer() prints what was asked: the usage or the version on standard output (exit code 0),
//    or "NAME: error: MESSAGE" and "Try 'NAME --help'." on standard error (exit code 2,
//    kUsageError). UsageError() does the same for a problem found after the parse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cli {

constexpr int kUsageError = 2;

// The value of an option that takes a whole number: decimal digits only (no sign, at most 18),
// at most `max`; false, with `out` untouched, otherwise.
inline bool ParseWholeNumber(const std::string& text, int64_t max, int64_t* out) {
    if (text.empty() || text.size() > 18) return false;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > max) return false;
    *out = v;
    return true;
}

struct ProgramInfo {
    const char* name;      // "pachislot-par"
    const char* synopsis;  // after "usage: NAME ", e.g. "[OPTION]... DIR"
    const char* about;     // lines after the usage line ("" for none)
    const char* footer;    // lines after the options ("" for none)
};

// One option as the usage text shows it.
struct OptionText {
    const char* name;       // "--machine"
    const char* valueName;  // "DIR" when the option takes a value, nullptr otherwise
    const char* help;       // its lines of the usage text, '\n' between them
};

// One row of a program's table: applying it returns "" or why the value is not usable.
template <typename Settings>
struct Option {
    OptionText text;
    std::string (*apply)(Settings& settings, const std::string& value);
};

enum class Outcome { kRun, kHelp, kVersion, kFail };

struct Parsed {
    Outcome outcome = Outcome::kRun;
    std::string error;  // the message of kFail, without the "NAME: error: " prefix
};

// The table-free core of Parse (OptionTable.cpp): applyRow(row, value) applies row `row` of
// `rows`; operand is empty when the program takes none.
using ApplyRow = std::function<std::string(size_t row, const std::string& value)>;
using ApplyOperand = std::function<std::string(const std::string& operand)>;
Parsed ParseRows(const std::vector<OptionText>& rows, const std::vector<std::string>& args,
                 const ApplyRow& applyRow, const ApplyOperand& operand);
std::string UsageOfRows(const ProgramInfo& program, const std::vector<OptionText>& rows);

template <typename Settings, size_t N>
std::vector<OptionText> TextsOf(const Option<Settings> (&table)[N]) {
    std::vector<OptionText> rows;
    for (const Option<Settings>& option : table) rows.push_back(option.text);
    return rows;
}

// Reads `args` (the arguments after the program's name) into `settings`.
template <typename Settings, size_t N>
Parsed Parse(const Option<Settings> (&table)[N], const std::vector<std::string>& args, Settings& settings,
             std::string (*operand)(Settings&, const std::string&) = nullptr) {
    const auto applyRow = [&](size_t row, const std::string& value) { return table[row].apply(settings, value); };
    ApplyOperand applyOperand;
    if (operand) applyOperand = [&](const std::string& text) { return operand(settings, text); };
    return ParseRows(TextsOf(table), args, applyRow, applyOperand);
}

// "usage: NAME SYNOPSIS", the about lines, one line per option (then --version and --help), the
// footer.
template <typename Settings, size_t N>
std::string Usage(const ProgramInfo& program, const Option<Settings> (&table)[N]) {
    return UsageOfRows(program, TextsOf(table));
}

// A program whose only options are --help and --version: every other argument is an operand.
template <typename Settings>
Parsed ParseOperands(const std::vector<std::string>& args, Settings& settings,
                     std::string (*operand)(Settings&, const std::string&)) {
    return ParseRows({}, args, nullptr, [&](const std::string& text) { return operand(settings, text); });
}
inline std::string Usage(const ProgramInfo& program) { return UsageOfRows(program, {}); }

// The arguments after the program's name.
std::vector<std::string> Arguments(int argc, const char* const* argv);

// "NAME VERSION" and a line feed; the version is the build's project version.
std::string VersionText(const char* name);

// Prints what `parsed` asks for; -1 when the program goes on, else its exit code.
int Answer(const ProgramInfo& program, const Parsed& parsed, const std::string& usage);

// A bad command line found after the parse: prints the message as Answer does; kUsageError.
int UsageError(const ProgramInfo& program, const std::string& message);

}  // namespace cli
