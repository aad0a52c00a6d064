// The command line of the window program: a table of argument lists and what each asks for.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;

// One row of the table. Rows are filled by position, so two flags swapped in a row, or a member
// moved here, would still compile and test the wrong thing.
struct Case {
    std::vector<std::string> args;  // after the program name
    Action action;
    bool halfSize, controlTest, fullscreen, stats;
    std::string machine, dataDir;
    // Rows with another action leave it empty, as it is not read for them. In a Fail row an empty
    // piece would match every message.
    std::string errorPart;  // a piece of the error message for Action::Fail
};

// The rows also pin that a bare word of any spelling ("x", "half", "anything") turns on half size,
// and that "--machine DIR" and "--machine=DIR" give the same result.
TEST(CommandLine, EachArgumentListAsksForWhatItSays) {
    // A folder that exists is needed here, because a path to a missing one must fail, as the
    // "/no/such/folder" row expects.
    const std::string dir = std::filesystem::temp_directory_path().string();
    const Case cases[] = {
        {{}, Action::Run, false, false, false, false, "", "", ""},
        {{"--help"}, Action::ShowHelp, false, false, false, false, "", "", ""},
        {{"-h"}, Action::ShowHelp, false, false, false, false, "", "", ""},
        {{"x", "--version"}, Action::ShowVersion, true, false, false, false, "", "", ""},
        {{"--control-test"}, Action::Run, false, true, false, false, "", "", ""},
        {{"--stats", "--fullscreen"}, Action::Run, false, false, true, true, "", "", ""},
        {{"--machine", dir}, Action::Run, false, false, false, false, dir, "", ""},
        {{"--machine=" + dir, "half"}, Action::Run, true, false, false, false, dir, "", ""},
        {{"--machine", "lantern-tide", "--data-dir", "d"}, Action::Run, false, false, false, false, "lantern-tide",
         "d", ""},
        {{"--data-dir=d", "--list"}, Action::ListMachines, false, false, false, false, "", "d", ""},
        {{"anything"}, Action::Run, true, false, false, false, "", "", ""},
        {{"--no-such-option"}, Action::Fail, false, false, false, false, "", "", "unknown option --no-such-option"},
        {{"half", "-x"}, Action::Fail, false, false, false, false, "", "", "unknown option -x"},
        {{"--machine"}, Action::Fail, false, false, false, false, "", "", "--machine needs a value"},
        {{"--machine", dir + "/no/such/folder"}, Action::Fail, false, false, false, false, "", "", "does not exist"},
        {{"--data-dir="}, Action::Fail, false, false, false, false, "", "", "--data-dir needs a folder"},
        {{"--stats=1"}, Action::Fail, false, false, false, false, "", "", "--stats takes no value"},
    };
    for (const Case& c : cases) {
        // Element 0 takes the program name's place, so {"half", "-x"} is parsed as {"pachislot",
        // "half", "-x"}.
        std::vector<std::string> args{"pachislot"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandLine line = ParseCommandLine(args);
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        EXPECT_EQ(line.action, c.action);
        // A failure is judged by its message alone. The flags of such a row claim nothing:
        // {"half", "-x"} lists halfSize as false, and that is never compared.
        if (c.action == Action::Fail) {
            EXPECT_NE(line.error.find(c.errorPart), std::string::npos) << line.error;
            continue;
        }
        // Help, version and list rows get here too, so {"x", "--version"} must still report the
        // half size asked for before it.
        EXPECT_EQ(line.program.halfSize, c.halfSize);
        EXPECT_EQ(line.program.controlTest, c.controlTest);
        EXPECT_EQ(line.program.fullscreen, c.fullscreen);
        EXPECT_EQ(line.stats, c.stats);
        EXPECT_EQ(line.machine.machine, c.machine);
        EXPECT_EQ(line.machine.dataDir, c.dataDir);
    }
}

TEST(CommandLine, HelpListsEveryOptionAndVersionNamesTheBuild) {
    const std::string help = HelpText();
    for (const char* option :
         {"--machine DIR", "--data-dir DIR", "--list", "--fullscreen", "--control-test", "--stats", "--version",
          "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // The build's version, not the fallback of a file compiled without it.
    EXPECT_TRUE(std::regex_match(VersionText(), std::regex("pachislot [0-9]+\\.[0-9]+\\.[0-9]+\n")));
    // The pattern above accepts 0.0.0 as well, so this line alone rules out the fallback.
    EXPECT_NE(VersionText(), "pachislot 0.0.0\n");
}

}  // namespace
