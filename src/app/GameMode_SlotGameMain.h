// GameMode_SlotGameMain.h: the slot-game mode, the program's first mode. Launch list
// "data/launchData/gameMain.act"; states: loading, then the slot game.
#pragma once

#include "app/GameModeBase.h"

class CGameMode_SlotGameMain : public IGameModeBase {
public:
    CGameMode_SlotGameMain() = default;

protected:
    const char* LaunchListPath() const override;
    const Messages& GetMessages() const override;
    std::unique_ptr<IGameStateBase> MakeMainState() override;
};
