/*
 * Checks how touches and keyboard state become per-key frame counters. The layout tables hand
 * points straight to TouchToKey and probe both sides of the region edges for input modes 0 and 1.
 * The counter tests go one step further and pass a 256-byte key array with a list of touches to
 * ApplyInput, and the last test has UpdateInput fetch both from the headless kit. The counters and
 * the input mode live in the one CKeyExport_S object, which outlasts a test, so the fixture resets
 * them before each counter test.
 */
#include "app/KeyInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "app/KeyExport.h"
#include "platform/headless.h"
#include "platform/kit.h"

namespace {

// TouchToKey's answer for a point outside the layout's regions, and for an input mode that has no
// layout.
constexpr int32_t kNone = -1;

struct TouchCase {
    int32_t x, y, key;
};

// A mismatch does not end the loop, so one run reports every wrong point. The message carries the
// mode and the point because all rows fail on the same source line.
void ExpectLayout(int32_t inputMode, const std::vector<TouchCase>& cases) {
    for (const TouchCase& c : cases) {
        EXPECT_EQ(CKeyInput_S::TouchToKey(inputMode, c.x, c.y), c.key)
            << "input mode " << inputMode << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST(TouchLayout, GameScreenRegionBoundaries) {
    using namespace kit;
    // Both edges of a region belong to it: the top bet button covers x 103 to 256 and y 372 to
    // 501, so (256, 501) is KEY_3 while (257, 501) already falls to the lever. The lever takes
    // what the buttons and reel columns leave over, so those must win where they overlap it. The
    // rows near INT32_MIN guard against range checks by subtraction, since INT32_MIN - 283 does
    // not fit in an int32_t.
    ExpectLayout(0, {
                        // bet buttons: inside at their corners, the lever area around them
                        {103, 372, KEY_3},
                        {256, 501, KEY_3},
                        {102, 372, KEY_UP},
                        {257, 501, KEY_UP},
                        {103, 371, KEY_UP},
                        {256, 502, KEY_UP},
                        {103, 524, KEY_2},
                        {256, 653, KEY_2},
                        {103, 523, KEY_UP},
                        {256, 654, KEY_UP},
                        {103, 676, KEY_1},
                        {256, 805, KEY_1},
                        {103, 675, KEY_UP},
                        {256, 806, KEY_UP},
                        // the bet column above the lower screen is nothing
                        {103, 317, kNone},
                        {256, 0, kNone},
                        // reel columns from y = 318 down to 9999
                        {283, 318, KEY_LEFT},
                        {628, 9999, KEY_LEFT},
                        {282, 318, KEY_UP},
                        {283, 317, kNone},
                        {628, 10000, kNone},
                        {629, 318, KEY_DOWN},
                        {974, 9999, KEY_DOWN},
                        {975, 318, KEY_RIGHT},
                        {1320, 9999, KEY_RIGHT},
                        {1321, 318, KEY_UP},
                        {1320, 317, kNone},
                        // the lever: the rest of the lower screen left of x = 1603
                        {0, 318, KEY_UP},
                        {1602, 9999, KEY_UP},
                        {1603, 500, kNone},
                        {1605, 500, kNone},
                        {0, 317, kNone},
                        {0, 10000, kNone},
                        // the menu button
                        {1611, 990, KEY_M},
                        {1914, 1063, KEY_M},
                        {1610, 990, kNone},
                        {1915, 1063, kNone},
                        {1611, 989, kNone},
                        {1914, 1064, kNone},
                        // negative coordinates never match, however large
                        {-1, 500, kNone},
                        {300, -1, kNone},
                        {INT32_MIN, 500, kNone},
                        {500, INT32_MIN + 400, kNone},
                    });
}

TEST(TouchLayout, MenuRegionBoundaries) {
    using namespace kit;
    // Each arrow is a square of 80 by 80 pixels, for example x 171 to 250 and y 190 to 269, with
    // no catch-all area around it. The last three points are the left reel column, the top bet
    // button and the menu button of mode 0, so they show that the two layouts do not mix.
    ExpectLayout(1, {
                        {171, 190, KEY_LEFT},
                        {250, 269, KEY_LEFT},
                        {170, 190, kNone},
                        {251, 269, kNone},
                        {171, 189, kNone},
                        {250, 270, kNone},
                        {1051, 190, KEY_RIGHT},
                        {1130, 269, KEY_RIGHT},
                        {1050, 190, kNone},
                        {1131, 269, kNone},
                        {1051, 189, kNone},
                        {1130, 270, kNone},
                        {1251, 290, KEY_UP},
                        {1330, 369, KEY_UP},
                        {1250, 290, kNone},
                        {1331, 369, kNone},
                        {1251, 289, kNone},
                        {1330, 370, kNone},
                        {1251, 810, KEY_DOWN},
                        {1330, 889, KEY_DOWN},
                        {1250, 810, kNone},
                        {1331, 889, kNone},
                        {1251, 809, kNone},
                        {1330, 890, kNone},
                        {1351, 190, KEY_M},
                        {1430, 269, KEY_M},
                        {1350, 190, kNone},
                        {1431, 269, kNone},
                        {1351, 189, kNone},
                        {1430, 270, kNone},
                        // the game screen's buttons mean nothing while a menu is open
                        {400, 500, kNone},
                        {150, 400, kNone},
                        {1700, 1000, kNone},
                    });
    // These points hit a key in mode 0 or mode 1, so kNone here comes from the mode and not from
    // the place.
    ExpectLayout(2, {{400, 500, kNone}, {200, 200, kNone}});
    ExpectLayout(-1, {{400, 500, kNone}});
}

class KeyCounters : public ::testing::Test {
protected:
    // A counter or an input mode left by an earlier test, such as the mode 1 set below, would
    // otherwise change the counts and the layout of the next one.
    void SetUp() override {
        CKeyExport_S& e = CKeyExport_S::GetInstance();
        std::fill(std::begin(e.keyCount), std::end(e.keyCount), 0);
        e.inputMode = 0;
    }
    CKeyExport_S& keys = CKeyExport_S::GetInstance();
};

TEST_F(KeyCounters, PressedHeldAndReleased) {
    uint8_t board[256] = {};
    // Any non-zero byte counts as down: 0x80 here and 1 for KEY_LEFT further on.
    board[kit::KEY_SPACE] = 0x80;
    CKeyInput_S::ApplyInput(board, {}, keys);
    EXPECT_EQ(keys.keyCount[kit::KEY_SPACE], 1);
    EXPECT_TRUE(keys.IsPressed(kit::KEY_SPACE));
    // Held, and touched in its region at the same time: it still counts once per frame.
    board[kit::KEY_LEFT] = 1;
    CKeyInput_S::ApplyInput(board, {{400, 500}}, keys);
    EXPECT_EQ(keys.keyCount[kit::KEY_SPACE], 2);
    EXPECT_EQ(keys.keyCount[kit::KEY_LEFT], 1);
    // Three sources now hold KEY_LEFT, the keyboard and two fingers in one reel column, yet the
    // counter goes from 1 to 2 and not to 4.
    CKeyInput_S::ApplyInput(board, {{400, 500}, {401, 501}}, keys);
    EXPECT_EQ(keys.keyCount[kit::KEY_LEFT], 2);
    EXPECT_TRUE(keys.IsHeld(kit::KEY_LEFT));
    // Pressed means a count of exactly 1, the first frame, so at 2 the key is held but no longer
    // pressed.
    EXPECT_FALSE(keys.IsPressed(kit::KEY_LEFT));
    board[kit::KEY_SPACE] = 0;
    CKeyInput_S::ApplyInput(board, {}, keys);
    EXPECT_EQ(keys.keyCount[kit::KEY_SPACE], 0);
    EXPECT_EQ(keys.keyCount[kit::KEY_LEFT], 3);  // still down on the keyboard
    EXPECT_EQ(
        std::count_if(std::begin(keys.keyCount), std::end(keys.keyCount), [](int32_t c) { return c != 0; }),
        1);
}

TEST_F(KeyCounters, TwoFingersPressTwoStopKeysAndTheLayoutFollowsTheInputMode) {
    const uint8_t board[256] = {};
    // (300, 400) lies in the left reel column and (1000, 700) in the right one; (1605, 500) is
    // right of the lever area and hits nothing.
    CKeyInput_S::ApplyInput(board, {{300, 400}, {1000, 700}, {1605, 500}}, keys);
    EXPECT_EQ(keys.keyCount[kit::KEY_LEFT], 1);
    EXPECT_EQ(keys.keyCount[kit::KEY_RIGHT], 1);
    EXPECT_EQ(keys.keyCount[kit::KEY_DOWN], 0);
    keys.inputMode = 1;
    // In the menu layout (300, 400) hits nothing. KEY_LEFT goes on from 1 to 2 because the count
    // belongs to the key, whichever region or layout pressed it.
    CKeyInput_S::ApplyInput(board, {{300, 400}, {200, 200}}, keys);
    EXPECT_EQ(keys.keyCount[kit::KEY_RIGHT], 0);
    EXPECT_EQ(keys.keyCount[kit::KEY_LEFT], 2);  // (200, 200) is the menu's left arrow
}

TEST_F(KeyCounters, UpdateInputReadsKeyboardAndTouchesFromTheKit) {
    kit::headless::ResetOptions();
    ASSERT_EQ(kit::SelectBackend(kit::Backend::Headless), 0);
    ASSERT_EQ(kit::KitInit(), 0);
    kit::headless::SetKey(kit::KEY_LEFT, true);
    kit::headless::SetTouches({{350, 600, 1}, {700, 600, 2}, {1611, 990, 3}});
    // Both frames of this test process the window messages before UpdateInput reads the state.
    ASSERT_EQ(kit::ProcessWindowMessages(), 0);
    ASSERT_TRUE(CKeyInput_S::GetInstance().UpdateInput());
    EXPECT_EQ(keys.keyCount[kit::KEY_LEFT], 1);  // keyboard and touch: once
    EXPECT_EQ(keys.keyCount[kit::KEY_DOWN], 1);
    EXPECT_EQ(keys.keyCount[kit::KEY_M], 1);
    kit::PresentFrame();
    // Only the touches are lifted; KEY_LEFT stays set on the keyboard, so it counts on to 2 while
    // KEY_DOWN falls to 0.
    kit::headless::SetTouches({});
    ASSERT_EQ(kit::ProcessWindowMessages(), 0);
    ASSERT_TRUE(CKeyInput_S::GetInstance().UpdateInput());
    EXPECT_EQ(keys.keyCount[kit::KEY_LEFT], 2);
    EXPECT_EQ(keys.keyCount[kit::KEY_DOWN], 0);
    kit::KitEnd();

    // Without a kit the keyboard cannot be read: the read fails and the counters stay.
    EXPECT_FALSE(CKeyInput_S::GetInstance().UpdateInput());
    EXPECT_EQ(keys.keyCount[kit::KEY_LEFT], 2);
}

}  // namespace
