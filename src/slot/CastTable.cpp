// Casts and pay lines: reading the cast file, evaluating the lines, the payout amount and the
// reach check.
#include "slot/CastTable.h"

#include <algorithm>
#include <cstdlib>

#include "platform/kit.h"
#include "slot/CastReaderFromCSV.h"
#include "slot/Reel.h"
#include "slot/SlotMachine.h"

namespace {

constexpr const char* kKey = "cast";
constexpr size_t kCastColumns = 18;

// The shift that puts symbol s of reel r (of n) into a pattern: s + 10 x (n - 1 - r), taken
// modulo 32 so that a symbol outside 0 to 9 sets some other bit instead of being undefined.
uint32_t SymbolBit(int64_t symbol, int64_t reel, int64_t reelCount) {
    // Each reel owns ten bits, the last reel the lowest ones: with three reels, symbol 7 of reel 0
    // gives 7 + 20 = bit 27, and the same symbol of reel 2 gives bit 7. Patterns and line bits
    // must both be built here, or they cannot be compared.
    const int64_t shift = symbol + 10 * (reelCount - 1 - reel);
    return uint32_t{1} << static_cast<uint32_t>(shift & 31);
}

// A field that the number rule leaves unchanged: nothing but white space.
bool IsBlank(const std::string& field) { return field.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

// A field that holds a number: optional white space and sign, then at least one digit.
bool IsNumber(const std::string& field) {
    size_t i = field.find_first_not_of(" \t\r\n\v\f");
    if (i == std::string::npos) return false;
    if (field[i] == '+' || field[i] == '-') ++i;
    return i < field.size() && field[i] >= '0' && field[i] <= '9';
}

// A field that StringToInt leaves untouched comes out as 0, so callers that must tell a blank from
// a zero test the field with IsBlank first.
int32_t ToInt(const std::string& field) {
    int32_t value = 0;
    IReadCSVBase::StringToInt(field, value);
    return value;
}

// The pay byte of a pay value: the low eight bits of |v|, bit 7 also set when v is negative.
uint32_t PayByteOf(int32_t v) {
    // Negating in unsigned arithmetic keeps the smallest int32 defined. For example 15 becomes
    // 0x0F and -3 becomes 0x83.
    const uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    return (magnitude & 0xFF) | (v < 0 ? 0x80u : 0u);
}

// One row of the cast file with its line number, for the messages.
struct Row {
    // A reference to the caller's vector, so a Row is valid only until Load splits the next line.
    const std::vector<std::string>& cols;
    int32_t line;

    bool Fail(const char* problem) const {
        kit::LogFormatAt(line, "\"%s\"の%d行目: %s", kKey, line, problem);
        return false;
    }
};

// Fills the cast column by column and stops at the first bad one, after logging it. The cast may
// then be half filled; Load throws it away.
bool ParseCast(const Row& row, CCast& cast) {
    const std::vector<std::string>& c = row.cols;
    if (c.size() < kCastColumns) {
        kit::LogFormatAt(row.line, "\"%s\"の%d行目: \"O\"行には%zu列以上が必要です（%zu列しかありません）。", kKey,
                       row.line, kCastColumns, c.size());
        return false;
    }
    // These columns are required in every "O" row. Columns 10, 11, 14 and 15 are checked further
    // down, and only for a cast that starts a mode.
    for (size_t col : {1, 5, 6, 7, 8, 9, 12, 13, 16}) {
        if (!IsNumber(c[col])) {
            kit::LogFormatAt(row.line, "\"%s\"の%d行目: \"O\"行の%zu列目\"%s\"が数値ではありません。", kKey, row.line,
                           col, c[col].c_str());
            return false;
        }
    }
    cast.gameMode = ToInt(c[1]);
    cast.symbolPattern = 0;
    // Columns 2 to 4 list the symbols accepted on each reel, one digit per symbol: "17" in column
    // 4 sets bits 1 and 7. Other characters are ignored, and a column without digits accepts no
    // stopped symbol on that reel.
    for (int32_t reel = 0; reel < 3; ++reel) {
        for (char ch : c[2 + static_cast<size_t>(reel)]) {
            if (ch >= '0' && ch <= '9') cast.symbolPattern |= SymbolBit(ch - '0', reel, 3);
        }
    }
    // One byte per bet, bet 1 lowest: pays of 8, 1 and -1 give 0x810108. The top byte stays 0, so
    // bet 4 pays nothing.
    cast.payBytes = PayByteOf(ToInt(c[5])) | PayByteOf(ToInt(c[6])) << 8 | PayByteOf(ToInt(c[7])) << 16;
    cast.reachLevel = ToInt(c[8]);
    cast.nextGameMode = ToInt(c[9]);
    if (cast.StartsMode()) {
        const bool gamesGiven = !IsBlank(c[10]);
        const bool winsGiven = !IsBlank(c[11]);
        if (!gamesGiven && !winsGiven) {
            return row.Fail("モードを開始する役にゲーム数も枚数の上限もありません。");
        }
        for (size_t col : {10, 11, 14, 15}) {
            if (!IsBlank(c[col]) && !IsNumber(c[col])) {
                kit::LogFormatAt(row.line, "\"%s\"の%d行目: \"O\"行の%zu列目\"%s\"が数値ではありません。", kKey, row.line,
                               col, c[col].c_str());
                return false;
            }
        }
        // Column 11 changes its meaning with column 10: next to a number of games it limits the
        // wins (-1 when blank), on its own it is the medal limit.
        if (gamesGiven) {
            cast.games = ToInt(c[10]);
            cast.wins = winsGiven ? ToInt(c[11]) : -1;
        } else {
            cast.medalLimit = ToInt(c[11]);
        }
        if (!IsBlank(c[14])) cast.nextRTMode = ToInt(c[14]);
        if (!IsBlank(c[15])) cast.nextRTLimit = ToInt(c[15]);
    }
    cast.rtMode = ToInt(c[12]);
    cast.rtLimit = ToInt(c[13]);
    cast.payoutEffect = ToInt(c[16]);
    cast.name = c[17];
    return true;
}

bool ParsePayLine(const Row& row, int32_t reelCount, CPayLine& group) {
    const std::vector<std::string>& c = row.cols;
    // The search starts at the first line code, and the min keeps the start inside a row shorter
    // than that. Finding "-" also proves that columns 1 and 2 exist, so this test must stay ahead
    // of the reads below.
    const auto end = std::find(c.begin() + std::min<size_t>(3, c.size()), c.end(), "-");
    if (end == c.end()) return row.Fail("\"L\"行に終わりの\"-\"がありません。");
    if (!IsNumber(c[1]) || !IsNumber(c[2]))
        return row.Fail("\"L\"行の掛け数か最大払い出し枚数が数値ではありません。");
    group.bet = ToInt(c[1]);
    group.maxPayout = ToInt(c[2]);
    for (auto it = c.begin() + 3; it != end; ++it) {
        const std::string& code = *it;
        if (code.size() != static_cast<size_t>(reelCount)) {
            kit::LogFormatAt(row.line, "\"%s\"の%d行目: ライン\"%s\"の長さ%zuがリール数%dと違います。", kKey, row.line,
                           code.c_str(), code.size(), reelCount);
            return false;
        }
        std::vector<int32_t> offsets;
        // One digit per reel, so "012" becomes the offsets 0, 1, 2. Codes and offsets are appended
        // together and share their index.
        for (char ch : code) offsets.push_back(ch - '0');
        group.lineCodes.push_back(code);
        group.lineOffsets.push_back(std::move(offsets));
    }
    return true;
}

}  // namespace

uint32_t CCast::PayByte(int32_t bet) const {
    // The bound also keeps the shift below 32 bits. With 0x810108, bet 3 shifts by 16 and gives
    // 0x81.
    if (bet < 1 || bet > 4) return 0;
    return payBytes >> (8 * (bet - 1)) & 0xFF;
}

//--------------------------------------------------------------------------------------------
// Reading the cast file
//--------------------------------------------------------------------------------------------
bool CCastTable::Load(CCastReaderFromCSV& reader, int32_t reelCount) {
    // The old table goes first, so a failed load leaves no casts or pay lines behind. ResetGame
    // has to go with it, because the hits point into casts_.
    casts_.clear();
    payLines_.clear();
    ResetGame();
    if (reader.text.empty() || reader.IsEnd()) {
        kit::LogFormat("\"%s\"の役ファイルが空か読み込めません。", kKey);
        return false;
    }

    const kit::DiagnosticPlace place(reader.file, 0);
    std::vector<CCast> casts;
    std::vector<CPayLine> payLines;
    std::vector<std::string> cols;
    int32_t line = 0;
    while (!reader.IsEnd()) {
        cols.clear();
        reader.SplitLine(cols);
        ++line;
        const Row row{cols, line};
        if (cols[0] == "O") {
            CCast cast;
            if (!ParseCast(row, cast)) return false;
            casts.push_back(std::move(cast));
        } else if (cols[0] == "L") {
            CPayLine group;
            if (!ParsePayLine(row, reelCount, group)) return false;
            payLines.push_back(std::move(group));
        }
    }
    // Reached only when every row has parsed; until then the rows stay in the local vectors.
    casts_ = std::move(casts);
    payLines_ = std::move(payLines);
    return true;
}

// ReachCheck only ever raises the reach level, so this reset is what brings it back to -1.
void CCastTable::ResetGame() {
    hits_.clear();
    evaluationBet_ = 0;
    reachLevel_ = -1;
}

const CPayLine* CCastTable::FindPayLine(int32_t bet) const {
    for (const CPayLine& group : payLines_) {
        if (group.bet == bet) return &group;
    }
    return nullptr;
}

//--------------------------------------------------------------------------------------------
// Lines, evaluation and reach
//--------------------------------------------------------------------------------------------
uint32_t CCastTable::LineBits(const std::vector<int32_t>& offsets, const std::vector<CReel>& reels,
                              int32_t* reelsNotAtRest) {
    *reelsNotAtRest = 0;
    if (offsets.size() != reels.size()) return 0;
    const int64_t n = static_cast<int64_t>(reels.size());
    uint32_t bits = 0;
    for (int64_t r = 0; r < n; ++r) {
        const CReel& reel = reels[static_cast<size_t>(r)];
        // A turning reel is counted but adds no bit, so it rules out no cast in CastFits.
        if (reel.State() != CReel::kAtRest) {
            ++*reelsNotAtRest;
            continue;
        }
        bits |= SymbolBit(reel.SymbolAt(offsets[static_cast<size_t>(r)]), r, n);
    }
    return bits;
}

// Each stopped symbol must be among those the cast accepts; game mode -1 fits every mode. Bits 27
// and 17 alone already fit a pattern of bits 27, 17 and 7, which is how ReachCheck sees a cast
// still open.
bool CCastTable::CastFits(const CCast& cast, int32_t gameMode, uint32_t bits) const {
    return (cast.gameMode == gameMode || cast.gameMode == -1) && (cast.symbolPattern & bits) == bits;
}

bool CCastTable::Evaluate(const CSlotMachine& core) { return Evaluate(core.reels, core.state); }

// Leaves one entry per line of the bet's group, null where no cast fits. A bet without a group
// returns false and keeps the previous hits and bet.
bool CCastTable::Evaluate(const std::vector<CReel>& reels, const CSlotState& state) {
    const CPayLine* group = FindPayLine(state.betNum);
    if (group == nullptr) return false;
    evaluationBet_ = state.betNum;
    hits_.assign(group->lineOffsets.size(), nullptr);
    for (size_t k = 0; k < group->lineOffsets.size(); ++k) {
        int32_t notAtRest = 0;
        const uint32_t bits = LineBits(group->lineOffsets[k], reels, &notAtRest);
        // The first fitting cast wins, so the order of the "O" rows is their priority.
        for (const CCast& cast : casts_) {
            if (CastFits(cast, state.gameMode, bits)) {
                hits_[k] = &cast;
                break;
            }
        }
    }
    return true;
}

void ApplyReplay(const CPayout& payout, CSlotState& state) {
    if (payout.replay) {
        // The addition is done unsigned so that an overflow wraps instead of being undefined.
        state.outCount =
            static_cast<int32_t>(static_cast<uint32_t>(state.outCount) + static_cast<uint32_t>(state.betNum));
    }
    // Written in both cases, so a payout without replay clears the flag of an earlier one.
    state.isReplay = payout.replay ? 1 : 0;
}

// Works on the hits and bet of the last Evaluate. A replay on any line outranks all other pays,
// which is why it is looked for before anything is summed.
CPayout CCastTable::PayoutAmount() const {
    const bool replay = std::any_of(hits_.begin(), hits_.end(), [this](const CCast* hit) {
        return hit != nullptr && hit->PayByte(evaluationBet_) == kReplayByte;
    });
    if (replay) return {0, true};

    int64_t sum = 0;
    for (const CCast* hit : hits_) {
        if (hit == nullptr) continue;
        const uint32_t byte = hit->PayByte(evaluationBet_);
        // The first such line decides alone: the sum so far is dropped and the amount is returned
        // negative, without the group's maximum.
        if (byte > kReplayByte) return {-static_cast<int32_t>(byte - kReplayByte), false};  // a silent payout
        sum += byte;
    }
    const CPayLine* group = FindPayLine(evaluationBet_);
    const int64_t maximum = group != nullptr ? group->maxPayout : 0;
    // Lines paying 8 and 10 under a maximum of 15 give 15. Without a group for the bet the maximum
    // is 0, and so is the payout.
    return {static_cast<int32_t>(std::min(sum, maximum)), false};
}

bool CCastTable::ReachCheck(const CSlotMachine& core) { return ReachCheck(core.reels, core.state); }

// Returns whether the bet has pay lines, not whether a reach was found; the result is in
// reachLevel_, the highest level over all lines and earlier calls since the reset.
bool CCastTable::ReachCheck(const std::vector<CReel>& reels, const CSlotState& state) {
    const CPayLine* group = FindPayLine(state.betNum);
    if (group == nullptr) return false;
    for (const std::vector<int32_t>& offsets : group->lineOffsets) {
        int32_t notAtRest = 0;
        const uint32_t bits = LineBits(offsets, reels, &notAtRest);
        // Only a line with exactly one reel still turning can be a reach.
        if (notAtRest != 1) continue;
        for (const CCast& cast : casts_) {
            if (CastFits(cast, state.gameMode, bits)) reachLevel_ = std::max(reachLevel_, cast.reachLevel);
        }
    }
    return true;
}

//--------------------------------------------------------------------------------------------
// What the hits publish
//--------------------------------------------------------------------------------------------
bool CCastTable::HitCounts(const CCast& hit) const {
    // A hit without pay still counts when it names a next game mode.
    return hit.PayByte(evaluationBet_) != 0 || hit.nextGameMode != -1;
}

int32_t CCastTable::PayoutEffect() const {
    bool found = false;
    int32_t effect = 0;
    for (const CCast* hit : hits_) {
        if (hit == nullptr || !HitCounts(*hit)) continue;
        // The first counting hit replaces the initial 0 instead of competing with it, so a lone
        // effect of -2 is returned as -2.
        effect = found ? std::max(effect, hit->payoutEffect) : hit->payoutEffect;
        found = true;
    }
    return effect;
}

int32_t CCastTable::PayoutLines() const {
    uint32_t lines = 0;
    for (size_t k = 0; k < hits_.size() && k < 32; ++k) {
        if (hits_[k] != nullptr && HitCounts(*hits_[k])) lines |= uint32_t{1} << k;
    }
    return static_cast<int32_t>(lines);
}
