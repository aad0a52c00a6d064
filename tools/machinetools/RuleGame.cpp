#include "machinetools/RuleGame.h"

#include <algorithm>

#include "slot/ModeRules.h"
#include "slot/SlotState.h"

int32_t PayEvaluatedGame(CSlotState& s, const std::vector<const CCast*>& hits, int32_t amount) {
    ApplyHits(hits, s);
    const bool silent = amount < 0;
    if (s.isReplay) {
        UpdateModeLimits(s, false);
        return 0;
    }
    const int32_t paid = silent ? 0 : amount;
    // The payout flow pays one medal at a time; a medal limit is counted down by each medal
    // while it is above 0, so paying them at once takes the same off, stopping at 0.
    s.outCount = static_cast<int32_t>(static_cast<uint32_t>(s.outCount) + static_cast<uint32_t>(paid));
    s.payout += paid;
    if (s.modeLim[0] > 0 && !s.isGameLim[0]) s.modeLim[0] = std::max(0, s.modeLim[0] - paid);
    UpdateModeLimits(s, paid >= 1);
    return paid;
}
