// SlotStateExport.h: the slot state as the effects see it. Effects know nothing of the slot core;
// they read internal variables of the variable store, which this export declares before the
// effect script is read and writes once per frame, and they hold back the bet and the payout and
// switch the collection's recording through three variables that it reads back.
//
// Declared, in this order, with their start values:
//     "set" "flagID" "bonusID" "gameMode" "countOnlyJac" "nowRTMode" "nowRTLimit" "nextRTMode"
//     "nextRTLimit" "canOverwriteRT" "betNum" "inCount" "outCount" "nowMedalCount" "isReplay"
//     "credit" "payout" "gameStatus" "payoutFreeze" "payoutEffect" "payoutLine"             0
//     "reachSound" -1, "betFreeze" 50, "dcTotalG" "dcStartG" "dcPayoutX10" 0,
//     "collectionFlag" 1, "isScreenExtend" 0,
//     for i = 0, 1: "modeLim[i]" "isGameLim[i]" "nextGame[i]" "dcBonusCount[i]"              0
//     for i = 0, 1: "dcBonusRateX10[i]"                                                     1000
//     for j = 0..2: "reelDetailPos[j]" "lastStopPos[j]" "lastSlipComa[j]"                     0
//     for k = 0..7: "dcHistGame[k]" "dcHistType[k]" "dcHistGet[k]"                          -1
// "gameStatus" is the scripts' own: the export never writes it.
//
// Rules callers rely on:
//  - Declare runs on the slot core's variable store before the first script line is read, so
//    the internal variables are the first declarations of their names and scripts can use them.
//  - Export runs once per frame after the flow and the reel motion, so effects see the state at
//    the end of the frame's game step; the freezes read back take effect in the next frame's
//    flows. Nothing else of the slot core changes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CEffectVarManager;
class CSlotMachine;
class ISlotCollection;
struct CSlotState;

class CSlotStateExport {
public:
    // The internal variables with their start values, in declaration order.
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
    void Write(CEffectVarManager& vars, int32_t var, int32_t value) const;
    int32_t Read(const CEffectVarManager& vars, int32_t var) const;

    std::vector<int32_t> slots_;  // the valueIndex of every declaration, in declaration order
};
