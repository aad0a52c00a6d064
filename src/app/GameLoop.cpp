#include "app/GameLoop.h"

#include <algorithm>
#include <memory>

#include "app/ControlTester.h"
#include "app/GameMode_SlotGameMain.h"
#include "app/KeyExport.h"
#include "app/KeyInput.h"
#include "app/GameModeBase.h"
#include "app/SelectMode.h"
#include "app/VolumeKeys.h"
#include "platform/kit.h"

uint8_t CGameLoop_S::Run() {
    Begin();
    while (Step()) {
    }
    return Finish();
}

void CGameLoop_S::Begin() {
    CKeyInput_S::GetInstance();
    CSelectMode_S& select = CSelectMode_S::GetInstance();  // creates the first mode and Inits it
    CKeyExport_S::GetInstance();
    if (!select.GetMode()) select.StartFirstMode();  // a second run in the same process
    result_ = 1;
    unshown_ = 0;
}

bool CGameLoop_S::Step() {
    CSelectMode_S& select = CSelectMode_S::GetInstance();
    if (kit::ProcessWindowMessages() != 0) return false;  // window closed: no present
    // Minimised or hidden, the game goes on but nothing is composed or shown.
    const bool hidden = kit::IsWindowHidden() != 0 && kit::IsFrameWatched() == 0;
    const bool shown = StartFrame(select.GetMode(), unshown_) && !hidden;
    if (hidden) kit::SetCompositionSkipped(1);
    if (kit::ClearDrawTarget() != 0) return false;
    kit::ClearDebugText();
    const bool inputRead = CKeyInput_S::GetInstance().UpdateInput();
    if (inputRead) UpdateVolumeKeys(CKeyExport_S::GetInstance());

    IGameModeBase* mode = select.GetMode();
    const GameModeCode code = mode ? mode->Update(0) : kGameModeError;
    const bool quit = code != kGameModeStay && SwitchMode(code, result_);

    EndFrame(shown, hidden);
    return inputRead && !quit;
}

uint8_t CGameLoop_S::Finish() {
    kit::SetCompositionSkipped(0);
    kit::SetFixedFrameTime(0);
    // The mode still current (window closed, input failed) is released before the kit ends.
    CSelectMode_S::GetInstance().DeleteMode();
    return result_;
}

bool CGameLoop_S::StartFrame(const IGameModeBase* mode, int32_t& unshown) {
    const int32_t perShown = mode ? std::max(1, mode->FramesPerShownFrame()) : 1;
    // Under fast-forward the game clock counts frames, not the wall clock, so every frame is
    // 1000/60 ms of game time however fast the frames run.
    kit::SetFixedFrameTime(perShown > 1 ? 1 : 0);
    // A frame the headless driver takes a screenshot of is always composed and shown.
    const bool shown = ++unshown >= perShown || kit::IsFrameWatched() != 0;
    if (shown) unshown = 0;
    kit::SetCompositionSkipped(shown ? 0 : 1);
    return shown;
}

void CGameLoop_S::EndFrame(bool shown, bool hidden) {
    kit::SetCompositionSkipped(0);
    if (hidden) {
        kit::PassHiddenFrame();
    } else if (shown) {
        kit::PresentFrame();
    } else {
        kit::SkipPresent();
    }
}

bool CGameLoop_S::SwitchMode(GameModeCode code, uint8_t& result) {
    CSelectMode_S& select = CSelectMode_S::GetInstance();
    select.DeleteMode();
    switch (code) {
        case kGameModeToControlTest:
            select.SetMode(std::make_unique<CControlTester>())->Init();
            return false;
        case kGameModeToSlotGame:
            select.SetMode(std::make_unique<CGameMode_SlotGameMain>())->Init();
            return false;
        case kGameModeQuit:
            result = 1;
            return true;
        case kGameModeError:
            result = 0;
            return true;
        default:
            kit::LogFormat("不明なGameModeCode(%d)を取得しました。", code);
            result = 0;
            return true;
    }
}
