/*
 * Plays the same games as the payout simulator, but moves real reel objects and evaluates the cast
 * table afresh each game instead of reading prepared outcomes. Load comes first, then Start, then
 * Play, which repeats PlayOne until a game fails. Each game runs bet, draw, reel stops, evaluation
 * and payment in that order, since each step reads what the one before left in the slot core.
 */
#include "machinetools/PressByPressPlayer.h"
#include "platform/kit.h"

#include <algorithm>

#include "machinetools/MachineFolder.h"
#include "machinetools/RuleGame.h"
#include "slot/ModeRules.h"

bool CPressByPressPlayer::Load(CMachineFolder& folder, std::vector<std::string>& errors) {
    if (!core.LoadReels(folder.table, folder.sysData) || !core.LoadLottery(folder.table, folder.sysData, 0) ||
        !core.LoadCasts(folder.table, folder.sysData)) {
        errors.push_back(folder.launchPath + ": " + _("the machine cannot be read (the log says why)"));
        return false;
    }
    return true;
}

void CPressByPressPlayer::Start(int32_t setting, uint64_t seed) {
    core.ResetState();
    core.state.set = setting;
    core.castTable.ResetGame();
    // The reels are part of the run's state here, so they return to position 0 along with the slot
    // state.
    for (CReel& reel : core.reels) reel.RestoreAt(0, 0.0f);
    core.randomizer.Seed(static_cast<int64_t>(static_cast<uint32_t>(seed)));
    CPayoutSimulator::SeedPresses(presses_, seed);
    lastBet_ = 0;
}

bool CPressByPressPlayer::Play(int64_t games, SimulationResult& result) {
    for (int64_t g = 0; g < games; ++g) {
        if (!PlayOne(result)) return false;
    }
    return true;
}

// Each position is drawn just before its reel stops, after the stop order, which matches the
// simulator's sequence of draws. A reel is brought to rest before the next press, so later stops
// meet reels already standing.
void CPressByPressPlayer::StopReelsAtRandom() {
    const StopOrder& order = kStopOrders[Below(kStopOrderCount)];
    for (const int32_t r : order) {
        CReel& reel = core.reels[static_cast<size_t>(r)];
        // At full speed over the press position, as the motion would leave it.
        reel.TurnAt(Below(static_cast<uint32_t>(reel.SymbolCount())));
        core.StopReel(r);
        reel.RestoreAt(static_cast<uint32_t>(reel.StopIndex()), reel.PositionAtPress());
    }
}

bool CPressByPressPlayer::PlayOne(SimulationResult& result) {
    CSlotState& s = core.state;
    const uint32_t outBefore = static_cast<uint32_t>(s.outCount);
    const std::optional<int32_t> mask = core.randomizer.FindBetRule(s.gameMode);
    const int32_t bet = s.isReplay ? lastBet_ : (mask ? LargestBet(*mask) : 0);
    if (!BetAllowed(mask, s.gameMode, bet, result.error)) return false;
    const bool normal = s.gameMode == 0;
    s.betNum = bet;
    lastBet_ = bet;
    s.inCount = static_cast<int32_t>(static_cast<uint32_t>(s.inCount) + static_cast<uint32_t>(bet));
    s.payout = 0;

    core.castTable.ResetGame();
    const int32_t heldBefore = s.bonusID;
    core.randomizer.Draw(s);
    if (heldBefore == 0 && s.bonusID != 0) ++result.bonusesDrawn[s.bonusID];

    core.StartReels(s.flagID, s.bonusID, s.betNum);
    StopReelsAtRandom();

    if (!core.castTable.Evaluate(core)) {
        result.error = kit::Format(_("bet %d has no pay-line group"), static_cast<int>(bet));
        return false;
    }
    const CPayout payout = core.castTable.PayoutAmount();
    ApplyReplay(payout, s);
    int32_t amount = payout.medals;
    const int32_t modeBefore = s.gameMode;
    ApplyHits(core.castTable.Hits(), s);
    if (modeBefore == 0 && s.gameMode != 0) ++result.modeEntries[s.gameMode];
    // A negative amount marks a silent payout: no medals are paid, and the mode limits are told
    // there was no win.
    const bool silent = amount < 0;
    if (silent) amount = -amount;
    if (s.isReplay) {
        UpdateModeLimits(s, false);
    } else {
        if (!silent) {
            for (int32_t i = 0; i < amount; ++i) {
                s.outCount = static_cast<int32_t>(static_cast<uint32_t>(s.outCount) + 1u);
                ++s.payout;
                // The limit is read after ApplyHits and stops at 0: with 5 left and 8 medals to
                // pay, the first five count it down and the other three are still paid.
                if (s.modeLim[0] > 0 && !s.isGameLim[0]) --s.modeLim[0];
            }
        }
        UpdateModeLimits(s, amount >= 1 && !silent);
    }
    ++result.games;
    if (normal) ++result.normalGames;
    result.medalsIn += bet;
    result.medalsOut += static_cast<int64_t>(static_cast<uint32_t>(s.outCount) - outBefore);
    return true;
}
