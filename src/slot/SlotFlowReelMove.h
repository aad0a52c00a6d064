// SlotFlowReelMove.h: the stop buttons. Each frame at most one stop key is taken (left, then
// down, then right), and only while no menu is open and none of the lever and bet keys is held;
// after every taken press the collection checks its patterns. The reach check runs every frame.
// When all reels rest, "allReelStop" goes on, and the payout starts once the player has
// released every key.
#pragma once

#include "slot/SlotFlowManager.h"

class CSlotFlowReelMove : public ISlotFlowManager {
public:
    bool Init(CSlotMachine& core) override;
    // 7 when the bet has no pay-line group (the reach check fails).
    int32_t Update(CSlotMachine& core) override;
};
