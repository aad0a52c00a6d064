// The input script's `wait bet`: the lines after it are due counted from the frame in which the
// game first takes keys in a bet phase that no earlier wait has used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/kit.h"

namespace {

namespace headless = kit::headless;

TEST(InputScriptWait, LinesAfterAWaitAreRelativeAndAWaitComesAfterItsSegment) {
    std::vector<headless::InputEvent> events;
    std::string error;
    ASSERT_TRUE(headless::ParseInputScript("5 press 3\n+20 press UP\n+0 wait bet\n+0 press 3\n+25 press UP\n+0 wait bet\n",
                                           &events, &error))
        << error;
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[2].op, headless::InputOp::WaitBet);
    EXPECT_EQ(events[2].frame, 25);
    EXPECT_EQ(events[2].segment, 0);
    EXPECT_EQ(events[3].frame, 0);  // counted from the end of the wait
    EXPECT_EQ(events[3].segment, 1);
    EXPECT_EQ(events[4].frame, 25);
    EXPECT_EQ(events[5].segment, 1);

    const std::pair<std::string, std::string> bad[] = {
        {"0 wait bet\n10 press 3\n", "line 2: after 'wait bet' a frame is relative"},
        {"0 wait reels\n", "line 1: unknown wait 'reels'"},
        {"0 wait\n", "line 1: 'wait' takes 1 argument"},
        {"30 press 3\n10 wait bet\n", "line 2: a wait may not come before an earlier line's frame"},
    };
    for (const auto& [text, message] : bad) {
        EXPECT_FALSE(headless::ParseInputScript(text, &events, &error)) << text;
        EXPECT_EQ(error.rfind(message, 0), 0u) << "got: " << error;
    }
}

class HeadlessWait : public ::testing::Test {
protected:
    void SetUp() override {
        headless::ResetOptions();
        kit::SelectBackend(kit::Backend::Headless);
    }
    void TearDown() override {
        kit::KitEnd();
        headless::ResetOptions();
        kit::SelectBackend(kit::Backend::Window);
    }
    static bool Held(int32_t key) {
        uint8_t keys[256];
        EXPECT_EQ(kit::GetKeyboardState(keys), 0);
        return keys[key] != 0;
    }
};

// The game's reports stand in for a game here: a bet phase from frame 3 that takes keys from
// frame 6 on, left at frame 10, and a second one from frame 20 that takes keys at once.
TEST_F(HeadlessWait, AWaitEndsInTheFrameAfterABetPhaseTakesKeysAndEachPhaseServesOneWait) {
    std::string error;
    ASSERT_TRUE(headless::SetInputScript("0 wait bet\n+2 press 3\n+0 wait bet\n+1 press 1\n+0 wait bet\n+0 press 2\n",
                                         &error))
        << error;
    ASSERT_EQ(kit::KitInit(), 0);
    std::vector<int64_t> three, one, two;
    for (int64_t frame = 0; frame < 40; ++frame) {
        ASSERT_EQ(kit::ProcessWindowMessages(), 0);
        if (Held(kit::KEY_3)) three.push_back(frame);
        if (Held(kit::KEY_1)) one.push_back(frame);
        if (Held(kit::KEY_2)) two.push_back(frame);
        const bool inBet = (frame >= 3 && frame < 10) || frame >= 20;
        headless::ReportBetPhase(inBet, inBet && (frame >= 6 || frame >= 20));
        kit::PresentFrame();
    }
    // Frame 6 reports keys taken; the wait ends in frame 7, the press 2 frames later.
    EXPECT_EQ(three, std::vector<int64_t>{9});
    // The second wait does not take the phase the first one used; the phase of frame 20 ends it in 21.
    EXPECT_EQ(one, std::vector<int64_t>{22});
    // The third waits for a third phase, which never comes.
    EXPECT_TRUE(two.empty());
}

}  // namespace
