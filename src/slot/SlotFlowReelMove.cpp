// The reel-move flow: stop keys, reach check, the end of the reel motion.
#include "slot/SlotFlowReelMove.h"

#include <algorithm>

#include "platform/kit.h"
#include "slot/SlotCollection.h"
#include "slot/SlotMachine.h"

using slotflow::Held;
using slotflow::Pressed;

namespace {

// The stop key pressed in this frame, as a reel number; -1 for none.
int32_t PressedStopKey(const CSlotMachine& core) {
    // When two stop keys go down in one frame only the first in this order counts. The other press
    // is lost, as Pressed holds for a single frame.
    if (Pressed(core, kit::KEY_LEFT)) return 0;
    if (Pressed(core, kit::KEY_DOWN)) return 1;
    if (Pressed(core, kit::KEY_RIGHT)) return 2;
    return -1;
}

}  // namespace

bool CSlotFlowReelMove::Init(CSlotMachine& core) { return true; }

int32_t CSlotFlowReelMove::Update(CSlotMachine& core) {
    // The up arrow that started the game blocks the stop keys until it is released.
    const bool free = !slotflow::MenuOpen(core) && !Held(core, kit::KEY_UP) && !Held(core, kit::KEY_1) &&
                      !Held(core, kit::KEY_2) && !Held(core, kit::KEY_3);
    if (free) {
        const int32_t reel = PressedStopKey(core);
        if (reel >= 0) {
            core.StopReel(reel);
            if (core.collection != nullptr) core.collection->Check(core, core.state);
        }
    }
    // Runs after the stop key, so the check works on the state that includes a stop accepted in
    // this frame.
    if (!core.castTable.ReachCheck(core)) {
        kit::LogFormat("\"cast\"に掛け数%dのラインがありません。", core.state.betNum);
        return kFlowError;
    }

    const bool moving = std::any_of(core.reels.begin(), core.reels.end(), [](const CReel& reel) {
        return reel.State() == CReel::kFullSpeed || reel.State() == CReel::kStopping;
    });
    if (moving) return kFlowStay;
    // The test keeps the time of the first update at rest; firing on each frame would restart the
    // timing while the player still holds a key.
    if (!core.timings.isRunning(kTimingAllReelStop)) core.timings.fire(kTimingAllReelStop);

    const bool stopKeyHeld =
        Held(core, kit::KEY_LEFT) || Held(core, kit::KEY_DOWN) || Held(core, kit::KEY_RIGHT);
    // A key still held keeps the flow here although the reels rest, so the payout waits for its
    // release.
    return free && !stopKeyHeld ? kFlowPayout : kFlowStay;
}
