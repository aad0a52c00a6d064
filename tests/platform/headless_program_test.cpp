// The pachislot-headless driver as a program: it runs the bundled machine for a number of frames,
// writes the screenshot asked for and ends with exit code 0; bad options end with code 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/TestTemp.h"

namespace {

const std::string kDriver = PACHISLOT_BINARY_DIR "/apps/pachislot-headless";

// Runs the driver; its exit code, and in `output` (when given) what it wrote to standard output
// and standard error.
int RunDriver(const std::string& arguments, std::string* output = nullptr) {
    const std::filesystem::path capture = std::filesystem::path(TestTemp()) / "driver_output.txt";
    const std::string command = "'" + kDriver + "' " + arguments + " > '" + capture.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    if (output) {
        std::ostringstream text;
        text << std::ifstream(capture).rdbuf();
        *output = text.str();
    }
    std::filesystem::remove(capture);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

TEST(HeadlessProgram, RunsTheBundledMachineAndWritesTheScreenshot) {
    ASSERT_TRUE(std::filesystem::exists(kDriver)) << "build pachislot-headless first";
    const std::filesystem::path dir = std::filesystem::path(TestTemp()) / "headless_program";
    std::filesystem::create_directories(dir);
    const std::filesystem::path shot = dir / "shot.png";
    std::filesystem::remove(shot);
    EXPECT_EQ(
        RunDriver("--machine '" PACHISLOT_SOURCE_DIR "/machine' --frames 30 --seed 1 --screenshot '29:" +
                  shot.string() + "'"),
        0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

TEST(HeadlessProgram, BadOptionsEndWithCode2) {
    for (const char* arguments : {"--frames", "--frames ten", "--screenshot 12", "--seed -1", "--what",
                                  "--input /nonexistent/script.txt", "--machine /nonexistent/folder"}) {
        EXPECT_EQ(RunDriver(arguments), 2) << arguments;
    }
}

// The usage text comes from the parser's own table: every option the parser takes is listed, and
// every option listed is taken. An option is taken when, followed by a sample value and an
// unknown word, the driver complains about the word, not about the option.
TEST(HeadlessProgram, HelpListsEveryOptionItTakes) {
    std::string help;
    ASSERT_EQ(RunDriver("--help", &help), 0);
    const std::set<std::string> expected = {"--machine",    "--data-dir",     "--frames",       "--input",
                                            "--screenshot", "--seed",         "--control-test", "--sound-log",
                                            "--options",    "--check-effect", "--print-schema", "--version",
                                            "--help"};
    std::set<std::string> listed;
    const std::regex usageLine("^  (--[a-z-]+)( ([^ ]+))?", std::regex::multiline);
    for (auto m = std::sregex_iterator(help.begin(), help.end(), usageLine); m != std::sregex_iterator();
         ++m) {
        const std::string option = (*m)[1];
        listed.insert(option);
        if (option == "--help" || option == "--version" || option == "--print-schema")
            continue;  // they end the run at once
        const std::string valueName = (*m)[3];
        const std::string value = valueName.empty()           ? ""
                                  : valueName == "N"          ? "1"
                                  : valueName == "FRAME:FILE" ? "0:shot.png"
                                                              : "/dev/null";
        std::string output;
        EXPECT_EQ(RunDriver(option + " " + value + " --no-such-option", &output), 2) << option;
        EXPECT_NE(output.find("unknown option --no-such-option"), std::string::npos)
            << option << ": " << output;
    }
    EXPECT_EQ(listed, expected) << help;
    std::string version;
    EXPECT_EQ(RunDriver("--version", &version), 0);
    EXPECT_TRUE(std::regex_match(version, std::regex("pachislot-headless [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version;
}

}  // namespace
