// PayoutSimulator.h: measures a machine's payout rate by playing its rules headless.
//
// The simulator builds the game's own slot core from the machine folder (reels and control
// tables, lottery, casts) and plays game after game at the rule level, in the order the game
// flows go, without frames, timings or reel motion:
//     bet        the replayed bet after a replay, otherwise the largest bet the mode's bet rule
//                allows; inCount grows by the bet
//     waiting    the lottery draw: the game's generator and weight selection (CRandomizer's
//                DrawNumber, SelectWeight, TakeFlag) on the table of the bet, mode and RT mode,
//                looked up again only when one of them changes
//     reels      a random stop order and a random press position per reel in that order
//                (uniform over the six orders and the 21 positions); where the reels rest is
//                read from a table that the reel controller's ComputeStop filled for every
//                stop order and press position of the flag and held bonus (CRuleTables)
//     payout     what lines up at that stop triple, from a table of the cast table's Evaluate
//                and PayoutAmount per triple, then PayEvaluatedGame: the hits applied to modes
//                and RT, the medals paid (a medal limit counts each), the mode limits counted down
// A game allocates nothing; the tables are built on first use. The same seed gives the same
// games as playing through StopReel and Evaluate press by press.
// The player is one who presses at random and always bets the most the mode allows.
//
// Figures: the payout rate is medals out / medals in over all games, replays counting as their
// bet in and out. Its 95 % confidence half-width comes from batch means (batches of 20000
// games, far longer than a bonus and its carry-over, so that batches are nearly independent).
//
// Rules callers rely on:
//  - One simulator plays one setting at a time; several simulators may run in parallel threads
//    (each owns its slot core). Load them on one thread first.
//  - A mode without a bet rule, or whose bet rule does not allow a replayed bet, and a bet
//    without a pay-line group stop the run with an error: the game itself would lock up there.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "machinetools/RuleGame.h"
#include "slot/SlotMachine.h"

class CMachineFolder;

struct SimulationResult {
    int32_t setting = 0;
    int64_t games = 0;        // every game, bonus games included
    int64_t normalGames = 0;  // games begun in game mode 0
    int64_t medalsIn = 0;
    int64_t medalsOut = 0;
    double halfWidth = 0;                     // 95 % half-width of the payout rate, in percent points
    std::map<int32_t, int64_t> modeEntries;   // mode -> times entered from normal play
    std::map<int32_t, int64_t> bonusesDrawn;  // bonus number -> times drawn while none was held
    double seconds = 0;                       // wall-clock time of the run
    double cpuSeconds = 0;                    // the run's thread CPU time (less than wall on a busy machine)
    std::string error;                        // why the run stopped early; empty when it did not

    double Rate() const { return medalsIn > 0 ? 100.0 * double(medalsOut) / double(medalsIn) : 0.0; }
    double GamesPerSecond() const { return seconds > 0 ? double(games) / seconds : 0.0; }
    double GamesPerCpuSecond() const { return cpuSeconds > 0 ? double(games) / cpuSeconds : 0.0; }
};

class CPayoutSimulator {
public:
    static constexpr int64_t kBatchGames = 20000;

    // Builds the slot core from an opened machine folder. False with messages.
    bool Load(CMachineFolder& folder, std::vector<std::string>& errors);

    // Starts a fresh run: the slot state reset, the setting, and both random sources seeded
    // (the lottery from `seed`, the presses from a stream derived from it).
    void Start(int32_t setting, uint64_t seed);
    // Plays `games` more games of the run into `result` (which keeps growing over calls).
    // False when the game cannot go on (result.error says why).
    bool Play(int64_t games, SimulationResult& result);
    // Start, then Play until the half-width is at most `targetHalfWidth` percent points (at least
    // `minGames`, at most `maxGames`); a target of 0 plays exactly `minGames`.
    SimulationResult Run(int32_t setting, uint64_t seed, int64_t minGames, int64_t maxGames,
                         double targetHalfWidth);

    // The lottery's probability (0 to 1) of drawing each bonus in normal play at the largest bet
    // and RT mode 0, from the table that setting draws from.
    std::map<int32_t, double> BonusProbabilities(int32_t setting) const;
    // A name for a bonus number: the name of the first flag row carrying it alone, or of any.
    std::string BonusName(int32_t bonus) const;

    // Seeds the generator of the presses of a run with seed `seed`.
    static void SeedPresses(std::mt19937& presses, uint64_t seed);

    CSlotMachine core;

private:
    // The bet rule of the current game mode.
    struct BetRuleCache {
        int32_t gameMode = INT_MIN;
        bool found = false;
        int32_t mask = 0;
        int32_t largest = 0;
    };
    // What a game of this bet, game mode and RT mode looks up.
    struct GameKind {
        int32_t bet = INT_MIN, gameMode = INT_MIN, rtMode = INT_MIN;
        const LotteryTable* table = nullptr;  // null: no table fits
    };

    bool PlayOne(SimulationResult& result);
    void RefreshBetRule(int32_t gameMode);
    void RefreshGameKind();
    const CRuleTables::CaseOutcomes* LineUpsOfRow(size_t row);
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>((uint64_t{presses_()} * n) >> 32); }
    void CloseBatch(SimulationResult& result);

    std::unique_ptr<CRuleTables> tables_;
    // Per F row: the line-up tables of its flag met so far, by held bonus, game mode and bet.
    struct RowLineUps {
        int32_t bonus = 0, gameMode = 0, bet = 0;
        const CRuleTables::CaseOutcomes* lineUps = nullptr;
    };
    std::vector<std::vector<RowLineUps>> rowLineUps_;
    BetRuleCache betRule_;
    GameKind kind_;
    std::mt19937 presses_;
    int32_t lastBet_ = 0;
    // Batch means for the confidence interval.
    int64_t batchGames_ = 0, batchIn_ = 0, batchOut_ = 0;
    std::vector<std::pair<int64_t, int64_t>> batches_;
};

// Plays each setting in its own simulator, `threads` at a time. Errors (a folder that cannot be
// loaded) go to `errors`; a run that stopped early has its own error text.
std::vector<SimulationResult> SimulateSettings(CMachineFolder& folder, const std::vector<int32_t>& settings,
                                               uint64_t seed, int64_t minGames, int64_t maxGames,
                                               double targetHalfWidth, int32_t threads,
                                               std::vector<std::string>& errors);
