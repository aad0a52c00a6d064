// The slot state exported to the effect variables: declaration, the per-frame writes and the
// three read-backs.
#include "slot/SlotStateExport.h"

#include <cmath>

#include "effect/EffectVarManager.h"
#include "slot/SlotCollection.h"
#include "slot/SlotMachine.h"

namespace {

// Positions in the declaration order.
enum Var : int32_t {
    kSet,
    kFlagID,
    kBonusID,
    kGameMode,
    kCountOnlyJac,
    kNowRTMode,
    kNowRTLimit,
    kNextRTMode,
    kNextRTLimit,
    kCanOverwriteRT,
    kBetNum,
    kInCount,
    kOutCount,
    kNowMedalCount,
    kIsReplay,
    kCredit,
    kPayout,
    kGameStatus,
    kPayoutFreeze,
    kPayoutEffect,
    kPayoutLine,
    kReachSound,
    kBetFreeze,
    kDcTotalG,
    kDcStartG,
    kDcPayoutX10,
    kCollectionFlag,
    kIsScreenExtend,
    kLevels,                        // per level i: modeLim, isGameLim, nextGame, dcBonusCount
    kBonusRates = kLevels + 2 * 4,  // dcBonusRateX10[i]
    kReels = kBonusRates + 2,       // per reel j: reelDetailPos, lastStopPos, lastSlipComa
    kHistory = kReels + 3 * 3,      // per record k: dcHistGame, dcHistType, dcHistGet
    kVarCount = kHistory + 8 * 3,
};

constexpr int32_t ModeLim(int32_t i) { return kLevels + 4 * i; }
constexpr int32_t IsGameLim(int32_t i) { return kLevels + 4 * i + 1; }
constexpr int32_t NextGame(int32_t i) { return kLevels + 4 * i + 2; }
constexpr int32_t DcBonusCount(int32_t i) { return kLevels + 4 * i + 3; }
constexpr int32_t DcBonusRateX10(int32_t i) { return kBonusRates + i; }
constexpr int32_t ReelDetailPos(int32_t j) { return kReels + 3 * j; }
constexpr int32_t LastStopPos(int32_t j) { return kReels + 3 * j + 1; }
constexpr int32_t LastSlipComa(int32_t j) { return kReels + 3 * j + 2; }
constexpr int32_t DcHistGame(int32_t k) { return kHistory + 3 * k; }
constexpr int32_t DcHistType(int32_t k) { return kHistory + 3 * k + 1; }
constexpr int32_t DcHistGet(int32_t k) { return kHistory + 3 * k + 2; }

std::string Indexed(const char* base, int32_t i) { return std::string(base) + "[" + std::to_string(i) + "]"; }

std::vector<std::pair<std::string, int32_t>> BuildDeclarations() {
    std::vector<std::pair<std::string, int32_t>> d;
    for (const char* name :
         {"set",          "flagID",        "bonusID",     "gameMode",       "countOnlyJac", "nowRTMode",
          "nowRTLimit",   "nextRTMode",    "nextRTLimit", "canOverwriteRT", "betNum",       "inCount",
          "outCount",     "nowMedalCount", "isReplay",    "credit",         "payout",       "gameStatus",
          "payoutFreeze", "payoutEffect",  "payoutLine"}) {
        d.emplace_back(name, 0);
    }
    d.emplace_back("reachSound", -1);
    d.emplace_back("betFreeze", 50);
    for (const char* name : {"dcTotalG", "dcStartG", "dcPayoutX10"}) d.emplace_back(name, 0);
    d.emplace_back("collectionFlag", 1);
    d.emplace_back("isScreenExtend", 0);
    for (int32_t i = 0; i < 2; ++i) {
        for (const char* base : {"modeLim", "isGameLim", "nextGame", "dcBonusCount"})
            d.emplace_back(Indexed(base, i), 0);
    }
    for (int32_t i = 0; i < 2; ++i) d.emplace_back(Indexed("dcBonusRateX10", i), 1000);
    for (int32_t j = 0; j < 3; ++j) {
        for (const char* base : {"reelDetailPos", "lastStopPos", "lastSlipComa"})
            d.emplace_back(Indexed(base, j), 0);
    }
    for (int32_t k = 0; k < 8; ++k) {
        for (const char* base : {"dcHistGame", "dcHistType", "dcHistGet"})
            d.emplace_back(Indexed(base, k), -1);
    }
    return d;
}

// Where the j-th reel's stop button took effect, in sixteenths of a symbol; -1 when there is no
// such reel or it is accelerating or at full speed.
int32_t ReelDetailPosition(const std::vector<CReel>& reels, int32_t j) {
    if (j >= static_cast<int32_t>(reels.size())) return -1;
    const CReel& reel = reels[static_cast<size_t>(j)];
    if (reel.state == CReel::kAccelerating || reel.state == CReel::kFullSpeed) return -1;
    const int32_t height = reel.SymbolHeight();
    if (height <= 0) return -1;
    return static_cast<int32_t>(std::floor(reel.positionAtPress * 16.0f / static_cast<float>(height)));
}

// The bonus records that effects see, newest first: the newest is left out while its bonus has
// not started.
std::vector<const CBonusHistoryRecord*> VisibleBonusRecords(const CDataCounter& counter, size_t count) {
    std::vector<const CBonusHistoryRecord*> visible;
    const std::vector<CBonusHistoryRecord>& history = counter.bonusHistory;
    size_t end = history.size();
    if (end > 0 && !history[end - 1].started) --end;
    while (end > 0 && visible.size() < count) visible.push_back(&history[--end]);
    return visible;
}

}  // namespace

const std::vector<std::pair<std::string, int32_t>>& CSlotStateExport::Declarations() {
    static const std::vector<std::pair<std::string, int32_t>> declarations = BuildDeclarations();
    return declarations;
}

void CSlotStateExport::Declare(CEffectVarManager& vars) {
    slots_.clear();
    for (const auto& [name, start] : Declarations()) slots_.push_back(vars.makeVariable(name, start));
}

void CSlotStateExport::Write(CEffectVarManager& vars, int32_t var, int32_t value) const {
    vars.setValue(slots_[static_cast<size_t>(var)], value);
}

int32_t CSlotStateExport::Read(const CEffectVarManager& vars, int32_t var) const {
    return vars.getValue(slots_[static_cast<size_t>(var)]);
}

bool CSlotStateExport::Export(CEffectVarManager& vars, CSlotState& state, ISlotCollection* collection,
                              const CSlotMachine& core, uint8_t flag) const {
    if (slots_.size() != static_cast<size_t>(kVarCount)) return false;
    for (int32_t slot : slots_) {
        if (slot < 0 || slot >= vars.slotCount()) return false;
    }
    const CSlotState& s = state;
    const CCastTable& casts = core.castTable;
    const CDataCounter& dc = core.dataCounter;

    Write(vars, kSet, s.set);
    Write(vars, kFlagID, s.flagID);
    Write(vars, kBonusID, s.bonusID);
    Write(vars, kGameMode, s.gameMode);
    Write(vars, ModeLim(0), s.modeLim[0]);
    Write(vars, ModeLim(1), s.modeLim[1]);
    Write(vars, IsGameLim(0), s.isGameLim[0] ? 1 : 0);
    Write(vars, IsGameLim(1), s.isGameLim[1] ? 1 : 0);
    Write(vars, kCountOnlyJac, s.countOnlyJac ? 1 : 0);
    Write(vars, NextGame(0), s.nextGame[0]);
    Write(vars, NextGame(1), s.nextGame[1]);
    Write(vars, kNowRTMode, s.nowRTMode);
    Write(vars, kNowRTLimit, s.nowRTLimit);
    Write(vars, kNextRTMode, s.nextRTMode);
    Write(vars, kNextRTLimit, s.nextRTLimit);
    Write(vars, kCanOverwriteRT, s.canOverwriteRT ? 1 : 0);
    Write(vars, kBetNum, s.betNum);
    Write(vars, kInCount, s.inCount);
    Write(vars, kOutCount, s.outCount);
    Write(vars, kNowMedalCount, s.NowMedalCount());
    Write(vars, kIsReplay, s.isReplay ? 1 : 0);
    Write(vars, kCredit, s.credit);
    Write(vars, kPayout, s.payout);
    Write(vars, kPayoutEffect, casts.PayoutEffect());
    Write(vars, kPayoutLine, casts.PayoutLines());
    Write(vars, kReachSound, casts.ReachLevel());
    Write(vars, kIsScreenExtend, flag);
    for (int32_t j = 0; j < 3; ++j) Write(vars, ReelDetailPos(j), ReelDetailPosition(core.reels, j));
    if (!core.stopHistory.empty()) {
        const CStopHistoryRecord& newest = core.stopHistory.front();
        for (int32_t j = 0; j < 3; ++j) {
            const size_t r = static_cast<size_t>(j);
            Write(vars, LastStopPos(j), r < newest.stopPositions.size() ? newest.stopPositions[r] : -1);
            Write(vars, LastSlipComa(j), r < newest.slips.size() ? newest.slips[r] : 0);
        }
    }
    Write(vars, kDcTotalG, dc.totalGames);
    Write(vars, kDcStartG, dc.gamesSinceBonus);
    Write(vars, kDcPayoutX10, dc.payoutRateX10);
    for (int32_t i = 0; i < 2; ++i) Write(vars, DcBonusCount(i), dc.ModeCountOf(i + 1));
    for (int32_t i = 0; i < 2; ++i) {
        const int64_t count = dc.ModeCountOf(i + 1);
        Write(vars, DcBonusRateX10(i),
              count == 0 ? 0 : static_cast<int32_t>(int64_t{dc.totalGames} * 10 / count));
    }
    const std::vector<const CBonusHistoryRecord*> records = VisibleBonusRecords(dc, 8);
    for (int32_t k = 0; k < 8; ++k) {
        const CBonusHistoryRecord* record =
            k < static_cast<int32_t>(records.size()) ? records[static_cast<size_t>(k)] : nullptr;
        Write(vars, DcHistGame(k), record != nullptr ? record->gamesBefore : -1);
        Write(vars, DcHistType(k), record != nullptr ? record->bonusType : -1);
        Write(vars, DcHistGet(k), record != nullptr && record->ended ? record->MedalsGained() : -1);
    }

    state.payoutFreeze = Read(vars, kPayoutFreeze);
    state.betFreeze = Read(vars, kBetFreeze);
    if (collection != nullptr) collection->SetRecording(Read(vars, kCollectionFlag) != 0);
    return true;
}
