// The reel-control test mode as a machine author starts it: pachislot-headless --control-test on
// a copy of the fixture machine (with the test's launch list from this folder) and of the bundled
// machine; the exit code, the log and screenshots are checked.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/LaunchLists.h"
#include "platform/kit.h"
#include "support/Spawn.h"
#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kDriver = std::string(PACHISLOT_BINARY_DIR) + "/apps/pachislot-headless";
const fs::path kSource = PACHISLOT_SOURCE_DIR;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class ControlTestProgram : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(testsupport::WorkDir()) /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root);
        machine = root / "machine";
    }

    void CopyFixtureMachine() {
        fs::copy(kSource / "tests/fixtures/game", machine, fs::copy_options::recursive);
        fs::copy_file(kSource / "tests/controltest/controlTest.act",
                      machine / launchlist::kControlTestList, fs::copy_options::overwrite_existing);
    }

    // Runs the driver on the machine with `script` as input and `options`; the exit code (0-255),
    // or -1 when it did not run.
    int Run(const std::string& script, std::vector<std::string> options) {
        std::ofstream(root / "input.txt", std::ios::trunc) << script;
        std::vector<std::string> argv = {
            kDriver,    "--machine", machine.string(), "--input", (root / "input.txt").string(),
            "--frames", "200"};
        argv.insert(argv.end(), options.begin(), options.end());
        return testsupport::RunProgram(std::move(argv));
    }

    std::string Shot(const std::string& name, int frame) {
        return std::to_string(frame) + ":" + (root / name).string();
    }

    // 0xRRGGBB of a pixel of a screenshot.
    static uint32_t Pixel(const fs::path& png, int32_t x, int32_t y) {
        const int32_t image = kit::LoadPixelImage(png.string().c_str());
        int32_t r = 0, g = 0, b = 0, a = 0;
        const int32_t got = kit::GetPixel(image, x, y, &r, &g, &b, &a);
        kit::DeletePixelImage(image);
        return got == 0 ? uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b) : 0xDEADBEEF;
    }

    std::string Log() const { return ReadText(machine / "log.txt"); }

    fs::path root, machine;
};

// The map's frame at (171, 134) is grey on the test screen.
constexpr int32_t kFrameX = 171, kFrameY = 134;
constexpr uint32_t kGrey = 0x808080;

TEST_F(ControlTestProgram, EscapeQuitsNormally) {
    CopyFixtureMachine();
    EXPECT_EQ(Run("5 press ESCAPE\n", {"--control-test", "--screenshot", Shot("test.png", 3)}), 0);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Pixel(root / "test.png", kFrameX, kFrameY), kGrey);
}

// F5 hands over to the slot game, which then shows its own screen and quits on its own Escape.
TEST_F(ControlTestProgram, F5SwitchesToTheSlotGame) {
    CopyFixtureMachine();
    EXPECT_EQ(Run("3 press F5\n30 press ESCAPE\n", {"--control-test", "--screenshot", Shot("test.png", 2),
                                                    "--screenshot", Shot("game.png", 20)}),
              0);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Pixel(root / "test.png", kFrameX, kFrameY), kGrey);
    // The slot game from the start, for comparison.
    EXPECT_EQ(Run("30 press ESCAPE\n", {"--screenshot", Shot("plain.png", 16)}), 0);
    for (const auto& [x, y] : {std::pair{kFrameX, kFrameY}, std::pair{456, 600}, std::pair{802, 600}}) {
        EXPECT_EQ(Pixel(root / "game.png", x, y), Pixel(root / "plain.png", x, y)) << x << "," << y;
    }
}

// The bundled machine's launch list loads everything the test needs, and every tested flag of
// its lottery finds a control table for every press.
TEST_F(ControlTestProgram, TheBundledMachineRunsClean) {
    fs::copy(kSource / "machine", machine, fs::copy_options::recursive);
    fs::remove(machine / "log.txt");
    EXPECT_EQ(Run("40 press ESCAPE\n", {"--control-test", "--screenshot", Shot("test.png", 30)}), 0);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Pixel(root / "test.png", kFrameX, kFrameY), kGrey);
}

}  // namespace
