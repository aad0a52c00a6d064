// The parser every program's option table goes through, and the usage text made from it.
#include "cli/OptionTable.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/kit.h"

#ifndef PACHISLOT_VERSION
#define PACHISLOT_VERSION "0.0.0"
#endif

namespace cli {
namespace {

constexpr OptionText kVersionRow{"--version", nullptr, N_("print the version and exit")};
constexpr OptionText kHelpRow{"--help", nullptr, N_("print this text and exit")};

// The row `name` names: an index of `rows`, or -1.
int FindRow(const std::vector<OptionText>& rows, const std::string& name) {
    // Names must match in full; a shortened option is not found. With two rows of one name the
    // first is taken.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (name == rows[i].name) return int(i);
    }
    return -1;
}

// The size test keeps a lone "-" and an empty argument out of the options, so both end up as
// operands.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

Parsed Failed(std::string message) { return {Outcome::kFail, std::move(message)}; }

// The value of row `option` from argument `i` ("--name=value") or the next one (moving `i`).
bool ReadValue(const OptionText& option, const std::vector<std::string>& args, size_t& i, size_t equals,
               std::string& value, std::string& error) {
    const std::string name = option.name;
    // `equals` is the place of '=' in the argument, or npos without one. A row without a value
    // name leaves `value` empty, and applyRow still gets called with it.
    if (!option.valueName) {
        if (equals == std::string::npos) return true;
        error = kit::Format(_("%s takes no value"), name.c_str());
        return false;
    }
    if (equals != std::string::npos) {
        value = args[i].substr(equals + 1);
    } else if (i + 1 < args.size()) {
        // Moving `i` makes the loop in ParseRows pass over the value. The next argument is taken
        // whatever it looks like, so "--machine --help" gives the value "--help" and prints no
        // help.
        value = args[++i];
    } else {
        error = kit::Format(_("%s needs a value (%s %s)"), name.c_str(), name.c_str(), option.valueName);
        return false;
    }
    return true;
}

std::string LeftColumn(const OptionText& option) {
    std::string left = std::string("  ") + option.name;
    if (option.valueName) left += std::string(" ") + option.valueName;
    return left;
}

// Each line of the help in the help column.
void AppendOption(std::string& text, const OptionText& option, size_t column) {
    std::string left = LeftColumn(option);
    // Pads with spaces up to the help column. UsageOfRows makes the column wider than every left
    // part, so this never cuts a name off.
    left.resize(column, ' ');
    std::string_view help = kit::Translate(option.help);
    // One round per help line. The name stands before the first line only; later rounds put blanks
    // of the same width there. Without a further '\n', `end` is npos and substr takes the rest.
    while (true) {
        const size_t end = help.find('\n');
        text += left + std::string(help.substr(0, end)) + "\n";
        if (end == std::string_view::npos) break;
        help.remove_prefix(end + 1);
        left.assign(column, ' ');
    }
}

void AppendLines(std::string& text, const char* lines) {
    if (!lines || !*lines) return;
    text += kit::Translate(lines);
    if (text.back() != '\n') text += '\n';
}

}  // namespace

// Rows and operands are applied as they are read, from left to right. An option given twice is
// therefore applied twice, and after a failure the arguments before it have already taken effect.
Parsed ParseRows(const std::vector<OptionText>& rows, const std::vector<std::string>& args,
                 const ApplyRow& applyRow, const ApplyOperand& operand) {
    bool operandsOnly = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (operandsOnly || !IsOption(arg)) {
            if (!operand) return Failed(kit::Format(_("unexpected argument %s"), arg.c_str()));
            if (std::string error = operand(arg); !error.empty()) return Failed(error);
            continue;
        }
        if (arg == "--") {
            operandsOnly = true;
            continue;
        }
        // Only arguments starting with "--" are split, at the first '='. "--machine=a=b" gives the
        // name "--machine" and the value "a=b", while "-x=1" is looked up whole. With npos, substr
        // below keeps the full argument.
        const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        // Tested before the table is searched, so a program's own row cannot take over these
        // names. An error in an earlier argument still comes first, as the loop has returned by
        // then.
        if (name == "--help" || name == "-h") return {Outcome::kHelp, ""};
        if (name == "--version") return {Outcome::kVersion, ""};
        const int row = FindRow(rows, name);
        if (row < 0) return Failed(kit::Format(_("unknown option %s"), name.c_str()));
        std::string value, error;
        if (!ReadValue(rows[size_t(row)], args, i, equals, value, error)) return Failed(error);
        if (error = applyRow(size_t(row), value); !error.empty()) return Failed(error);
    }
    return {};
}

std::string UsageOfRows(const ProgramInfo& program, const std::vector<OptionText>& rows) {
    std::vector<OptionText> all = rows;
    all.push_back(kVersionRow);
    all.push_back(kHelpRow);
    size_t column = 0;
    // The widest left part plus two blanks. "  --version" has 11 characters, so the column is at
    // least 13 even for an empty table.
    for (const OptionText& option : all) column = std::max(column, LeftColumn(option).size() + 2);
    std::string text = kit::Format(_("usage: %s %s\n"), program.name, kit::Translate(program.synopsis));
    AppendLines(text, program.about);
    for (const OptionText& option : all) AppendOption(text, option, column);
    AppendLines(text, program.footer);
    return text;
}

std::vector<std::string> Arguments(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program's name. A null entry becomes an empty string, because
    // building a std::string from a null pointer is undefined.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return args;
}

std::string VersionText(const char* name) { return std::string(name) + " " + PACHISLOT_VERSION + "\n"; }

int UsageError(const ProgramInfo& program, const std::string& message) {
    std::fprintf(stderr, _("%s: error: %s\nTry '%s --help'.\n"), program.name, message.c_str(), program.name);
    return kUsageError;
}

int Answer(const ProgramInfo& program, const Parsed& parsed, const std::string& usage) {
    switch (parsed.outcome) {
        case Outcome::kHelp:
            std::fputs(usage.c_str(), stdout);
            return 0;
        case Outcome::kVersion:
            std::fputs(VersionText(program.name).c_str(), stdout);
            return 0;
        case Outcome::kFail:
            return UsageError(program, parsed.error);
        case Outcome::kRun:
            break;
    }
    // Reached for kRun alone. The value is negative so that it cannot be mixed up with the exit
    // codes 0 and kUsageError.
    return -1;
}

}  // namespace cli
