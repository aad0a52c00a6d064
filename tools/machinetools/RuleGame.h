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
//  - CRuleTables answers where the reels rest for every stop order and press position of a
//    (flag, held bonus), and what lines up for every stop triple in a (game mode, bet), from the
//    game's reel controller and cast table; tables are built on first use and stay valid (their
//    addresses too) as long as the CRuleTables lives.
//  - A case numbers a stop order (index into kStopOrders) and the press positions of the first,
//    second and third stopped reel: ((order x 21 + p1) x 21 + p2) x 21 + p3. A stop triple numbers
//    the rest positions of reels 0, 1, 2: (s0 x 21 + s1) x 21 + s2.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "slot/StopOrder.h"

class CCastTable;
class CRandomizer;
class CReel;
class CReelController;
struct CCast;
struct CSlotState;

inline constexpr int32_t kRuleReels = 3;

// The largest bet a bet mask allows (bit 0 a bet of 1, bit 2 a bet of 3); 0 for none.
inline int32_t LargestBet(int32_t mask) {
    for (int32_t bet = 3; bet >= 1; --bet) {
        if (mask >> (bet - 1) & 1) return bet;
    }
    return 0;
}

// Whether a game mode's bet rule (`mask`, std::nullopt when the mode has none) allows `bet`; when
// it does not, the game would lock up there, and `error` says so.
bool BetAllowed(std::optional<int32_t> mask, int32_t gameMode, int32_t bet, std::string& error);

// The name of reel 0, 1 or 2 in the player's language ("left", "centre", "right"); "?" for another.
const char* ReelName(int32_t reel);

// The name of a bonus in the lottery file: that of the F row drawing the bonus alone (flag 0),
// else of the first F row drawing it; "bonus N" when no row draws it.
std::string BonusName(const CRandomizer& lottery, int32_t bonus);

// One way a game can end in a game mode at a bet: the hit of every pay line and its payout.
struct RuleOutcome {
    std::vector<const CCast*> hits;  // per line, null where nothing lines up
    int32_t amount = 0;              // the cast table's payout amount (negative: silent)
    bool replay = false;
    std::vector<int32_t> casts;  // indexes of the casts on its lines, each once
    bool acts = false;           // a hit starts a mode or sets an RT mode
};

// The payout of a game that ends in `outcome`, state.isReplay having been set with it: the hits
// applied (when any acts), the medals paid (outCount and payout grow by each; a medal limit
// counts each down) and the mode-limit update. Returns the medals paid (a replay's bet not
// included).
int32_t PayEvaluatedGame(CSlotState& state, const RuleOutcome& outcome);

class CRuleTables {
public:
    static constexpr int32_t kSymbols = 21;
    static constexpr int32_t kTriples = kSymbols * kSymbols * kSymbols;
    static constexpr int32_t kCases = 6 * kTriples;

    struct Stops {
        std::vector<uint16_t> tripleOfCase;  // kCases entries
        // The first press no control table serves (the reel then rests where it was pressed, as
        // in the game, and the log says so once): its case and reel, -1 when every press is served.
        int32_t unservedCase = -1;
        int32_t unservedReel = -1;
    };
    struct Outcomes {
        std::vector<uint16_t> outcomeOfTriple;  // kTriples entries
        std::vector<RuleOutcome> outcomes;      // in the order their first triple comes
    };

    // Over the game's reel controller and cast table and the machine's reels (three of 21
    // symbols). The controller's press record and the cast table's per-game results are used as
    // scratch space while tables are built.
    CRuleTables(CReelController& control, CCastTable& casts, const std::vector<CReel>& reels);

    // Both lookups at once, for the simulator: the outcome of every case of a (flag, held bonus)
    // in a (game mode, bet), one byte each so that the tables of the common flags stay in the
    // cache. Outcomes that play alike - the same payout amount and replay, and the same casts
    // that start a mode or set an RT mode, in the same line order - are merged into the first of
    // them (a bell on the top line and one on the middle line), since ApplyHits acts on those
    // casts only. When every case plays alike (a replay, a bell that always lines up), `only` is
    // that outcome's index and no case needs looking up; when more than 256 outcomes remain,
    // `outcomeOfCase` is empty: go through `stops`.
    struct CaseOutcomes {
        int32_t only = -1;
        std::vector<uint8_t> outcomeOfCase;
        const Stops* stops = nullptr;
        const Outcomes* outcomes = nullptr;
    };

    const Stops& StopsOf(int32_t flag, int32_t bonus);
    // Null when the bet has no pay-line group.
    const Outcomes* OutcomesOf(int32_t gameMode, int32_t bet);
    // Null when the bet has no pay-line group.
    const CaseOutcomes* CaseOutcomesOf(int32_t flag, int32_t bonus, int32_t gameMode, int32_t bet);

    static int32_t CaseOf(int32_t order, int32_t p1, int32_t p2, int32_t p3) {
        return ((order * kSymbols + p1) * kSymbols + p2) * kSymbols + p3;
    }
    // "stop order 021, press positions 4, 0, 17" for messages.
    static std::string DescribeCase(int32_t c);

private:
    CReelController& control_;
    CCastTable& casts_;
    std::vector<CReel> reels_;
    std::map<std::pair<int32_t, int32_t>, Stops> stops_;
    std::map<std::pair<int32_t, int32_t>, Outcomes> outcomes_;
    std::map<std::pair<int32_t, int32_t>, bool> noPayLines_;
    std::map<std::array<int32_t, 4>, CaseOutcomes> caseOutcomes_;
};
