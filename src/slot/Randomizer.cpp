#include "slot/Randomizer.h"

#include <limits>

#include "data/DataList.h"
#include "platform/kit.h"
#include "slot/SlotState.h"

namespace {

constexpr const char* kKey = "flags";

// One row of the lottery file with its line number, for the messages.
struct Row {
    // A reference, so a Row is valid only while the line's columns are unchanged; ReadTables
    // builds a new one per line.
    const std::vector<std::string>& cols;
    int32_t line;

    int32_t Int(size_t col) const {
        int32_t value = 0;
        IReadCSVBase::StringToInt(cols[col], value);
        return value;
    }
    bool Require(size_t count, const char* kind) const {
        if (cols.size() >= count) return true;
        kit::LogFormatAt(line, "\"%s\"の%d行目: \"%s\"行には%zu列以上が必要です（%zu列しかありません）。", kKey, line,
                       kind, count, cols.size());
        return false;
    }
};

}  // namespace

//--------------------------------------------------------------------------------------------
// Reading the lottery file
//--------------------------------------------------------------------------------------------
bool CRandomizerReaderFromCSV::ReadTables(CRandomizer& out) {
    out.tables_.clear();
    out.flags_.clear();
    out.betRules_.clear();
    out.bonusRTLinks_.clear();
    out.flagNames_.clear();

    const kit::DiagnosticPlace place(file, 0);
    std::vector<std::string> cols;
    std::vector<int32_t> tableLines;  // the line of each "T" row
    int32_t line = 0;
    while (!IsEnd()) {
        cols.clear();
        SplitLine(cols);
        ++line;
        const Row row{cols, line};
        const std::string& kind = cols[0];
        if (!kind.empty() && kind[0] == ';') continue;  // a comment row
        if (kind == "F") {
            if (!row.Require(6, "F")) return false;
            out.flags_.push_back({row.Int(1), row.Int(2), row.Int(4)});
            out.flagNames_.push_back(cols[5]);
        } else if (kind == "T") {
            if (!row.Require(7, "T")) return false;
            // Column 1 holds W - 1; the W weights follow in columns 7 on, so W is at most the
            // columns there are (checked below) and W - 1 = INT32_MAX cannot be a real table.
            const int32_t lastWeight = row.Int(1);
            if (lastWeight < -1 || lastWeight == std::numeric_limits<int32_t>::max()) {
                kit::LogFormatAt(line, "\"%s\"の%d行目: \"T\"行の重みの数%lldが不正です。", kKey, line,
                               static_cast<long long>(lastWeight) + 1);
                return false;
            }
            const int32_t weightCount = lastWeight + 1;
            if (!row.Require(7 + static_cast<size_t>(weightCount), "T")) return false;
            LotteryTable table;
            table.set = row.Int(2);
            table.bet = row.Int(3);
            table.gameMode = row.Int(4);
            table.rtMode = row.Int(5);
            table.total = row.Int(6);
            int64_t sum = 0;
            for (int32_t w = 0; w < weightCount; ++w) {
                table.weights.push_back(row.Int(7 + static_cast<size_t>(w)));
                sum += table.weights.back();
            }
            if (sum != table.total) {
                kit::LogFormatAt(line, "\"%s\"の%d行目: \"T\"行の重みの合計%lldが総数%dと一致しません。", kKey, line,
                               static_cast<long long>(sum), table.total);
                return false;
            }
            out.tables_.push_back(std::move(table));
            tableLines.push_back(line);
        } else if (kind == "R") {
            if (!row.Require(3, "R")) return false;
            out.bonusRTLinks_.push_back({row.Int(1), row.Int(2)});
        } else if (kind == "B") {
            if (!row.Require(3, "B")) return false;
            out.betRules_.push_back({row.Int(1), row.Int(2) & 7});
        }
    }

    // The file still loads, but no game draws: every game keeps the flag it had.
    if (out.tables_.empty())
        kit::LogFormatAt(0, "\"%s\"に\"T\"行（抽選テーブル）がありません。どのゲームでも抽選が行われず、フラグは変わりません。",
                         kKey);

    // A weight beyond the F rows would select a flag that does not exist.
    for (size_t t = 0; t < out.tables_.size(); ++t) {
        if (out.tables_[t].weights.size() > out.flags_.size()) {
            kit::LogFormatAt(tableLines[t], "\"%s\": %zu番目の\"T\"行の重みの数%zuが\"F\"行の数%zuを超えています。", kKey,
                           t + 1, out.tables_[t].weights.size(), out.flags_.size());
            return false;
        }
    }
    return true;
}

//--------------------------------------------------------------------------------------------
// Loading and seeding
//--------------------------------------------------------------------------------------------
bool CRandomizer::Load(const CDataList& table, uint32_t indexNo, int64_t seed) {
    CRandomizerReaderFromCSV reader;
    // The result is not looked at here; the other Load rejects an empty text.
    reader.LoadFromHandle(table.GetHandle(indexNo));
    return Load(reader, seed);
}

bool CRandomizer::Load(CRandomizerReaderFromCSV& reader, int64_t seed) {
    if (reader.text.empty()) {
        kit::LogFormat("\"%s\"の抽選ファイルが空か読み込めません。", kKey);
        return false;
    }
    if (!reader.ReadTables(*this)) return false;
    // Seeding comes last, so a failed load leaves the generator's sequence where it was.
    Seed(seed);
    return true;
}

void CRandomizer::Seed(int64_t seed) {
    // -1 asks for a random seed; other values are cut to their low 32 bits, so 4294967297 seeds
    // like 1.
    const uint32_t value = seed == -1 ? kit::GetRandomSeed() : static_cast<uint32_t>(seed);
    generator_.seed(value);
}

//--------------------------------------------------------------------------------------------
// The draw
//--------------------------------------------------------------------------------------------
int32_t CRandomizer::DrawNumber(int32_t n) {
    // Returns without using up a generator value, which keeps the later draws of a seeded sequence
    // in place.
    if (n < 0 || n == 1) return 0;
    uint32_t x = static_cast<uint32_t>(generator_());
    // With n = 0 the result is the raw 32 bits and can be negative.
    if (n == 0) return static_cast<int32_t>(x);
    // Values in the last, incomplete run of n are drawn again, so every r is equally likely. A
    // power of two divides 2^32, so its last run is complete (kMax % range == range - 1) and r
    // is the low bits: the common totals such as 65536 need no division.
    const uint32_t range = static_cast<uint32_t>(n);
    if ((range & (range - 1)) == 0) return static_cast<int32_t>(x & (range - 1));
    constexpr uint32_t kMax = std::numeric_limits<uint32_t>::max();
    // For n = 10 the last run starts at 4294967290 and has only 6 values, so those are redrawn;
    // otherwise 0 to 5 would come up slightly more often than 6 to 9.
    if (kMax % range != range - 1) {
        while (x / range == kMax / range) x = static_cast<uint32_t>(generator_());
    }
    return static_cast<int32_t>(x % range);
}

// Subtracts the weights in turn until r drops below 0. With weights 10, 20, 30 and r = 15, the
// first leaves 5 and the second -15, so the index is 1. For r of 0 or more a weight of 0 is never
// chosen. -1 means the weights ran out. The unsigned subtraction makes an overflow wrap instead of
// being undefined.
int32_t CRandomizer::SelectWeight(const std::vector<int32_t>& weights, int32_t r) {
    for (size_t k = 0; k < weights.size(); ++k) {
        r = static_cast<int32_t>(static_cast<uint32_t>(r) - static_cast<uint32_t>(weights[k]));
        if (r < 0) return static_cast<int32_t>(k);
    }
    return -1;
}

// The first fit in file order wins, so a table with -1 keys hides more specific ones placed after
// it. The pointer refers into tables_ and does not outlive the next load.
const LotteryTable* CRandomizer::FindTable(const CSlotState& state) const {
    auto fits = [](int32_t key, int32_t value) { return key == value || key == -1; };
    for (const LotteryTable& table : tables_) {
        if (fits(table.set, state.set) && fits(table.bet, state.betNum) &&
            fits(table.gameMode, state.gameMode) && fits(table.rtMode, state.nowRTMode)) {
            return &table;
        }
    }
    return nullptr;
}

void CRandomizer::SwitchRTOnNewBonus(CSlotState& state, int32_t bonusNumber) const {
    for (const BonusRTLink& link : bonusRTLinks_) {
        if (link.bonusNumber != bonusNumber) continue;
        state.nowRTMode = link.rtMode;
        state.nowRTLimit = -1;
        // With this at 0, SetRTMode in ModeRules.cpp ignores ordinary wins until a hit that starts
        // a mode sets an RT mode.
        state.canOverwriteRT = 0;
        return;
    }
}

// On false the state and lastDrawnRow_ are unchanged, though the generator may have moved on. The
// table is chosen before TakeFlag runs, so an RT switch caused by this draw first affects the next
// one.
bool CRandomizer::Draw(CSlotState& state) {
    const LotteryTable* table = FindTable(state);
    if (table == nullptr) return false;
    const int32_t k = SelectWeight(table->weights, DrawNumber(table->total));
    if (k < 0 || static_cast<size_t>(k) >= flags_.size()) return false;
    TakeFlag(state, static_cast<size_t>(k));
    lastDrawnRow_ = k;
    return true;
}

void CRandomizer::TakeFlag(CSlotState& state, size_t row) const {
    const LotteryFlag& flag = flags_[row];
    // Saved before bonusID may be filled below; afterwards a newly drawn bonus could not be told
    // from a held one.
    const int32_t heldBonus = state.bonusID;
    state.flagID = flag.flagNumber;
    if (state.bonusID == 0) state.bonusID = flag.bonusNumber;
    // Only a bonus drawn while none was held switches the RT mode; a held bonus is kept as it is.
    if (heldBonus == 0 && flag.bonusNumber > 0) SwitchRTOnNewBonus(state, flag.bonusNumber);
}

// The first rule for the mode wins. An empty result means there is no rule, which differs from a
// rule whose mask is 0.
std::optional<int32_t> CRandomizer::FindBetRule(int32_t gameMode) const {
    for (const BetRule& rule : betRules_) {
        if (rule.gameMode == gameMode) return rule.betMask;
    }
    return std::nullopt;
}
