// Game modes, bonus and RT: applying the hits and counting the mode limits down.
#include "slot/ModeRules.h"

#include <cstdint>

#include "slot/CastTable.h"
#include "slot/SlotState.h"

namespace {

// G + 100 x W in 32-bit arithmetic, wrapping like the stored field on absurd data.
int32_t GameLimit(int32_t games, int32_t wins) {
    return static_cast<int32_t>(static_cast<uint32_t>(games) + 100u * static_cast<uint32_t>(wins));
}

void StartNestedMode(const CCast& c, CSlotState& s) {
    s.nextGame[1] = s.gameMode;
    s.modeLim[1] = GameLimit(c.games, c.wins);
    s.isGameLim[1] = 1;
    s.limitJustSet[1] = 1;
    s.gameMode = c.nextGameMode;
}

void StartOuterMode(const CCast& c, CSlotState& s) {
    s.isGameLim[0] = 1;
    s.nextGame[0] = 0;
    s.gameMode = c.nextGameMode;
    if (c.wins >= 0) {
        s.modeLim[0] = GameLimit(c.games, c.wins);
        s.countOnlyJac = 0;
    } else {
        s.modeLim[0] = GameLimit(
            c.games, static_cast<int32_t>(0u - static_cast<uint32_t>(c.wins)));  // -W: W ended nested modes
        s.countOnlyJac = 1;
    }
    s.limitJustSet[0] = 1;
}

void StartMedalLimitedMode(const CCast& c, CSlotState& s) {
    s.nextGame[0] = 0;
    s.isGameLim[0] = 0;
    s.modeLim[0] = c.medalLimit;
    s.gameMode = c.nextGameMode;
}

void StartMode(const CCast& c, CSlotState& s) {
    if (c.games > 0) {
        if (s.modeLim[0] >= 0) {
            StartNestedMode(c, s);
        } else {
            StartOuterMode(c, s);
        }
    } else {
        StartMedalLimitedMode(c, s);
    }
    s.bonusID = 0;  // the held bonus is used up
    if (c.nextRTMode >= 0) {
        s.nextRTMode = c.nextRTMode;
        s.nextRTLimit = c.nextRTLimit;
    }
}

// An ordinary win changes the RT mode only while canOverwriteRT is set; a mode start always may.
void SetRTMode(const CCast& c, CSlotState& s) {
    if (c.rtMode < 0 || !(s.canOverwriteRT || c.StartsMode())) return;
    if (c.rtLimit >= 0) {
        s.nowRTLimit = c.rtLimit;
        s.canOverwriteRT = c.StartsMode() ? 0 : 1;
    } else {
        s.nowRTLimit = -1;
        s.canOverwriteRT = 1;
    }
    s.nowRTMode = c.rtMode;
}

// Step 1 of the update: true when the nested mode ended in this game.
bool CountNestedLevel(CSlotState& s, bool won) {
    if (s.modeLim[1] < 0 || !s.isGameLim[1]) return false;
    if (!s.limitJustSet[1]) s.modeLim[1] -= won ? 101 : 1;
    if (!GameLimitEnded(s.modeLim[1])) return false;
    s.gameMode = s.nextGame[1];
    s.nextGame[1] = -1;
    s.modeLim[1] = -1;
    s.isGameLim[1] = 0;
    return true;
}

// Step 2 of the update: true when the outer mode ends in this game.
bool CountOuterLevel(CSlotState& s, bool won, bool nestedEnded) {
    if (s.modeLim[0] < 0) return false;
    if (!s.isGameLim[0]) return s.modeLim[0] == 0;
    if (s.modeLim[1] != -1) return false;  // the outer count waits while a nested mode runs
    if (!s.limitJustSet[0]) {
        s.modeLim[0] -= 1;
        if (won && !s.countOnlyJac) s.modeLim[0] -= 100;
        if (nestedEnded && s.countOnlyJac) s.modeLim[0] -= 100;
    }
    return GameLimitEnded(s.modeLim[0]);
}

void EndOuterMode(CSlotState& s) {
    s.gameMode = s.nextGame[0];
    s.nextGame[0] = s.nextGame[1] = -1;
    s.modeLim[0] = s.modeLim[1] = -1;
    s.isGameLim[0] = s.isGameLim[1] = 0;
    s.countOnlyJac = 0;
}

}  // namespace

void ApplyHits(const std::vector<const CCast*>& hits, CSlotState& state) {
    for (const CCast* hit : hits) {
        if (hit == nullptr) continue;
        if (hit->StartsMode()) StartMode(*hit, state);
        SetRTMode(*hit, state);
    }
}

void UpdateModeLimits(CSlotState& state, bool won) {
    const bool nestedEnded = CountNestedLevel(state, won);
    if (CountOuterLevel(state, won, nestedEnded)) EndOuterMode(state);
    state.limitJustSet[0] = state.limitJustSet[1] = 0;
}
