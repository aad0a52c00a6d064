// GameState_SlotGameDemo.h: the slot-game mode's main state until the slot game itself is built:
// it shows the kit demonstration and quits normally on Escape.
#pragma once

#include <memory>

#include "app/GameStateBase.h"
#include "app/KitDemo.h"

class CGameState_SlotGameDemo : public IGameStateBase {
public:
    // Loads the demonstration's files; one that is missing is logged and left out (still true).
    bool Init(CDataList& dataList) override;
    // 3 when Escape was pressed on the game screen, else 0.
    StateHandle Update(CDataList& dataList, uint8_t screenExtend) override;
    bool Draw(CDataList& dataList) override;

private:
    CKitDemo demo_;
};
