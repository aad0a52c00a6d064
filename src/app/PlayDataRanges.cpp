// The range check of a loaded save file (see PlayDataRanges.h).
#include "app/PlayDataRanges.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "slot/DataCounter.h"
#include "slot/SlotMachine.h"

namespace {

constexpr int32_t kMaxBet = 3;
// A count of 2147483646 still passes: one more game makes it 2147483647, the largest int32.
constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max() - 1;  // one more must still fit

// The parentheses keep the result from ever being empty, so callers can read any text as a failure
// and "" as a pass.
std::string Field(const std::string& what, int64_t value) {
    return what + "（" + std::to_string(value) + "）";
}

// A position for the message: whole as before where it fits an int64, else as written in the
// file (a value like 2.3e20 has no int64, and converting it would be undefined); -1 when it is
// not a number.
std::string FieldAt(const std::string& what, double value) {
    if (!std::isfinite(value)) return Field(what, -1);
    if (value > -9.0e18 && value < 9.0e18) return Field(what, static_cast<int64_t>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return what + "（" + text + "）";
}

// Both ends count as inside. When `high` is below `low`, as for 0 to -1 on a reel without symbols,
// no value passes.
bool InRange(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

// The stops, slips, bet and first-stopped reel of one game, as the stop history and the bonus
// records keep them. `where` names the record; slips are absent from bonus records.
std::string CheckGame(const std::vector<CReel>& reels, const std::string& where,
                      const std::vector<int32_t>& stops, const std::vector<int32_t>* slips, int32_t bet,
                      int32_t firstStoppedReel) {
    const int64_t reelCount = static_cast<int64_t>(reels.size());
    // Must come before the loop, which uses the stop's index to pick its reel: a fourth stop on
    // three reels would read past the end of `reels`.
    if (static_cast<int64_t>(stops.size()) > reelCount)
        return Field(where + "のリール数", static_cast<int64_t>(stops.size()));
    for (size_t r = 0; r < stops.size(); ++r) {
        const int64_t n = reels[r].SymbolCount();
        const std::string reel = where + "のリール" + std::to_string(r);
        // The bound is this reel's own symbol count: with 21 symbols, 0 to 20 and the no-stop mark
        // -1 pass, 21 does not.
        if (stops[r] != -1 && !InRange(stops[r], 0, n - 1)) return Field(reel + "の停止位置", stops[r]);
        // Null skips the test for bonus records, and the size test allows a slip list shorter than
        // the stop list. Unlike a stop, a slip has no -1 mark.
        if (slips != nullptr && r < slips->size() && !InRange((*slips)[r], 0, n - 1)) {
            return Field(reel + "のすべり", (*slips)[r]);
        }
    }
    if (!InRange(bet, 0, kMaxBet)) return Field(where + "のベット", bet);
    // With three reels -1 to 2 pass; with none the upper bound is -1 too, so only -1 does.
    if (!InRange(firstStoppedReel, -1, reelCount - 1))
        return Field(where + "の第一停止リール", firstStoppedReel);
    return "";
}

std::string CheckReels(const std::vector<CReel>& reels) {
    for (size_t r = 0; r < reels.size(); ++r) {
        const CReel& reel = reels[r];
        const std::string where = "リール" + std::to_string(r);
        // A restored reel stands at H x p: p is within the strip when that is below N x H.
        if (!(reel.Position() >= 0 && reel.Position() < reel.StripLength())) {
            const double p = reel.SymbolHeight() > 0 ? double(reel.Position()) / reel.SymbolHeight() : 0;
            return FieldAt(where + "の位置", p);
        }
        if (!(std::isfinite(reel.PositionAtPress()) && reel.PositionAtPress() >= 0 &&
              reel.PositionAtPress() < reel.StripLength())) {
            return FieldAt(where + "の停止ボタン時の位置", reel.PositionAtPress());
        }
    }
    return "";
}

std::string CheckStopHistory(const CSlotMachine& core) {
    if (core.stopHistory.size() > CSlotMachine::kStopHistorySize) {
        return Field("停止履歴の件数", static_cast<int64_t>(core.stopHistory.size()));
    }
    for (size_t k = 0; k < core.stopHistory.size(); ++k) {
        const CStopHistoryRecord& record = core.stopHistory[k];
        // Records count from 1 in the log, while reels count from 0.
        const std::string problem =
            CheckGame(core.reels, "停止履歴の" + std::to_string(k + 1) + "件目", record.stopPositions,
                      &record.slips, record.bet, record.firstStoppedReel);
        if (!problem.empty()) return problem;
    }
    return "";
}

std::string CheckDataCounter(const CSlotMachine& core) {
    const CDataCounter& d = core.dataCounter;
    if (!InRange(d.totalGames, 0, kMaxCount)) return Field("データカウンタの総ゲーム数", d.totalGames);
    if (!InRange(d.gamesSinceBonus, 0, kMaxCount))
        return Field("データカウンタのボーナス間ゲーム数", d.gamesSinceBonus);
    if (!InRange(d.graphCountdown, 1, CDataCounter::kGraphInterval)) {
        return Field("データカウンタのグラフまでのゲーム数", d.graphCountdown);
    }
    if (d.graph.size() > CDataCounter::kGraphCapacity) {
        return Field("データカウンタのグラフの点数", static_cast<int64_t>(d.graph.size()));
    }
    for (size_t k = 0; k < d.bonusHistory.size(); ++k) {
        const CBonusHistoryRecord& b = d.bonusHistory[k];
        const std::string where = "ボーナス履歴の" + std::to_string(k + 1) + "件目";
        if (!InRange(b.gamesAfterFlag, 0, kMaxCount))
            return Field(where + "の成立後ゲーム数", b.gamesAfterFlag);
        const std::string problem =
            CheckGame(core.reels, where, b.stopPositions, nullptr, b.bet, b.firstStoppedReel);
        if (!problem.empty()) return problem;
    }
    for (const ModeCount& m : d.modeCounts) {
        if (!InRange(m.count, 0, kMaxCount))
            return Field("モード" + std::to_string(m.gameMode) + "の回数", m.count);
    }
    return "";
}

}  // namespace

// The braced list is built before the loop starts, so all three checks run even when the first
// finds a problem, and each has to guard its own indexing. The list order decides which problem is
// reported: reels, then stop history, then data counter.
std::string FindOutOfRangeField(const CSlotMachine& core) {
    for (const std::string& problem :
         {CheckReels(core.reels), CheckStopHistory(core), CheckDataCounter(core)}) {
        if (!problem.empty()) return problem;
    }
    return "";
}
