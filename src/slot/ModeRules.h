// ModeRules.h: how the hits of a game start game modes and set RT modes, and how mode limits
// are counted down and end.
//
// Two levels of mode limit live in the slot state: the outer level (modeLim[0], isGameLim[0],
// countOnlyJac, nextGame[0], limitJustSet[0]) and the nested level (modeLim[1], isGameLim[1],
// nextGame[1], limitJustSet[1]); a level is active while its modeLim is 0 or more.
//  - A game limit is stored as G + 100 x W: G games and W wins remain. A game takes 1 off, a
//    winning game 101. The level ends when fewer than 100 remain (no wins left) or at a multiple
//    of 100 (no games left). With countOnlyJac the outer level counts ended nested modes as its
//    wins instead of winning games.
//  - A medal limit (outer level only, isGameLim[0] = 0) counts the medals still to be paid; the
//    payout takes one off per medal and the level ends at 0.
//  - The game in which a limit is set is not counted against it, but its end test runs, so a
//    game limit without wins (G + 0) ends in the game that started it.
//  - A nested mode returns to the mode that was current when it started and stops the outer
//    game count while it runs; the end of the outer mode also clears the nested level.
#pragma once

#include <cstdint>
#include <vector>

struct CCast;
struct CSlotState;

// Applies the hits of the evaluated lines in line order (empty lines skipped; a cast that wins on
// two lines is applied twice): mode starts, the used-up bonus, announced and current RT modes.
void ApplyHits(const std::vector<const CCast*>& hits, CSlotState& state);

// The count-down and end test of both levels, once per game at the end of the payout. `won`:
// the game paid at least one medal (never a replay or a silent payout).
void UpdateModeLimits(CSlotState& state, bool won);

// Whether a game limit has run out: fewer than 100 left, or a multiple of 100.
inline bool GameLimitEnded(int32_t limit) { return limit < 100 || limit % 100 == 0; }
