// CommandLine.h: the command line of the window program `pachislot`.
//
// Rules callers rely on:
//  - Every option is one entry of one table (CommandLine.cpp), read by the parser all programs
//    share (cli/OptionTable.h): its name, whether it takes a value, its help line and the step
//    that applies it. The help text is made from the same table.
//  - A value is given as the next argument (`--machine DIR`) or after '=' (`--machine=DIR`).
//  - `--help` and `--version` ask for text and an exit with 0; nothing else is done (no window,
//    no display needed).
//  - An argument that is no option (it does not start with '-') keeps its old meaning: the
//    window opens at half size. An unknown option (`--word`, `-x`) is an error.
//  - A bad use of an option (an unknown one, a missing value, a machine path that does not
//    exist) is an error: the caller prints it with cli::UsageError(kPachislotProgram, ...)
//    ("pachislot: error: <message>") and exits with 2. Which machine --machine
//    names (a folder, an archive, an installed machine's name) is found later, when the program
//    starts (app/MachinePaths.h).
//  - `--list` asks for the list of machines and an exit with 0, like `--help`.
#pragma once

#include <string>
#include <vector>

#include "app/MachinePaths.h"
#include "app/Program.h"
#include "cli/OptionTable.h"

struct CommandLine {
    enum class Action {
        Run,          // start the game with `program`
        ShowHelp,     // print HelpText() and exit 0
        ShowVersion,  // print VersionText() and exit 0
        ListMachines, // print the machines (machinepaths::List) and exit 0
        Fail,         // print `error` and exit with kUsageError
    };
    static constexpr int kUsageError = 2;

    Action action = Action::Run;
    std::string error;       // the message of Action::Fail (without the "pachislot: error: " prefix)
    ProgramOptions program;  // what the game starts with
    machinepaths::Request machine;  // --machine and --data-dir ("" = not given)
    bool stats = false;      // --stats: one line of frame figures at exit
};

// The program's name and usage lines.
extern const cli::ProgramInfo kPachislotProgram;

// Reads the arguments (argv[0], the program name, is skipped).
CommandLine ParseCommandLine(const std::vector<std::string>& args);
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text: one line per option of the table, then the keys.
std::string HelpText();
// "<program> <version>" and a line feed; the version is the build's project version.
std::string VersionText(const std::string& program = "pachislot");
