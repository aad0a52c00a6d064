// The payout flow.
#include "slot/SlotFlowPayout.h"

#include "platform/kit.h"
#include "slot/DataCounter.h"
#include "slot/ModeRules.h"
#include "slot/SlotCollection.h"
#include "slot/SlotMachine.h"

bool CSlotFlowPayout::Init(CSlotMachine& core) {
    CSlotState& s = core.state;
    core.timings.fire(kTimingPayout);
    // The mode is tested before ApplyHits can change it, so the push depends on the mode the game
    // was played in.
    if (s.gameMode == 0) core.stopHistory.Push(core.gameStops.HistoryRecord());
    if (!core.castTable.Evaluate(core)) {
        kit::LogFormat("\"cast\"に掛け数%dのラインがありません。", s.betNum);
        return false;
    }
    const CPayout payout = core.castTable.PayoutAmount();
    ApplyReplay(payout, s);
    int32_t amount = payout.medals;
    const int32_t modeBefore = s.gameMode;
    ApplyHits(core.castTable.Hits(), s);
    if (core.collection != nullptr) core.collection->Record(s.gameMode == modeBefore);
    // The sign marks a silent payout: -8 becomes 8 steps that add no medals.
    silent_ = amount < 0;
    if (silent_) amount = -amount;
    amount_ = amount;
    stepsDone_ = 0;
    return true;
}

// Both ways out of Update pass here, so the mode limits are updated before the data counter sees
// the state.
int32_t CSlotFlowPayout::Finish(CSlotMachine& core, bool won) {
    UpdateModeLimits(core.state, won);
    core.dataCounter.PayoutStep(core.state, core, core.castTable.PayoutEffect());
    return kFlowBet;
}

int32_t CSlotFlowPayout::Update(CSlotMachine& core) {
    CSlotState& s = core.state;
    // Negative during the freeze, which holds back the first step and the replay wait alike.
    const int64_t t = core.timings.elapsed(kTimingPayout) - int64_t{static_cast<uint32_t>(s.payoutFreeze)};
    if (s.isReplay) return t < kReplayWait ? kFlowStay : Finish(core, false);

    // For 2 medals the steps fall at t = 0 and 115 and the flow ends at 230; an amount of 0 ends
    // as soon as t reaches 0. A late frame pays all the steps due.
    for (;;) {
        if (t < int64_t{stepsDone_} * kMsPerMedal) return kFlowStay;
        if (stepsDone_ >= amount_) break;
        if (!silent_) {
            slotflow::AddCredit(core, 1);
            s.outCount = static_cast<int32_t>(static_cast<uint32_t>(s.outCount) + 1u);
            ++s.payout;
            if (s.modeLim[0] > 0 && !s.isGameLim[0]) --s.modeLim[0];
        }
        ++stepsDone_;
    }
    return Finish(core, amount_ >= 1 && !silent_);
}
