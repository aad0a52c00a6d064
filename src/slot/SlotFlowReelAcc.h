// SlotFlowReelAcc.h: the reels start with the game's flag, bonus and bet and accelerate; the
// flow gives way to the reel move when every reel turns at full speed (or already slides to a
// stop).
#pragma once

#include "slot/SlotFlowManager.h"

class CSlotFlowReelAcc : public ISlotFlowManager {
public:
    // False when a reel was not at rest, which would leave the game waiting for ever.
    bool Init(CSlotMachine& core) override;
    int32_t Update(CSlotMachine& core) override;
};
