// What the authoring manual says about pictures, digit sheets and the collection file, shown on
// the fixture machine played by the headless driver: a picture given loop time -1 plays once and
// then draws nothing, a digit sheet's cell 10 is the zero padding and a negative number draws
// nothing without a sign, and a collection file needs its pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "data/LaunchLists.h"
#include "platform/kit.h"
#include "support/Spawn.h"
#include "support/TestImages.h"
#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;
using headlessrun::ReadText;
using headlessrun::Shot;

// The test sheet: 24 cells of 10 x 10 in one row, cell c a colour of its own.
constexpr int32_t kCells = 24;
uint32_t CellColour(int32_t c) { return uint32_t(0x10 + 9 * c) << 16 | uint32_t(0xF0 - 9 * c) << 8 | 0x40; }

// A copy of the fixture machine with the test sheet as IndexNo 22 and `script` after its effect
// script.
fs::path Machine(const std::string& name, const std::string& script) {
    const fs::path dir = fs::path(testsupport::WorkDir()) / name;
    fs::remove_all(dir);
    fs::copy(headlessrun::kFixtureMachine, dir, fs::copy_options::recursive);
    headlessrun::Write(dir / "data/picture/cells.tga",
                       testsupport::TgaBytes(10 * kCells, 10, [](int x, int) { return CellColour(x / 10); }));
    const fs::path launch = dir / launchlist::kGameMainList;
    headlessrun::Write(launch, ReadText(launch) + "#MainFile,0,0,data/picture/cells.tga\n");
    const fs::path effect = dir / "data/effect/effect.csv";
    headlessrun::Write(effect, ReadText(effect) + "#makeVar,resCells,22\n" + script);
    return dir;
}

// Runs the machine headless to `frames` and takes a screenshot of each frame of `shots`; the exit
// status of the driver.
int RunMachine(const fs::path& dir, int frames, const std::vector<int>& shots) {
    std::vector<std::string> args = {headlessrun::kDriver, "--machine", dir.string(), "--frames",
                                     std::to_string(frames), "--seed", "1"};
    for (int f : shots) {
        args.push_back("--screenshot");
        args.push_back(std::to_string(f) + ":" + (dir / ("shot" + std::to_string(f) + ".png")).string());
    }
    return testsupport::RunProgram(args);
}

class ManualClaims : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SelectBackend(kit::Backend::Headless);
        ASSERT_EQ(kit::KitInit(), 0);
    }
    void TearDown() override { kit::KitEnd(); }
};

// Loop time -1 plays the keyframes once: after the last keyframe time the picture is gone (the
// last row only marks the end). A loop time equal to the last keyframe time keeps the last
// keyframe; loop time 0 repeats from 0. A destination with loop -1 ends the same way.
TEST_F(ManualClaims, LoopTimeMinusOnePlaysOnceAndThenDrawsNothing) {
    // Each picture: cell 0 from 0 ms, the row at 500 ms shows cell 1 (where it is drawn at all).
    auto source = [](int32_t x, const char* loop) {
        return "#imgSrc,0,$resCells,0,0,10,10,1,1,N,@general," + std::string(loop) +
               ",-\n#imgSrc,500,$resCells,10,0,10,10,1,1,N\n#imgDst,*mainScr,0," + std::to_string(x) +
               ",0,40,40,255,Nearest,None,@general,0,1,0,0,\n";
    };
    const std::string script =
        source(0, "-1") + source(50, "500") + source(100, "0") +
        "#imgSrc,0,$resCells,0,0,10,10,1,1,N,@general,0,-\n"
        "#imgDst,*mainScr,0,150,0,40,40,255,Nearest,None,@general,-1,1,0,0,\n"
        "#imgDst,*mainScr,500,150,0,40,40,255,Nearest,None\n";
    const fs::path plain = Machine("loop_plain", "");
    const fs::path dir = Machine("loop", script);
    ASSERT_EQ(RunMachine(plain, 61, {60}), 0);
    ASSERT_EQ(RunMachine(dir, 61, {12, 60}), 0);
    const Shot background(plain / "shot60.png"), early(dir / "shot12.png"), late(dir / "shot60.png");
    ASSERT_TRUE(background.Exists() && early.Exists() && late.Exists());

    const struct {
        const char* what;
        int32_t x;
        bool drawnLate;
        int32_t lateCell;
    } kCases[] = {
        {"source, loop -1", 0, false, 0},
        {"source, loop 500 = last keyframe time", 50, true, 1},
        {"source, loop 0", 100, true, 0},
        {"destination, loop -1", 150, false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(early.At(c.x + 20, 20), CellColour(0));  // at 200 ms every picture shows
        if (c.drawnLate)
            EXPECT_EQ(late.At(c.x + 20, 20), CellColour(c.lateCell));  // at 1000 ms
        else
            EXPECT_TRUE(late.SameRegion(background, c.x, 0, c.x + 40, 40));
    }
    EXPECT_EQ(ReadText(dir / "log.txt"), "");  // nothing says the picture is gone
}

// A number's digit slots take these cells of one step of the sheet: 0-9 the digits, 10 the zero
// padding ("T" in column 15), and with a sign ("T" in column 16) two halves of 11 or 12 cells,
// the second for negative values, the sign last in each half. A negative number without a sign
// draws nothing.
TEST_F(ManualClaims, DigitSheetCells) {
    const struct {
        const char* what;
        const char* value;
        const char* fill;
        const char* sign;
        int32_t columns;                // cells of the sheet's one step
        std::vector<int32_t> slotCells;  // the cell each of 3 slots shows; -1 none
    } kCases[] = {
        {"0 with padding: pad, pad, 0", "0", "T", "F", 11, {10, 10, 0}},
        {"42 without padding: blank, 4, 2", "42", "F", "F", 10, {-1, 4, 2}},
        {"-5 without a sign: nothing", "-5", "T", "F", 11, {-1, -1, -1}},
        {"-5 with sign and padding: the negative half", "-5", "T", "T", 24, {23, 22, 17}},
        {"7 with sign and padding: sign, pad, 7", "7", "T", "T", 24, {11, 10, 7}},
        {"-42 with a sign, no padding: sign, 4, 2 of the negative half", "-42", "F", "T", 22, {21, 15, 13}},
    };
    std::string script;
    int32_t row = 0;
    for (const auto& c : kCases) {
        std::ostringstream lines;
        lines << "#makeVar,v" << row << "," << c.value << "\n#numSrc,0,$resCells,0,0," << 10 * c.columns << ",10,"
              << c.columns << ",1,N,@general,0,-,$v" << row << ",R," << c.fill << "," << c.sign
              << "\n#imgDst,*mainScr,0,0," << 60 * row << ",40,40,255,Nearest,None,@general,0,3,50,0,\n";
        script += lines.str();
        ++row;
    }
    const fs::path plain = Machine("digits_plain", "");
    const fs::path dir = Machine("digits", script);
    ASSERT_EQ(RunMachine(plain, 11, {10}), 0);
    ASSERT_EQ(RunMachine(dir, 11, {10}), 0);
    const Shot background(plain / "shot10.png"), shot(dir / "shot10.png");
    ASSERT_TRUE(background.Exists() && shot.Exists());
    row = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        for (int32_t slot = 0; slot < 3; ++slot) {
            const int32_t x = 50 * slot, y = 60 * row;
            if (c.slotCells[slot] < 0)
                EXPECT_TRUE(shot.SameRegion(background, x, y, x + 40, y + 40)) << "slot " << slot;
            else
                EXPECT_EQ(shot.At(x + 20, y + 20), CellColour(c.slotCells[slot])) << "slot " << slot;
        }
        ++row;
    }
    EXPECT_EQ(ReadText(dir / "log.txt"), "");
}

// The collection file must name its two pictures: one "#reelNum" line alone does not start the
// game; with "#listImg" and "#secretImg" and no entry it does.
TEST_F(ManualClaims, AnEmptyCollectionNeedsItsPictures) {
    const struct {
        const char* what;
        const char* collection;
        int exitCode;
        const char* log;
    } kCases[] = {
        {"#reelNum only", "#reelNum,3\n", 255, "\"collection\"の画像(#listImg"},
        {"#reelNum and the pictures", "#reelNum,3\n#listImg,21\n#secretImg,21,0,100,220,100\n", 0, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = Machine("collection", "");
        headlessrun::Write(dir / "data/effect/collection.csv", c.collection);
        EXPECT_EQ(RunMachine(dir, 30, {}), c.exitCode);
        const std::string log = ReadText(dir / "log.txt");
        if (*c.log == '\0')
            EXPECT_EQ(log, "");
        else
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
    }
}

}  // namespace
