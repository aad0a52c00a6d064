// SlotStateExport.h: the slot state as the effects see it. Effects know nothing of the slot core;
// they read internal variables of the variable store, which this export declares before the
// effect script is read and writes once per frame, and they hold back the bet and the payout and
// switch the collection's recording through three variables that it reads back.
//
// The variables, their declaration order and start values are the rows of SLOT_STATE_TABLE
// (SlotStateTable.h): the published fields of CSlotState under their own names, and the values
// derived from the slot core ("nowMedalCount", the data counter's "dc..." values, the reels'
// "reelDetailPos[j]" ...). "gameStatus" is the scripts' own: the export never writes it.
// Read back every frame: "$payoutFreeze" and "$betFreeze" into the slot state, "$collectionFlag"
// into the collection's recording switch.
//
// Rules callers rely on:
//  - Declare runs on the slot core's variable store before the first script line is read, so
//    the internal variables are the first declarations of their names and scripts can use them.
//  - Export runs once per frame after the flow and the reel motion, so effects see the state at
//    the end of the frame's game step; the freezes read back take effect in the next frame's
//    flows. Nothing else of the slot core changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "slot/SlotStateTable.h"

class CEffectVarManager;
class CSlotMachine;
class ISlotCollection;
struct CSlotState;

class CSlotStateExport {
public:
    // One internal variable: element `element` of a row (0 for a row that is not indexed).
    struct Declaration {
        SlotStateRow row;
        int32_t element;
    };

    // The internal variables in declaration order.
    static const std::vector<Declaration>& Order();
    // Their names ("modeLim[0]") and start values, in declaration order.
    static const std::vector<std::pair<std::string, int32_t>>& Declarations();

    // Declares every internal variable in `vars` and remembers their slots.
    void Declare(CEffectVarManager& vars);

    // Writes the state of `core` into the variables, then reads back "$payoutFreeze" and
    // "$betFreeze" into `state` and "$collectionFlag" into the collection's recording switch
    // (when there is a collection). `flag` is the screen-extend byte of the slot-game state.
    // False, with nothing written, when Declare has not run on this store.
    bool Export(CEffectVarManager& vars, CSlotState& state, ISlotCollection* collection,
                const CSlotMachine& core, uint8_t flag) const;

    bool IsDeclared() const { return !slots_.empty(); }

private:
    static constexpr size_t kMaxElements = static_cast<size_t>(SlotVarMaxGroupSize());

    void Write(CEffectVarManager& vars, SlotStateRow row, int32_t i, int32_t value) const;
    int32_t Read(const CEffectVarManager& vars, SlotStateRow row, int32_t i) const;
    void WriteFields(CEffectVarManager& vars, const CSlotState& s) const;
    void ReadBackFields(const CEffectVarManager& vars, CSlotState& s) const;

    std::vector<int32_t> slots_;  // the valueIndex of every declaration, in declaration order
    std::array<std::array<int32_t, kMaxElements>, kSlotStateRowCount> slotOf_{};  // by row and element
};
