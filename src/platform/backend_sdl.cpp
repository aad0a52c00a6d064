// The window backend: an SDL2 window showing the back buffer letterboxed, keyboard, touch and
// mouse input, and the SDL audio device that pulls the mixer.
//
// [SECTION] Letterbox and key mapping (pure, see backend_sdl.h)
// [SECTION] Quiet ALSA
// [SECTION] Frame pacing
// [SECTION] SdlBackend
#include "platform/backend_sdl.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gamepad_buttons.h"
#include "platform/kit_internal.h"

namespace kit::detail {

//--------------------------------------------------------------------------------------------
// [SECTION] Letterbox and key mapping
//--------------------------------------------------------------------------------------------
Letterbox ComputeLetterbox(int32_t windowW, int32_t windowH, int32_t bufferW, int32_t bufferH) {
    Letterbox box;
    if (windowW <= 0 || windowH <= 0 || bufferW <= 0 || bufferH <= 0) return box;
    const int64_t wideCross = int64_t(windowW) * bufferH;  // compare the aspect ratios exactly
    const int64_t tallCross = int64_t(windowH) * bufferW;
    if (wideCross > tallCross) {
        // Wider than the picture: full height, bars left and right.
        box.h = windowH;
        box.w = int32_t((int64_t(windowH) * bufferW + bufferH / 2) / bufferH);
    } else {
        // Taller (or the same shape): full width, bars above and below.
        box.w = windowW;
        box.h = int32_t((int64_t(windowW) * bufferH + bufferW / 2) / bufferW);
    }
    box.w = std::clamp(box.w, 1, windowW);
    box.h = std::clamp(box.h, 1, windowH);
    box.x = (windowW - box.w) / 2;
    box.y = (windowH - box.h) / 2;
    return box;
}

bool WindowToBackBuffer(const Letterbox& box, int32_t bufferW, int32_t bufferH, double windowX,
                        double windowY, int32_t* bufferX, int32_t* bufferY) {
    if (box.w <= 0 || box.h <= 0) return false;
    const double u = windowX - box.x;  // window pixels inside the picture
    const double v = windowY - box.y;
    if (!(u >= 0.0 && v >= 0.0 && u < box.w && v < box.h)) return false;
    const int32_t x = int32_t(std::floor(u * bufferW / box.w));
    const int32_t y = int32_t(std::floor(v * bufferH / box.h));
    if (bufferX) *bufferX = std::clamp(x, 0, bufferW - 1);
    if (bufferY) *bufferY = std::clamp(y, 0, bufferH - 1);
    return true;
}

namespace {

// The DirectInput code of every SDL scancode (0: not mapped), built from the kit's key list.
using ScancodeMap = std::array<uint8_t, SDL_NUM_SCANCODES>;

constexpr ScancodeMap BuildScancodeMap() {
    ScancodeMap map{};
#define KIT_KEY_SCANCODE(name, code, sdl, web) map[SDL_SCANCODE_##sdl] = code;
    KIT_ENUMERATE_KEYS(KIT_KEY_SCANCODE)
#undef KIT_KEY_SCANCODE
    return map;
}

constexpr ScancodeMap kScancodeToDirectInput = BuildScancodeMap();

// Two keys of the list on one scancode would leave one of them unreachable.
constexpr bool EveryKeyHasItsOwnScancode() {
    size_t mapped = 0;
    for (uint8_t code : kScancodeToDirectInput) mapped += code != 0;
#define KIT_KEY_ONE(name, code, sdl, web) +1
    return mapped == 0 KIT_ENUMERATE_KEYS(KIT_KEY_ONE);
#undef KIT_KEY_ONE
}
static_assert(EveryKeyHasItsOwnScancode(), "two keys share an SDL scancode in kit_keys.h");

}  // namespace

int32_t DirectInputKeyFromScancode(int32_t sdlScancode) {
    if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return 0;
    return kScancodeToDirectInput[size_t(sdlScancode)];
}

namespace {

struct GamepadButtonKey {
    SDL_GameControllerButton button;
    int32_t key;
};

// The game controller's buttons on the game's keys (see backend_sdl.h).
#define KIT_SDL_PAD_BUTTON(sdl, web, key) GamepadButtonKey{SDL_CONTROLLER_BUTTON_##sdl, KEY_##key},
constexpr GamepadButtonKey kGamepadButtons[] = {KIT_ENUMERATE_PAD_BUTTONS(KIT_SDL_PAD_BUTTON)};
#undef KIT_SDL_PAD_BUTTON

}  // namespace

int32_t DirectInputKeyFromGamepadButton(int32_t sdlButton) {
    for (const GamepadButtonKey& entry : kGamepadButtons) {
        if (entry.button == sdlButton) return entry.key;
    }
    return 0;
}

namespace {

// The largest size of width x height's shape within roomW x roomH; the size itself when it fits.
ScreenRect ShrinkToRoom(int32_t width, int32_t height, int32_t roomW, int32_t roomH) {
    ScreenRect inside{0, 0, std::max(1, width), std::max(1, height)};
    if (inside.w <= roomW && inside.h <= roomH) return inside;
    // The side that runs out of room first takes all of it; the other keeps the shape, rounded
    // down so that it fits too.
    if (int64_t(inside.w) * roomH > int64_t(inside.h) * roomW) {
        inside.h = std::max<int32_t>(1, int32_t(int64_t(inside.h) * roomW / inside.w));
        inside.w = roomW;
    } else {
        inside.w = std::max<int32_t>(1, int32_t(int64_t(inside.w) * roomH / inside.h));
        inside.h = roomH;
    }
    return inside;
}

// The room a work area leaves for a window's inside once its frame is round it.
int32_t RoomW(const ScreenRect& area, const FrameBorders& frame) {
    return std::max(1, area.w - frame.left - frame.right);
}
int32_t RoomH(const ScreenRect& area, const FrameBorders& frame) {
    return std::max(1, area.h - frame.top - frame.bottom);
}

int64_t OverlapArea(const ScreenRect& a, const ScreenRect& b) {
    const int64_t w = std::min<int64_t>(int64_t(a.x) + a.w, int64_t(b.x) + b.w) - std::max(a.x, b.x);
    const int64_t h = std::min<int64_t>(int64_t(a.y) + a.h, int64_t(b.y) + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

bool Contains(const ScreenRect& outer, const ScreenRect& r) {
    return r.x >= outer.x && r.y >= outer.y && int64_t(r.x) + r.w <= int64_t(outer.x) + outer.w &&
           int64_t(r.y) + r.h <= int64_t(outer.y) + outer.h;
}

// The shortest move of [start, start + size) into [lo, hi); lo when it does not fit.
int32_t ClampSpan(int32_t start, int32_t size, int32_t lo, int32_t hi) {
    return std::max(lo, std::min<int32_t>(start, hi - size));
}

}  // namespace

ScreenRect FitWindowToWorkArea(int32_t width, int32_t height, const ScreenRect& workArea,
                               const FrameBorders& borders) {
    const int32_t roomW = RoomW(workArea, borders), roomH = RoomH(workArea, borders);
    ScreenRect inside = ShrinkToRoom(width, height, roomW, roomH);
    inside.x = workArea.x + borders.left + (roomW - inside.w) / 2;
    inside.y = workArea.y + borders.top + (roomH - inside.h) / 2;
    return inside;
}

WindowRequest PlaceWindow(const ScreenRect& remembered, int32_t width, int32_t height,
                          std::span<const ScreenRect> workAreas, const FrameBorders& frame) {
    const bool placed = remembered.w > 0 && remembered.h > 0;
    ScreenRect inside = placed ? remembered : ScreenRect{0, 0, std::max(1, width), std::max(1, height)};
    if (!workAreas.empty()) {
        const ScreenRect framed{inside.x - frame.left, inside.y - frame.top, inside.w + frame.left + frame.right,
                                inside.h + frame.top + frame.bottom};
        const ScreenRect* most = nullptr;  // the work area holding most of the framed window
        int64_t mostOverlap = 0;
        bool whollyOnOne = false;
        for (const ScreenRect& area : workAreas) {
            whollyOnOne = whollyOnOne || Contains(area, framed);
            const int64_t overlap = OverlapArea(area, framed);
            if (overlap > mostOverlap) {
                most = &area;
                mostOverlap = overlap;
            }
        }
        if (!placed || !most) {
            inside = FitWindowToWorkArea(inside.w, inside.h, workAreas.front(), frame);
        } else if (!whollyOnOne) {
            const ScreenRect& area = *most;
            const ScreenRect size = ShrinkToRoom(inside.w, inside.h, RoomW(area, frame), RoomH(area, frame));
            inside.x = ClampSpan(inside.x, size.w, area.x + frame.left, area.x + area.w - frame.right);
            inside.y = ClampSpan(inside.y, size.h, area.y + frame.top, area.y + area.h - frame.bottom);
            inside.w = size.w;
            inside.h = size.h;
        }
    }
    return {inside, inside.x - frame.left, inside.y - frame.top};
}

namespace {

//--------------------------------------------------------------------------------------------
// [SECTION] Quiet ALSA
//--------------------------------------------------------------------------------------------
// On a machine without a sound card SDL's ALSA driver fails to open a device and libasound
// writes several "ALSA lib ..." lines to stderr on the way. SDL loads libasound itself; loading
// the same library here (no link-time dependency) and installing an empty error handler keeps
// those lines away from the player. The handle stays open so the handler stays in place.
extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaErrors() {
    static bool done = false;
    if (done) return;
    done = true;
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
    if (set) set(&QuietAlsaError);
}

//--------------------------------------------------------------------------------------------
// [SECTION] Frame pacing
//--------------------------------------------------------------------------------------------
// Keeps frames at 60 Hz. A 60 Hz vsync already delivers that, so the pacer waits only when a
// frame comes more than 2 ms early (no vsync, or a faster display); it sleeps until the frame is
// due rather than spinning, so an idle frame costs no CPU. When the program falls a whole frame
// behind it starts counting afresh instead of rushing to catch up.
class FramePacer {
public:
    void Wait() {
        using Clock = std::chrono::steady_clock;
        constexpr auto kPeriod = std::chrono::nanoseconds(1'000'000'000 / 60);
        constexpr auto kSlack = std::chrono::milliseconds(2);
        Clock::time_point now = Clock::now();
        if (!started_) {
            started_ = true;
            next_ = now + kPeriod;
            return;
        }
        if (now + kSlack < next_) {
            std::this_thread::sleep_until(next_);
            now = next_;
        }
        next_ = now > next_ + kPeriod ? now + kPeriod : next_ + kPeriod;
    }

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point next_;
};

// True when SDL's renderer draws on the CPU: its software renderer, or OpenGL on a software
// rasteriser (Mesa's llvmpipe, softpipe, swrast), which costs far more than a copy per frame.
bool RendererIsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string text = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (text.find(soft) != std::string::npos) return true;
    }
    return false;
}

//--------------------------------------------------------------------------------------------
// [SECTION] SdlBackend
//--------------------------------------------------------------------------------------------
constexpr const char* kHeadlessHint = N_("run headless with pachislot-headless, see docs/headless.md");

void AudioCallback(void*, Uint8* stream, int len) {
    MixAudio(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}

class SdlBackend : public IBackend {
public:
    ~SdlBackend() override { Shutdown(); }

    bool Init(const WindowConfig& config) override {
        config_ = config;
        const std::string drivers = DisplayDrivers();
        if (drivers.empty()) {
            std::fprintf(stderr, _("pachislot: no display available (DISPLAY is not set); %s\n"), _(kHeadlessHint));
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            const char* display = std::getenv("DISPLAY");
            const char* wayland = std::getenv("WAYLAND_DISPLAY");
            const std::string where = display && *display   ? Format(_("the display %s"), display)
                                      : wayland && *wayland ? Format(_("the Wayland display %s"), wayland)
                                                            : std::string(_("a display"));
            std::fprintf(stderr, _("pachislot: cannot open a window on %s (%s); %s\n"), where.c_str(),
                         SDL_GetError(), _(kHeadlessHint));
            SDL_Quit();
            return false;
        }
        sdlStarted_ = true;
        if (!CreateWindow()) {
            Shutdown();
            return false;
        }
        OpenAudio();
        // Controllers connected now arrive as SDL_CONTROLLERDEVICEADDED events, like later ones.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        startTicks_ = SDL_GetTicks64();
        return true;
    }

    void Shutdown() override {
        if (audio_ != 0) {
            SDL_CloseAudioDevice(audio_);
            audio_ = 0;
        }
        for (const auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
        controllers_.clear();
        padButtons_.clear();
        std::fill(std::begin(padHeld_), std::end(padHeld_), 0);
        if (frame_) SDL_FreeSurface(frame_);
        frame_ = nullptr;
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        if (sdlStarted_) SDL_Quit();
        sdlStarted_ = false;
    }

    bool ProcessMessages() override {
        std::fill(std::begin(latched_), std::end(latched_), 0);
        mouseLatched_ = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
        // An inactive window waits for its focus unless told to run in the background.
        while (!config_.runInBackground && hadFocus_ && !focused_ && !closed_) {
            if (SDL_WaitEventTimeout(&e, 100)) HandleEvent(e);
        }
        return !closed_;
    }

    void Present(const Surface& backBuffer) override {
        MeasureOutput();
        if (renderer_) {
            PresentWithRenderer(backBuffer);
        } else {
            PresentToWindowSurface(backBuffer);
        }
        pacer_.Wait();
        if (audio_ == 0) MixByWallClock();
    }

    // Nothing is shown or paced; without a device the sounds keep following the wall clock.
    void SkipPresent() override {
        if (audio_ == 0) MixByWallClock();
    }

    bool WindowHidden() override {
        return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    }

    // Paced as a shown frame (the pacer sleeps), so that a minimised game costs no more than the
    // game's own updates.
    void PassHiddenFrame() override {
        pacer_.Wait();
        if (audio_ == 0) MixByWallClock();
    }

    bool ClockIsVirtual() override { return false; }

    bool FrameWatched() override { return false; }

    int64_t NowMs() override { return int64_t(SDL_GetTicks64() - startTicks_); }

    bool GetKeys(uint8_t keys[256]) override {
        for (int i = 0; i < 256; ++i) keys[i] = (down_[i] | latched_[i] | padHeld_[i]) ? 0x80 : 0;
        return true;
    }

    std::vector<TouchPoint> GetTouches() override {
        std::vector<TouchPoint> points;
        if (!window_) return points;
        int winW = outputW_, winH = outputH_;
        if (winW <= 0 || winH <= 0) SDL_GetWindowSize(window_, &winW, &winH);
        // Finger positions are fractions of the window; the mouse is in window pixels, which are
        // the pixels the picture was shown in.
        const Letterbox box = ComputeLetterbox(winW, winH, textureW_ > 0 ? textureW_ : config_.width,
                                               textureH_ > 0 ? textureH_ : config_.height);
        const int32_t bufW = textureW_ > 0 ? textureW_ : config_.width;
        const int32_t bufH = textureH_ > 0 ? textureH_ : config_.height;
        for (const auto& [key, pos] : fingers_) {
            TouchPoint p{0, 0, int32_t(key.second & 0x7FFFFFFF), int32_t(key.first & 0x7FFFFFFF)};
            if (WindowToBackBuffer(box, bufW, bufH, pos.first * winW, pos.second * winH, &p.x, &p.y)) {
                points.push_back(p);
            }
        }
        if (mouseHeld_ || mouseLatched_) {
            // The left mouse button counts as one more touch: id 0 of device -1.
            TouchPoint p{0, 0, 0, -1};
            if (WindowToBackBuffer(box, bufW, bufH, mouseX_ + 0.5, mouseY_ + 0.5, &p.x, &p.y))
                points.push_back(p);
        }
        return points;
    }

    void SetTitle(const std::string& title) override {
        config_.title = title;
        if (window_) SDL_SetWindowTitle(window_, title.c_str());
    }

    uint32_t RandomSeed() override {
        std::random_device rd;
        return rd();
    }

    void OnSoundCall(const char*, int32_t, int32_t, int32_t) override {}

    bool GetPlacement(WindowPlacement* out) override {
        if (!window_) return false;
        RememberPlacement();
        *out = placement_;
        out->fullscreen = fullscreen_;
        return true;
    }

private:
    // Only the drivers of a real display: when the X server named by DISPLAY cannot be reached,
    // SDL would otherwise go on to its off-screen driver and run the game in no visible window.
    // Wayland needs its runtime folder as well (libwayland complains on stderr without it).
    // Empty when there is no display to try; SDL_VIDEODRIVER, when set, is left to SDL.
    static std::string DisplayDrivers() {
        const char* chosen = std::getenv("SDL_VIDEODRIVER");
        if (chosen && *chosen) return chosen;
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        std::string drivers;
        if (display && *display) drivers = "x11";
        if (wayland && *wayland && (wayland[0] == '/' || (runtime && *runtime))) {
            drivers += drivers.empty() ? "wayland" : ",wayland";
        }
        return drivers;
    }

    // The work area of every display (the screen less the desktop's panels), the primary first.
    static std::vector<ScreenRect> WorkAreas() {
        std::vector<ScreenRect> areas;
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect usable{};
            if (SDL_GetDisplayUsableBounds(d, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
                if (SDL_GetDisplayBounds(d, &usable) != 0 || usable.w <= 0 || usable.h <= 0) continue;
            }
            areas.push_back({usable.x, usable.y, usable.w, usable.h});
        }
        return areas;
    }

    bool CreateWindow() {
        const ScreenRect remembered{config_.placeX, config_.placeY, config_.placeW, config_.placeH};
        const int w = std::max(1, int(std::lround(config_.width * config_.scaleX)));
        const int h = std::max(1, int(std::lround(config_.height * config_.scaleY)));
        const std::vector<ScreenRect> areas = WorkAreas();
        // Until the window manager tells its frame the window is placed as if it had none.
        const WindowRequest request = PlaceWindow(remembered, w, h, areas, {});
        const bool positioned = !areas.empty() || remembered.w > 0;
        const int x = positioned ? request.inside.x : int(SDL_WINDOWPOS_CENTERED);
        const int y = positioned ? request.inside.y : int(SDL_WINDOWPOS_CENTERED);
        // A window opens hidden, so that it is shown once, at its place with its frame (also one
        // that starts in full screen: Alt+Enter brings it there).
        window_ = SDL_CreateWindow(config_.title.c_str(), x, y, request.inside.w, request.inside.h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
        if (!window_) {
            std::fprintf(stderr, _("pachislot: cannot open a window (%s); %s\n"), SDL_GetError(), _(kHeadlessHint));
            return false;
        }
        placement_ = {x, y, request.inside.w, request.inside.h, false};
        fullscreen_ = !config_.windowed;
        // The GPU draws the scaled picture where there is one. Without one, SDL's renderer would
        // scale it on the CPU at several times the cost of a copy: the picture then goes into
        // the window's own surface (which X11 fills through shared memory), scaled only when
        // the window is not the back buffer's size. The renderer comes before the window is
        // shown: an OpenGL one makes SDL make the window anew, which a window manager would
        // place again as it pleases.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ && RendererIsSoftware(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        ShowPlaced(remembered, w, h, areas);
        if (renderer_) {
            if (!EnsureTexture(config_.width, config_.height)) {
                std::fprintf(stderr, _("pachislot: cannot make a %dx%d picture for the window (%s)\n"),
                             config_.width, config_.height, SDL_GetError());
                return false;
            }
            return true;
        }
        // SDL would otherwise back the window surface with a texture of that same renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetWindowSurface(window_)) {
            std::fprintf(stderr, _("pachislot: cannot draw into the window (%s); %s\n"), SDL_GetError(),
                         _(kHeadlessHint));
            return false;
        }
        return true;
    }

    void PresentWithRenderer(const Surface& backBuffer) {
        if (!EnsureTexture(backBuffer.width, backBuffer.height)) return;
        SDL_UpdateTexture(texture_, nullptr, backBuffer.Pixels().data(), backBuffer.width * 4);
        const int outW = outputW_, outH = outputH_;
        if (outW != viewportW_ || outH != viewportH_) {
            SDL_RenderSetViewport(renderer_, nullptr);
            SDL_Rect whole{0, 0, outW, outH};
            SDL_RenderSetViewport(renderer_, &whole);
            viewportW_ = outW;
            viewportH_ = outH;
        }
        const Letterbox box = ComputeLetterbox(outW, outH, backBuffer.width, backBuffer.height);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect dst{box.x, box.y, box.w, box.h};
        SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
    }

    // The back buffer into the window's surface: black bars, then the picture, copied (and
    // converted to the window's pixel format) or scaled when the window has another size.
    void PresentToWindowSurface(const Surface& backBuffer) {
        SDL_Surface* window = SDL_GetWindowSurface(window_);  // re-made by SDL after a resize
        if (!window) return;
        if (!WrapFrame(backBuffer)) return;
        // The part of the surface the window shows: all of it unless SDL took a size the window
        // does not have (see QueryX11WindowSize).
        const int outW = std::min(window->w, outputW_), outH = std::min(window->h, outputH_);
        const Letterbox box = ComputeLetterbox(outW, outH, backBuffer.width, backBuffer.height);
        const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
        const SDL_Rect bars[4] = {{0, 0, outW, box.y},
                                  {0, box.y + box.h, outW, outH - box.y - box.h},
                                  {0, box.y, box.x, box.h},
                                  {box.x + box.w, box.y, outW - box.x - box.w, box.h}};
        for (const SDL_Rect& bar : bars) {
            if (bar.w > 0 && bar.h > 0) SDL_FillRect(window, &bar, black);
        }
        SDL_Rect dst{box.x, box.y, box.w, box.h};
        if (box.w == backBuffer.width && box.h == backBuffer.height) {
            SDL_BlitSurface(frame_, nullptr, window, &dst);
        } else {
            SDL_BlitScaled(frame_, nullptr, window, &dst);
        }
        SDL_UpdateWindowSurface(window_);
    }

    // The window's size in pixels for this frame: the X server's where the window is an X11
    // one (one round trip a frame), else SDL's.
    void MeasureOutput() {
        if (!QueryX11WindowSize(window_, &outputW_, &outputH_)) {
            SDL_GetWindowSizeInPixels(window_, &outputW_, &outputH_);
        }
    }

    // An SDL surface over the back buffer's pixels (no copy), made again when they move.
    bool WrapFrame(const Surface& backBuffer) {
        void* pixels = const_cast<uint32_t*>(backBuffer.Pixels().data());
        if (frame_ && frame_->pixels == pixels && frame_->w == backBuffer.width &&
            frame_->h == backBuffer.height)
            return true;
        if (frame_) SDL_FreeSurface(frame_);
        // The back buffer is opaque: ABGR8888 with alpha 255 reads the same as XBGR8888, and a
        // format without alpha lets SDL copy instead of blend.
        frame_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, backBuffer.width, backBuffer.height, 32,
                                                    backBuffer.width * 4, SDL_PIXELFORMAT_XBGR8888);
        if (frame_) SDL_SetSurfaceBlendMode(frame_, SDL_BLENDMODE_NONE);
        return frame_ != nullptr;
    }

    bool EnsureTexture(int32_t width, int32_t height) {
        if (texture_ && width == textureW_ && height == textureH_) return true;
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);  // the back buffer is opaque
        textureW_ = texture_ ? width : 0;
        textureH_ = texture_ ? height : 0;
        return texture_ != nullptr;
    }

    // Sound: a 48 kHz float stereo device pulling the mixer. Without one the program runs
    // silently and Present advances the mixer by the time that passed, so sounds played once
    // still end.
    void OpenAudio() {
        SilenceAlsaErrors();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        SDL_AudioSpec want{};
        want.freq = kMixRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &AudioCallback;
        SDL_AudioSpec have{};
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (audio_ == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        SDL_PauseAudioDevice(audio_, 0);
    }

    void MixByWallClock() {
        const int64_t target = NowMs() * (kMixRate / 1000);
        if (target - mixedFrames_ > kMixRate) mixedFrames_ = target - kMixRate;  // after a stall: at most 1 s
        while (mixedFrames_ < target) {
            const int32_t n = int32_t(std::min<int64_t>(target - mixedFrames_, kScratchFrames));
            MixAudio(scratch_, n);
            mixedFrames_ += n;
        }
    }

    void HandleEvent(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e.window);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
                    if (!e.key.repeat) ToggleFullscreen();
                    break;  // Alt+Enter belongs to the window, not to the game
                }
                SetKey(e.key.keysym.scancode, true);
                break;
            case SDL_KEYUP:
                SetKey(e.key.keysym.scancode, false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    mouseHeld_ = mouseLatched_ = true;
                    mouseX_ = e.button.x;
                    mouseY_ = e.button.y;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    mouseHeld_ = false;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    mouseX_ = e.motion.x;
                    mouseY_ = e.motion.y;
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
                fingers_[{e.tfinger.touchId, e.tfinger.fingerId}] = {e.tfinger.x, e.tfinger.y};
                break;
            case SDL_FINGERUP:
                fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
                break;
            case SDL_CONTROLLERDEVICEADDED:
                OpenController(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                CloseController(e.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                SetPadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            default:
                break;
        }
    }

    void HandleWindowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_CLOSE:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                RememberPlacement();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = hadFocus_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // The key-up events of keys held now go to another window: let go of everything.
                focused_ = false;
                std::fill(std::begin(down_), std::end(down_), 0);
                ReleasePadButtons(-1);
                mouseHeld_ = false;
                fingers_.clear();
                break;
            default:
                break;
        }
    }

    // Game controllers: each open one by its joystick instance id. A button held on any of them
    // holds its key; a controller pulled out lets go of its buttons.
    void OpenController(int32_t deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
        if (!controller) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (!controllers_.emplace(id, controller).second)
            SDL_GameControllerClose(controller);  // already open
    }

    void CloseController(SDL_JoystickID id) {
        const auto it = controllers_.find(id);
        if (it == controllers_.end()) return;
        ReleasePadButtons(id);
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
    }

    void SetPadButton(SDL_JoystickID id, int32_t button, bool down) {
        const int32_t code = DirectInputKeyFromGamepadButton(button);
        if (code <= 0 || code > 255) return;
        const bool held = padButtons_.count({id, button}) != 0;
        if (down && !held) {
            padButtons_.insert({id, button});
            ++padHeld_[code];
            latched_[code] = 1;
        } else if (!down && held) {
            padButtons_.erase({id, button});
            --padHeld_[code];
        }
    }

    // Lets go of every button of one controller (-1: of all of them).
    void ReleasePadButtons(SDL_JoystickID id) {
        for (auto it = padButtons_.begin(); it != padButtons_.end();) {
            if (id != -1 && it->first != id) {
                ++it;
                continue;
            }
            --padHeld_[DirectInputKeyFromGamepadButton(it->second)];
            it = padButtons_.erase(it);
        }
    }

    // A key that goes down and up between two frames still shows as down for one frame.
    void SetKey(SDL_Scancode scancode, bool down) {
        const int32_t code = DirectInputKeyFromScancode(scancode);
        if (code <= 0 || code > 255) return;
        down_[code] = down ? 1 : 0;
        if (down) latched_[code] = 1;
    }

    // Shows the hidden new window (in full screen when it starts there) with its place out of full
    // screen where PlaceWindow puts it with the window manager's frame. The
    // frame is asked for before the window is shown (waiting up to 250 ms for the answer); a
    // window manager that does not tell it beforehand gets the window placed again once shown
    // (waiting up to 100 ms), as SDL learns the frame only then.
    void ShowPlaced(const ScreenRect& remembered, int32_t w, int32_t h, const std::vector<ScreenRect>& areas) {
        FrameBorders frame;
        const bool known = RequestX11FrameExtents(window_) && AwaitFrame(250, &frame);
        if (known) Place(PlaceWindow(remembered, w, h, areas, frame).inside);
        if (fullscreen_) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_ShowWindow(window_);
        if (!known && !fullscreen_ && AwaitFrame(100, &frame) &&
            (frame.top | frame.left | frame.bottom | frame.right) != 0)
            Place(PlaceWindow(remembered, w, h, areas, frame).inside);
    }

    // The frame once SDL knows it, as SDL moves the window by it (SDL_SetWindowPosition places
    // the inside); where the X server's window manager says so, SDL's idea must match its word.
    bool AwaitFrame(int32_t ms, FrameBorders* frame) {
        const uint64_t end = SDL_GetTicks64() + uint64_t(ms);
        do {
            SDL_PumpEvents();
            FrameBorders sdl, x11;
            if (SDL_GetWindowBordersSize(window_, &sdl.top, &sdl.left, &sdl.bottom, &sdl.right) != 0)
                return false;  // this video driver cannot tell
            const bool told = QueryX11FrameExtents(window_, &x11);
            if (told ? (sdl.top == x11.top && sdl.left == x11.left && sdl.bottom == x11.bottom &&
                        sdl.right == x11.right)
                     : sdl.top > 0) {
                *frame = sdl;
                return true;
            }
            SDL_Delay(2);
        } while (SDL_GetTicks64() < end);
        return false;
    }

    void Place(const ScreenRect& inside) {
        SDL_SetWindowSize(window_, inside.w, inside.h);
        SDL_SetWindowPosition(window_, inside.x, inside.y);
        placement_ = {inside.x, inside.y, inside.w, inside.h, false};
    }

    // The window's place while it is not in full screen (kept while it is).
    void RememberPlacement() {
        if (!window_ || fullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) return;
        if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
        WindowPlacement p;
        SDL_GetWindowPosition(window_, &p.x, &p.y);
        SDL_GetWindowSize(window_, &p.width, &p.height);
        if (p.width > 0 && p.height > 0) placement_ = p;
    }

    // A maximised window comes back maximised from full screen (leaving full screen alone would
    // give it its normal size).
    void ToggleFullscreen() {
        if (!fullscreen_) {
            RememberPlacement();
            maximisedBeforeFullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
        }
        fullscreen_ = !fullscreen_;
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!fullscreen_ && maximisedBeforeFullscreen_) SDL_MaximizeWindow(window_);
    }

    static constexpr int32_t kScratchFrames = 4096;

    WindowConfig config_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int32_t textureW_ = 0, textureH_ = 0;
    int32_t viewportW_ = 0, viewportH_ = 0;
    int outputW_ = 0, outputH_ = 0;  // the window's size at the last present (MeasureOutput)
    SDL_Surface* frame_ = nullptr;  // the back buffer as SDL sees it (window-surface path)
    bool fullscreen_ = false;
    bool maximisedBeforeFullscreen_ = false;
    bool closed_ = false;
    bool focused_ = false, hadFocus_ = false;
    uint64_t startTicks_ = 0;
    FramePacer pacer_;
    uint8_t down_[256] = {};
    uint8_t latched_[256] = {};
    bool mouseHeld_ = false, mouseLatched_ = false;
    int32_t mouseX_ = 0, mouseY_ = 0;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, std::pair<float, float>>
        fingers_;  // normalised window position
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::set<std::pair<SDL_JoystickID, int32_t>> padButtons_;  // buttons held, by controller
    int32_t padHeld_[256] = {};                                // per key: pad buttons holding it
    WindowPlacement placement_;                                // the window's place out of full screen
    SDL_AudioDeviceID audio_ = 0;
    int64_t mixedFrames_ = 0;
    float scratch_[kScratchFrames * 2] = {};
};

}  // namespace

std::unique_ptr<IBackend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }
std::unique_ptr<IBackend> MakeWindowBackend() { return MakeSdlBackend(); }

}  // namespace kit::detail
