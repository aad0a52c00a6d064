// The menu controller: opening on the page shown last, the page ring, keys served in code order,
// closing with M or Escape, the 250 ms fades and the input mode.
#include "menu/MenuManager.h"

#include <gtest/gtest.h>

#include "data/DataList.h"
#include "menu/MenuTestUtil.h"
#include "platform/kit.h"
#include "slot/SlotMachine.h"

namespace {

using menutest::TestInput;

// Drives the menu controller by hand: a test sets the clock, presses keys for one frame, then
// checks the page, the two fade times and the input mode that result.
class MenuManagerTest : public ::testing::Test {
protected:
    // The clock reads `now` on each call, so a test moves time by assigning to it. `now` and
    // `input` are declared before `menu`, so both exist before the menu is built and outlive it.
    MenuManagerTest() : menu([this] { return now; }) { menu.input = &input; }

    // One frame at time `now` with `keys` pressed in it.
    void FrameWith(std::initializer_list<int32_t> keys) {
        // Press clears the previous frame's keys first, so an empty list means a frame with every
        // key up.
        input.Press(keys);
        menu.Update(table, slot);
    }
    // An empty string stands for a closed menu.
    std::string Title() const { return menu.page ? menu.page->title : ""; }

    int32_t now = 1000;
    TestInput input;
    CDataList table;  // empty: the pages find no pictures, which they do not need here
    CSlotMachine slot;
    CMenuManager menu;
};

TEST_F(MenuManagerTest, OpensOnHowToPlayFirstAndLaterOnThePageShownLast) {
    FrameWith({kit::KEY_M});
    EXPECT_EQ(Title(), "How to play");
    EXPECT_EQ(input.mode, 1);
    EXPECT_EQ(menu.openTime, 1000);

    now += 16;
    FrameWith({kit::KEY_RIGHT});
    EXPECT_EQ(Title(), "Stop History");
    now += 16;
    FrameWith({kit::KEY_ESCAPE});
    // Past the 250 ms fade. The page goes away only inside an Update, hence the frame without keys
    // that follows.
    now += 300;
    FrameWith({});
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(input.mode, 0);

    now += 16;
    FrameWith({kit::KEY_M});
    EXPECT_EQ(Title(), "Stop History");
}

TEST_F(MenuManagerTest, OpeningFrameServesNoOtherKey) {
    FrameWith({kit::KEY_M, kit::KEY_RIGHT});
    EXPECT_EQ(Title(), "How to play");
    // The M press that opens the menu must not also count as the press that closes it.
    EXPECT_EQ(menu.closeTime, -1);
}

TEST_F(MenuManagerTest, LeftAndRightWalkTheRing) {
    struct Case {
        int32_t from, key, to;
    };
    // Rightward the ring runs 1, 3, 2, 4, 5 and back to 1. A result of 0 means the page asks for
    // no change.
    const Case cases[] = {
        {1, kit::KEY_RIGHT, 3}, {3, kit::KEY_RIGHT, 2}, {2, kit::KEY_RIGHT, 4}, {4, kit::KEY_RIGHT, 5},
        {5, kit::KEY_RIGHT, 1}, {1, kit::KEY_LEFT, 5},  {3, kit::KEY_LEFT, 1},  {2, kit::KEY_LEFT, 3},
        {4, kit::KEY_LEFT, 2},  {5, kit::KEY_LEFT, 4},  {3, kit::KEY_UP, 0},    {1, kit::KEY_M, 0},
    };
    for (const Case& c : cases) {
        // OnKey only returns the wanted page and does not switch to it, so each case opens its own
        // starting page.
        menu.OpenPage(c.from, table, slot);
        EXPECT_EQ(menu.page->OnKey(c.key), c.to) << "page " << c.from << " key " << c.key;
    }
    const char* titles[] = {
        "", "Credits / Licenses", "Stop History", "How to play", "Bonus History", "Reach-pattern Collection"};
    for (int32_t type = 1; type <= 5; ++type) {
        menu.OpenPage(type, table, slot);
        EXPECT_EQ(Title(), titles[type]);
        EXPECT_EQ(menu.pageType, type);
    }
    menu.OpenPage(6, table, slot);  // out of range: nothing changes
    EXPECT_EQ(menu.pageType, 5);
    EXPECT_EQ(Title(), titles[5]);
}

// If both keys went to the page open at the start of the frame, Right would end on Stop History
// instead.
TEST_F(MenuManagerTest, KeysOfOneFrameAreServedInCodeOrderEachByThePageCurrentThen) {
    FrameWith({kit::KEY_M});
    now += 16;
    // Left (0xCB) first: how to play -> licences; then Right (0xCD) on the licences -> how to play.
    FrameWith({kit::KEY_RIGHT, kit::KEY_LEFT});
    EXPECT_EQ(Title(), "How to play");
    EXPECT_EQ(menu.pageType, kMenuPageHowTo);
}

TEST_F(MenuManagerTest, MenuKeyOrEscapeClosesOnceAndTheMenuGoesAfter250Ms) {
    for (int32_t closeKey : {kit::KEY_M, kit::KEY_ESCAPE}) {
        FrameWith({kit::KEY_M});
        // Lets the fade-in run out, which resets openTime to -1 before the close begins.
        now += 500;
        FrameWith({});
        ASSERT_EQ(menu.openTime, -1);

        FrameWith({closeKey});
        const int32_t closing = now;
        EXPECT_EQ(menu.closeTime, closing);
        now += 100;
        FrameWith({kit::KEY_M});  // a second press during the close changes nothing
        EXPECT_EQ(menu.closeTime, closing);
        // The limit is inclusive: at 249 ms the menu is still open and holds the input mode, at
        // 250 ms both are released.
        now = closing + 249;
        FrameWith({});
        EXPECT_TRUE(menu.IsOpen());
        EXPECT_EQ(input.mode, 1);
        now = closing + 250;
        FrameWith({});
        EXPECT_FALSE(menu.IsOpen());
        EXPECT_EQ(input.mode, 0);
        EXPECT_EQ(menu.closeTime, -1);
        now += 16;
    }
}

TEST_F(MenuManagerTest, FadeRisesOver250MsAndFallsWhenClosing) {
    FrameWith({kit::KEY_M});
    const int32_t opened = now;
    // Alpha is elapsed * 255 / 250 rounded down: 125 ms gives 127.5, so 127. The fade-out
    // subtracts that same value from 255, giving 128.
    const std::pair<int32_t, int32_t> fadeIn[] = {{0, 0}, {1, 1}, {125, 127}, {249, 253}};
    for (auto [ms, alpha] : fadeIn) EXPECT_EQ(menu.FadeAlpha(opened + ms), alpha) << ms;
    now = opened + 250;
    FrameWith({});
    EXPECT_EQ(menu.FadeAlpha(now), 255);

    FrameWith({kit::KEY_ESCAPE});
    const int32_t closing = now;
    const std::pair<int32_t, int32_t> fadeOut[] = {{0, 255}, {125, 128}, {249, 2}};
    for (auto [ms, alpha] : fadeOut) EXPECT_EQ(menu.FadeAlpha(closing + ms), alpha) << ms;
}

TEST_F(MenuManagerTest, ClosingDuringTheFadeInFadesFromTheCloseTime) {
    FrameWith({kit::KEY_M});
    now += 100;
    FrameWith({kit::KEY_M});
    // 50 ms after the close gives 50 * 255 / 250 = 51. The unfinished fade-in, 150 ms old by then,
    // has no say.
    EXPECT_EQ(menu.FadeAlpha(now + 50), 255 - 51);
    now += 250;
    FrameWith({});
    EXPECT_FALSE(menu.IsOpen());
}

// Idle is marked by -1, so a start time of 0 must count as a running fade.
TEST_F(MenuManagerTest, FadesStartedAtTimeZeroStillEnd) {
    now = 0;
    FrameWith({kit::KEY_M});
    now = 300;
    FrameWith({});
    EXPECT_EQ(menu.openTime, -1);
    EXPECT_EQ(menu.FadeAlpha(now), 255);
    // Turns the clock back so that the close also starts at 0.
    now = 0;
    menu.closeTime = -1;
    FrameWith({kit::KEY_ESCAPE});
    now = 300;
    FrameWith({});
    EXPECT_FALSE(menu.IsOpen());
}

TEST_F(MenuManagerTest, WithoutInputNothingHappens) {
    menu.input = nullptr;
    menu.Update(table, slot);
    EXPECT_FALSE(menu.IsOpen());
}

}  // namespace
