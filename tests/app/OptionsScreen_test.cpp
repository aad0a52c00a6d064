// The options screen over the game's request interface: it asks the game for the setting and
// reads the phase from it, takes its touches from the input layer, and changes nothing of the
// slot core itself.
#include "app/OptionsScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "menu/MenuInput.h"
#include "platform/kit.h"
#include "slot/SlotMachine.h"

namespace {

using Request = COptionsScreen::Request;
using Touch = CKeyExport_S::Touch;

// The game as the screen sees it: a phase, and the requests it received.
class FakeGame : public IGameRequests {
public:
    SlotFlowCode Phase() const override { return phase; }
    void ChangeSetting(int32_t set) override { settings.push_back(set); }
    void PressKeys(const std::vector<int32_t>& keys) override { pressed.push_back(keys); }

    SlotFlowCode phase = kFlowBet;
    std::vector<int32_t> settings;
    std::vector<std::vector<int32_t>> pressed;
};

class FakeInput : public IMenuInput {
public:
    int32_t KeyCount(int32_t key) const override { return keys[static_cast<size_t>(key & 0xFF)]; }
    int32_t GetInputMode() const override { return mode; }
    void SetInputMode(int32_t m) override { mode = m; }

    std::array<int32_t, 256> keys{};
    int32_t mode = 0;
};

struct Screen {
    CSlotMachine core;
    FakeGame game;
    FakeInput input;
    SettingChoice setting;
    PlayerOptions choices;
    std::vector<int32_t> offered{1, 2, 3, 4, 5, 6};
    CHiddenSettingDraw hiddenDraw;
    std::vector<Touch> touches;
    COptionsScreen options;

    // One frame with `key` going down in it (-1 for none) and the touches as they are.
    Request Frame(int32_t key = -1) {
        input.keys.fill(0);
        if (key >= 0) input.keys[static_cast<size_t>(key)] = 1;
        COptionsScreen::Context c{core, game, setting, choices, offered, hiddenDraw, touches};
        return options.Update(input, c);
    }
};

// The setting row is the first: Right steps to the next offered setting, which is asked of the
// game; the slot core's own setting stays until the game applies it.
TEST(OptionsScreen, TheSettingIsAskedOfTheGameInTheBetPhaseOnly) {
    struct Case {
        const char* what;
        SlotFlowCode phase;
        std::vector<int32_t> asked;
        Request request;
    };
    const Case cases[] = {
        {"bet phase", kFlowBet, {4}, Request::kSaveSetting},
        {"reels turning", kFlowReelMove, {}, Request::kNone},
        {"payout", kFlowPayout, {}, Request::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s;
        s.core.state.set = 3;
        s.game.phase = c.phase;
        s.Frame(playaids::kOptionsKey);
        ASSERT_TRUE(s.options.IsOpen());
        EXPECT_EQ(s.input.mode, COptionsScreen::kInputOptions);
        EXPECT_EQ(s.Frame(kit::KEY_RIGHT), c.request);
        EXPECT_EQ(s.game.settings, c.asked);
        EXPECT_EQ(s.core.state.set, 3) << "the screen writes nothing of the core";
        EXPECT_TRUE(s.game.pressed.empty());
    }
}

// Touches come from the context (the input layer): a second's touch on the top panel opens the
// screen, a touch on the setting row's right arrow changes it, one outside the panel closes it.
TEST(OptionsScreen, TouchesOfTheInputLayerOpenChangeAndClose) {
    Screen s;
    s.core.state.set = 6;
    s.touches = {{960, 200}};
    for (int32_t f = 1; f < COptionsScreen::kLongPressFrames; ++f) s.Frame();
    EXPECT_FALSE(s.options.IsOpen());
    s.Frame();
    ASSERT_TRUE(s.options.IsOpen());

    s.touches.clear();
    s.Frame();
    s.touches = {{1440, 230}};  // the right arrow of the setting row
    EXPECT_EQ(s.Frame(), Request::kSaveSetting);
    EXPECT_EQ(s.Frame(), Request::kNone) << "a touch held on counts once";
    EXPECT_TRUE(s.setting.hidden) << "after the last offered setting comes random, hidden";
    ASSERT_EQ(s.game.settings.size(), 1u);

    s.touches.clear();
    s.Frame();
    s.touches = {{100, 600}};
    s.Frame();
    EXPECT_FALSE(s.options.IsOpen());
    EXPECT_EQ(s.input.mode, 0);
}

}  // namespace

namespace {

// The "Keys" row, the one above the reset: Return asks for the key help; while another input
// mode has the input (the key help over the screen) the open screen takes no key, and it takes
// them again once its own mode is back.
TEST(OptionsScreen, TheKeysRowAsksForTheKeyHelpAndTheScreenWaitsUnderIt) {
    Screen s;
    s.Frame(playaids::kOptionsKey);
    ASSERT_TRUE(s.options.IsOpen());
    s.Frame(kit::KEY_UP);
    s.Frame(kit::KEY_UP);
    EXPECT_EQ(s.Frame(kit::KEY_RETURN), Request::kShowKeys);
    EXPECT_TRUE(s.options.IsOpen());

    s.input.mode = 3;  // the key help has the input
    s.Frame(kit::KEY_ESCAPE);
    s.Frame(kit::KEY_DOWN);
    EXPECT_TRUE(s.options.IsOpen());
    EXPECT_EQ(s.input.mode, 3);

    s.input.mode = COptionsScreen::kInputOptions;
    EXPECT_EQ(s.Frame(kit::KEY_RETURN), Request::kShowKeys);  // still on the Keys row
    s.Frame(kit::KEY_ESCAPE);
    EXPECT_FALSE(s.options.IsOpen());
    EXPECT_EQ(s.input.mode, 0);
}

}  // namespace
