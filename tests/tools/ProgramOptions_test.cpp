// Every program of the build answers the shared options the same way: --help on standard output
// (exit 0), --version as "NAME VERSION" (exit 0), and an unknown option refused with
// "NAME: error: unknown option ..." on standard error (exit 2), before anything else is done.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/Spawn.h"

namespace {

using Outcome = testsupport::ShellRun;  // standard error, each line marked "E:", then standard output

// Runs the command twice: once for its standard error, once for its output and exit code.
Outcome Capture(const std::string& command) {
    return testsupport::RunShell(command + " 2>&1 1>/dev/null | sed 's/^/E:/'; " + command + " 2>/dev/null");
}

TEST(ProgramOptions, EveryProgramAnswersHelpVersionAndAnUnknownOptionAlike) {
    const char* kPrograms[] = {"apps/pachislot",
                               "apps/pachislot-headless",
                               "tools/pachislot-check",
                               "tools/pachislot-strip-writer",
                               "tools/pachislot-control-compiler",
                               "tools/pachislot-payout-sim",
                               "tools/pachislot-par",
                               "tools/pachislot-new"};
    struct Case {
        const char* args;
        int code;
        const char* pattern;  // of the whole output: E:-lines are standard error
    };
    const Case cases[] = {
        {"--help", 0, "usage: NAME [^\n]*\n(.*\n)*  --version +print the version and exit\n"
                      "  --help +print this text and exit\n(.*\n)*"},
        {"-h", 0, "usage: NAME (.*\n)*"},
        {"--version", 0, "NAME [0-9]+\\.[0-9]+\\.[0-9]+\n"},
        {"--no-such-option", 2, "E:NAME: error: unknown option --no-such-option\nE:Try 'NAME --help'.\n"},
        {"-x", 2, "E:NAME: error: unknown option -x\nE:Try 'NAME --help'.\n"},
    };
    for (const char* program : kPrograms) {
        const std::string path = std::string(PACHISLOT_BINARY_DIR) + "/" + program;
        const std::string name = std::string(program).substr(std::string(program).find('/') + 1);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(program) + " " + c.args);
            const Outcome run = Capture(path + " " + c.args);
            EXPECT_EQ(run.code, c.code);
            const std::string pattern = std::regex_replace(c.pattern, std::regex("NAME"), name);
            EXPECT_TRUE(std::regex_match(run.out, std::regex(pattern))) << run.out;
        }
    }
}

}  // namespace
