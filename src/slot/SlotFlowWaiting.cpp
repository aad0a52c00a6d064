// The waiting flow: lottery and the start of the wait.
#include "slot/SlotFlowWaiting.h"

#include "slot/SlotMachine.h"

bool CSlotFlowWaiting::Init(CSlotMachine& core) {
    core.castTable.ResetGame();
    core.randomizer.Draw(core.state);  // without a fitting table the last flag stays
    core.timings.fire(kTimingWaitStart);
    return true;
}

int32_t CSlotFlowWaiting::Update(CSlotMachine& core) {
    const CEffectTimingManager& t = core.timings;
    if (t.isRunning(kTimingAllReelStart) && t.now() < t.timing(kTimingAllReelStart).start) return kFlowStay;
    core.timings.clear(kTimingWaitStart);
    core.timings.fire(kTimingWaitEnd);
    return kFlowReelAcc;
}
