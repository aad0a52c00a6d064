/*
 * Loads the table of reel patterns to collect, tests the reels against it and keeps a count with
 * first and latest times for the entries achieved. Load parses the CSV, packing each reel's
 * condition into one integer, and turns recording on only when the reel count and both pictures
 * check out. Check appends the indices of matching entries to matched, where they wait until
 * Record counts or drops them. Both matched and recent hold indices into entries, so they lose
 * their meaning once the file is parsed again.
 */
#include "menu/ReachCollection.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/DataList.h"
#include "platform/kit.h"
#include "slot/SlotMachine.h"

namespace {

constexpr size_t kFirstPatternColumn = 10;
constexpr size_t kColumnsPerReel = 4;
// With 3 reels a row needs 21 fields, columns 0 to 20. Reel 2 has its kind in column 18 and its
// masks in 19 to 21, so only the very last mask can be absent, and RowMask takes that as "*".
constexpr size_t kFixedColumns = 9;  // "#colle" rows need 9 + 4 x reels fields at least

int32_t NumberOr(const std::vector<std::string>& f, size_t column, int32_t fallback) {
    int32_t v = fallback;
    if (column < f.size()) IReadCSVBase::StringToInt(f[column], v);
    return v;
}

bool IsT(const std::vector<std::string>& f, size_t column) { return column < f.size() && f[column] == "T"; }

// One row's symbol mask: "*" allows every symbol, v >= 0 the bits of v, -m every symbol but m's.
// A column the row does not have counts as "*".
int32_t RowMask(const std::vector<std::string>& f, size_t column) {
    if (column >= f.size() || f[column] == "*") return CReachCollection::kAllSymbols;
    const int64_t v = NumberOr(f, column, 0);
    // "-4" gives ~4, which clears bit 2 and leaves the other symbols allowed. The 64-bit type lets
    // even the lowest 32-bit number be negated.
    const int64_t bits = v >= 0 ? v : ~(-v);
    return static_cast<int32_t>(bits & CReachCollection::kAllSymbols);
}

// The stored code of reel r's pattern in row `f`.
int32_t PatternCode(const std::vector<std::string>& f, size_t r) {
    const size_t kind = kFirstPatternColumn + kColumnsPerReel * r;
    const std::string& k = f[kind];
    if (k == "R") return CReachCollection::kSpinning;
    if (k == "H" || k == "?" || k == "A") return CReachCollection::kAnyStop;
    // The rows at the stop position, one below and two below start at bits 20, 10 and 0, the same
    // layout in which Matches builds the symbols it sees.
    if (k == "*") return RowMask(f, kind + 1) << 20 | RowMask(f, kind + 2) << 10 | RowMask(f, kind + 3);
    const int64_t v = NumberOr(f, kind, 0);
    // A fixed stop position is stored as zero or a negative number, which keeps it apart from the
    // positive masks: "5" and "-5" both become -5.
    return static_cast<int32_t>(-std::min<int64_t>(std::llabs(v), INT32_MAX));
}

ReachCollectionEntry ParseEntry(const std::vector<std::string>& f, int32_t reelNum, int32_t number) {
    ReachCollectionEntry e;
    e.picX = NumberOr(f, 1, -1);
    e.picY = NumberOr(f, 2, -1);
    e.picWidth = NumberOr(f, 3, -1);
    e.picHeight = NumberOr(f, 4, -1);
    e.leftFirst = IsT(f, 5);
    // Strict is the default: anything but "T" here, a missing column included, makes Check skip
    // the entry under a flag listed in #HazureNG.
    e.ngStrict = !IsT(f, 6);
    e.bet = NumberOr(f, 7, 0);
    e.gameMode = NumberOr(f, 8, 0);
    e.hint = IsT(f, 9);
    e.number = number;
    for (size_t r = 0; r < static_cast<size_t>(reelNum); ++r) e.patterns.push_back(PatternCode(f, r));
    return e;
}

// The symbol at strip position `position` of `reel`, the position wrapped by `wrap` (the strip
// length of reel 0); -1 when that lies outside the reel's own strip.
int32_t SymbolAtPosition(const CReel& reel, int64_t position, int64_t wrap) {
    // With 20 symbols on reel 0, a stop at 19 shows positions 19, 0 and 1.
    if (wrap > 0) position %= wrap;
    if (position < 0 || position >= static_cast<int64_t>(reel.Strip().size())) return -1;
    return reel.Strip()[static_cast<size_t>(position)];
}

// The shift count is taken modulo 32; a wide type keeps any symbol number + 20 from overflowing.
uint32_t Bit(int64_t shift) { return uint32_t{1} << (static_cast<uint64_t>(shift) & 31); }

}  // namespace

//----------------------------------------------------------------------------------------------
// The file
//----------------------------------------------------------------------------------------------
void CReadReachCollectionFromCSV::Parse(CReachCollection& c) {
    c.entries.clear();
    c.ngFlags.clear();
    c.reelNum = 0;
    c.listPicture = c.secretPicture = -1;
    c.secretX = c.secretY = c.secretWidth = c.secretHeight = 0;
    std::vector<std::string> f;
    while (!IsEnd()) {
        f.clear();
        SplitLine(f);
        const std::string& key = f[0];
        if (key == "#reelNum" && f.size() >= 2) {
            // Must come before the "#colle" lines, since each of those is checked and split with
            // the reel count known at that moment.
            c.reelNum = NumberOr(f, 1, 0);
            reelNumLine = linesRead;
        } else if (key == "#listImg" && f.size() >= 2) {
            c.listPicture = NumberOr(f, 1, -1);
            listLine = linesRead;
        } else if (key == "#secretImg" && f.size() >= 6) {
            c.secretPicture = NumberOr(f, 1, -1);
            secretLine = linesRead;
            c.secretX = NumberOr(f, 2, 0);
            c.secretY = NumberOr(f, 3, 0);
            c.secretWidth = NumberOr(f, 4, 0);
            c.secretHeight = NumberOr(f, 5, 0);
        } else if (key == "#HazureNG") {
            // The list ends at the first empty field; several such lines add up.
            for (size_t i = 1; i < f.size() && !f[i].empty(); ++i) c.ngFlags.push_back(NumberOr(f, i, 0));
        } else if (key == "#colle" && c.reelNum >= 0 &&
                   f.size() >= kFixedColumns + kColumnsPerReel * static_cast<size_t>(c.reelNum)) {
            // Numbers count accepted rows from 1, so a row that is too short uses none up. The
            // test for a negative reel count matters because the sum is unsigned: -1 would wrap
            // the required size to 5 and send ParseEntry's loop far past the row.
            const int32_t number = static_cast<int32_t>(c.entries.size()) + 1;
            c.entries.push_back(ParseEntry(f, c.reelNum, number));
        }
    }
}

CReachCollection::CReachCollection() : clock_([] { return std::time(nullptr); }) {}
CReachCollection::CReachCollection(Clock clock) : clock_(std::move(clock)) {}

bool CReachCollection::Load(const CDataList& table, int32_t indexNo, int32_t reelCount) {
    CReadReachCollectionFromCSV reader;
    reader.LoadFromHandle(table.GetHandle(static_cast<uint32_t>(indexNo)));
    if (reader.text.empty()) {
        kit::LogText("\"collection\"のコレクションファイルが空か読み込めません。");
        return false;
    }
    reader.Parse(*this);
    // Parse has just rebuilt entries, so indices kept from an earlier load would point at the
    // wrong ones.
    matched.clear();
    recent.clear();
    const kit::DiagnosticPlace place(reader.file, 0);
    if (reelNum != reelCount) {
        kit::LogFormatAt(reader.reelNumLine, "\"collection\"の#reelNum %dがリール数%dと違います。", reelNum,
                         reelCount);
        return false;
    }
    listHandle = table.GetHandle(static_cast<uint32_t>(listPicture));
    secretHandle = table.GetHandle(static_cast<uint32_t>(secretPicture));
    if (listHandle == -1 || secretHandle == -1) {
        // At the line of the picture that does not load; a picture the file never names has none.
        const int32_t line = listHandle == -1 ? reader.listLine : reader.secretLine;
        kit::LogFormatAt(line, "\"collection\"の画像(#listImg %d, #secretImg %d)がありません。",
                         listPicture, secretPicture);
        return false;
    }
    recording = true;
    return true;
}

//----------------------------------------------------------------------------------------------
// Matching and recording
//----------------------------------------------------------------------------------------------
void CReachCollection::Check(const CSlotMachine& core, const CSlotState& state) {
    // Looked up once, as the flag is the same for all entries.
    const bool ngFlag = std::find(ngFlags.begin(), ngFlags.end(), state.flagID) != ngFlags.end();
    for (size_t i = 0; i < entries.size(); ++i) {
        const ReachCollectionEntry& e = entries[i];
        if ((e.ngStrict && ngFlag) || e.bet != state.betNum || e.gameMode != state.gameMode) continue;
        // Ends the whole check, not just this entry. Matches relies on it, as it indexes
        // core.reels by pattern number.
        if (core.reels.size() != e.patterns.size()) return;
        // Appends without clearing, so an entry that matches in two checks before the next Record
        // is counted twice.
        if (Matches(e, core)) matched.push_back(i);
    }
}

bool CReachCollection::Matches(const ReachCollectionEntry& e, const CSlotMachine& core) const {
    if (e.leftFirst && core.gameStops.firstStoppedReel != 0) return false;
    const int64_t wrap = core.reels.empty() ? 0 : static_cast<int64_t>(core.reels[0].Strip().size());
    for (size_t r = 0; r < e.patterns.size(); ++r) {
        const int32_t code = e.patterns[r];
        // -1 stands for a reel still spinning; a reel without a stop position is treated the same
        // way.
        const int32_t s = r < core.gameStops.stopPositions.size() ? core.gameStops.stopPositions[r] : -1;
        if (code == kSpinning) {
            if (s != -1) return false;
        } else if (code > 0) {
            if (s == -1) return false;
            const CReel& reel = core.reels[r];
            // Each row sets one bit: symbols 3, 0 and 7 from the stop position down set bits 23,
            // 10 and 7. The reel matches when the code contains all three. A bottom row outside
            // the strip sets bit 31, which a positive code never has.
            const uint32_t seen = Bit(int64_t{SymbolAtPosition(reel, int64_t{s}, wrap)} + 20) |
                                  Bit(int64_t{SymbolAtPosition(reel, int64_t{s} + 1, wrap)} + 10) |
                                  Bit(SymbolAtPosition(reel, int64_t{s} + 2, wrap));
            if ((seen & ~static_cast<uint32_t>(code)) != 0) return false;
        } else if (int64_t{s} != -int64_t{code}) {
            // Code -5 demands a stop at exactly 5, and code 0 a stop at 0. A spinning reel fails
            // here, since -1 equals no negated code of zero or below.
            return false;
        }
    }
    return true;
}

void CReachCollection::Record(bool countIt) {
    if (countIt && recording && !matched.empty()) {
        // Taken once, so all entries achieved together carry the same time.
        const std::string now = Now();
        for (size_t i : matched) {
            ReachCollectionEntry& e = entries[i];
            ++e.count;
            if (e.count == 1) {
                // Only the first achievement sets this time and enters the recent list, so an
                // entry appears there at most once; the oldest drops off the back when the list is
                // full.
                e.firstTime = now;
                recent.push_front(i);
                while (recent.size() > kRecentSize) recent.pop_back();
            }
            e.latestTime = now;
        }
    }
    // Also done when nothing was counted, so matches of a game that is not to count cannot leak
    // into the next Record.
    matched.clear();
}

// The pointer leads into entries and is valid only until the next Load; null when no entry has the
// number.
ReachCollectionEntry* CReachCollection::FindByNumber(int32_t number) {
    for (ReachCollectionEntry& e : entries) {
        if (e.number == number) return &e;
    }
    return nullptr;
}

std::string CReachCollection::Now() const {
    const std::time_t t = clock_();
    std::tm local{};
    localtime_r(&t, &local);
    return FormatDate(local);
}

std::string CReachCollection::FormatDate(const std::tm& local) {
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as "24-01".
    std::snprintf(text, sizeof text, "%02d-%02d-%02d %02d:%02d", (local.tm_year + 1900) % 100,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}
