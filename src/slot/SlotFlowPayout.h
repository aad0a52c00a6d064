// SlotFlowPayout.h: the end of a game. Init evaluates the lines, computes the payout and the
// replay, applies the hits to the modes and RT and lets the collection record the game; Update
// pays one medal every 115 ms after the effects' "$payoutFreeze" (a silent payout takes the same
// steps and adds nothing; a replay waits 800 ms), then counts the mode limits down and updates
// the data counter.
//
// Rules callers rely on:
//  - A payout of k medals adds its first medal as soon as the freeze is over and returns to the
//    bet flow 115 ms after the last one.
//  - The credit stops at 50; outCount and payout still count every medal.
//  - A medal-limited mode loses one from its limit per medal paid, the medals of the game that
//    started it included.
//  - Init fails when the bet has no pay-line group.
#pragma once

#include <cstdint>

#include "slot/SlotFlowManager.h"

class CSlotFlowPayout : public ISlotFlowManager {
public:
    static constexpr int32_t kMsPerMedal = 115;
    static constexpr int32_t kReplayWait = 800;

    bool Init(CSlotMachine& core) override;
    int32_t Update(CSlotMachine& core) override;

    int32_t Amount() const { return amount_; }
    bool Silent() const { return silent_; }

private:
    int32_t Finish(CSlotMachine& core, bool won);

    int32_t amount_ = 0;     // medals or steps to pay
    int32_t stepsDone_ = 0;  // steps paid so far
    bool silent_ = false;    // a silent payout: the steps add no medals
};
