// RuleGame.h: the steps of one game at the rule level, shared by the payout simulator and the
// exact analysis, so both answer what the game's flows do.
//
// A game at the rule level: the bet (the replayed bet after a replay, otherwise the largest bet
// the mode's bet rule allows), the lottery draw, the reels stopped through the reel controller,
// the lines evaluated by the cast table, then PayEvaluatedGame. There are no frames and no
// timings: each reel comes to rest at once where the controller stops it.
//
// Rules callers rely on:
//  - kStopOrders lists the six orders of stopping three reels, reel numbers in stop order; the
//    simulator draws an index into it and the analysis enumerates it in this order.
//  - PayEvaluatedGame does what the payout flow does after the payout amount is known: apply the
//    hits, pay the medals one by one against a medal limit, count the mode limits down.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct CCast;
struct CSlotState;

inline constexpr int32_t kRuleReels = 3;
inline constexpr std::array<std::array<int32_t, 3>, 6> kStopOrders{
    {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};

// The largest bet a bet mask allows (bit 0 a bet of 1, bit 2 a bet of 3); 0 for none.
inline int32_t LargestBet(int32_t mask) {
    for (int32_t bet = 3; bet >= 1; --bet) {
        if (mask >> (bet - 1) & 1) return bet;
    }
    return 0;
}

// The payout of an evaluated game. `hits` are the cast table's hits, `amount` its payout amount
// for them (negative: a silent payout of that many steps), and state.isReplay was set with it.
// Applies the hits, pays the medals (outCount and payout grow by each; a medal limit counts each
// down) and runs the mode-limit update. Returns the medals paid (a replay's bet not included).
int32_t PayEvaluatedGame(CSlotState& state, const std::vector<const CCast*>& hits, int32_t amount);
