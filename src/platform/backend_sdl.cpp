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
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>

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
#define KIT_KEY_SCANCODE(name, code, sdl) map[SDL_SCANCODE_##sdl] = code;
    KIT_ENUMERATE_KEYS(KIT_KEY_SCANCODE)
#undef KIT_KEY_SCANCODE
    return map;
}

constexpr ScancodeMap kScancodeToDirectInput = BuildScancodeMap();

// Two keys of the list on one scancode would leave one of them unreachable.
constexpr bool EveryKeyHasItsOwnScancode() {
    size_t mapped = 0;
    for (uint8_t code : kScancodeToDirectInput) mapped += code != 0;
#define KIT_KEY_ONE(name, code, sdl) +1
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
// Keeps frames at 60 Hz. A 60 Hz vsync already delivers that, so the pacer sleeps only when a
// frame comes more than 2 ms early (no vsync, or a faster display); when the program falls a
// whole frame behind it starts counting afresh instead of rushing to catch up.
class FramePacer {
public:
    void Wait() {
        const uint64_t freq = SDL_GetPerformanceFrequency();
        const uint64_t period = freq / 60;
        const uint64_t slack = freq / 500;  // 2 ms
        uint64_t now = SDL_GetPerformanceCounter();
        if (next_ == 0) {
            next_ = now + period;
            return;
        }
        if (now + slack < next_) {
            const uint64_t ms = (next_ - now) * 1000 / freq;
            if (ms > 0) SDL_Delay(uint32_t(ms));
            while (SDL_GetPerformanceCounter() < next_) {
            }
            now = next_;
        }
        next_ = now > next_ + period ? now + period : next_ + period;
    }

private:
    uint64_t next_ = 0;
};

//--------------------------------------------------------------------------------------------
// [SECTION] SdlBackend
//--------------------------------------------------------------------------------------------
constexpr const char* kHeadlessHint = "run headless with pachislot-headless, see README";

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
            std::fprintf(stderr, "pachislot: no display available (DISPLAY is not set); %s\n", kHeadlessHint);
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            const char* display = std::getenv("DISPLAY");
            const char* wayland = std::getenv("WAYLAND_DISPLAY");
            const std::string where = display && *display   ? std::string("the display ") + display
                                      : wayland && *wayland ? std::string("the Wayland display ") + wayland
                                                            : std::string("a display");
            std::fprintf(stderr, "pachislot: cannot open a window on %s (%s); %s\n", where.c_str(),
                         SDL_GetError(), kHeadlessHint);
            SDL_Quit();
            return false;
        }
        sdlStarted_ = true;
        if (!CreateWindow()) {
            Shutdown();
            return false;
        }
        OpenAudio();
        startTicks_ = SDL_GetTicks64();
        return true;
    }

    void Shutdown() override {
        if (audio_ != 0) {
            SDL_CloseAudioDevice(audio_);
            audio_ = 0;
        }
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
        if (!renderer_) return;
        if (!EnsureTexture(backBuffer.width, backBuffer.height)) return;
        SDL_UpdateTexture(texture_, nullptr, backBuffer.pixels.data(), backBuffer.width * 4);
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        const Letterbox box = ComputeLetterbox(outW, outH, backBuffer.width, backBuffer.height);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect dst{box.x, box.y, box.w, box.h};
        SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
        pacer_.Wait();
        if (audio_ == 0) MixByWallClock();
    }

    int64_t NowMs() override { return int64_t(SDL_GetTicks64() - startTicks_); }

    bool GetKeys(uint8_t keys[256]) override {
        for (int i = 0; i < 256; ++i) keys[i] = (down_[i] | latched_[i]) ? 0x80 : 0;
        return true;
    }

    std::vector<TouchPoint> GetTouches() override {
        std::vector<TouchPoint> points;
        if (!window_) return points;
        int winW = 0, winH = 0;
        SDL_GetWindowSize(window_, &winW, &winH);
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

    void OnSoundCall(const char*, int32_t, int32_t) override {}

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

    // The window is the back buffer times the configured scale, shrunk (keeping its shape) when
    // it would not fit on the display.
    void WindowSize(int* w, int* h) const {
        *w = std::max(1, int(std::lround(config_.width * config_.scaleX)));
        *h = std::max(1, int(std::lround(config_.height * config_.scaleY)));
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
            (*w > usable.w || *h > usable.h)) {
            const double fit = std::min(double(usable.w) / *w, double(usable.h) / *h);
            *w = std::max(1, int(*w * fit));
            *h = std::max(1, int(*h * fit));
        }
    }

    bool CreateWindow() {
        int w = 0, h = 0;
        WindowSize(&w, &h);
        Uint32 flags = SDL_WINDOW_RESIZABLE;
        if (!config_.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, flags);
        if (!window_) {
            std::fprintf(stderr, "pachislot: cannot open a window (%s); %s\n", SDL_GetError(), kHeadlessHint);
            return false;
        }
        fullscreen_ = !config_.windowed;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) {
            std::fprintf(stderr, "pachislot: cannot draw into the window (%s); %s\n", SDL_GetError(),
                         kHeadlessHint);
            return false;
        }
        if (!EnsureTexture(config_.width, config_.height)) {
            std::fprintf(stderr, "pachislot: cannot make a %dx%d picture for the window (%s)\n",
                         config_.width, config_.height, SDL_GetError());
            return false;
        }
        return true;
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
            default:
                break;
        }
    }

    void HandleWindowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_CLOSE:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = hadFocus_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // The key-up events of keys held now go to another window: let go of everything.
                focused_ = false;
                std::fill(std::begin(down_), std::end(down_), 0);
                mouseHeld_ = false;
                fingers_.clear();
                break;
            default:
                break;
        }
    }

    // A key that goes down and up between two frames still shows as down for one frame.
    void SetKey(SDL_Scancode scancode, bool down) {
        const int32_t code = DirectInputKeyFromScancode(scancode);
        if (code <= 0 || code > 255) return;
        down_[code] = down ? 1 : 0;
        if (down) latched_[code] = 1;
    }

    void ToggleFullscreen() {
        fullscreen_ = !fullscreen_;
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }

    static constexpr int32_t kScratchFrames = 4096;

    WindowConfig config_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int32_t textureW_ = 0, textureH_ = 0;
    bool fullscreen_ = false;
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
    SDL_AudioDeviceID audio_ = 0;
    int64_t mixedFrames_ = 0;
    float scratch_[kScratchFrames * 2] = {};
};

}  // namespace

std::unique_ptr<IBackend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace kit::detail
