#include "slot/SlotState.h"

void CSlotState::Reset() {
    const int32_t keptPayoutFreeze = payoutFreeze;
    const int32_t keptBetFreeze = betFreeze;
    *this = CSlotState{};
    payoutFreeze = keptPayoutFreeze;
    betFreeze = keptBetFreeze;
}
