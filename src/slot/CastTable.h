// CastTable.h: the winning combinations (casts) and pay-line groups of the machine, the
// evaluation of the stopped reels against the lines of the bet, the payout amount and the reach
// check that runs while the last reel of a line still turns.
//
// The cast file (system-data key "cast") is CSV; rows whose column 0 is not "L" or "O" are
// ignored.
//     L,<bet>,<most medals one game of this bet pays>,<line code>,...,-
//         A pay-line group. A line code has one character per reel, in reel-number order; the
//         character minus '0' is the row offset d of that reel: the line passes through strip
//         index (position index + d) mod N. "000" is the top row, "012" a diagonal.
//     O,<mode, -1 any>,<symbols reel 0>,<reel 1>,<reel 2>,<pay bet 1>,<bet 2>,<bet 3>,<reach level>,
//       <mode started, -1 none>,<games>,<wins>,<RT mode>,<RT limit>,<next RT mode>,<next RT limit>,
//       <payout effect>,<name>
//         A cast. Symbol columns are strings of digits, each an allowed symbol 0-9. Games, wins
//         and the next RT mode and limit are read only when a mode is started; with the games
//         column empty the wins column is the number of medals after which the mode ends.
//
// Pay values are kept as one byte: the low eight bits of |v|, bit 7 also set for a negative v.
// Byte 0-127 pays that many medals, exactly 128 (written -128) is a replay, 129-255 (written -1
// to -127) is a silent payout of byte - 128 steps that adds no medals.
//
// Rules callers rely on:
//  - Load fails, with a log line naming "cast" and the row, for an "O" row of fewer than 18
//    columns or with a non-number where a number is required (columns 1, 5-9, 12, 13, 16, and
//    10, 11, 14, 15 when they are read and not empty), a
//    cast that starts a mode without games and without a medal limit, an "L" row without the
//    closing "-" or without a bet and a maximum, and a line code whose length is not the reel
//    count. An empty text fails too. Nothing of a failed load is kept.
//  - The hits point into the table's own casts, which are fixed after Load; they stay from the
//    evaluation (payout start) until ResetGame (next game's waiting flow), so effects see the
//    last game's wins during the whole bet phase.
//  - The reach level only rises during a game; ResetGame sets it back to -1.
//  - Symbol numbers on the strips must lie within 0 to 9: a larger one sets a bit of another
//    reel's range (shift counts are taken modulo 32).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CCastReaderFromCSV;
class CReel;
class CSlotMachine;
struct CSlotState;

struct CCast {
    int32_t gameMode = -1;       // mode in which the cast counts; -1 = any
    uint32_t symbolPattern = 0;  // bit s + 20: symbol s on reel 0, s + 10 on reel 1, s on reel 2
    uint32_t payBytes = 0;       // byte 0 for a bet of 1, byte 1 for 2, byte 2 for 3, byte 3 zero
    int32_t reachLevel = 0;
    std::string name;
    int32_t nextGameMode = -1;  // mode this cast starts; -1 = none
    int32_t games = -1;         // games of the started mode
    int32_t wins = -1;          // wins of the started mode; -W: W ended nested modes instead
    int32_t medalLimit = -1;    // medals after which the started mode ends (no games given)
    int32_t rtMode = -1;        // RT mode this cast sets; -1 = none
    int32_t rtLimit = -1;       // limit given with it; -1 = none
    int32_t nextRTMode = -1;    // RT mode announced for after the started mode
    int32_t nextRTLimit = -1;   // limit announced with it
    int32_t payoutEffect = 0;   // tells wins apart for effects and the bonus history

    // The pay byte for a bet of 1 to 4; 0 for any other bet.
    uint32_t PayByte(int32_t bet) const;
    bool StartsMode() const { return nextGameMode >= 0; }
};

struct CPayLine {
    int32_t bet = 0;
    int32_t maxPayout = 0;  // the most medals one game of this bet may pay
    std::vector<std::string> lineCodes;
    std::vector<std::vector<int32_t>> lineOffsets;  // one row offset per reel, per line code
};

// What the evaluated hits of a game pay.
struct CPayout {
    int32_t medals = 0;   // medals, 0 for a replay, or -steps for a silent payout
    bool replay = false;  // a hit's pay byte is the replay byte: the bet is given back
    bool operator==(const CPayout&) const = default;
};

// The replay rule on the slot state: a replay gives the bet back (outCount += betNum) and sets
// isReplay, so the next game is bet automatically; any other payout clears isReplay.
void ApplyReplay(const CPayout& payout, CSlotState& state);

class CCastTable {
public:
    static constexpr uint32_t kReplayByte = 128;

    // Parses the reader's text for a machine of `reelCount` reels. False, with a log line, as
    // listed above; the table is then empty.
    bool Load(CCastReaderFromCSV& reader, int32_t reelCount);

    // Start of a game: no hits, evaluation bet 0, reach level -1.
    void ResetGame();

    // Evaluates the lines of the group of state.betNum against the reels at rest. False when no
    // group has that bet.
    bool Evaluate(const CSlotMachine& core);
    bool Evaluate(const std::vector<CReel>& reels, const CSlotState& state);

    // The payout of the evaluated hits: medals (at most the group's maximum), 0 for a replay, or
    // -steps for a silent payout, and whether a hit is a replay. The table changes nothing: the
    // caller applies the replay rule (ApplyReplay).
    CPayout PayoutAmount() const;

    // Raises the reach level from every cast that still fits a line of the bet's group with
    // exactly one reel not at rest. False when no group has the bet.
    bool ReachCheck(const CSlotMachine& core);
    bool ReachCheck(const std::vector<CReel>& reels, const CSlotState& state);

    // Whether a hit counts for the payout effect and the published lines: its pay byte for the
    // evaluation bet is not 0, or it starts a mode.
    bool HitCounts(const CCast& hit) const;
    // The largest payout effect among the counting hits; 0 when none counts.
    int32_t PayoutEffect() const;
    // Bit k set when the hit of line k counts (lines beyond 31 are left out).
    int32_t PayoutLines() const;

    // The first group whose bet is `bet`, or null.
    const CPayLine* FindPayLine(int32_t bet) const;

    const std::vector<CCast>& Casts() const { return casts_; }
    const std::vector<CPayLine>& PayLines() const { return payLines_; }
    int32_t EvaluationBet() const { return evaluationBet_; }
    const std::vector<const CCast*>& Hits() const { return hits_; }
    int32_t ReachLevel() const { return reachLevel_; }

private:
    // The bits of a line's symbols on the reels at rest, or nothing for a line whose length is
    // not the reel count.
    static uint32_t LineBits(const std::vector<int32_t>& offsets, const std::vector<CReel>& reels,
                             int32_t* reelsNotAtRest);
    bool CastFits(const CCast& cast, int32_t gameMode, uint32_t bits) const;

    std::vector<CCast> casts_;        // file order
    std::vector<CPayLine> payLines_;  // file order
    int32_t evaluationBet_ = 0;       // the bet of the last evaluation; 0 after a reset
    std::vector<const CCast*> hits_;  // one per line of the evaluated group; null = no win
    int32_t reachLevel_ = -1;         // -1 = none
};
