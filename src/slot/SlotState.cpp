/*
 * Puts the game state back to its start values by copying from a freshly constructed record, so
 * those values are written down only in the table.
 */
#include "slot/SlotState.h"

void CSlotState::Reset() {
    const CSlotState start;
// Read-back rows are left out, so a freeze that the effects are holding survives a reset.
#define SLOT_STATE_RESET(type, name, start_, publish) \
    if constexpr (SlotPublish::publish != SlotPublish::kReadBack) name = start.name;
#define SLOT_STATE_RESET_LEVEL(type, name, start_, publish)                \
    if constexpr (SlotPublish::publish != SlotPublish::kReadBack) {        \
        for (int32_t i = 0; i < kSlotLevels; ++i) name[i] = start.name[i]; \
    }
#define SLOT_STATE_NO_RESET(...)
    SLOT_STATE_TABLE(SLOT_STATE_RESET, SLOT_STATE_RESET_LEVEL, SLOT_STATE_NO_RESET, SLOT_STATE_NO_RESET)
#undef SLOT_STATE_RESET
#undef SLOT_STATE_RESET_LEVEL
#undef SLOT_STATE_NO_RESET
}
