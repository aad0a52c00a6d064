// The reel-acceleration flow.
#include "slot/SlotFlowReelAcc.h"

#include <algorithm>

#include "slot/SlotMachine.h"

bool CSlotFlowReelAcc::Init(CSlotMachine& core) {
    const CSlotState& s = core.state;
    const bool started = core.StartReels(s.flagID, s.bonusID, s.betNum);
    // The reel move fires allReelStop only while it is not running, so the last game's timing has
    // to be cleared here.
    core.timings.clear(kTimingAllReelStop);
    core.timings.fire(kTimingAllReelStart);
    return started;
}

int32_t CSlotFlowReelAcc::Update(CSlotMachine& core) {
    const bool allTurning = std::all_of(core.reels.begin(), core.reels.end(), [](const CReel& reel) {
        // A reel already sliding counts as well; otherwise the flow would not move on while one
        // slides.
        return reel.State() == CReel::kFullSpeed || reel.State() == CReel::kStopping;
    });
    return allTurning ? kFlowReelMove : kFlowStay;
}
