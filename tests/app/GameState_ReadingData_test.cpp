/*
 * Drives the loading state through Init, Update and Draw against small launch lists written to the
 * test work folder. A test writes its data files, loads the list and calls Init; it then waits for
 * pending loads where the result of Update depends on them, or goes straight on to Update or Draw.
 * Drawing is judged by a headless screenshot whose nearly white pixels are counted. The fixture
 * owns the list, which outlives the state in each test and is released in TearDown.
 */
#include "app/GameState_ReadingData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/DataList.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "support/TestWorkDir.h"

namespace {

using testsupport::LogWatch;
using testsupport::WriteFile;

// Gives up after ten seconds without failing the test, so a stuck load shows up in the caller's
// check of Update instead of hanging the run.
void WaitForBackgroundLoads() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (kit::GetPendingLoadCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Pixels of the top-left 400 x 60 of one drawn frame that are nearly white.
int32_t WhitePixelsOfFrame(CGameState_ReadingData& state, CDataList& list) {
    const std::string shot = testsupport::WorkDir() + "/loading.png";
    // The file name is fixed, so removing it first keeps an earlier picture from being counted
    // when no new one is written.
    std::remove(shot.c_str());
    kit::headless::ResetOptions();
    kit::headless::AddScreenshot(0, shot);
    kit::SelectBackend(kit::Backend::Headless);
    EXPECT_EQ(kit::KitInit(), 0);
    kit::ClearDrawTarget();
    EXPECT_TRUE(state.Draw(list));
    kit::PresentFrame();
    kit::KitEnd();
    const int32_t pixels = kit::LoadPixelImage(shot.c_str());
    EXPECT_GT(pixels, 0);
    int32_t white = 0;
    for (int32_t y = 0; y < 60; ++y) {
        for (int32_t x = 0; x < 400; ++x) {
            int32_t r = 0, g = 0, b = 0, a = 0;
            kit::GetPixel(pixels, x, y, &r, &g, &b, &a);
            white += r > 200 && g > 200 && b > 200;
        }
    }
    kit::DeletePixelImage(pixels);
    return white;
}

class ReadingData : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("data/system.font", "font,IPAGothic\nsize,32\n");
        WriteFile("data/table.csv", "1,2,3\n");
    }
    void TearDown() override { list.ReleaseAll(); }
    CDataList list;
};

TEST_F(ReadingData, ShowsNowLoadingInTheSystemFontAndHandsOverWhenLoadsAreDone) {
    WriteFile("data/sys.csv", "#sysData,systemFont,1\n");
    ASSERT_TRUE(list.LoadLaunchList(WriteFile("data/launchData/list.act",
                                              "#MainFile,3,0,data/sys.csv\n#MainFile,7,0,data/system.font\n"
                                              "#MainFile,3,1,data/table.csv\n#MainFile,5,0,2\n")));
    CGameState_ReadingData state;
    ASSERT_TRUE(state.Init(list));
    WaitForBackgroundLoads();
    EXPECT_EQ(state.Update(list, 0), kStateFinished);
    EXPECT_GT(WhitePixelsOfFrame(state, list), 100);
}

TEST_F(ReadingData, WithoutASystemFontTheTextIsNotDrawn) {
    // The font file is listed, but the key here reads systemfont, not systemFont as in the first
    // test, so the state must end up without a font.
    WriteFile("data/sys.csv", "#sysData,systemfont,1\n");
    ASSERT_TRUE(list.LoadLaunchList(WriteFile(
        "data/launchData/list.act", "#MainFile,3,0,data/sys.csv\n#MainFile,7,0,data/system.font\n")));
    CGameState_ReadingData state;
    ASSERT_TRUE(state.Init(list));
    EXPECT_EQ(WhitePixelsOfFrame(state, list), 0);
}

TEST_F(ReadingData, AFailedBackgroundLoadEndsTheMode) {
    ASSERT_TRUE(list.LoadLaunchList(WriteFile(
        "data/launchData/list.act", "#MainFile,3,0,data/table.csv\n#MainFile,0,1,data/none.png\n")));
    CGameState_ReadingData state;
    ASSERT_TRUE(state.Init(list));  // entry 0 holds no system data: no font, still fine
    WaitForBackgroundLoads();
    LogWatch log;
    EXPECT_EQ(state.Update(list, 0), kStateError);
    // The 2 is the list line that names the missing file, and IndexNo.1 is the third field of that
    // line.
    EXPECT_EQ(log.Text(), "data/launchData/list.act:2: IndexNo.1,ファイル名\"data/none.png\"の読み込みに失敗しました。\n");
}

TEST_F(ReadingData, AnEmptyTableLoadsNothingAndFinishesAtOnce) {
    ASSERT_TRUE(list.LoadLaunchList(WriteFile("data/launchData/list.act", "// empty\n")));
    CGameState_ReadingData state;
    ASSERT_TRUE(state.Init(list));
    EXPECT_EQ(state.Update(list, 0), kStateFinished);
}

}  // namespace
