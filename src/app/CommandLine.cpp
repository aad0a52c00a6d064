// The option table of `pachislot` and the parser that walks it.
#include "app/CommandLine.h"

#include <filesystem>
#include <string_view>

#ifndef PACHISLOT_VERSION
#define PACHISLOT_VERSION "0.0.0"
#endif

namespace {

struct OptionEntry {
    const char* name;       // "--machine"
    const char* valueName;  // "DIR" when the option takes a value, nullptr otherwise
    const char* help;       // one line of the usage text
    // Applies the option; false (with `out.error` set) when the value is not usable.
    bool (*apply)(CommandLine& out, const std::string& value);
};

bool ApplyHelp(CommandLine& out, const std::string&) {
    out.action = CommandLine::Action::ShowHelp;
    return true;
}

bool ApplyVersion(CommandLine& out, const std::string&) {
    out.action = CommandLine::Action::ShowVersion;
    return true;
}

// A path is checked here; a bare name may be an installed machine's, found at the start.
bool ApplyMachine(CommandLine& out, const std::string& machine) {
    std::error_code error;
    const bool path = machine.find('/') != std::string::npos;
    if (machine.empty() || (path && !std::filesystem::exists(machine, error))) {
        out.error = "the machine folder or archive \"" + machine + "\" does not exist";
        return false;
    }
    out.machine.machine = machine;
    return true;
}

bool ApplyDataDir(CommandLine& out, const std::string& dir) {
    if (dir.empty()) {
        out.error = "--data-dir needs a folder";
        return false;
    }
    out.machine.dataDir = dir;
    return true;
}

bool ApplyList(CommandLine& out, const std::string&) {
    out.action = CommandLine::Action::ListMachines;
    return true;
}

bool ApplyFullscreen(CommandLine& out, const std::string&) {
    out.program.fullscreen = true;
    return true;
}

bool ApplyControlTest(CommandLine& out, const std::string&) {
    out.program.controlTest = true;
    return true;
}

bool ApplyStats(CommandLine& out, const std::string&) {
    out.stats = true;
    return true;
}

// Every option of the program, in the order the help text lists them.
constexpr OptionEntry kOptions[] = {
    {"--machine", "DIR",
     "play the machine folder DIR; also a machine archive FILE.zip or the NAME of\n"
     "                   an installed machine (default: the working directory's machine, else\n"
     "                   the installed Lantern Tide)",
     ApplyMachine},
    {"--data-dir", "DIR", "keep the play data (log.txt, playData.sav) in DIR/<machine name>/", ApplyDataDir},
    {"--list", nullptr, "list the installed machines and the player's own, and exit", ApplyList},
    {"--fullscreen", nullptr, "start in full screen (Alt+Enter switches)", ApplyFullscreen},
    {"--control-test", nullptr, "start in the reel-control test mode (F5 there: the slot game)",
     ApplyControlTest},
    {"--stats", nullptr, "print frames, frames per second and CPU time per frame at exit", ApplyStats},
    {"--version", nullptr, "print the version and exit", ApplyVersion},
    {"--help", nullptr, "print this text and exit", ApplyHelp},
};

const OptionEntry* FindOption(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const OptionEntry& option : kOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

bool Fail(CommandLine& out, std::string message) {
    out.action = CommandLine::Action::Fail;
    out.error = std::move(message);
    return false;
}

// Reads argument `i` (and its value, moving `i` past it). False once the command line failed.
bool ReadArgument(const std::vector<std::string>& args, size_t& i, CommandLine& out) {
    const std::string& arg = args[i];
    const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    const OptionEntry* option = FindOption(name);
    if (!option) {
        out.program.halfSize = true;  // any other argument: the window at half size
        return true;
    }
    std::string value;
    if (option->valueName) {
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return Fail(out, name + " needs a value (" + name + " " + option->valueName + ")");
        }
    } else if (equals != std::string::npos) {
        return Fail(out, name + " takes no value");
    }
    if (!option->apply(out, value)) return Fail(out, out.error);
    return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine out;
    for (size_t i = 1; i < args.size(); ++i) {
        if (!ReadArgument(args, i, out)) return out;
    }
    return out;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return ParseCommandLine(args);
}

std::string HelpText() {
    std::string text =
        "usage: pachislot [OPTION]... [any other argument]\n"
        "Plays a pachislot machine in a window. Any argument that is not an option below shows\n"
        "the window at half size.\n";
    for (const OptionEntry& option : kOptions) {
        std::string left = std::string("  ") + option.name;
        if (option.valueName) left += std::string(" ") + option.valueName;
        if (left.size() < 18) left.resize(18, ' ');
        text += left + " " + option.help + "\n";
    }
    text +=
        "Keys: 1-3 bet, Up bet/lever, Left/Down/Right stop, M menu, - and = volume, 0 mute,\n"
        "O options, A auto-play, F fast-forward, F5 reload the show, Alt+Enter full screen,\n"
        "Escape quit.\n"
        "Player options: $XDG_CONFIG_HOME/pachislot/options.csv (default ~/.config/pachislot/).\n";
    return text;
}

std::string VersionText(const std::string& program) { return program + " " + PACHISLOT_VERSION + "\n"; }
