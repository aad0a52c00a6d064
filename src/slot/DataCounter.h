// DataCounter.h: the play statistics of the data counter (games, medals, payout rate, the
// balance graph, the bonus history, how often each mode was entered). The stop history of the
// last 30 normal-mode games is CStopHistory (StopHistory.h).
//
// Rules callers rely on:
//  - The counter only grows: nothing in the game resets it. The graph keeps at most 100000
//    samples (the oldest goes first); the bonus history is limited only by memory.
//  - Total games and games since bonus count normal-mode games bet with 3 medals; the graph
//    samples every 10 games of any mode and bet.
//  - The balance is outCount - inCount, in 32-bit wrapping arithmetic like the counters.
//  - The save file writes and restores every field below (the slips of the bonus records
//    excepted); the menus and the state export only read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class CSlotMachine;
struct CSlotState;

struct CBonusHistoryRecord {
    int32_t gamesBefore = -1;            // games since the previous bonus when this one started
    int32_t balanceAtStart = -1;         // outCount - inCount when the bonus started
    int32_t balanceAtEnd = -1;           // outCount - inCount when the mode ended
    int32_t bonusType = -1;              // payout effect of the game that started the bonus
    int32_t gamesAfterFlag = 0;          // games started between the drawing of the bonus and its start
    std::vector<int32_t> stopPositions;  // of the game that created the record
    std::vector<int32_t> slips;          // of that game (not saved)
    int32_t bet = 0;                     // of that game
    int32_t firstStoppedReel = -1;       // of that game
    bool started = false;
    bool ended = false;

    // Medals gained in the bonus: balance at end - balance at start.
    int32_t MedalsGained() const {
        return static_cast<int32_t>(static_cast<uint32_t>(balanceAtEnd) -
                                    static_cast<uint32_t>(balanceAtStart));
    }
};

struct ModeCount {
    int32_t gameMode = 0;
    int32_t count = 0;
};

class CDataCounter {
public:
    static constexpr int32_t kGraphInterval = 10;  // games between two graph samples
    static constexpr size_t kGraphCapacity = 100000;

    // Called by the bet flow when the lever starts a game.
    void GameStartStep(const CSlotState& state);
    // Called at the end of the payout with the game's payout effect.
    void PayoutStep(const CSlotState& state, const CSlotMachine& core, int32_t payoutEffect);

    // How often game mode `gameMode` has been entered from normal play (0 if never).
    int32_t ModeCountOf(int32_t gameMode) const;

    int32_t totalGames = 0;       // normal-mode games bet with 3 medals ("dcTotalG")
    int32_t gamesSinceBonus = 0;  // the same since the last mode ended ("dcStartG")
    int32_t medalsIn = 0;         // copy of inCount
    int32_t medalsOut = 0;        // copy of outCount
    float payoutRate = 0;         // medals out / medals in x 100, percent; 100 when nothing was bet
    int32_t payoutRateX10 = 0;    // the rate times 10, truncated ("dcPayoutX10")
    int32_t lastGameMode = 0;     // gameMode at the previous payout step
    int32_t lastBonus = 0;        // bonusID at the previous payout step
    int32_t graphCountdown = kGraphInterval;  // games until the next graph sample
    bool bonusPending = false;                // the newest bonus record waits for its drawn bonus to start
    std::deque<int32_t> graph{0};             // balance samples, oldest first
    std::vector<CBonusHistoryRecord> bonusHistory;  // oldest first
    std::vector<ModeCount> modeCounts;              // in order of first entry

private:
    void UpdatePayoutRate();
    void AppendBonusRecord(const CSlotMachine& core);
};

