// MachineRules.h: a machine's rules as the tools need them, read by the game's own readers.
//
// CMachineRules holds the reels (reel file "reelCha" and its strip file), the lottery ("flags")
// and the casts ("cast") of a machine folder, read with LoadReelSet, CRandomizer and CCastTable,
// and checks what the reel control can describe. On top it derives what the control-table
// compiler must cover: in which game modes each flag is drawn, which bets each mode is played
// with, and which (flag, held bonus) pairs can reach the reel control.
//
// CLineUpTable is what lines up: for one game mode and one bet, the hit of every pay line for
// every combination of stop positions, found by the cast table's own evaluation.
//
// Rules callers rely on:
//  - Load fails, with messages naming the file and line, for a machine the control cannot
//    describe: not three reels, a strip other than 21 symbols, a symbol outside 0 to 9 or
//    without a picture row, a cast symbol column holding anything but the digits 0 to 9, and
//    for files that the game's readers reject (their own log lines say why).
//  - Stop positions are strip indexes of the top row, 0 to 20; a stop triple is numbered
//    (s0 x 21 + s1) x 21 + s2.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "slot/CastTable.h"
#include "slot/Randomizer.h"
#include "slot/Reel.h"

class CMachineFolder;

// A (flag, held bonus) pair that the reel control can be asked for, with the game modes in
// which it happens.
struct ControlCase {
    int32_t flag = 0;
    int32_t bonus = 0;        // the bonusID held after the draw; 0 = none
    std::set<int32_t> modes;  // game modes in which the pair is drawn
    int32_t flagRow = -1;     // an F row that gives this pair (for messages)
    bool tested = false;      // an F row with this flag and bonus is marked for the control test
};

class CMachineRules {
public:
    static constexpr int32_t kReels = 3;
    static constexpr int32_t kSymbols = 21;
    static constexpr int32_t kStopTriples = kSymbols * kSymbols * kSymbols;

    // Reads and checks the rules of an opened machine folder. `lotterySeed` seeds the lottery
    // (-1: from the kit's random source). False with the problems, each at its file and line.
    bool Load(CMachineFolder& folder, int64_t lotterySeed, std::vector<kit::Diagnostic>& problems);
    // The same with each problem as one line, "file:line: message".
    bool Load(CMachineFolder& folder, int64_t lotterySeed, std::vector<std::string>& errors);

    // Every game mode the data mention: 0, the modes of lottery tables, bet rules and casts,
    // and the modes casts start.
    const std::set<int32_t>& Modes() const { return modes_; }
    // The bets a game mode is played with: those its bet rule allows that have a pay-line
    // group (all pay-line bets when the mode has no bet rule), lowest first.
    std::vector<int32_t> BetsOfMode(int32_t mode) const;
    // The game modes in which F row `row` has a weight above 0 in some lottery table.
    const std::set<int32_t>& ModesOfFlagRow(size_t row) const { return flagRowModes_[row]; }
    // The game modes in which a flag number is drawn (any of its F rows).
    std::set<int32_t> ModesOfFlag(int32_t flag) const;
    // Every (flag, held bonus) pair the reel control can meet: each drawn F row with its own
    // bonus (or none) and with every bonus that can be held in its mode, and each F row that
    // the control test shows. Sorted by flag, then bonus.
    std::vector<ControlCase> ControlCases() const;

    // The lottery table that a game of this setting, bet, mode and RT mode draws from, or null.
    const LotteryTable* FindTable(int32_t setting, int32_t bet, int32_t mode, int32_t rtMode) const;

    // The symbol at row offset d of reel r stopped at s.
    int32_t Symbol(int32_t r, int32_t s, int32_t d) const {
        return reels[static_cast<size_t>(r)].Strip()[static_cast<size_t>((s + d) % kSymbols)];
    }
    // Index of a cast within castTable.Casts().
    int32_t CastIndex(const CCast* cast) const {
        return cast == nullptr ? -1 : static_cast<int32_t>(cast - castTable.Casts().data());
    }

    std::vector<CReel> reels;
    CRandomizer randomizer;
    CCastTable castTable;
    std::string reelPath, lotteryPath, castPath;
    std::vector<std::string> stripPaths;  // per reel
    std::vector<int32_t> flagRowLines;    // line of each F row in the lottery file
    std::vector<int32_t> castLines;       // line of each "O" row in the cast file

private:
    bool LoadReels(CMachineFolder& folder, std::vector<kit::Diagnostic>& problems);
    bool LoadLottery(CMachineFolder& folder, int64_t seed, std::vector<kit::Diagnostic>& problems);
    bool LoadCasts(CMachineFolder& folder, std::vector<kit::Diagnostic>& problems);
    void DeriveModes();

    std::set<int32_t> modes_;
    std::vector<std::set<int32_t>> flagRowModes_;
};

class CLineUpTable {
public:
    // Evaluates every stop triple in `mode` at `bet` with the machine's cast table. False when
    // the bet has no pay-line group.
    bool Build(CMachineRules& rules, int32_t mode, int32_t bet);

    static int32_t TripleIndex(int32_t s0, int32_t s1, int32_t s2) {
        return (s0 * CMachineRules::kSymbols + s1) * CMachineRules::kSymbols + s2;
    }
    // The cast index of the hit on `line` for a stop triple, -1 for none.
    int32_t Hit(int32_t triple, int32_t line) const {
        return hits_[static_cast<size_t>(triple * lineCount + line)];
    }

    int32_t mode = 0;
    int32_t bet = 0;
    int32_t lineCount = 0;

private:
    std::vector<int16_t> hits_;
};

// Line-up tables by (mode, bet), built on first use.
class CLineUpCache {
public:
    explicit CLineUpCache(CMachineRules& rules) : rules_(rules) {}
    // The table of a mode and bet, or null when the bet has no pay-line group.
    const CLineUpTable* Get(int32_t mode, int32_t bet);

private:
    CMachineRules& rules_;
    std::map<std::pair<int32_t, int32_t>, CLineUpTable> tables_;
    std::set<std::pair<int32_t, int32_t>> missing_;
};
