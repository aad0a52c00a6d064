// The slot game as the player meets it: the headless driver plays the fixture machine
// (tests/fixtures/game) from bet to payout, with the menu over it, and the screenshots, the
// sound record, the exit code and the log are checked. The fixture draws the bell in every game
// and its control brings three bells onto the middle row, the pay line, which pays 15.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessRun.h"
#include "app/GameMode_SlotGameMain.h"

namespace {

using headlessrun::Near;
using headlessrun::Shot;

// Screen positions of the fixture's effect script.
constexpr int32_t kReelX[3] = {296, 642, 988};   // each reel 320 wide
constexpr int32_t kMiddleRowY = 330 + 180 + 90;  // centre of the middle row, the pay line
constexpr int32_t kCreditY = 334, kPayoutY = 454, kBetY = 574;
constexpr int32_t kTensX = 1724, kUnitsX = 1776;  // digit slots, 48 x 72

// Flat colours at the centre of the symbols, as the asset generator draws them.
constexpr uint32_t kRedCircle = 0xD11C26, kBell = 0xF5C21A, kBlueDiamond = 0x2661D9, kCherry = 0xDE2E85;
constexpr uint32_t kDigitOrange = 0xFF591F;

// Whether segment b (top right) and f (top left) of the digit at (x, y) are lit: a digit's
// glyph shows which of them it has ("0": both, "1": b, "5": f; a blank slot neither).
struct Segments {
    bool b, f;
};
Segments SegmentsAt(const Shot& shot, int32_t x, int32_t y) {
    auto lit = [&](int32_t dx) { return Near(shot.At(x + dx, y + 22), kDigitOrange, 8); };
    return {bool(lit(40)), bool(lit(8))};
}
void ExpectDigit(const Shot& shot, int32_t x, int32_t y, char digit) {
    const Segments s = SegmentsAt(shot, x, y);
    const Segments expected = digit == '0'   ? Segments{true, true}
                              : digit == '1' ? Segments{true, false}
                              : digit == '3' ? Segments{true, false}
                              : digit == '5' ? Segments{false, true}
                                             : Segments{false, false};
    EXPECT_EQ(s.b, expected.b) << "segment b of '" << digit << "' at " << x << "," << y;
    EXPECT_EQ(s.f, expected.f) << "segment f of '" << digit << "' at " << x << "," << y;
}

class SlotGame : public headlessrun::MachineRun {};

TEST_F(SlotGame, AGameFromBetToPayoutIsShownAndHeard) {
    const std::string script =
        "10 press 3\n"     // bet 3: complete 195 ms later
        "30 press UP\n"    // the lever
        "70 press LEFT\n"  // the reels are at full speed 300 ms after the start
        "85 press DOWN\n"
        "100 press RIGHT\n";
    ASSERT_EQ(Run(260, script, {25, 60, 255}), 0);
    EXPECT_EQ(Log(), "");

    const Shot bet(ShotPath(25)), spinning(ShotPath(60)), paid(ShotPath(255));
    ASSERT_TRUE(bet.Exists() && spinning.Exists() && paid.Exists());

    // At the bet the reels rest at strip index 0: red circle, blue diamond, cherries on the line.
    const uint32_t atRest[3] = {kRedCircle, kBlueDiamond, kCherry};
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(Near(bet.At(kReelX[r] + 160, kMiddleRowY), atRest[r])) << "reel " << r;
        EXPECT_TRUE(Near(paid.At(kReelX[r] + 160, kMiddleRowY), kBell)) << "reel " << r;
        EXPECT_FALSE(spinning.SameRegion(bet, kReelX[r], 330, kReelX[r] + 320, 870)) << "reel " << r;
    }
    // Credit 0 (one digit), bet 3 while betting; credit 15, payout 15 and bet 0 after the game.
    ExpectDigit(bet, kTensX, kCreditY, ' ');
    ExpectDigit(bet, kUnitsX, kCreditY, '0');
    ExpectDigit(bet, kUnitsX, kBetY, '3');
    ExpectDigit(paid, kTensX, kCreditY, '1');
    ExpectDigit(paid, kUnitsX, kCreditY, '5');
    ExpectDigit(paid, kTensX, kPayoutY, '1');
    ExpectDigit(paid, kUnitsX, kPayoutY, '5');
    ExpectDigit(paid, kUnitsX, kBetY, '0');

    // Sounds, by their IndexNo in the launch list: the lever (11) as the reels start (the frame
    // after the lever), the stop sound (12) for each reel, the win chime (13) once.
    using Frames = std::vector<int64_t>;
    const std::map<int32_t, Frames> plays = Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays.at(11), Frames{31});
    EXPECT_EQ(plays.at(12).size(), 3u);
    EXPECT_EQ(plays.at(13).size(), 1u);
}

TEST_F(SlotGame, EscapeIsIgnoredWhileTheMenuIsOpen) {
    // The menu opens at 10 and Escape at 20 closes it (gone 250 ms later); Escape at 50 quits.
    ASSERT_EQ(Run(100, "10 press M\n20 press ESCAPE\n50 press ESCAPE\n", {45, 50, 51}), 0);
    EXPECT_TRUE(Shot(ShotPath(45)).Exists());
    EXPECT_TRUE(Shot(ShotPath(50)).Exists());
    EXPECT_FALSE(Shot(ShotPath(51)).Exists());
    EXPECT_EQ(Log(), "");
}

// The menu panel's gold border at (801, 182) over the game screen, as the share of the border
// colour in the red channel: 0 without the menu, 255 with the menu fully shown.
int32_t MenuAlphaAt(const Shot& shot, uint32_t background) {
    const int32_t border = 0xCC, bg = int32_t(background >> 16);
    const int32_t seen = int32_t(shot.At(801, 182) >> 16);
    return (seen - bg) * 255 / (border - bg);
}

TEST_F(SlotGame, TheMenuFadesInOver250MsAndOutWhenItCloses) {
    const std::vector<int> frames = {10, 12, 15, 18, 21, 24, 25, 30, 40, 43, 46, 49, 52, 54, 55, 57};
    ASSERT_EQ(Run(60, "10 press M\n40 press M\n",
                  {9, 10, 12, 15, 18, 21, 24, 25, 30, 40, 43, 46, 49, 52, 54, 55, 57}),
              0);
    const uint32_t background = Shot(ShotPath(9)).At(801, 182);
    auto ms = [](int frame) { return frame * 1000 / 60; };
    for (int f : frames) {
        int expected = 255;
        if (f < 25) expected = int((ms(f) - ms(10)) / 250.0f * 255.0f);  // fading in
        if (f >= 40) expected = 255 - int((ms(f) - ms(40)) / 250.0f * 255.0f);
        if (f >= 55) expected = 0;  // 250 ms after the close began the menu is gone
        EXPECT_NEAR(MenuAlphaAt(Shot(ShotPath(f)), background), expected, 3) << "frame " << f;
    }
}

TEST_F(SlotGame, TheMenuOpensOnHowToPlayFirstAndLaterOnThePageShownLast) {
    ASSERT_EQ(Run(110, "10 press M\n35 press RIGHT\n50 press ESCAPE\n80 press M\n", {30, 45, 105}), 0);
    const Shot first(ShotPath(30)), switched(ShotPath(45)), reopened(ShotPath(105));
    // The title row of the menu frame.
    EXPECT_FALSE(first.SameRegion(switched, 255, 200, 1047, 260));
    EXPECT_TRUE(reopened.SameRegion(switched, 255, 200, 1047, 260));
}

// The game state is entered, and drawn, in frame 0 (the fixture loads everything at once). A
// sound the script asks for at the start is served in that frame, while the frame itself still
// shows only the cleared back buffer: no picture is ready before the first update.
TEST_F(SlotGame, ASoundAskedForAtTheStartPlaysInTheFrameTheGameIsEntered) {
    std::ofstream(machine / "data/effect/effect.csv", std::ios::app)
        << "#TIMING,@general,0\n#sndRing,$resWin,@general,0,0,F\n#TIMINGCLR\n";
    ASSERT_EQ(Run(3, "", {0, 1}), 0);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Plays(), (std::map<int32_t, std::vector<int64_t>>{{13, {0}}}));
    const Shot entered(ShotPath(0)), updated(ShotPath(1));
    ASSERT_TRUE(entered.Exists() && updated.Exists());
    for (const auto& [x, y] :
         {std::pair{10, 10}, std::pair{960, 540}, std::pair{kReelX[0] + 160, kMiddleRowY}})
        EXPECT_EQ(entered.At(x, y), 0u) << x << "," << y;
    EXPECT_TRUE(Near(updated.At(kReelX[0] + 160, kMiddleRowY), kRedCircle));
}

TEST_F(SlotGame, AFlowErrorEndsTheProgramWithMinusOneAndTheLogLine) {
    // Without a pay line for a bet of 1, the reach check of the reel-move flow fails (code 7).
    headlessrun::Write(machine / "data/slot/cast.csv",
                       "L,3,15,111,-\nO,-1,1,1,1,5,10,15,1,-1,,,-1,-1,,,5,Bell\n");
    EXPECT_EQ(Run(200, "10 press 1\n30 press UP\n"), 255);
    const std::string log = Log();
    EXPECT_NE(log.find("ゲーム本体の処理中にエラーが発生しました。\nソフトが強制終了しました。\n"),
              std::string::npos)
        << log;
}

TEST(SlotGameWindowTitle, NamesTheMachineAndTheProgram) {
    EXPECT_EQ(SlotGameWindowTitle("#sysData,effect,3\n#machineName,Lantern Tide\r\n", "machine"),
              "Lantern Tide - pachislot");
    EXPECT_EQ(SlotGameWindowTitle("#sysData,effect,3\n", "myMachine"), "myMachine - pachislot");
    EXPECT_EQ(SlotGameWindowTitle("#machineName,\n", ""), "pachislot");
}

}  // namespace
