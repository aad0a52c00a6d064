// SlotFlowWaiting.h: the wait after the lever. Its Init resets the cast table's per-game results,
// draws the lottery (the sequence then counts a game as started); it gives way to the reel acceleration at
// its first update (the reels of the previous game started earlier than now).
#pragma once

#include "slot/SlotFlowManager.h"

class CSlotFlowWaiting : public ISlotFlowManager {
public:
    bool Init(CSlotMachine& core) override;
    int32_t Update(CSlotMachine& core) override;
};
