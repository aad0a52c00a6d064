// The window, frame and input operations: configuration before KitInit, the choice of backend,
// and the thin layer that hands frames, time and input between the game and the backend.
#include <cstdio>
#include <random>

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
};

KitState& Kit() {
    static KitState state;
    return state;
}

}  // namespace

IBackend* CurrentBackend() { return Kit().backend.get(); }

void NotifySoundCall(const char* op, int32_t handle, int32_t value) {
    if (IBackend* b = CurrentBackend()) b->OnSoundCall(op, handle, value);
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
        k.backendKind == Backend::Headless ? MakeHeadlessBackend() : MakeSdlBackend();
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
    k.backend->Present(*BackBuffer());
    ++k.presented;
    return 0;
}

int64_t GetPresentedFrameCount() { return Kit().presented; }

int32_t ClearDebugText() { return 0; }

int32_t SetWindowTitle(const char* text) {
    KitState& k = Kit();
    k.config.title = text ? text : "";
    if (k.backend) k.backend->SetTitle(k.config.title);
    return 0;
}

int32_t SetDepthTest(int32_t) { return 0; }
int32_t SetDepthWrite(int32_t) { return 0; }

int32_t GetTimeMs() {
    IBackend* b = CurrentBackend();
    const int64_t now = b ? b->NowMs() : 0;
    return static_cast<int32_t>(now & 0x7FFFFFFF);
}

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
