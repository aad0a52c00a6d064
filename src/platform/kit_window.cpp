// The window, frame and input operations: configuration before KitInit, the choice of backend,
// and the thin layer that hands frames, time and input between the game and the backend.
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "platform/headless.h"
#include "platform/kit_internal.h"

namespace kit::detail {

void StartLog();  // log.cpp

namespace {

struct KitState {
    Backend backendKind = Backend::Window;
    WindowConfig config;
    std::unique_ptr<IBackend> backend;
    std::vector<TouchPoint> touches;  // sampled once per ProcessWindowMessages
    int64_t presented = 0;            // frames presented in this process, over every KitInit
    // The game clock on a wall-clock backend: the backend's clock plus wallOffsetMs, or, while
    // the frame time is fixed, fixedBaseMs plus 1000/60 ms for every frame ended since. Switching
    // either way continues from the time last reported, so the clock never runs backwards.
    bool fixedTime = false;
    int64_t fixedBaseMs = 0;
    int64_t fixedFrames = 0;
    int64_t wallOffsetMs = 0;
    std::string note;                 // ShowNote's text, shown while noteFrames > 0
    int32_t noteFrames = 0;
    int32_t noteScreen = -1;  // the note's text at its own size, made on first use
};

KitState& Kit() {
    static KitState state;
    return state;
}

constexpr int32_t kNoteScale = 3;    // the note is the default font at three times its size
constexpr int32_t kNoteMargin = 24;  // back-buffer pixels from the corner

// Draws the note onto the back buffer, leaving the game's draw target and state as they were.
void DrawNote(KitState& k) {
    if (k.noteFrames <= 0) return;
    --k.noteFrames;
    const int32_t target = GetDrawTarget();
    const DrawState state = CurrentDrawState();
    CurrentDrawState() = DrawState{};
    const int32_t pad = 4;
    const int32_t width = DefaultFontTextWidth(k.note.c_str()) + 2 * pad;
    const int32_t height = GetDefaultFontSize() + 2 * pad;
    int32_t w = 0, h = 0;
    if (k.noteScreen >= 0 && (GetImageSize(k.noteScreen, &w, &h) != 0 || w != width || h != height)) {
        ReleaseHandle(k.noteScreen);
        k.noteScreen = -1;
    }
    if (k.noteScreen < 0) k.noteScreen = MakeScreen(std::max(width, 1), height, 0);
    if (k.noteScreen >= 0 && SetDrawTarget(k.noteScreen) == 0) {
        ClearDrawTarget();
        DrawText(pad, pad, k.note.c_str(), 0xFFFFFF);
        SetDrawTarget(kBackBuffer);
        CurrentDrawState().filter = kFilterBilinear;
        DrawImagePartScaled(kNoteMargin, kNoteMargin, kNoteMargin + width * kNoteScale,
                            kNoteMargin + height * kNoteScale, 0, 0, width, height, k.noteScreen, 0);
    }
    SetDrawTarget(target);
    CurrentDrawState() = state;
}

}  // namespace

IBackend* CurrentBackend() { return Kit().backend.get(); }

namespace {

// Milliseconds of game time since KitInit (0 without a backend).
int64_t GameTimeMs() {
    KitState& k = Kit();
    if (!k.backend) return 0;
    if (k.backend->ClockIsVirtual()) return k.backend->NowMs();
    if (k.fixedTime) return k.fixedBaseMs + k.fixedFrames * 1000 / 60;
    return k.backend->NowMs() + k.wallOffsetMs;
}

}  // namespace

void NotifySoundCall(const char* op, int32_t handle, int32_t value) {
    if (IBackend* b = CurrentBackend()) b->OnSoundCall(op, handle, SoundCallIndexNo(), value);
}

}  // namespace kit::detail

namespace kit {
using namespace detail;

int32_t SelectBackend(Backend backend) {
    if (Kit().backend) return -1;  // only before KitInit
    Kit().backendKind = backend;
    return 0;
}

int32_t SetStringEncoding(int32_t codePage) { return codePage == 65001 ? 0 : -1; }

int32_t SetRunInBackground(int32_t flag) {
    Kit().config.runInBackground = flag != 0;
    return 0;
}

int32_t SetScreenMode(int32_t width, int32_t height, int32_t colourBits, int32_t /*refreshRate*/) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || colourBits != 32) return -1;
    Kit().config.width = width;
    Kit().config.height = height;
    if (Kit().backend) CreateBackBuffer(width, height);
    return 0;
}

int32_t SetWindowed(int32_t flag) {
    Kit().config.windowed = flag != 0;
    return 0;
}

int32_t SetMultisampling(int32_t /*samples*/, int32_t /*quality*/) { return 0; }

int32_t SetWindowScale(double xRate, double yRate) {
    if (!(xRate > 0.0)) return -1;
    Kit().config.scaleX = xRate;
    Kit().config.scaleY = yRate < 0.0 ? xRate : yRate;
    return 0;
}

int32_t SetWindowPlacement(int32_t x, int32_t y, int32_t width, int32_t height) {
    WindowConfig& c = Kit().config;
    const bool sized = width > 0 && height > 0;
    c.placeX = sized ? x : 0;
    c.placeY = sized ? y : 0;
    c.placeW = sized ? width : 0;
    c.placeH = sized ? height : 0;
    return 0;
}

int32_t GetWindowPlacement(int32_t* x, int32_t* y, int32_t* width, int32_t* height, int32_t* fullscreen) {
    const WindowConfig& c = Kit().config;
    WindowPlacement p{c.placeX, c.placeY, c.placeW, c.placeH, !c.windowed};
    if (IBackend* b = CurrentBackend()) b->GetPlacement(&p);
    if (x) *x = p.x;
    if (y) *y = p.y;
    if (width) *width = p.width;
    if (height) *height = p.height;
    if (fullscreen) *fullscreen = p.fullscreen ? 1 : 0;
    return 0;
}

int32_t KitInit() {
    KitState& k = Kit();
    if (k.backend) return 0;
    std::unique_ptr<IBackend> backend =
        k.backendKind == Backend::Headless ? MakeHeadlessBackend() : MakeWindowBackend();
    if (!backend || !backend->Init(k.config)) return -1;
    StartLog();
    k.backend = std::move(backend);
    CreateBackBuffer(k.config.width, k.config.height);
    SetDrawTarget(kBackBuffer);
    return 0;
}

int32_t KitEnd() {
    KitState& k = Kit();
    WaitForLoads();
    ShutdownMixer();
    UnregisterAll();
    ReleaseBackBuffer();
    if (k.backend) {
        k.backend->Shutdown();
        k.backend.reset();
    }
    k.touches.clear();
    k.fixedTime = false;
    k.fixedFrames = k.fixedBaseMs = k.wallOffsetMs = 0;
    k.noteFrames = 0;
    k.noteScreen = -1;  // released with every other handle
    return 0;
}

int32_t ProcessWindowMessages() {
    KitState& k = Kit();
    if (!k.backend) return -1;
    if (!k.backend->ProcessMessages()) return -1;
    k.touches = k.backend->GetTouches();
    return 0;
}

int32_t PresentFrame() {
    KitState& k = Kit();
    if (!k.backend || !BackBuffer()) return -1;
    DrawNote(k);
    k.backend->Present(*BackBuffer());
    ++k.presented;
    if (k.fixedTime) ++k.fixedFrames;
    return 0;
}

int32_t SkipPresent() {
    KitState& k = Kit();
    if (!k.backend || !BackBuffer()) return -1;
    k.backend->SkipPresent();
    if (k.fixedTime) ++k.fixedFrames;
    return 0;
}

int32_t IsWindowHidden() {
    IBackend* b = CurrentBackend();
    return b && b->WindowHidden() ? 1 : 0;
}

int32_t PassHiddenFrame() {
    KitState& k = Kit();
    if (!k.backend || !BackBuffer()) return -1;
    if (k.noteFrames > 0) --k.noteFrames;  // a note's time passes while nobody sees it
    k.backend->PassHiddenFrame();
    if (k.fixedTime) ++k.fixedFrames;
    return 0;
}

int32_t ReportBetPhase(int32_t inBetPhase, int32_t waitsForPlayer) {
    headless::ReportBetPhase(inBetPhase != 0, waitsForPlayer != 0);
    return 0;
}

int32_t IsFrameWatched() {
    IBackend* b = CurrentBackend();
    return b && b->FrameWatched() ? 1 : 0;
}

int32_t SetFixedFrameTime(int32_t flag) {
    KitState& k = Kit();
    const bool fixed = flag != 0;
    if (fixed == k.fixedTime) return 0;
    const int64_t now = GameTimeMs();
    k.fixedTime = fixed;
    if (fixed) {
        k.fixedBaseMs = now;
        k.fixedFrames = 0;
    } else if (k.backend && !k.backend->ClockIsVirtual()) {
        k.wallOffsetMs = now - k.backend->NowMs();
    }
    return 0;
}

int64_t GetPresentedFrameCount() { return Kit().presented; }

int32_t ClearDebugText() { return 0; }

int32_t ShowNote(const char* text, int32_t frames) {
    KitState& k = Kit();
    k.note = text ? text : "";
    k.noteFrames = k.note.empty() ? 0 : std::max(frames, 0);
    return 0;
}

int32_t SetWindowTitle(const char* text) {
    KitState& k = Kit();
    k.config.title = text ? text : "";
    if (k.backend) k.backend->SetTitle(k.config.title);
    return 0;
}

int32_t SetDepthTest(int32_t) { return 0; }
int32_t SetDepthWrite(int32_t) { return 0; }

int32_t GetTimeMs() { return static_cast<int32_t>(GameTimeMs() & 0x7FFFFFFF); }

uint32_t GetRandomSeed() {
    if (IBackend* b = CurrentBackend()) return b->RandomSeed();
    std::random_device rd;
    return rd();
}

int32_t GetKeyboardState(uint8_t keys[256]) {
    IBackend* b = CurrentBackend();
    if (!b || !keys) return -1;
    return b->GetKeys(keys) ? 0 : -1;
}

int32_t GetTouchCount() { return static_cast<int32_t>(Kit().touches.size()); }

int32_t GetTouchPoint(int32_t index, int32_t* x, int32_t* y, int32_t* id, int32_t* device) {
    const auto& t = Kit().touches;
    if (index < 0 || static_cast<size_t>(index) >= t.size()) return -1;
    if (x) *x = t[index].x;
    if (y) *y = t[index].y;
    if (id) *id = t[index].id;
    if (device) *device = t[index].device;
    return 0;
}

}  // namespace kit
