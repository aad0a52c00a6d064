// GameState_ReadingData.h: the loading state, first state of every mode. It shows "NowLoading..."
// in the system font while the kit loads the launch list's background entries, then checks the
// loads and hands over to the mode's main state.
#pragma once

#include <cstdint>

#include "data/GameStateBase.h"

class CGameState_ReadingData : public IGameStateBase {
public:
    // Looks up "systemFont" in the system data (entry 0 of the table). Always true.
    bool Init(CDataList& dataList) override;
    // 0 while loads are pending; then 1 when every load succeeded, 4 when one failed.
    StateHandle Update(CDataList& dataList, uint8_t screenExtend) override;
    bool Draw(CDataList& dataList) override;

private:
    int32_t fontHandle_ = -1;  // -1 when "systemFont" is missing: the text is then not drawn
};
