// SlotFlowBet.h: the bet phase. Medals go from the credit into the bet one every 65 ms (a
// replay's automatic bet one every 170 ms, free of charge); once the bet is complete and the
// bet rule of the game mode allows it, the lever starts the game.
//
// Rules callers rely on:
//  - For the first betFreeze ms of the phase (taken as unsigned) no key is taken, except in a
//    replay.
//  - The first medal of a bet goes in at once; the bet counts as complete when the next medal
//    would be due, so a "3" pressed within 65 ms of a "1" is lost.
//  - A lower bet than the one placed cancels it: the medals go back to the credit only when the
//    last of them came from a non-empty credit (medals bet with an empty credit came from
//    outside the machine).
//  - A maximum bet in a game mode without a bet rule (or a negative mode) is ignored, so such a
//    press cannot leave the bet input running for ever.
//  - The save point (AtSavePoint): every update of a normal bet phase that does not start the
//    game, and in a replay only the update in which the automatic bet completes and the lever
//    becomes available. The flow sequence turns the first one after a game into gameEnded.
#pragma once

#include <cstdint>

#include "slot/SlotFlowManager.h"

class CSlotFlowBet : public ISlotFlowManager {
public:
    static constexpr int32_t kMsPerMedal = 65;
    static constexpr int32_t kMsPerMedalReplay = 170;

    bool Init(CSlotMachine& core) override;
    int32_t Update(CSlotMachine& core) override;
    bool AtSavePoint() const override { return atSavePoint_; }

    int32_t TargetBet() const { return targetBet_; }
    // Whether the phase takes keys now: its betFreeze is over, or the game is a replay.
    static bool TakesKeys(const CSlotMachine& core);
    // Whether the phase waits for the player's next key: a bet once the betFreeze is over, or,
    // in a replay, the lever once the automatic bet is complete. (Called while this phase runs.)
    static bool WaitsForPlayer(const CSlotMachine& core);

private:
    void SetTarget(CSlotMachine& core, int32_t n, bool replay);
    bool StartGame(CSlotMachine& core);
    void TakeBetKeys(CSlotMachine& core);
    void InsertMedals(CSlotMachine& core);
    int32_t MsPerMedal(bool replay) const { return replay ? msPerMedalReplay_ : msPerMedal_; }

    int32_t targetBet_ = 0;     // medals to bet
    bool atSavePoint_ = false;  // the last Update reached the save point
    int32_t msPerMedal_ = kMsPerMedal;
    int32_t msPerMedalReplay_ = kMsPerMedalReplay;
};
