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
        // Codes 0, 6 and 7 end here as well; the sequence handles 0 and 6 before it calls this, so
        // a 7 becomes kError through the null.
        default:
            return nullptr;
    }
}

bool CSlotFlowSequence::Start(CSlotMachine& core) {
    current_.reset();
    // With no game open, the first bet phase reaches its save point without reporting a gameEnded.
    gameOpen_ = false;
    current_ = MakeSlotFlow(kFlowBet);
    currentCode_ = kFlowBet;
    if (current_->Init(core)) return true;
    current_.reset();
    return false;
}

CSlotFlowSequence::Step CSlotFlowSequence::Update(CSlotMachine& core) {
    if (!current_) return {kError};
    const int32_t code = current_->Update(core);
    Step step;
    // The save point belongs to the flow that just ran, so it is read before the switch below can
    // delete that flow.
    step.gameEnded = gameOpen_ && current_->AtSavePoint();
    // The bet flow can report its save point on every update; closing the game here makes only the
    // first one count.
    if (step.gameEnded) gameOpen_ = false;
    if (code == kFlowStay) return step;
    current_.reset();
    if (code == kFlowQuit) return {kQuit, step.gameEnded};
    current_ = MakeSlotFlow(code);
    if (!current_) return {kError, step.gameEnded};
    currentCode_ = static_cast<SlotFlowCode>(code);
    if (!current_->Init(core)) {
        current_.reset();
        return {kError, step.gameEnded};
    }
    // Set only after Init has succeeded, so a waiting flow that fails to start opens no game.
    if (code == kFlowWaiting) gameOpen_ = true;  // the lottery of a new game has been drawn
    return step;
}

namespace slotflow {

bool Pressed(const CSlotMachine& core, int32_t key) {
    return core.input != nullptr && core.input->KeyCount(key) == 1;
}

bool Held(const CSlotMachine& core, int32_t key) {
    return core.input != nullptr && core.input->KeyCount(key) != 0;
}

bool MenuOpen(const CSlotMachine& core) { return core.input != nullptr && core.input->IsMenuOpen(); }

void AddCredit(CSlotMachine& core, int32_t medals) {
    // The sum is made in 64 bits so it cannot overflow before the clamp. A credit of 48 plus 5
    // medals becomes 50.
    core.state.credit =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{core.state.credit} + medals, 0, kCreditMax));
}

void TakeCredit(CSlotMachine& core, int32_t medals) {
    // An empty credit stays at 0, so the bet flow can insert medals without any credit.
    core.state.credit =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{core.state.credit} - medals, 0, kCreditMax));
}

}  // namespace slotflow
