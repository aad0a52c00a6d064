// The start-up routine: kit configuration, the frame loop, the orderly end.
#include "app/Setup.h"

#include <new>

#include "app/GameLoop.h"
#include "platform/kit.h"

namespace {

constexpr int32_t kScreenWidth = 1920;
constexpr int32_t kScreenHeight = 1080;
constexpr int32_t kColourBits = 32;
constexpr int32_t kRefreshRate = 60;
constexpr int32_t kUtf8CodePage = 65001;

void ConfigureKit(bool halfSize) {
    kit::SetStringEncoding(kUtf8CodePage);  // every string passed to the kit is UTF-8
    kit::SetRunInBackground(1);
    kit::SetScreenMode(kScreenWidth, kScreenHeight, kColourBits, kRefreshRate);
    kit::SetWindowed(1);
    kit::SetMultisampling(3, 2);
    if (halfSize) kit::SetWindowScale(0.5, -1.0);  // the back buffer stays 1920 x 1080
}

void PrepareDrawing() {
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::SetDepthTest(1);
    kit::SetDepthWrite(1);
    kit::SetScaleFilter(kit::kFilterBilinear);
}

}  // namespace

uint8_t CSetup_S::StartUp(bool halfSize) {
    ConfigureKit(halfSize);
    if (kit::KitInit() != 0) return 0;  // nothing to end, nothing logged
    PrepareDrawing();

    uint8_t result = 0;
    try {
        result = CGameLoop_S::GetInstance().Run();
        if (result == 0) kit::LogText("ソフトが強制終了しました。\n");
    } catch (const std::bad_alloc&) {
        kit::LogText("メモリ確保時に問題が発生しました。\n");
        kit::LogText("ソフトが強制終了しました。\n");
        result = 0;
    }
    kit::KitEnd();
    return result;
}
