#include "app/GameLoop.h"

#include <memory>

#include "app/ControlTester.h"
#include "app/GameMode_SlotGameMain.h"
#include "app/KeyExport.h"
#include "app/KeyInput.h"
#include "app/SelectMode.h"
#include "app/VolumeKeys.h"
#include "platform/kit.h"

uint8_t CGameLoop_S::Run() {
    CKeyInput_S& input = CKeyInput_S::GetInstance();
    CSelectMode_S& select = CSelectMode_S::GetInstance();  // creates the first mode and Inits it
    CKeyExport_S::GetInstance();
    if (!select.GetMode()) select.StartFirstMode();  // a second run in the same process

    uint8_t result = 1;
    for (;;) {
        if (kit::ProcessWindowMessages() != 0) break;  // window closed: no present
        if (kit::ClearDrawTarget() != 0) break;
        kit::ClearDebugText();
        const bool inputRead = input.UpdateInput();
        if (inputRead) UpdateVolumeKeys(CKeyExport_S::GetInstance());

        IGameModeBase* mode = select.GetMode();
        const GameModeCode code = mode ? mode->Update(0) : kGameModeError;
        const bool quit = code != kGameModeStay && SwitchMode(code, result);

        kit::PresentFrame();
        if (!inputRead || quit) break;
    }
    // The mode still current (window closed, input failed) is released before the kit ends.
    select.DeleteMode();
    return result;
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
