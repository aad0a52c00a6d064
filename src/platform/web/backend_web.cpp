// The web backend: the game in a page of a browser (the browser build's Backend::Window).
//
// The back buffer goes to the page's canvas with putImageData (the page letterboxes the canvas);
// keys come from KeyboardEvent.code through the kit's key list (kit_keys.h); touches and the left
// mouse button are the kit's touch points in back-buffer pixels (the mouse as id 0 of device -1,
// as in the SDL backend; a touch or click that began and ended between two frames still counts
// for one frame). Game controllers in the Gamepad API's standard layout press the keys the SDL
// backend's controllers press (gamepad_buttons.h), read once a frame. The clock is performance.now(), advanced by at most kMaxStepMs between two
// reads, so that a tab that was hidden neither races to catch up nor loses the game's timing.
// Sound: every frame mixes what the page's AudioWorklet asks for (it keeps a short queue) and
// hands it over. FileSync stores the page's files in IndexedDB. The page's script
// (web/pachislot-pre.js) holds the browser side; this file only calls Module.pachislotWeb.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gamepad_buttons.h"
#include "platform/kit_internal.h"

namespace kit::detail {
namespace {

constexpr double kMaxStepMs = 100.0;
constexpr int32_t kMaxMixFrames = 8192;  // stereo frames mixed at most in one frame

//--------------------------------------------------------------------------------------------
// Keys: KeyboardEvent.code to the kit's codes
//--------------------------------------------------------------------------------------------
struct WebKey {
    std::string_view code;
    uint8_t key;
};

#define KIT_WEB_KEY(name, dik, sdl, web) WebKey{web, dik},
constexpr WebKey kWebKeys[] = {KIT_ENUMERATE_KEYS(KIT_WEB_KEY)};
#undef KIT_WEB_KEY

constexpr bool WebCodesUnique() {
    for (size_t i = 0; i < std::size(kWebKeys); ++i)
        for (size_t j = i + 1; j < std::size(kWebKeys); ++j)
            if (kWebKeys[i].code == kWebKeys[j].code || kWebKeys[i].key == kWebKeys[j].key) return false;
    return true;
}
static_assert(WebCodesUnique(), "every KeyboardEvent.code and key code of kit_keys.h is used once");

int32_t KeyOfCode(std::string_view code) {
    for (const WebKey& k : kWebKeys)
        if (k.code == code) return k.key;
    return -1;
}

// The standard gamepad's buttons on the game's keys.
struct PadButton {
    int32_t index;  // in Gamepad.buttons
    uint8_t key;
};
#define KIT_WEB_PAD_BUTTON(sdl, web, key) PadButton{web, KEY_##key},
constexpr PadButton kPadButtons[] = {KIT_ENUMERATE_PAD_BUTTONS(KIT_WEB_PAD_BUTTON)};
#undef KIT_WEB_PAD_BUTTON
static_assert(std::all_of(std::begin(kPadButtons), std::end(kPadButtons),
                          [](const PadButton& b) { return b.index >= 0 && b.index < 31; }),
              "the page reports the standard gamepad's buttons 0 to 30 as bits");

//--------------------------------------------------------------------------------------------
// Input as the page reports it between frames
//--------------------------------------------------------------------------------------------
struct WebInput {
    std::array<uint8_t, 256> keys{};
    std::vector<TouchPoint> touches;  // held now
    std::vector<TouchPoint> taps;     // began and ended since the last frame
};

WebInput& Input() {
    static WebInput input;
    return input;
}

class WebBackend : public IBackend {
public:
    bool Init(const WindowConfig& config) override {
        config_ = config;
        Input() = WebInput{};
        lastReadMs_ = emscripten_get_now();
        clockMs_ = 0.0;
        const bool ok = EM_ASM_INT({ return Module.pachislotWeb ? Module.pachislotWeb.init($0, $1) : 0; },
                                   config.width, config.height) != 0;
        if (!ok) std::fputs("pachislot: error: the page has no canvas for the game\n", stderr);
        SetTitle(config.title);
        return ok;
    }

    void Shutdown() override {
        EM_ASM({ Module.pachislotWeb.shutdown(); });
        Input() = WebInput{};
    }

    bool ProcessMessages() override {
        WebInput& in = Input();
        frameTouches_ = in.touches;
        frameTouches_.insert(frameTouches_.end(), in.taps.begin(), in.taps.end());
        in.taps.clear();
        // The buttons held on any standard gamepad, as bits by button index.
        const uint32_t pads = uint32_t(EM_ASM_INT({ return Module.pachislotWeb.gamepadButtons(); }));
        padKeys_.fill(0);
        for (const PadButton& b : kPadButtons)
            if (pads & (1u << b.index)) padKeys_[b.key] = 0x80;
        return true;  // a page is never closed from inside: leaving it ends the program
    }

    void Present(const Surface& backBuffer) override {
        const std::vector<uint32_t>& pixels = backBuffer.Pixels();
        EM_ASM({ Module.pachislotWeb.present($0, $1, $2); }, pixels.data(), backBuffer.width, backBuffer.height);
        EndFrame();
    }

    void SkipPresent() override { EndFrame(); }
    bool ClockIsVirtual() override { return false; }
    bool FrameWatched() override { return false; }

    int64_t NowMs() override {
        const double now = emscripten_get_now();
        const double step = now - lastReadMs_;
        clockMs_ += step < 0.0 ? 0.0 : (step > kMaxStepMs ? kMaxStepMs : step);
        lastReadMs_ = now;
        return int64_t(clockMs_);
    }

    bool GetKeys(uint8_t keys[256]) override {
        const auto& held = Input().keys;
        for (size_t i = 0; i < 256; ++i) keys[i] = held[i] | padKeys_[i];
        return true;
    }

    std::vector<TouchPoint> GetTouches() override { return frameTouches_; }

    void SetTitle(const std::string& title) override {
        EM_ASM({ document.title = UTF8ToString($0); }, title.c_str());
    }

    uint32_t RandomSeed() override {
        std::random_device rd;  // crypto.getRandomValues
        return rd();
    }

    void OnSoundCall(const char*, int32_t, int32_t, int32_t) override {}

    bool GetPlacement(WindowPlacement* out) override {
        out->x = out->y = 0;
        out->width = EM_ASM_INT({ return Module.pachislotWeb.viewWidth(); });
        out->height = EM_ASM_INT({ return Module.pachislotWeb.viewHeight(); });
        out->fullscreen = EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0;
        return true;
    }

    void FileSynced() override { EM_ASM({ Module.pachislotWeb.syncFiles(); }); }

private:
    // The end of every frame: the loader's queued jobs (there is no loader thread), then the sound
    // the page's audio queue wants.
    void EndFrame() {
        WaitForLoads();
        const int32_t wanted = EM_ASM_INT({ return Module.pachislotWeb.audioFramesWanted(); });
        if (wanted <= 0) return;
        const int32_t frames = wanted > kMaxMixFrames ? kMaxMixFrames : wanted;
        mix_.resize(size_t(frames) * 2);
        MixAudio(mix_.data(), frames);
        EM_ASM({ Module.pachislotWeb.queueAudio($0, $1); }, mix_.data(), frames);
    }

    WindowConfig config_;
    double lastReadMs_ = 0.0;
    double clockMs_ = 0.0;
    std::vector<TouchPoint> frameTouches_;
    std::array<uint8_t, 256> padKeys_{};  // the keys the gamepads hold this frame
    std::vector<float> mix_;
};

}  // namespace

std::unique_ptr<IBackend> MakeWindowBackend() { return std::make_unique<WebBackend>(); }

}  // namespace kit::detail

// The page's input, called from web/pachislot-pre.js between frames.
extern "C" {

// A key went down or up; 1 when the kit knows the key (the page then keeps it from the browser).
EMSCRIPTEN_KEEPALIVE int pachislot_web_key(const char* code, int down) {
    const int32_t key = kit::detail::KeyOfCode(code ? code : "");
    if (key < 0) return 0;
    kit::detail::Input().keys[size_t(key)] = down ? 0x80 : 0;
    return 1;
}

// Every key up (the page lost the focus).
EMSCRIPTEN_KEEPALIVE void pachislot_web_release_keys() { kit::detail::Input().keys.fill(0); }

// The touch points held now: `count` triples (x, y, id) in back-buffer pixels, of `device`
// (0: touch screen, -1: the mouse); the points of the other device stay.
EMSCRIPTEN_KEEPALIVE void pachislot_web_touches(const int32_t* xyid, int count, int device) {
    auto& held = kit::detail::Input().touches;
    std::erase_if(held, [device](const kit::detail::TouchPoint& p) { return p.device == device; });
    for (int i = 0; i < count; ++i) held.push_back({xyid[3 * i], xyid[3 * i + 1], xyid[3 * i + 2], device});
}

// A touch point that began and ended since the last frame: it still counts for one frame.
EMSCRIPTEN_KEEPALIVE void pachislot_web_tap(int x, int y, int id, int device) {
    kit::detail::Input().taps.push_back({x, y, id, device});
}
}
