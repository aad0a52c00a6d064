// The option table of `pachislot`, read by the parser every program shares (cli/OptionTable.h).
#include "app/CommandLine.h"

#include <filesystem>

#include "app/KeyTable.h"
#include "cli/OptionTable.h"
#include "platform/kit.h"

const cli::ProgramInfo kPachislotProgram{
    "pachislot", N_("[OPTION]... [any other argument]"),
    N_("Plays a pachislot machine in a window. Any argument that is not an option below shows\n"
       "the window at half size."),
    N_("Player options: $XDG_CONFIG_HOME/pachislot/options.csv (default ~/.config/pachislot/).")};

namespace {

// A path is checked here; a bare name may be an installed machine's, found at the start.
std::string ApplyMachine(CommandLine& out, const std::string& machine) {
    // With an error_code, exists() returns false instead of throwing when the path cannot be
    // examined, so such a path is reported as not existing.
    std::error_code error;
    const bool path = machine.find('/') != std::string::npos;
    // Only a value with a slash is looked up on disk: "games/foo" must exist now, while "foo"
    // passes unchecked. An empty value is refused because an empty field in the request means the
    // option was not given.
    if (machine.empty() || (path && !std::filesystem::exists(machine, error)))
        return kit::Format(_("the machine folder or archive \"%s\" does not exist"), machine.c_str());
    out.machine.machine = machine;
    return "";
}

std::string ApplyDataDir(CommandLine& out, const std::string& dir) {
    // Storing an empty folder would look the same as leaving the option out.
    if (dir.empty()) return _("--data-dir needs a folder");
    out.machine.dataDir = dir;
    return "";
}

std::string ApplyList(CommandLine& out, const std::string&) {
    // Only records the request; ParseCommandLine later passes it through ActionOf, which may
    // replace it.
    out.action = CommandLine::Action::ListMachines;
    return "";
}

std::string ApplyFullscreen(CommandLine& out, const std::string&) {
    out.program.fullscreen = true;
    return "";
}

std::string ApplyControlTest(CommandLine& out, const std::string&) {
    out.program.controlTest = true;
    return "";
}

std::string ApplyStats(CommandLine& out, const std::string&) {
    out.stats = true;
    return "";
}

// Any argument that is not an option: the window at half size.
std::string ApplyOther(CommandLine& out, const std::string&) {
    // The argument's text is ignored, so several such arguments have the same effect as one.
    out.program.halfSize = true;
    return "";
}

// Every option of the program, in the order the help text lists them (then --version, --help).
constexpr cli::Option<CommandLine> kOptions[] = {
    {{"--machine", "DIR",
      N_("play the machine folder DIR; also a machine archive FILE.zip or the NAME of\n"
         "an installed machine (default: the working directory's machine, else\n"
         "the installed Lantern Tide)")},
     ApplyMachine},
    {{"--data-dir", "DIR", N_("keep the play data (log.txt, playData.sav) in DIR/<machine name>/")}, ApplyDataDir},
    {{"--list", nullptr, N_("list the installed machines and the player's own, and exit")}, ApplyList},
    {{"--fullscreen", nullptr, N_("start in full screen (Alt+Enter switches)")}, ApplyFullscreen},
    {{"--control-test", nullptr, N_("start in the reel-control test mode (F5 there: the slot game)")},
     ApplyControlTest},
    {{"--stats", nullptr, N_("print frames, frames per second and CPU time per frame at exit")}, ApplyStats},
};

// Help, version and failure replace whatever action the options chose; only kRun keeps `run`. So
// --list alone ends as ListMachines, but a parse that fails ends as Fail even if --list was
// applied before.
CommandLine::Action ActionOf(cli::Outcome outcome, CommandLine::Action run) {
    switch (outcome) {
        case cli::Outcome::kHelp:
            return CommandLine::Action::ShowHelp;
        case cli::Outcome::kVersion:
            return CommandLine::Action::ShowVersion;
        case cli::Outcome::kFail:
            return CommandLine::Action::Fail;
        case cli::Outcome::kRun:
            break;
    }
    return run;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine out;
    // With no arguments at all, begin() + 1 would step past the end, so the range becomes empty
    // instead. {"pachislot", "--list"} leaves {"--list"}.
    const std::vector<std::string> rest(args.empty() ? args.end() : args.begin() + 1, args.end());
    const cli::Parsed parsed = cli::Parse(kOptions, rest, out, ApplyOther);
    // Must follow Parse: the apply functions write out.action during parsing, and it is read here
    // as the action to keep.
    out.action = ActionOf(parsed.outcome, out.action);
    out.error = parsed.error;
    return out;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Building a std::string from a null pointer is undefined, so a null entry becomes an empty
    // argument and the others keep their positions.
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return ParseCommandLine(args);
}

// The options, then every key of the key table.
std::string HelpText() { return cli::Usage(kPachislotProgram, kOptions) + KeysHelpText(); }

// The cli:: qualifier matters: an unqualified call would convert the pointer back to std::string
// and call this function again without end.
std::string VersionText(const std::string& program) { return cli::VersionText(program.c_str()); }
