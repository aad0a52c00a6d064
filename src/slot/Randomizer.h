// Randomizer.h: the lottery that draws each game's flag, and the bet rules of the game modes.
//
// The lottery file (the data file of the system-data key "flags") is CSV with these rows; a
// row whose column 0 starts with ";" is a comment, rows with any other column 0 are ignored:
//     F,<flag number>,<bonus number, 0 = none>,<unused>,<test marker>,<name>
//     T,<W - 1>,<setting>,<bet>,<game mode>,<RT mode>,<total>,<weight of F row 0>,...,<weight W-1>
//     R,<bonus number>,<RT mode a newly drawn bonus switches to>
//     B,<game mode>,<bet mask: bit 0 allows a bet of 1, bit 1 of 2, bit 2 of 3>
// F rows are numbered from 0 in file order; a table's weights refer to those numbers. In the
// T key columns -1 means "any"; the first table in file order that fits the game is used.
//
// Rules callers rely on:
//  - Load fails, with a log line naming "flags" and what is wrong, for an empty file, a row with
//    too few columns, a T row whose weight count is below 0 or above the number of F rows, and
//    a T row whose weights do not add up to its total. A file without any T row loads, with a
//    log line at the file: no game draws then.
//  - Draw changes the slot state only when a table fits and a weight is selected; otherwise the
//    previous game's flag and bonus stay.
//  - The generator is MT19937 with the standard seeding; it is not saved, so a new run draws
//    from a new seed (or from the same fixed seed again).
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/ReadCSVBase.h"

class CDataList;
struct CSlotState;

struct LotteryTable {
    int32_t set = -1;              // machine setting the table applies to; -1 = any
    int32_t total = 0;             // size of the random range
    int32_t bet = -1;              // betNum it applies to; -1 = any
    int32_t gameMode = -1;         // game mode it applies to; -1 = any
    int32_t rtMode = -1;           // nowRTMode it applies to; -1 = any
    std::vector<int32_t> weights;  // weight of F row 0, 1, ...
};

struct LotteryFlag {
    int32_t flagNumber = 0;   // becomes flagID when drawn
    int32_t bonusNumber = 0;  // bonus carried by the flag; 0 = none
    int32_t testMarker = 0;   // above 0: tested by the reel-control test; low byte = kind mask
};

struct BetRule {
    int32_t gameMode = 0;
    int32_t betMask = 0;  // low three bits only
};

struct BonusRTLink {
    int32_t bonusNumber = 0;
    int32_t rtMode = 0;
};

class CRandomizer;

class CRandomizerReaderFromCSV : public IReadCSVBase {
public:
    // Parses the whole text into `out`'s tables (which are emptied first). False, with a log
    // line, for the malformed rows listed above.
    bool ReadTables(CRandomizer& out);
};

class CRandomizer {
public:
    // Seeds the generator with 5489, the standard default, until Load seeds it.
    CRandomizer() = default;

    // Reads the lottery file of entry `indexNo` of the resource table and seeds the generator:
    // seed -1 takes a seed from the kit's non-deterministic source, any other value is used as
    // given (its low 32 bits). The slot game passes -1, the reel-control test 0.
    bool Load(const CDataList& table, uint32_t indexNo, int64_t seed);

    // Reads the tables from a filled reader and seeds the generator, as Load does.
    bool Load(CRandomizerReaderFromCSV& reader, int64_t seed);

    // Draws the flag of one game into state.flagID, takes its bonus when none is held, and on a
    // newly drawn bonus switches the RT mode as the bonus's R row says. False, with nothing
    // changed, when no table fits the game or no weight is selected.
    bool Draw(CSlotState& state);

    // The part of Draw after the random number: F row `row` becomes the game's flag, its bonus
    // is taken when none is held, and a newly taken bonus switches the RT mode. `row` must be an
    // F row. The analysis tools call it for every row a table can select.
    void TakeFlag(CSlotState& state, size_t row) const;

    // The first table, in file order, that fits the state's setting, bet, game mode and RT
    // mode; null when none does.
    const LotteryTable* FindTable(const CSlotState& state) const;

    // The bet mask of the first bet rule of a game mode, or nothing when it has none.
    std::optional<int32_t> FindBetRule(int32_t gameMode) const;

    // A number r from 0 to n - 1, uniform, for a table of total n: 0 without using the
    // generator when n < 0 or n = 1, one raw 32-bit output when n = 0.
    int32_t DrawNumber(int32_t n);

    // The index of the weight that r falls on: each weight is subtracted in turn (32-bit, wrapping)
    // and the first that makes r negative is selected; -1 when none does.
    static int32_t SelectWeight(const std::vector<int32_t>& weights, int32_t r);

    void Seed(int64_t seed);

    // The F row (index into Flags() and FlagNames()) that the last successful Draw selected;
    // -1 before the first. Only read by the practice aid that names the drawn flag.
    int32_t LastDrawnRow() const { return lastDrawnRow_; }

    const std::vector<LotteryTable>& Tables() const { return tables_; }
    const std::vector<LotteryFlag>& Flags() const { return flags_; }
    const std::vector<BetRule>& BetRules() const { return betRules_; }
    const std::vector<BonusRTLink>& BonusRTLinks() const { return bonusRTLinks_; }
    const std::vector<std::string>& FlagNames() const { return flagNames_; }
    std::mt19937& Generator() { return generator_; }

private:
    friend class CRandomizerReaderFromCSV;

    void SwitchRTOnNewBonus(CSlotState& state, int32_t bonusNumber) const;

    std::vector<LotteryTable> tables_;
    std::vector<LotteryFlag> flags_;
    std::vector<BetRule> betRules_;
    std::vector<BonusRTLink> bonusRTLinks_;
    std::vector<std::string> flagNames_;
    std::mt19937 generator_;
    int32_t lastDrawnRow_ = -1;
};
