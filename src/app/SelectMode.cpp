/*
 * Replaces the held game mode and builds the first one from the setup's choice.
 */
#include "app/SelectMode.h"

#include "app/ControlTester.h"
#include "app/GameMode_SlotGameMain.h"
#include "app/Setup.h"

IGameModeBase* CSelectMode_S::SetMode(std::unique_ptr<IGameModeBase> mode) {
    mode_ = std::move(mode);
    return mode_.get();
}

void CSelectMode_S::StartFirstMode() {
    // Without this, the new mode would be constructed while the old one still exists.
    mode_.reset();
    if (CSetup_S::GetInstance().firstMode == FirstMode::ControlTest) {
        mode_ = std::make_unique<CControlTester>();
    } else {
        mode_ = std::make_unique<CGameMode_SlotGameMain>();
    }
    mode_->Init();
}
