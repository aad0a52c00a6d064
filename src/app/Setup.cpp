// The start-up routine: kit configuration, the frame loop, the orderly end.
#include "app/Setup.h"

#include <cstdio>
#include <functional>
#include <new>
#include <string>

#include "app/FatalError.h"
#include "app/GameLoop.h"
#include "app/PlayDataLock.h"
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

namespace {

// The game could not go on: the player sees why in the window before it ends.
void EndWithFatalError(const ProgramOptions& options) {
    kit::LogText("ソフトが強制終了しました。\n");
    if (options.showFatalError) ShowFatalErrorScreen();
}

// A second program on the same play data plays nothing: it says so and ends.
uint8_t RefuseHeldPlayData(const ProgramOptions& options, const CPlayDataLock& lock,
                           CPlayDataLock::Result locked) {
    const std::string folder = kit::GetPlayDataFolder();
    // The program that holds the folder keeps its log.txt: this one writes to standard error only.
    kit::SetLogFileWritten(0);
    if (kit::KitInit() != 0) {
        if (locked == CPlayDataLock::Result::kInUse) {
            std::fprintf(stderr, _("pachislot: error: this machine's play (%s) is open in another window\n"),
                         folder.c_str());
        }
        return 0;
    }
    if (locked == CPlayDataLock::Result::kInUse) {
        RaiseFatalError(_("This machine's play is open in another window: play it there, or close that window first."));
    } else {
        RaiseFatalError(kit::Format(_("The play data folder %s cannot be opened."), folder.c_str()), lock.error());
    }
    if (options.showFatalError) ShowFatalErrorScreen(false);  // this program wrote no log.txt
    kit::KitEnd();
    kit::SetLogFileWritten(1);
    return 0;
}

}  // namespace

uint8_t CSetup_S::StartUp(const ProgramOptions& options) {
    if (!Begin(options)) return 0;  // nothing to end, nothing logged
    while (Step()) {
    }
    return End();
}

bool CSetup_S::Begin(const ProgramOptions& options) {
    options_ = options;
    CPlayerOptions_S& player = CPlayerOptions_S::GetInstance();
    player.path = options.playerOptionsFile;
    PlayerOptionsRead read;
    if (!player.path.empty()) read = ReadPlayerOptions(player.path);
    player.values = read.options;
    ConfigureKit(options, player.values);
    ClearFatalError();
    // Before the kit starts, so that a refused program never opens the log of the one playing.
    const CPlayDataLock::Result locked = lock_.Acquire(kit::GetPlayDataFolder());
    if (locked != CPlayDataLock::Result::kHeld) {
        RefuseHeldPlayData(options, lock_, locked);
        return false;
    }
    if (kit::KitInit() != 0) {
        lock_.Release();
        return false;
    }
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
            if (result_ == 0) EndWithFatalError(options_);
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
    lock_.Release();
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
        RaiseFatalError(_("The game ran out of memory."));
        EndWithFatalError(options_);
        return false;
    }
}
