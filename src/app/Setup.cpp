// The start-up routine: kit configuration, the frame loop, the orderly end.
#include "app/Setup.h"

#include <functional>
#include <new>

#include "app/GameLoop.h"
#include "app/PlayerOptions.h"
#include "platform/kit.h"

namespace {

constexpr int32_t kScreenWidth = 1920;
constexpr int32_t kScreenHeight = 1080;
constexpr int32_t kColourBits = 32;
constexpr int32_t kRefreshRate = 60;
constexpr int32_t kUtf8CodePage = 65001;

// The window: where the player left it; a half-size argument asks for half size (placed as the
// player left it, else centred); --fullscreen and a window left in full screen start there.
void ConfigureKit(const ProgramOptions& options, const PlayerOptions& player) {
    kit::SetStringEncoding(kUtf8CodePage);  // every string passed to the kit is UTF-8
    kit::SetRunInBackground(1);
    kit::SetScreenMode(kScreenWidth, kScreenHeight, kColourBits, kRefreshRate);
    kit::SetWindowed(options.fullscreen || player.fullscreen ? 0 : 1);
    kit::SetMultisampling(3, 2);
    if (options.halfSize) {
        kit::SetWindowScale(0.5, -1.0);  // the back buffer stays 1920 x 1080
        if (player.windowWidth > 0 && player.windowHeight > 0) {
            kit::SetWindowPlacement(player.windowX, player.windowY, kScreenWidth / 2, kScreenHeight / 2);
        }
    } else {
        kit::SetWindowPlacement(player.windowX, player.windowY, player.windowWidth, player.windowHeight);
    }
    kit::SetMasterVolume(player.masterVolume);
    kit::SetMute(player.mute);
}

// The player's options as the program ends: the window's place and full-screen state.
void RememberWindow(PlayerOptions& player) {
    int32_t x = 0, y = 0, width = 0, height = 0, fullscreen = 0;
    kit::GetWindowPlacement(&x, &y, &width, &height, &fullscreen);
    if (width <= 0 || height <= 0) return;  // no window was shown
    player.windowX = x;
    player.windowY = y;
    player.windowWidth = width;
    player.windowHeight = height;
    player.fullscreen = fullscreen != 0;
}

void PrepareDrawing() {
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::SetDepthTest(1);
    kit::SetDepthWrite(1);
    kit::SetScaleFilter(kit::kFilterBilinear);
}

}  // namespace

uint8_t CSetup_S::StartUp(const ProgramOptions& options) {
    if (!Begin(options)) return 0;  // nothing to end, nothing logged
    while (Step()) {
    }
    return End();
}

bool CSetup_S::Begin(const ProgramOptions& options) {
    CPlayerOptions_S& player = CPlayerOptions_S::GetInstance();
    player.path = options.playerOptionsFile;
    PlayerOptionsRead read;
    if (!player.path.empty()) read = ReadPlayerOptions(player.path);
    player.values = read.options;
    ConfigureKit(options, player.values);
    if (kit::KitInit() != 0) return false;
    if (!read.problem.empty()) kit::LogText(read.problem.c_str());
    PrepareDrawing();
    running_ = Guarded([] { CGameLoop_S::GetInstance().Begin(); });
    result_ = 0;
    return true;
}

bool CSetup_S::Step() {
    if (!running_) return false;
    bool more = false;
    running_ = Guarded([&more] { more = CGameLoop_S::GetInstance().Step(); });
    if (running_ && !more) {
        running_ = false;
        finished_ = Guarded([this] {
            result_ = CGameLoop_S::GetInstance().Finish();
            if (result_ == 0) kit::LogText("ソフトが強制終了しました。\n");
        });
    }
    return running_;
}

uint8_t CSetup_S::End() {
    CPlayerOptions_S& player = CPlayerOptions_S::GetInstance();
    if (!player.path.empty()) {
        RememberWindow(player.values);
        player.Save();
    }
    kit::KitEnd();
    const uint8_t result = finished_ ? result_ : 0;
    finished_ = false;
    return result;
}

bool CSetup_S::Guarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        kit::LogText("メモリ確保時に問題が発生しました。\n");
        kit::LogText("ソフトが強制終了しました。\n");
        return false;
    }
}
