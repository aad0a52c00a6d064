// The window backend on a real display (ctest runs it under xvfb-run): a half-size window opens,
// frames are presented at 60 Hz, and keyboard, mouse, focus and close events arrive as the kit
// reports them. Without a display the test is skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/kit.h"

// After every other header: Xlib's macros (None, Bool, Status) would clash with them.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

// In sanitizer builds: libdbus, which SDL's X11 driver starts, keeps buffers past exit, and its
// frames cannot be unwound cheaply enough to suppress just those; the kit's own allocations are
// leak-checked by the headless tests.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

bool KeyDown(int32_t key) {
    uint8_t keys[256];
    EXPECT_EQ(kit::GetKeyboardState(keys), 0);
    return keys[key] != 0;
}

void Push(const SDL_Event& e) {
    SDL_Event copy = e;
    ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
}

SDL_Event Key(Uint32 type, SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    return e;
}

SDL_Event Mouse(Uint32 type, int32_t x, int32_t y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The kit's window (the only one the process has).
SDL_Window* TheWindow() {
    for (Uint32 id = 1; id < 64; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
}

// The size of the window as the X server has it, which SDL may not have heard of.
void XWindowSize(SDL_Window* window, int32_t* w, int32_t* h) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_EQ(SDL_GetWindowWMInfo(window, &info), SDL_TRUE) << SDL_GetError();
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    XWindowAttributes attributes{};
    ASSERT_NE(XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes), 0);
    *w = attributes.width;
    *h = attributes.height;
}

// The window surface's pixel at (x, y) is white.
bool White(SDL_Surface* surface, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return false;
    if (SDL_LockSurface(surface) != 0) return false;
    Uint32 pixel = 0;
    const int bytes = surface->format->BytesPerPixel;
    std::memcpy(&pixel, static_cast<const uint8_t*>(surface->pixels) + size_t(y) * surface->pitch + size_t(x) * bytes,
                bytes);
    SDL_UnlockSurface(surface);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return r == 255 && g == 255 && b == 255;
}

// A few frames with the lower right quarter of the picture white; then that quarter must be the
// lower right quarter of the window the X server shows (the letterbox of a 16:9 window is the
// whole window), not of some other size SDL believes in.
void ExpectThePictureFillsTheWindow(SDL_Window* window) {
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(kit::ProcessWindowMessages(), 0);
        ASSERT_EQ(kit::ClearDrawTarget(), 0);
        kit::DrawRectangle(960, 540, 1920, 1080, 0xFFFFFF, 1);
        ASSERT_EQ(kit::PresentFrame(), 0);
    }
    int32_t w = 0, h = 0;
    XWindowSize(window, &w, &h);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    EXPECT_TRUE(White(surface, w - 1, h - 1)) << "the far corner of the " << w << "x" << h << " window";
    EXPECT_TRUE(White(surface, w / 2 + 1, h / 2 + 1)) << "the centre of the " << w << "x" << h << " window";
    EXPECT_FALSE(White(surface, w / 2 - 2, h / 2 - 2)) << "the centre of the " << w << "x" << h << " window";
}

TEST(WindowBackend, PresentsFramesAndReportsInputInBackBufferPixels) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: run this test through xvfb-run";

    ASSERT_EQ(kit::SetScreenMode(1920, 1080, 32, 60), 0);
    ASSERT_EQ(kit::SetWindowScale(0.5, -1.0), 0);  // a 960 x 540 window
    kit::SetRunInBackground(1);                    // otherwise losing the focus below would pause the loop
    ASSERT_EQ(kit::KitInit(), 0);

    // Frames are shown and paced to 60 Hz: 30 frames take at least 29 frame periods.
    const int32_t start = kit::GetTimeMs();
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(kit::ProcessWindowMessages(), 0);
        ASSERT_EQ(kit::ClearDrawTarget(), 0);
        kit::DrawRectangle(i * 20, 100, i * 20 + 200, 300, 0x3366CC, 1);
        ASSERT_EQ(kit::PresentFrame(), 0);
    }
    EXPECT_GE(kit::GetTimeMs() - start, 29 * 1000 / 60 - 10);

    // A key held, and a key that goes down and up between two frames: shown for one frame.
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
    ASSERT_EQ(kit::ProcessWindowMessages(), 0);
    EXPECT_TRUE(KeyDown(kit::KEY_LEFT));
    EXPECT_TRUE(KeyDown(kit::KEY_SPACE));
    kit::PresentFrame();
    ASSERT_EQ(kit::ProcessWindowMessages(), 0);
    EXPECT_TRUE(KeyDown(kit::KEY_LEFT));
    EXPECT_FALSE(KeyDown(kit::KEY_SPACE));

    // The left mouse button is a touch point in back-buffer pixels: twice the window's.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    ASSERT_EQ(kit::ProcessWindowMessages(), 0);
    ASSERT_EQ(kit::GetTouchCount(), 1);
    int32_t x = 0, y = 0, id = 0, device = 0;
    ASSERT_EQ(kit::GetTouchPoint(0, &x, &y, &id, &device), 0);
    EXPECT_EQ(x, 201);
    EXPECT_EQ(y, 401);
    Push(Mouse(SDL_MOUSEBUTTONUP, 100, 200));
    ASSERT_EQ(kit::ProcessWindowMessages(), 0);
    EXPECT_EQ(kit::GetTouchCount(), 0);

    // Losing the focus lets go of every key.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    ASSERT_EQ(kit::ProcessWindowMessages(), 0);
    EXPECT_FALSE(KeyDown(kit::KEY_LEFT));

    // Alt+Enter on an X server without a window manager (which leaves the window as it is) and
    // back: the picture always fills the window the server shows, never drawn for a size SDL
    // assumed. Checked where the window is drawn through its own surface (no GPU, as under Xvfb).
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    if (!SDL_GetRenderer(window)) {
        SDL_Event altEnter = Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
        altEnter.key.keysym.sym = SDLK_RETURN;
        altEnter.key.keysym.mod = KMOD_LALT;
        ExpectThePictureFillsTheWindow(window);
        Push(altEnter);
        ExpectThePictureFillsTheWindow(window);
        Push(altEnter);
        ExpectThePictureFillsTheWindow(window);
        int32_t w = 0, h = 0;
        XWindowSize(window, &w, &h);
        EXPECT_EQ(w, 960);
        EXPECT_EQ(h, 540);
    }

    // Closing the window ends the loop.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_NE(kit::ProcessWindowMessages(), 0);
    EXPECT_EQ(kit::KitEnd(), 0);
}

}  // namespace
