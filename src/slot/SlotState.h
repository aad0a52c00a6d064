// SlotState.h: the game state record of the slot core.
//
// The fields, their start values and what each means are the rows of SLOT_STATE_TABLE
// (SlotStateTable.h), which also fixes how they are saved and published: every field is saved in
// row order, and every published field appears to the effects under its own name ("modeLim[0]"
// for modeLim[0]). Integers are signed 32-bit; flags are one byte holding 0 or 1. The player's
// medal balance, published as "nowMedalCount", is not a field: it is NowMedalCount() =
// outCount - inCount.
#pragma once

#include <cstdint>

#include "slot/SlotStateTable.h"

static_assert(kSlotLevels == 2, "the level fields start with two values");

struct CSlotState {
#define SLOT_STATE_MEMBER(type, name, start, publish) type name = start;
#define SLOT_STATE_LEVEL_MEMBER(type, name, start, publish) type name[kSlotLevels] = {start, start};
#define SLOT_STATE_NO_MEMBER(...)
    SLOT_STATE_TABLE(SLOT_STATE_MEMBER, SLOT_STATE_LEVEL_MEMBER, SLOT_STATE_NO_MEMBER, SLOT_STATE_NO_MEMBER)
#undef SLOT_STATE_MEMBER
#undef SLOT_STATE_LEVEL_MEMBER
#undef SLOT_STATE_NO_MEMBER

    // Writes the start values to every field except those that follow their effect variables
    // (publish kReadBack: payoutFreeze and betFreeze).
    void Reset();

    // outCount - inCount, wrapping like the 32-bit counters it is made of.
    int32_t NowMedalCount() const {
        return static_cast<int32_t>(static_cast<uint32_t>(outCount) - static_cast<uint32_t>(inCount));
    }
};
