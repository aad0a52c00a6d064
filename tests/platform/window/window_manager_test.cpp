// The window under a real window manager (openbox on the X server of xvfb-run): the first window
// opens wholly on the screen with its frame, later starts open exactly where the window was left
// (no drift of a title bar per start), a window left partly off the screen comes back onto it,
// a maximised window comes back maximised from full screen (Alt+Enter twice), and one started in
// full screen leaves it for the place where it was left. Skipped without
// a display or without openbox (scripts/install-deps installs it).
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/kit.h"

// After every other header: Xlib's macros (None, Bool, Status) would clash with them.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

// In sanitizer builds: libdbus, which SDL's X11 driver starts, keeps buffers past exit (see
// window_backend_test.cpp).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The X server as the test sees it, through a connection of its own.
class XServer {
public:
    XServer() : display_(XOpenDisplay(nullptr)) {}
    ~XServer() {
        if (display_) XCloseDisplay(display_);
    }
    bool Open() const { return display_ != nullptr; }

    // Up to `count` 32-bit items of a property; the number read.
    unsigned long Property(Window w, const char* name, Atom type, long* items, unsigned long count) const {
        Atom actual = 0;
        int format = 0;
        unsigned long got = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, w, XInternAtom(display_, name, False), 0, long(count), False, type, &actual,
                               &format, &got, &after, &data) != Success)
            return 0;
        unsigned long n = 0;
        if (data && actual == type && format == 32) {
            for (; n < got && n < count; ++n) items[n] = reinterpret_cast<const long*>(data)[n];
        }
        if (data) XFree(data);
        return n;
    }

    bool ManagerRuns() const {
        long check = 0;
        return Property(DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &check, 1) == 1;
    }

    Rect Screen() const {
        return {0, 0, DisplayWidth(display_, DefaultScreen(display_)), DisplayHeight(display_, DefaultScreen(display_))};
    }

    // The window's inside in screen pixels, as the X server has it.
    Rect Inside(Window w) const {
        XWindowAttributes a{};
        XGetWindowAttributes(display_, w, &a);
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        return {x, y, a.width, a.height};
    }

    // The inside with the window manager's frame round it.
    Rect Framed(Window w) const {
        long e[4] = {};  // left, right, top, bottom
        Property(w, "_NET_FRAME_EXTENTS", XA_CARDINAL, e, 4);
        const Rect r = Inside(w);
        return {r.x - int(e[0]), r.y - int(e[2]), r.w + int(e[0] + e[1]), r.h + int(e[2] + e[3])};
    }

    bool HasState(Window w, const char* state) const {
        long atoms[16] = {};
        const unsigned long n = Property(w, "_NET_WM_STATE", XA_ATOM, atoms, 16);
        const Atom wanted = XInternAtom(display_, state, False);
        for (unsigned long i = 0; i < n; ++i) {
            if (Atom(atoms[i]) == wanted) return true;
        }
        return false;
    }

private:
    Display* display_;
};

// The kit's window (the only one the process has) as an X11 window.
Window KitWindow() {
    for (Uint32 id = 1; id < 64; ++id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (!w) continue;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(w, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) return info.info.x11.window;
    }
    return 0;
}

SDL_Window* KitSdlWindow() {
    for (Uint32 id = 1; id < 64; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
}

// Frames of the kit's loop until `done` holds (at most 3 s); whether it did.
bool FramesUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
        if (kit::ProcessWindowMessages() != 0) return false;
        kit::ClearDrawTarget();
        kit::PresentFrame();
        if (done()) return true;
    }
    return false;
}

void PressAltEnter() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    e.key.keysym.sym = SDLK_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

class WindowManager : public ::testing::Test {
protected:
    // openbox for the whole suite, with folders of its own for its configuration and log.
    static void SetUpTestSuite() {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return;
        const std::string openbox = FindProgram("openbox");
        if (openbox.empty()) return;
        home_ = std::filesystem::temp_directory_path() / ("pachislot_wm_" + std::to_string(::getpid()));
        std::filesystem::create_directories(home_);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
            ::setenv("XDG_CACHE_HOME", home_.c_str(), 1);
            ::setenv("HOME", home_.c_str(), 1);
            ::execl(openbox.c_str(), "openbox", "--sm-disable", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        XServer x;
        for (int i = 0; i < 500 && x.Open() && !x.ManagerRuns(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    static void TearDownTestSuite() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        std::error_code ec;
        if (!home_.empty()) std::filesystem::remove_all(home_, ec);
    }

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: run this test through xvfb-run";
        if (pid_ <= 0) GTEST_SKIP() << "openbox is not installed (scripts/install-deps installs it)";
        ASSERT_TRUE(x_.Open());
        ASSERT_TRUE(x_.ManagerRuns()) << "openbox did not start";
        kit::SetLogFileWritten(0);
        kit::SetRunInBackground(1);
        ASSERT_EQ(kit::SetScreenMode(1920, 1080, 32, 60), 0);
    }

    // One start of the window at `place` (width 0: the first start); the place the kit reports
    // when it ends, and in *shown the inside the X server showed.
    Rect Start(const Rect& place, Rect* shown) {
        kit::SetWindowPlacement(place.x, place.y, place.w, place.h);
        EXPECT_EQ(kit::KitInit(), 0);
        const Window w = KitWindow();
        EXPECT_NE(w, Window(0));
        // Settled: mapped with its frame, and the kit has heard of its last move.
        Rect last{};
        int still = 0;
        FramesUntil([&] {
            const Rect now = x_.Inside(w);
            still = (now.x == last.x && now.y == last.y && now.w == last.w && now.h == last.h) ? still + 1 : 0;
            last = now;
            return still >= 10;
        });
        *shown = x_.Inside(w);
        const Rect framed = x_.Framed(w), screen = x_.Screen();
        EXPECT_GE(framed.x, screen.x);
        EXPECT_GE(framed.y, screen.y);
        EXPECT_LE(framed.x + framed.w, screen.x + screen.w);
        EXPECT_LE(framed.y + framed.h, screen.y + screen.h);
        Rect left;
        int32_t fullscreen = 0;
        kit::GetWindowPlacement(&left.x, &left.y, &left.w, &left.h, &fullscreen);
        EXPECT_EQ(kit::KitEnd(), 0);
        return left;
    }

    XServer x_;
    static inline pid_t pid_ = -1;
    static inline std::filesystem::path home_;
};

TEST_F(WindowManager, StartsWhollyOnTheScreenAndReopensExactlyWhereItWasLeft) {
    ASSERT_EQ(kit::SetWindowScale(1.0, -1.0), 0);  // a full-size window: shrunk to fit with its frame
    Rect shown;
    Rect place = Start({}, &shown);
    SCOPED_TRACE("the first start at " + std::to_string(shown.x) + "," + std::to_string(shown.y));
    EXPECT_EQ(place.x, shown.x);
    EXPECT_EQ(place.y, shown.y);
    for (int start = 2; start <= 4; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        Rect again;
        const Rect next = Start(place, &again);
        EXPECT_EQ(again.x, shown.x);
        EXPECT_EQ(again.y, shown.y);
        EXPECT_EQ(again.w, shown.w);
        EXPECT_EQ(again.h, shown.h);
        place = next;
    }

    // A place the player chose, and one partly off the right edge: back on the screen.
    ASSERT_EQ(kit::SetWindowScale(0.5, -1.0), 0);
    for (int start = 0; start < 2; ++start) {
        Start({300, 200, 960, 540}, &shown);
        EXPECT_EQ(shown.x, 300);
        EXPECT_EQ(shown.y, 200);
    }
    Start({1500, 300, 960, 540}, &shown);
    EXPECT_EQ(shown.y, 300);
    EXPECT_LT(shown.x, 1500);
    EXPECT_EQ(shown.w, 960);  // the frame's check in Start says it is wholly on the screen
}

TEST_F(WindowManager, AMaximisedWindowComesBackMaximisedFromFullScreen) {
    ASSERT_EQ(kit::SetWindowScale(0.5, -1.0), 0);
    kit::SetWindowPlacement(300, 200, 960, 540);
    ASSERT_EQ(kit::KitInit(), 0);
    const Window w = KitWindow();
    ASSERT_NE(w, Window(0));
    auto maximised = [&] {
        return x_.HasState(w, "_NET_WM_STATE_MAXIMIZED_VERT") && x_.HasState(w, "_NET_WM_STATE_MAXIMIZED_HORZ") &&
               !x_.HasState(w, "_NET_WM_STATE_FULLSCREEN");
    };
    auto fullScreen = [&] { return x_.HasState(w, "_NET_WM_STATE_FULLSCREEN"); };
    SDL_MaximizeWindow(KitSdlWindow());  // as the title bar's button does
    ASSERT_TRUE(FramesUntil(maximised));
    const Rect big = x_.Inside(w);
    EXPECT_GT(big.w, 960);

    PressAltEnter();
    ASSERT_TRUE(FramesUntil(fullScreen));
    PressAltEnter();
    ASSERT_TRUE(FramesUntil([&] {
        const Rect r = x_.Inside(w);
        return maximised() && r.w == big.w && r.h == big.h;
    })) << "the window is " << x_.Inside(w).w << "x" << x_.Inside(w).h << ", maximised " << maximised();

    // The place remembered is still the one out of the maximised state.
    int32_t x = 0, y = 0, width = 0, height = 0, full = 0;
    kit::GetWindowPlacement(&x, &y, &width, &height, &full);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 540);
    EXPECT_EQ(full, 0);
    EXPECT_EQ(kit::KitEnd(), 0);
}

TEST_F(WindowManager, AWindowStartedInFullScreenLeavesItForWhereItWasLeft) {
    ASSERT_EQ(kit::SetWindowScale(0.5, -1.0), 0);
    kit::SetWindowPlacement(300, 200, 960, 540);
    kit::SetWindowed(0);
    ASSERT_EQ(kit::KitInit(), 0);
    kit::SetWindowed(1);
    const Window w = KitWindow();
    ASSERT_NE(w, Window(0));
    ASSERT_TRUE(FramesUntil([&] { return x_.HasState(w, "_NET_WM_STATE_FULLSCREEN"); }));
    PressAltEnter();
    ASSERT_TRUE(FramesUntil([&] {
        const Rect r = x_.Inside(w);
        return !x_.HasState(w, "_NET_WM_STATE_FULLSCREEN") && r.x == 300 && r.y == 200 && r.w == 960 && r.h == 540;
    })) << "the window is at " << x_.Inside(w).x << "," << x_.Inside(w).y;
    EXPECT_EQ(kit::KitEnd(), 0);
}

}  // namespace
