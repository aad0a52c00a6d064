// The headless backend: the input script format, the virtual clock, scripted and injected input,
// the frame limit, screenshots, the sound record and the fixed seed.
#include "support/TestTemp.h"
#include "platform/headless.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

namespace headless = kit::headless;
using headless::InputEvent;
using headless::InputOp;

//--------------------------------------------------------------------------------------------
// Input script parser
//--------------------------------------------------------------------------------------------
TEST(InputScript, ParsesEveryEventKindWithCommentsAndRelativeFrames) {
    // A plus sign counts from the frame of the event before it: +3 after frame 2 gives 5, and +1
    // after 10 gives 11. Blank lines, comments and extra spaces yield no event.
    const std::string script =
        "# a game of three stops\n"
        "0 down 1\n"
        "\n"
        "  2   up   1   # trailing comment\n"
        "+3 press space\n"  // frame 5
        "+0 press 0x1c\n"   // frame 5 too
        "10 touch 283 318\n"
        "+1 tap -5 9999\n"  // frame 11
        "12 release\n"
        "12 down LShift\n"
        "20 close\n";
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(headless::ParseInputScript(script, &events, &error)) << error;
    struct Expected {
        int64_t frame;
        InputOp op;
        int32_t key, x, y;
    };
    // Fields an event has no use for stay 0, so the loop can compare all five for every kind. The
    // tap's -5 and 9999 must come through unclamped.
    const Expected expected[] = {
        {0, InputOp::Down, kit::KEY_1, 0, 0},
        {2, InputOp::Up, kit::KEY_1, 0, 0},
        {5, InputOp::Press, kit::KEY_SPACE, 0, 0},
        {5, InputOp::Press, kit::KEY_RETURN, 0, 0},
        {10, InputOp::Touch, 0, 283, 318},
        {11, InputOp::Tap, 0, -5, 9999},
        {12, InputOp::Release, 0, 0, 0},
        {12, InputOp::Down, kit::KEY_LSHIFT, 0, 0},
        {20, InputOp::Close, 0, 0, 0},
    };
    // Fatal on purpose: the loop runs to events.size(), and a longer list would read past the end
    // of expected.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(events[i].frame, expected[i].frame);
        EXPECT_EQ(events[i].op, expected[i].op);
        EXPECT_EQ(events[i].key, expected[i].key);
        EXPECT_EQ(events[i].x, expected[i].x);
        EXPECT_EQ(events[i].y, expected[i].y);
    }
}

TEST(InputScript, ABadLineIsReportedWithItsNumber) {
    const std::pair<std::string, std::string> cases[] = {
        {"0 down 1\nx down 1\n", "line 2: 'x' is not a frame number"},
        {"-1 down 1\n", "line 1: '-1' is not a frame number"},
        {"5\n", "line 1: an event is missing"},
        {"5 push 1\n", "line 1: unknown event 'push'"},
        {"5 down NOPE\n", "line 1: unknown key 'NOPE'"},
        {"5 down 0x100\n", "line 1: unknown key '0x100'"},
        {"5 down 0x00\n", "line 1: unknown key '0x00'"},
        {"5 down\n", "line 1: 'down' takes 1 argument"},
        {"5 touch 10\n", "line 1: 'touch' takes 2 argument"},
        {"5 tap 10 y\n", "line 1: a touch needs two whole numbers"},
        {"5 touch 10 99999999999\n", "line 1: a touch needs two whole numbers"},
        {"# fine\n\n5 release now\n", "line 3: 'release' takes 0 argument"},
    };
    for (const auto& [text, message] : cases) {
        std::vector<InputEvent> events{InputEvent{}};
        std::string error;
        EXPECT_FALSE(headless::ParseInputScript(text, &events, &error)) << text;
        // rfind from position 0 matches at the very start or not at all, so this tests a prefix
        // and the message may go on after it.
        EXPECT_EQ(error.rfind(message, 0), 0u) << "got: " << error;
        EXPECT_EQ(events.size(), 1u);  // left as it was
    }
}

TEST(InputScript, KeyNamesAndCodes) {
    // Case does not matter, neither in names nor in the 0x prefix. The whole word must match, so
    // LEFTX is not LEFT, and anything unknown gives -1.
    const std::pair<const char*, int32_t> cases[] = {
        {"ESCAPE", 0x01}, {"esc", 0x01},   {"1", 0x02},       {"0", 0x0B},     {"Q", 0x10},    {"m", 0x32},
        {"UP", 0xC8},     {"left", 0xCB},  {"DOWN", 0xD0},    {"RIGHT", 0xCD}, {"F5", 0x3F},   {"f12", 0x58},
        {"RSHIFT", 0x36}, {"RCTRL", 0x9D}, {"NUMPAD0", 0x52}, {"0xcb", 0xCB},  {"0XFF", 0xFF}, {"", -1},
        {"0x", -1},       {"F13", -1},     {"0xfff", -1},     {"LEFTX", -1},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(headless::KeyCodeFromName(name), code) << name;
}

//--------------------------------------------------------------------------------------------
// Runs on the headless backend
//--------------------------------------------------------------------------------------------
class HeadlessRun : public ::testing::Test {
protected:
    // Options and backend outlive a single test, so both are set here and put back in TearDown.
    // The kit is not started yet, which lets a test set its script, limit or seed before it calls
    // Start.
    void SetUp() override {
        headless::ResetOptions();
        kit::SelectBackend(kit::Backend::Headless);
    }
    // The sound test has already ended the kit itself, so KitEnd must bear a second call.
    void TearDown() override {
        kit::KitEnd();
        headless::ResetOptions();
        kit::SelectBackend(kit::Backend::Window);
    }
    // A failed ASSERT returns from Start alone: the test is marked as failed, but its body goes
    // on.
    void Start() { ASSERT_EQ(kit::KitInit(), 0); }

    // One frame as the program runs it; false when the run ended.
    bool Frame() {
        if (kit::ProcessWindowMessages() != 0) return false;
        kit::PresentFrame();
        return true;
    }

    // The array is walked upwards, so codes come out in ascending order and an expected list has
    // to be sorted the same way.
    static std::vector<int32_t> KeysDown() {
        uint8_t keys[256];
        EXPECT_EQ(kit::GetKeyboardState(keys), 0);
        std::vector<int32_t> down;
        for (int32_t k = 0; k < 256; ++k) {
            if (keys[k]) down.push_back(k);
        }
        return down;
    }

    static std::vector<std::pair<int32_t, int32_t>> Touches() {
        std::vector<std::pair<int32_t, int32_t>> points;
        for (int32_t i = 0; i < kit::GetTouchCount(); ++i) {
            int32_t x, y, id, device;
            EXPECT_EQ(kit::GetTouchPoint(i, &x, &y, &id, &device), 0);
            points.emplace_back(x, y);
        }
        return points;
    }

    static std::string Temp(const std::string& name) { return TestTemp() + "headless_" + name; }
};

TEST_F(HeadlessRun, FrameKStartsAtFloorOfKTimes1000Over60) {
    EXPECT_EQ(headless::FrameTimeMs(0), 0);
    EXPECT_EQ(headless::FrameTimeMs(1), 16);
    EXPECT_EQ(headless::FrameTimeMs(59), 983);
    EXPECT_EQ(headless::FrameTimeMs(60), 1000);
    EXPECT_EQ(headless::FrameTimeMs(3600 * 60), 3600 * 1000);
    Start();
    // The clock is worked out from the frame number, so rounding does not add up: frame 60 is at
    // 1000 ms, where adding 16 ms per frame would give 960.
    for (int64_t k = 0; k <= 300; ++k) {
        ASSERT_EQ(kit::ProcessWindowMessages(), 0);
        ASSERT_EQ(kit::GetTimeMs(), k * 1000 / 60) << "frame " << k;
        ASSERT_EQ(headless::FrameCount(), k);
        kit::PresentFrame();
    }
}

TEST_F(HeadlessRun, ScriptDrivesKeysTouchesAndTheWindowClose) {
    std::string error;
    ASSERT_TRUE(
        headless::SetInputScript("3 press space\n"  // written out of order: sorted by frame
                                 "0 down 1\n"
                                 "2 up 1\n"
                                 "1 down LEFT\n"
                                 "5 tap 100 200\n"
                                 "6 touch 10 20\n"
                                 "7 touch 30 40\n"
                                 "8 release\n"
                                 "10 close\n",
                                 &error))
        << error;
    Start();
    using Keys = std::vector<int32_t>;
    using Points = std::vector<std::pair<int32_t, int32_t>>;
    // Each row is the state after that frame's ProcessWindowMessages. The touch of frame 7 joins
    // the one of frame 6 instead of replacing it, and one release lifts both. LEFT has no up line,
    // so it stays down to the end.
    const std::vector<std::pair<Keys, Points>> expected = {
        {{kit::KEY_1}, {}},                       // 0
        {{kit::KEY_1, kit::KEY_LEFT}, {}},        // 1
        {{kit::KEY_LEFT}, {}},                    // 2
        {{kit::KEY_SPACE, kit::KEY_LEFT}, {}},    // 3: pressed for this frame only
        {{kit::KEY_LEFT}, {}},                    // 4
        {{kit::KEY_LEFT}, {{100, 200}}},          // 5: a tap lasts one frame
        {{kit::KEY_LEFT}, {{10, 20}}},            // 6
        {{kit::KEY_LEFT}, {{10, 20}, {30, 40}}},  // 7
        {{kit::KEY_LEFT}, {}},                    // 8
        {{kit::KEY_LEFT}, {}},                    // 9
    };
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        ASSERT_EQ(kit::ProcessWindowMessages(), 0);
        Keys keys = expected[k].first;
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(KeysDown(), keys);
        EXPECT_EQ(Touches(), expected[k].second);
        kit::PresentFrame();
    }
    EXPECT_NE(kit::ProcessWindowMessages(), 0);  // frame 10: closed
    EXPECT_NE(kit::ProcessWindowMessages(), 0);  // and stays closed
    // Frames 0 to 9 were presented; the two calls that report the close add nothing to the count.
    EXPECT_EQ(headless::FrameCount(), 10);
}

TEST_F(HeadlessRun, FrameLimitEndsTheRunAndInjectedInputShowsInTheNextFrame) {
    headless::SetFrameLimit(3);
    Start();
    headless::SetKey(kit::KEY_M, true);
    headless::SetTouches({{1602, 318, 7}});
    int32_t frames = 0;
    // Frame has already presented when the body runs, so the state read here is the one left by
    // the frame just shown.
    while (Frame()) {
        EXPECT_EQ(KeysDown(), std::vector<int32_t>{kit::KEY_M});
        int32_t x, y, id, device;
        ASSERT_EQ(kit::GetTouchPoint(0, &x, &y, &id, &device), 0);
        EXPECT_EQ(std::make_tuple(x, y, id), std::make_tuple(1602, 318, 7));
        EXPECT_EQ(kit::GetTouchPoint(1, &x, &y, &id, &device), -1);
        ++frames;
    }
    EXPECT_EQ(frames, 3);

    // A new run starts afresh: frame 0, nothing held.
    kit::KitEnd();
    headless::SetFrameLimit(-1);
    Start();
    ASSERT_EQ(kit::ProcessWindowMessages(), 0);
    EXPECT_EQ(headless::FrameCount(), 0);
    EXPECT_TRUE(KeysDown().empty());
    EXPECT_EQ(kit::GetTouchCount(), 0);
}

TEST_F(HeadlessRun, ScreenshotsHoldTheBackBufferOfTheirFrame) {
    const std::string first = Temp("frame1.png"), second = Temp("frame2.png"), never = Temp("frame9.png");
    // A picture left by an earlier run would pass the checks for the first two files and fail the
    // one for the third.
    for (const std::string& p : {first, second, never}) std::filesystem::remove(p);
    headless::AddScreenshot(1, first);
    headless::AddScreenshot(2, second);
    headless::AddScreenshot(9, never);  // the run ends before it
    headless::SetFrameLimit(3);
    Start();
    for (int32_t frame = 0; kit::ProcessWindowMessages() == 0; ++frame) {
        kit::ClearDrawTarget();
        kit::SetBlendMode(kit::kBlendNone, 255);
        // The colour differs only in frame 1, so a shot taken one frame early or late shows the
        // wrong one. The last two coordinates are a corner that is itself not drawn: (29, 39) is
        // coloured and (30, 40) stays black.
        kit::DrawRectangle(10, 20, 30, 40, frame == 1 ? 0x336699 : 0xFF0000, 1);
        kit::PresentFrame();
    }
    EXPECT_FALSE(std::filesystem::exists(never));
    for (const auto& [path, colour] : {std::pair{first, 0x336699u}, std::pair{second, 0xFF0000u}}) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << path << ": " << IMG_GetError();
        // In RGBA32 the bytes lie as R, G, B, A on every platform, which the pixel reader below
        // relies on whatever format the PNG was loaded in.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 1920);
        EXPECT_EQ(s->h, 1080);
        auto pixel = [s](int x, int y) {
            // Rows are stepped by pitch, not by width times 4, because a surface may pad its rows.
            const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        };
        EXPECT_EQ(pixel(10, 20), colour) << path;
        EXPECT_EQ(pixel(29, 39), colour) << path;
        EXPECT_EQ(pixel(30, 40), 0u) << path;
        EXPECT_EQ(pixel(9, 20), 0u) << path;
        SDL_FreeSurface(s);
    }
}

TEST_F(HeadlessRun, SoundCallsAreRecordedWithFrameAndTimeAndLogged) {
    const std::string log = Temp("sounds.log");
    headless::SetSoundLogFile(log);
    Start();
    const int32_t chime = kit::LoadSound(PACHISLOT_SOURCE_DIR "/machine/demo/chime.wav");
    ASSERT_NE(chime, -1);
    for (int32_t frame = 0; frame < 70 && kit::ProcessWindowMessages() == 0; ++frame) {
        // The volume call comes before the IndexNo is set, so its record has a dash in that
        // column. Setting -1 after the play call brings the dash back for the custom call of frame
        // 3.
        if (frame == 2) kit::SetSoundVolume(9000, chime);
        if (frame == 2) {
            kit::SetSoundCallIndexNo(12);  // the caller names the sound: the calls carry its IndexNo
            kit::PlaySound(chime, kit::kPlayOnce, 1);
            kit::SetSoundCallIndexNo(-1);
        }
        if (frame == 3) kit::detail::NotifySoundCall("custom", 5, -6);
        // The 0.9 s chime ends in virtual time: the mixer advances 800 samples per frame.
        if (frame == 50) {
            // Started in frame 2, 0.9 s lasts 54 frames and ends near frame 56, so 50 and 60 lie
            // clearly on either side.
            EXPECT_EQ(kit::IsSoundPlaying(chime), 1);
        }
        if (frame == 60) {
            EXPECT_EQ(kit::IsSoundPlaying(chime), 0);
        }
        kit::PresentFrame();
    }
    kit::KitEnd();

    const auto& calls = headless::SoundCalls();  // still readable after KitEnd
    // Loading the sound, setting the IndexNo and asking whether it plays leave no record. The
    // times follow the frame clock: 2 * 1000 / 60 is 33, and frame 3 gives 50.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(headless::FormatSoundCall(calls[0]), "2 33 volume " + std::to_string(chime) + " - 9000");
    EXPECT_EQ(headless::FormatSoundCall(calls[1]), "2 33 play " + std::to_string(chime) + " 12 1");
    EXPECT_EQ(headless::FormatSoundCall(calls[2]), "3 50 custom 5 - -6");

    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), headless::FormatSoundCall(calls[0]) + "\n" + headless::FormatSoundCall(calls[1]) +
                              "\n" + headless::FormatSoundCall(calls[2]) + "\n");
}

TEST_F(HeadlessRun, TheSeedCanBeFixed) {
    headless::SetSeed(4242);
    Start();
    EXPECT_EQ(kit::GetRandomSeed(), 4242u);
    // The second read shows that asking for the seed does not change it.
    EXPECT_EQ(kit::GetRandomSeed(), 4242u);
}

}  // namespace
