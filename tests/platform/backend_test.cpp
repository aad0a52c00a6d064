// The window backend's pure parts: the letterbox, window points to back-buffer pixels, SDL
// scan codes and controller buttons to DirectInput codes, and the first window's place.
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/backend_sdl.h"
#include "platform/kit.h"

namespace {

using kit::detail::ComputeLetterbox;
using kit::detail::DirectInputKeyFromGamepadButton;
using kit::detail::DirectInputKeyFromScancode;
using kit::detail::FitWindowToWorkArea;
using kit::detail::FrameBorders;
using kit::detail::Letterbox;
using kit::detail::ScreenRect;
using kit::detail::PlaceWindow;
using kit::detail::WindowRequest;
using kit::detail::WindowToBackBuffer;

TEST(Letterbox, FitsTheBackBufferCentredWithBarsOnTheLongSide) {
    struct Case {
        int32_t winW, winH;
        Letterbox expected;
    };
    const Case cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}},    // full size
        {960, 540, {0, 0, 960, 540}},        // half size
        {2560, 1080, {320, 0, 1920, 1080}},  // wide: bars left and right
        {1000, 1000, {0, 218, 1000, 563}},   // tall: 562.5 rounds to 563, bars above and below
        {1921, 1080, {0, 0, 1920, 1080}},    // one extra column: a 0-pixel bar left, 1 right
        {1, 1, {0, 0, 1, 1}},                // never smaller than a pixel
        {0, 540, {0, 0, 0, 0}},              // a window without area
    };
    for (const Case& c : cases) {
        const Letterbox box = ComputeLetterbox(c.winW, c.winH, 1920, 1080);
        SCOPED_TRACE(std::to_string(c.winW) + "x" + std::to_string(c.winH));
        EXPECT_EQ(box.x, c.expected.x);
        EXPECT_EQ(box.y, c.expected.y);
        EXPECT_EQ(box.w, c.expected.w);
        EXPECT_EQ(box.h, c.expected.h);
    }
}

TEST(Letterbox, WindowPointsMapToBackBufferPixelsAndBarsMapToNothing) {
    struct Case {
        int32_t winW, winH;
        double wx, wy;
        bool inside;
        int32_t bx, by;
    };
    const Case cases[] = {
        // full size: pixel centres map to themselves
        {1920, 1080, 0.5, 0.5, true, 0, 0},
        {1920, 1080, 1919.5, 1079.5, true, 1919, 1079},
        {1920, 1080, 1920.0, 500.0, false, 0, 0},  // just past the right edge
        {1920, 1080, -0.5, 500.0, false, 0, 0},
        // half size: one window pixel covers two back-buffer pixels
        {960, 540, 480.0, 270.0, true, 960, 540},
        {960, 540, 100.5, 200.5, true, 201, 401},
        {960, 540, 959.9, 539.9, true, 1919, 1079},
        // wide window 2560 x 1080: picture from x = 320 to 2240
        {2560, 1080, 319.5, 500.0, false, 0, 0},
        {2560, 1080, 320.0, 500.0, true, 0, 500},
        {2560, 1080, 1280.0, 540.0, true, 960, 540},
        {2560, 1080, 2239.9, 10.0, true, 1919, 10},
        {2560, 1080, 2240.0, 10.0, false, 0, 0},
        // tall window 1000 x 1000: picture from y = 218 to 781, scale 1.92
        {1000, 1000, 500.0, 217.9, false, 0, 0},
        {1000, 1000, 500.0, 218.0, true, 960, 0},
        {1000, 1000, 999.9, 780.9, true, 1919, 1079},
        {1000, 1000, 500.0, 781.0, false, 0, 0},
        {1000, 1000, 500.0, 990.0, false, 0, 0},  // the bottom bar is not the lever area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.winW) + "x" + std::to_string(c.winH) + " at " + std::to_string(c.wx) +
                     "," + std::to_string(c.wy));
        const Letterbox box = ComputeLetterbox(c.winW, c.winH, 1920, 1080);
        int32_t bx = -7, by = -7;
        ASSERT_EQ(WindowToBackBuffer(box, 1920, 1080, c.wx, c.wy, &bx, &by), c.inside);
        if (c.inside) {
            EXPECT_EQ(bx, c.bx);
            EXPECT_EQ(by, c.by);
        } else {
            EXPECT_EQ(bx, -7);  // untouched
            EXPECT_EQ(by, -7);
        }
    }
    EXPECT_FALSE(
        WindowToBackBuffer(ComputeLetterbox(0, 0, 1920, 1080), 1920, 1080, 0.0, 0.0, nullptr, nullptr));
}

TEST(KeyMapping, TheGamesKeysMapToTheirDirectInputCodes) {
    const std::pair<SDL_Scancode, int32_t> cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01},   {SDL_SCANCODE_1, 0x02},     {SDL_SCANCODE_2, 0x03},
        {SDL_SCANCODE_3, 0x04},        {SDL_SCANCODE_Q, 0x10},     {SDL_SCANCODE_W, 0x11},
        {SDL_SCANCODE_E, 0x12},        {SDL_SCANCODE_P, 0x19},     {SDL_SCANCODE_RETURN, 0x1C},
        {SDL_SCANCODE_LCTRL, 0x1D},    {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_A, 0x1E},
        {SDL_SCANCODE_S, 0x1F},        {SDL_SCANCODE_D, 0x20},     {SDL_SCANCODE_LSHIFT, 0x2A},
        {SDL_SCANCODE_RSHIFT, 0x36},   {SDL_SCANCODE_Z, 0x2C},     {SDL_SCANCODE_X, 0x2D},
        {SDL_SCANCODE_C, 0x2E},        {SDL_SCANCODE_M, 0x32},     {SDL_SCANCODE_SPACE, 0x39},
        {SDL_SCANCODE_F1, 0x3B},       {SDL_SCANCODE_F5, 0x3F},    {SDL_SCANCODE_UP, 0xC8},
        {SDL_SCANCODE_LEFT, 0xCB},     {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_DOWN, 0xD0},
        {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_F13, 0},      {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const auto& [scancode, code] : cases) {
        EXPECT_EQ(DirectInputKeyFromScancode(scancode), code) << SDL_GetScancodeName(scancode);
    }
}

TEST(KeyMapping, NoTwoKeysShareACode) {
    std::map<int32_t, int32_t> seen;  // DirectInput code -> SDL scan code
    for (int32_t s = 0; s < SDL_NUM_SCANCODES; ++s) {
        const int32_t code = DirectInputKeyFromScancode(s);
        if (code == 0) continue;
        EXPECT_LT(code, 256);
        const auto [it, fresh] = seen.emplace(code, s);
        EXPECT_TRUE(fresh) << "scan codes " << it->second << " and " << s << " both give " << code;
    }
    EXPECT_GE(seen.size(), 100u);
}

TEST(GamepadMapping, ButtonsPressTheGamesKeys) {
    const std::pair<SDL_GameControllerButton, int32_t> cases[] = {
        {SDL_CONTROLLER_BUTTON_A, kit::KEY_UP},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kit::KEY_UP},
        {SDL_CONTROLLER_BUTTON_X, kit::KEY_LEFT},
        {SDL_CONTROLLER_BUTTON_Y, kit::KEY_DOWN},
        {SDL_CONTROLLER_BUTTON_B, kit::KEY_RIGHT},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kit::KEY_3},
        {SDL_CONTROLLER_BUTTON_START, kit::KEY_M},
        {SDL_CONTROLLER_BUTTON_BACK, kit::KEY_ESCAPE},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, kit::KEY_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kit::KEY_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kit::KEY_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kit::KEY_RIGHT},
        {SDL_CONTROLLER_BUTTON_GUIDE, 0},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0},
        {SDL_CONTROLLER_BUTTON_INVALID, 0},
    };
    for (const auto& [button, key] : cases) EXPECT_EQ(DirectInputKeyFromGamepadButton(button), key) << button;
}

TEST(WindowPlacement, AFirstWindowFitsTheWorkAreaWithItsFrame) {
    struct Case {
        const char* name;
        int32_t w, h;
        ScreenRect area;
        FrameBorders frame;
        ScreenRect expected;
    };
    const Case cases[] = {
        // The full-size window on a 1920 x 1080 screen with a 20-pixel title bar: it shrinks
        // (keeping its shape) so that the title bar fits above it.
        {"title bar", 1920, 1080, {0, 0, 1920, 1080}, {20, 0, 0, 0}, {18, 20, 1884, 1060}},
        {"no frame", 1920, 1080, {0, 0, 1920, 1080}, {}, {0, 0, 1920, 1080}},
        {"panel and frame", 1920, 1080, {0, 32, 1920, 1048}, {28, 2, 2, 2}, {55, 60, 1809, 1018}},
        {"fits: centred", 960, 540, {0, 0, 1920, 1080}, {20, 0, 0, 0}, {480, 280, 960, 540}},
        {"second screen", 960, 540, {1920, 0, 1280, 1024}, {}, {2080, 242, 960, 540}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenRect r = FitWindowToWorkArea(c.w, c.h, c.area, c.frame);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
        EXPECT_GE(r.y - c.frame.top, c.area.y);
        EXPECT_LE(r.y + r.h + c.frame.bottom, c.area.y + c.area.h);
    }
}

// openbox's default frame: a 20-pixel title bar, 1-pixel sides, a 5-pixel bottom edge.
constexpr FrameBorders kOpenbox{20, 1, 5, 1};

TEST(WindowPlacement, ARememberedWindowOpensWhereItWasLeftOrIsRefittedOntoAScreen) {
    const std::vector<ScreenRect> one{{0, 0, 1920, 1080}};
    const std::vector<ScreenRect> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};  // the second to the right
    const std::vector<ScreenRect> panelAndLeft{{0, 32, 1920, 1048}, {-1280, 0, 1280, 1024}};
    struct Case {
        const char* name;
        ScreenRect remembered;  // w 0: the first start, of a 1920 x 1080 window
        std::vector<ScreenRect> areas;
        FrameBorders frame;
        ScreenRect expected;  // the inside
    };
    const Case cases[] = {
        // The frame's title bar and bottom edge fit on the screen too, the shape is kept.
        {"first start", {}, one, kOpenbox, {22, 20, 1875, 1055}},
        {"first start, no window manager", {}, one, {}, {0, 0, 1920, 1080}},
        {"first start below a panel", {}, panelAndLeft, kOpenbox, {51, 52, 1818, 1023}},
        {"where it was left", {100, 120, 960, 540}, one, kOpenbox, {100, 120, 960, 540}},
        {"its frame touching the edges", {959, 20, 960, 1055}, one, kOpenbox, {959, 20, 960, 1055}},
        // Partly off the screen: moved the shortest way until its frame is on it.
        {"partly off the right", {1500, 300, 960, 540}, one, kOpenbox, {959, 300, 960, 540}},
        {"bottom edge below the screen", {22, 40, 1875, 1055}, one, kOpenbox, {22, 20, 1875, 1055}},
        {"a corner on the screen", {1856, 1016, 960, 540}, one, kOpenbox, {959, 535, 960, 540}},
        {"title bar above the screen", {300, 10, 960, 540}, one, kOpenbox, {300, 20, 960, 540}},
        {"larger than the screen", {-100, -50, 2400, 1350}, one, kOpenbox, {1, 20, 1875, 1055}},
        // Wholly off every screen (a screen that is gone): the first start's place, its size kept.
        {"on a screen that is gone", {2000, 100, 960, 540}, one, kOpenbox, {480, 277, 960, 540}},
        {"above and left of the screen", {-1000, -600, 960, 540}, one, kOpenbox, {480, 277, 960, 540}},
        // Two screens: each keeps its windows; one across both goes where most of it is.
        {"on the second screen", {2000, 100, 960, 540}, two, kOpenbox, {2000, 100, 960, 540}},
        {"across both, mostly the second", {1500, 100, 960, 540}, two, kOpenbox, {1921, 100, 960, 540}},
        {"across both, mostly the first", {1300, 100, 960, 540}, two, kOpenbox, {959, 100, 960, 540}},
        {"below the shorter second", {2000, 900, 960, 540}, two, kOpenbox, {2000, 479, 960, 540}},
        {"on the left screen", {-1200, 100, 960, 540}, panelAndLeft, kOpenbox, {-1200, 100, 960, 540}},
        // Without any screen known the remembered place stands.
        {"no screens", {-5000, 10, 960, 540}, {}, kOpenbox, {-5000, 10, 960, 540}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowRequest r = PlaceWindow(c.remembered, 1920, 1080, c.areas, c.frame);
        EXPECT_EQ(r.inside.x, c.expected.x);
        EXPECT_EQ(r.inside.y, c.expected.y);
        EXPECT_EQ(r.inside.w, c.expected.w);
        EXPECT_EQ(r.inside.h, c.expected.h);
        // The window asks for its frame's corner: there the window manager puts the frame.
        EXPECT_EQ(r.frameX, r.inside.x - c.frame.left);
        EXPECT_EQ(r.frameY, r.inside.y - c.frame.top);
        // The place found is kept at the next start: no drift from start to start.
        const WindowRequest again = PlaceWindow(r.inside, 1920, 1080, c.areas, c.frame);
        EXPECT_EQ(again.inside.x, r.inside.x);
        EXPECT_EQ(again.inside.y, r.inside.y);
        EXPECT_EQ(again.inside.w, r.inside.w);
        EXPECT_EQ(again.inside.h, r.inside.h);
    }
}

}  // namespace
