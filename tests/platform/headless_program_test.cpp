// The pachislot-headless driver as a program: it runs the bundled machine for a number of frames,
// writes the screenshot asked for and ends with exit code 0; bad options end with code 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestTemp.h"

namespace {

const std::string kDriver = PACHISLOT_BINARY_DIR "/apps/pachislot-headless";

int RunDriver(const std::string& arguments) {
    const std::string command = "'" + kDriver + "' " + arguments + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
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

}  // namespace
