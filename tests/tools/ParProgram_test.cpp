// pachislot-par as a program: its outputs carry the analysis's figures, and a refused machine or a
// bad command line ends with the documented exit code and a message.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "HandMachines.h"
#include "support/Spawn.h"
#include "support/TestWorkDir.h"

namespace {

const std::string kProgram = std::string(PACHISLOT_BINARY_DIR) + "/tools/pachislot-par";

// Runs pachislot-par with `args` (shell words), its standard output and error to files.
int RunPar(const std::string& args, std::string& out, std::string& err) {
    const int code =
        testsupport::RunProgram({"/bin/sh", "-c", kProgram + " " + args + " >par.out 2>par.err"});
    auto read = [](const char* path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    out = read("par.out");
    err = read("par.err");
    return code;
}

TEST(ParProgram, PrintsTheFiguresAsTableCsvAndJson) {
    testsupport::WorkDir();
    toolstest::MachineFixture m = toolstest::FixedPayMachine();
    ASSERT_NO_FATAL_FAILURE(toolstest::WriteWithCompiledControl(m));
    struct Case {
        const char* format;
        const char* expected;
    };
    for (const Case& c : {Case{"", "70.8333 %"}, Case{"--markdown", "70.8333 % |"},
                          Case{"--csv", "\n1,aim,payout,,rate,70.8333333333\n"},
                          Case{"--json", "\"player\": \"random\", \"rate\": 70.8333333333,"}}) {
        SCOPED_TRACE(c.format);
        std::string out, err;
        EXPECT_EQ(RunPar("--machine " + m.dir + " --settings 1 " + c.format, out, err), 0) << err;
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    }
}

TEST(ParProgram, RefusedMachineAndBadCommandLineEndWithTheirCodes) {
    testsupport::WorkDir();
    toolstest::MachineFixture m = toolstest::AimPaysMachine();
    m.dir = "par_refused";
    m.lottery = "F,0,0,0,1,Miss\nT,0,-1,-1,-1,-1,1,1\nB,0,4\n";  // the BIG mode has no bet rule
    m.Write();
    struct Case {
        std::string args;
        int code;
        const char* message;
    };
    for (const Case& c :
         {Case{"--machine " + m.dir, 1, "setting 1: game mode 1 has no bet rule"},
          Case{"--machine missing_machine", 1, "the launch list cannot be read"},
          Case{"--settings 6-1", 2, "bad --settings 6-1"}, Case{"--frames 3", 2, "pachislot-par: error: unknown option --frames"}}) {
        SCOPED_TRACE(c.args);
        std::string out, err;
        EXPECT_EQ(RunPar(c.args, out, err), c.code);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

// The best aim of this machine splits normal play: a default run still prints the random
// player's figures and warns; asking for the full aim with --player makes its refusal an error.
TEST(ParProgram, RefusedFullAimLeavesTheRandomPlayersFigures) {
    testsupport::WorkDir();
    toolstest::MachineFixture m = toolstest::ZeroPayBonusMachine(0, true);
    ASSERT_NO_FATAL_FAILURE(toolstest::WriteWithCompiledControl(m));
    const std::string refusal =
        "setting 1, full aim: even under the best aim normal play falls into separate";
    struct Case {
        const char* player;
        int code;
        bool randomPrinted;
        std::string message;  // on standard error; empty: nothing there
    };
    for (const Case& c :
         {Case{"", 0, true, "warning: " + refusal}, Case{"--player both", 1, true, "error: " + refusal},
          Case{"--player aim", 1, false, "error: setting 1: even under the best aim"},
          Case{"--player random", 0, true, ""}}) {
        SCOPED_TRACE(c.player);
        std::string out, err;
        EXPECT_EQ(RunPar("--machine " + m.dir + " --settings 1 --csv " + c.player, out, err), c.code) << err;
        EXPECT_EQ(out.find("\n1,random,payout,,rate,") != std::string::npos, c.randomPrinted) << out;
        EXPECT_EQ(out.find(",aim,"), std::string::npos) << out;
        if (c.message.empty()) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
        }
    }
}

}  // namespace
