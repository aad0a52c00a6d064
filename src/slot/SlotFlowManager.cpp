// The flow switch and what the flows share.
#include "slot/SlotFlowManager.h"

#include <algorithm>

#include "slot/SlotFlowBet.h"
#include "slot/SlotFlowPayout.h"
#include "slot/SlotFlowReelAcc.h"
#include "slot/SlotFlowReelMove.h"
#include "slot/SlotFlowWaiting.h"
#include "slot/SlotInput.h"
#include "slot/SlotMachine.h"

// Creates the flow object for a code and runs the chain of flows. CSlotFlowSequence owns the
// current flow, passes each Update on to it and replaces it when it returns another code. The
// slotflow helpers give the flows key tests that tolerate a missing input, and credit changes that
// stay in range. Start must succeed before Update can do anything but report an error.
std::unique_ptr<ISlotFlowManager> MakeSlotFlow(int32_t code) {
    switch (code) {
        case kFlowBet:
            return std::make_unique<CSlotFlowBet>();
        case kFlowWaiting:
            return std::make_unique<CSlotFlowWaiting>();
        case kFlowReelAcc:
            return std::make_unique<CSlotFlowReelAcc>();
        case kFlowReelMove:
            return std::make_unique<CSlotFlowReelMove>();
        case kFlowPayout:
            return std::make_unique<CSlotFlowPayout>();
        default:
            return nullptr;
    }
}

bool CSlotFlowSequence::Start(CSlotMachine& core) {
    current_.reset();
    current_ = MakeSlotFlow(kFlowBet);
    if (current_->Init(core)) return true;
    // Without a current flow, later Update calls report kError instead of running a flow that was
    // not initialised.
    current_.reset();
    return false;
}

CSlotFlowSequence::Result CSlotFlowSequence::Update(CSlotMachine& core) {
    if (!current_) return kError;
    const int32_t code = current_->Update(core);
    if (code == kFlowStay) return kContinue;
    current_.reset();
    if (code == kFlowQuit) return kQuit;
    current_ = MakeSlotFlow(code);
    // Code 7 ends here too, since MakeSlotFlow knows only 1 to 5.
    if (!current_) return kError;
    // The new flow is initialised in this call, but its first Update comes with the next one.
    if (!current_->Init(core)) {
        current_.reset();
        return kError;
    }
    return kContinue;
}

namespace slotflow {

bool Pressed(const CSlotMachine& core, int32_t key) {
    // A count of exactly 1 makes a held key act once, while Held accepts any non-zero count.
    return core.input != nullptr && core.input->KeyCount(key) == 1;
}

bool Held(const CSlotMachine& core, int32_t key) {
    return core.input != nullptr && core.input->KeyCount(key) != 0;
}

bool MenuOpen(const CSlotMachine& core) { return core.input != nullptr && core.input->IsMenuOpen(); }

void AddCredit(CSlotMachine& core, int32_t medals) {
    core.state.credit =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{core.state.credit} + medals, 0, kCreditMax));
}

void TakeCredit(CSlotMachine& core, int32_t medals) {
    // Taking from an empty credit leaves 0 and reports nothing, so a bet can go on without credit.
    core.state.credit =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{core.state.credit} - medals, 0, kCreditMax));
}

}  // namespace slotflow
