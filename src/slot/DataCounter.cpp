// The data counter: the game-start and payout steps, and the stop history.
#include "slot/DataCounter.h"

#include "slot/SlotMachine.h"

namespace {

int32_t Balance(const CSlotState& state) { return state.NowMedalCount(); }

}  // namespace

// The rate as a float, and its tenths computed exactly in integers so that 980 of 1000 gives 980
// rather than whatever the float's last bit says.
void CDataCounter::UpdatePayoutRate() {
    if (medalsIn == 0) {
        payoutRate = 100.0f;
        payoutRateX10 = 1000;
        return;
    }
    payoutRate = static_cast<float>(medalsOut) / static_cast<float>(medalsIn) * 100.0f;
    // Widening to 64 bits keeps the product from overflowing once medalsOut passes 2147483. The
    // division truncates: 2 medals out for 3 in gives 666.
    payoutRateX10 = static_cast<int32_t>(int64_t{medalsOut} * 1000 / int64_t{medalsIn});
}

void CDataCounter::GameStartStep(const CSlotState& state) {
    if (state.gameMode == 0 && state.betNum == 3) {
        ++totalGames;
        ++gamesSinceBonus;
    }
    // medalsOut still holds the value of the last payout step, so until the next one the rate
    // pairs the new inCount with the old outCount.
    medalsIn = state.inCount;
    UpdatePayoutRate();
    --graphCountdown;
    // PayoutStep creates the record after the start step of the drawing game, so that game is not
    // counted and the next start gives 1.
    if (!bonusHistory.empty() && !bonusHistory.back().started) ++bonusHistory.back().gamesAfterFlag;
}

void CDataCounter::AppendBonusRecord(const CSlotMachine& core) {
    const CGameStops& game = core.gameStops;
    CBonusHistoryRecord record;
    record.stopPositions = game.stopPositions;
    record.slips = game.slips;
    record.bet = game.bet;
    record.firstStoppedReel = game.firstStoppedReel;
    bonusHistory.push_back(std::move(record));
}

// Compares bonusID and gameMode with the values kept from the previous payout step, then replaces
// those, so a change is handled once. The bonus test comes first so that a mode change in the same
// step fills the record just added.
void CDataCounter::PayoutStep(const CSlotState& state, const CSlotMachine& core, int32_t payoutEffect) {
    medalsIn = state.inCount;
    medalsOut = state.outCount;
    UpdatePayoutRate();

    if (lastBonus == 0 && state.bonusID != 0) {  // a bonus was drawn in this game
        AppendBonusRecord(core);
        bonusPending = true;
    }
    lastBonus = state.bonusID;

    if (state.gameMode != lastGameMode) {
        if (lastGameMode == 0) {  // a mode was entered from normal play
            // A bonus drawn and started between two payout steps never shows in bonusID, because
            // StartMode sets it back to 0; its record is created here instead.
            if (!bonusPending || bonusHistory.empty()) AppendBonusRecord(core);
            bonusPending = false;
            CBonusHistoryRecord& record = bonusHistory.back();
            record.gamesBefore = gamesSinceBonus;
            record.balanceAtStart = Balance(state);
            record.bonusType = payoutEffect;
            record.started = true;
            bool counted = false;
            for (ModeCount& entry : modeCounts) {
                if (entry.gameMode == state.gameMode) {
                    ++entry.count;
                    counted = true;
                    break;
                }
            }
            if (!counted) modeCounts.push_back({state.gameMode, 1});
        } else {  // a mode ended, or one mode gave way to another
            gamesSinceBonus = 0;
            if (!bonusHistory.empty()) {
                // Overwritten at each change out of a non-zero mode: for modes 0, 1, 2, 0 the
                // record keeps the balance of the last change.
                bonusHistory.back().balanceAtEnd = Balance(state);
                bonusHistory.back().ended = true;
            }
        }
    }
    lastGameMode = state.gameMode;

    // GameStartStep counts down and the sample waits for the payout step, so the tenth start is
    // recorded with the balance after its payout.
    if (graphCountdown <= 0) {
        graphCountdown = kGraphInterval;
        if (graph.size() >= kGraphCapacity) graph.pop_front();
        graph.push_back(Balance(state));
    }
}

int32_t CDataCounter::ModeCountOf(int32_t gameMode) const {
    for (const ModeCount& entry : modeCounts) {
        if (entry.gameMode == gameMode) return entry.count;
    }
    return 0;
}
