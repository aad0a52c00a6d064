// The bet flow: bet keys, medal insertion, the lever.
#include "slot/SlotFlowBet.h"

#include <optional>

#include "platform/kit.h"
#include "slot/SlotMachine.h"

using slotflow::MenuOpen;
using slotflow::Pressed;

// Raising the target keeps the medals already in. With 1 medal bet and a new target of 3, betInput
// starts at 65 ms, so InsertMedals adds the second medal at once and the third 65 ms later.
void CSlotFlowBet::SetTarget(CSlotMachine& core, int32_t n, bool replay) {
    CSlotState& s = core.state;
    if (targetBet_ > n) {  // a lower bet cancels the one placed
        if (s.betFromCredit) slotflow::AddCredit(core, s.betNum);
        s.betNum = 0;
        // Zero makes the offset below 0 too, so the lower bet starts again from its first medal.
        targetBet_ = 0;
    }
    core.timings.clear(kTimingLeverAvailable);
    // Medals already inserted count as inserted on time.
    core.timings.fire(kTimingBetInput, int64_t{MsPerMedal(replay)} * targetBet_);
    targetBet_ = n;
}

bool CSlotFlowBet::Init(CSlotMachine& core) {
    CSlotState& s = core.state;
    targetBet_ = 0;
    core.timings.fire(kTimingBetWait);
    // The last bet has to be read before it is zeroed, because a replay bets the same number
    // again.
    const int32_t lastBet = s.betNum;
    s.betNum = 0;
    if (s.isReplay) SetTarget(core, lastBet, true);
    return true;
}

bool CSlotFlowBet::StartGame(CSlotMachine& core) {
    if (!core.timings.isRunning(kTimingLeverAvailable) || !Pressed(core, kit::KEY_UP) || MenuOpen(core)) {
        return false;
    }
    CSlotState& s = core.state;
    // The unsigned sum wraps on overflow, where a signed one would be undefined.
    s.inCount = static_cast<int32_t>(static_cast<uint32_t>(s.inCount) + static_cast<uint32_t>(s.betNum));
    s.payout = 0;
    core.dataCounter.GameStartStep(s);
    core.timings.clear(kTimingBetWait);
    core.timings.clear(kTimingLeverAvailable);
    core.timings.clear(kTimingPayout);
    return true;
}

void CSlotFlowBet::TakeBetKeys(CSlotMachine& core) {
    const CSlotState& s = core.state;
    // The target test matters when a rule mask of 0 sets target 0: InsertMedals then returns early
    // and leaves betInput running, which must not block the bet keys.
    const bool inserting = targetBet_ != 0 && core.timings.isRunning(kTimingBetInput);
    if (inserting || s.isReplay || MenuOpen(core)) return;
    if (Pressed(core, kit::KEY_1)) SetTarget(core, 1, false);
    if (Pressed(core, kit::KEY_2)) SetTarget(core, 2, false);
    if (Pressed(core, kit::KEY_3) || Pressed(core, kit::KEY_UP)) {
        // The highest bet the mode's rule allows; ignored without a rule.
        const std::optional<int32_t> mask =
            s.gameMode < 0 ? std::nullopt : core.randomizer.FindBetRule(s.gameMode);
        if (mask) {
            int32_t n = 0;
            // Bit b stands for a bet of b + 1, so mask 5 (bits 0 and 2) gives n = 3.
            for (int32_t bit = 0; bit < 32; ++bit) {
                if (static_cast<uint32_t>(*mask) >> bit & 1) n = bit + 1;
            }
            SetTarget(core, n, false);
        }
    }
}

void CSlotFlowBet::InsertMedals(CSlotMachine& core) {
    CSlotState& s = core.state;
    if (targetBet_ <= 0 || !core.timings.isRunning(kTimingBetInput)) return;
    const int64_t m = MsPerMedal(s.isReplay);
    // The loop catches up after a long frame. With target 3 at 65 ms the medals are due at 0, 65
    // and 130 ms and the bet completes at 195 ms; an update at 140 ms inserts all that are still
    // due.
    for (;;) {
        if (core.timings.elapsed(kTimingBetInput) < int64_t{s.betNum} * m) return;
        if (s.betNum >= targetBet_) {  // the bet is complete
            core.timings.clear(kTimingBetInput);
            const std::optional<int32_t> mask =
                s.gameMode < 0 ? std::nullopt : core.randomizer.FindBetRule(s.gameMode);
            // The range test keeps the shift within 0 to 31. A bet the rule forbids still ends the
            // input but leaves the lever off.
            if (s.betNum > 0 && s.betNum <= 32 && mask &&
                (static_cast<uint32_t>(*mask) >> (s.betNum - 1) & 1)) {
                core.timings.fire(kTimingLeverAvailable);
                atSavePoint_ = true;
            }
            return;
        }
        ++s.betNum;
        // The credit is read before TakeCredit lowers it, so the medal that takes it from 1 to 0
        // still counts as coming from the credit.
        s.betFromCredit = s.credit != 0 ? 1 : 0;
        if (!s.isReplay) slotflow::TakeCredit(core, 1);
    }
}

bool CSlotFlowBet::TakesKeys(const CSlotMachine& core) {
    const int64_t sincePhaseStart = core.timings.elapsed(kTimingBetWait);
    // The unsigned cast turns a betFreeze of -1 into 4294967295 ms, not into no freeze.
    return sincePhaseStart >= int64_t{static_cast<uint32_t>(core.state.betFreeze)} || core.state.isReplay;
}

bool CSlotFlowBet::WaitsForPlayer(const CSlotMachine& core) {
    if (core.state.isReplay) return core.timings.isRunning(kTimingLeverAvailable);
    return TakesKeys(core);
}

int32_t CSlotFlowBet::Update(CSlotMachine& core) {
    CSlotState& s = core.state;
    atSavePoint_ = false;
    if (TakesKeys(core)) {
        // The lever is tested before the bet keys because the up arrow serves both. In the other
        // order, a press on a complete bet would set the target again and switch the lever off.
        if (StartGame(core)) return kFlowWaiting;
        TakeBetKeys(core);
        // Running after the keys lets the first medal go in during the update that took the press.
        InsertMedals(core);
    }
    if (!s.isReplay) atSavePoint_ = true;
    return kFlowStay;
}
