// The slot state exported to the effect variables: declaration, the per-frame writes and the
// read-backs. Which variables exist, in which order and with which start values is
// SLOT_STATE_TABLE's; this file computes the derived values.
#include "slot/SlotStateExport.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "effect/EffectVarManager.h"
#include "slot/SlotCollection.h"
#include "slot/SlotMachine.h"

namespace {

// The enumerator's value is the row's index in kSlotStateRows, so both have to keep the same
// order.
const SlotStateRowInfo& Info(SlotStateRow row) { return kSlotStateRows[static_cast<size_t>(row)]; }

bool IsPublished(const SlotStateRowInfo& info) { return info.publish != SlotPublish::kHidden; }

std::string VariableName(const CSlotStateExport::Declaration& d) {
    const SlotStateRowInfo& info = Info(d.row);
    if (info.group == SlotVarGroup::kSingle) return info.name;
    return std::string(info.name) + "[" + std::to_string(d.element) + "]";
}

int32_t VariableStart(const CSlotStateExport::Declaration& d) { return Info(d.row).variableStart; }

// Single rows come first, in table order; then each group is laid out element by element, not row
// by row. A group of size 2 with rows A and B gives A[0], B[0], A[1], B[1]. Hidden rows get no
// entry.
std::vector<CSlotStateExport::Declaration> BuildOrder() {
    std::vector<CSlotStateExport::Declaration> order;
    for (size_t r = 0; r < kSlotStateRowCount; ++r) {
        const SlotStateRowInfo& info = kSlotStateRows[r];
        if (info.group == SlotVarGroup::kSingle && IsPublished(info)) order.push_back({SlotStateRow(r), 0});
    }
    for (int32_t g = 1; g < static_cast<int32_t>(SlotVarGroup::kCount); ++g) {
        const SlotVarGroup group = static_cast<SlotVarGroup>(g);
        for (int32_t i = 0; i < SlotVarGroupSize(group); ++i) {
            for (size_t r = 0; r < kSlotStateRowCount; ++r) {
                const SlotStateRowInfo& info = kSlotStateRows[r];
                if (info.group == group && IsPublished(info)) order.push_back({SlotStateRow(r), i});
            }
        }
    }
    return order;
}

// The field's type picks the overload: integers pass unchanged, while a flag byte is brought to
// exactly 0 or 1. Follow does the same in the other direction.
int32_t Published(int32_t value) { return value; }
int32_t Published(uint8_t flag) { return flag != 0 ? 1 : 0; }
void Follow(int32_t& field, int32_t value) { field = value; }
void Follow(uint8_t& flag, int32_t value) { flag = value != 0 ? 1 : 0; }

// Where the j-th reel's stop button took effect, in sixteenths of a symbol; -1 when there is no
// such reel or it is accelerating or at full speed.
int32_t ReelDetailPosition(const std::vector<CReel>& reels, int32_t j) {
    if (j >= static_cast<int32_t>(reels.size())) return -1;
    const CReel& reel = reels[static_cast<size_t>(j)];
    if (reel.State() == CReel::kAccelerating || reel.State() == CReel::kFullSpeed) return -1;
    const int32_t height = reel.SymbolHeight();
    // Guards the division below.
    if (height <= 0) return -1;
    // At position 100 with symbols 64 high this gives 25, that is symbol 1 and 9 sixteenths. Floor
    // rounds a negative position down as well, where a plain cast would round it towards zero.
    return static_cast<int32_t>(std::floor(reel.PositionAtPress() * 16.0f / static_cast<float>(height)));
}

// The bonus records that effects see, newest first: the newest is left out while its bonus has
// not started.
std::vector<const CBonusHistoryRecord*> VisibleBonusRecords(const CDataCounter& counter, size_t count) {
    // The pointers lead into counter.bonusHistory, so they hold only as long as that vector is not
    // changed.
    std::vector<const CBonusHistoryRecord*> visible;
    const std::vector<CBonusHistoryRecord>& history = counter.bonusHistory;
    size_t end = history.size();
    // The history grows at its end. With records 0, 1 and 2, of which 2 has not started, the
    // result is 1, then 0.
    if (end > 0 && !history[end - 1].started) --end;
    while (end > 0 && visible.size() < count) visible.push_back(&history[--end]);
    return visible;
}

// What the derived variables are computed from in one frame.
struct Frame {
    // State and core are references and bonusRecords points into the core, so a Frame must not
    // outlive the Export call that builds it.
    const CSlotState& state;
    const CSlotMachine& core;
    uint8_t flag;
    std::vector<const CBonusHistoryRecord*> bonusRecords;  // newest first, as effects see them
};

// Null when fewer than k + 1 records are visible; the history variables then show -1.
const CBonusHistoryRecord* BonusRecord(const Frame& f, int32_t k) {
    return k < static_cast<int32_t>(f.bonusRecords.size()) ? f.bonusRecords[static_cast<size_t>(k)] : nullptr;
}

// The value of element i of a derived variable in this frame; none for the variables the export
// never writes ("gameStatus", the scripts' own, and "collectionFlag", which is only read back)
// and for "lastStopPos" and "lastSlipComa" while the stop history is empty.
std::optional<int32_t> DerivedValue(SlotStateRow row, int32_t i, const Frame& f) {
    const CDataCounter& dc = f.core.dataCounter;
    const CCastTable& casts = f.core.castTable;
    // Looked up for every row, but only the dcHist rows use it; for the others i counts something
    // else.
    const CBonusHistoryRecord* record = BonusRecord(f, i);
    const size_t r = static_cast<size_t>(i);
    switch (row) {
        case SlotStateRow::nowMedalCount:
            return f.state.NowMedalCount();
        case SlotStateRow::payoutEffect:
            return casts.PayoutEffect();
        case SlotStateRow::payoutLine:
            return casts.PayoutLines();
        case SlotStateRow::reachSound:
            return casts.ReachLevel();
        case SlotStateRow::dcTotalG:
            return dc.totalGames;
        case SlotStateRow::dcStartG:
            return dc.gamesSinceBonus;
        case SlotStateRow::dcPayoutX10:
            return dc.payoutRateX10;
        case SlotStateRow::isScreenExtend:
            return f.flag;
        case SlotStateRow::dcBonusCount:
            // Element 0 stands for mode 1, so mode 0 has no variable here.
            return dc.ModeCountOf(i + 1);
        case SlotStateRow::dcBonusRateX10: {
            const int64_t count = dc.ModeCountOf(i + 1);
            // Games per bonus in tenths: 1000 games with 4 bonuses give 2500, meaning 250.0. The
            // product is formed in 64 bits because ten times the game count can exceed 32 bits; a
            // mode that has not occurred gives 0 instead of a division by zero.
            return count == 0 ? 0 : static_cast<int32_t>(int64_t{dc.totalGames} * 10 / count);
        }
        case SlotStateRow::reelDetailPos:
            return ReelDetailPosition(f.core.reels, i);
        case SlotStateRow::lastStopPos:
            // With no value returned, Export skips the write and the variable keeps what it held.
            if (f.core.stopHistory.empty()) return std::nullopt;
            // The front record is the newest. A reel it does not cover reads -1 here, but 0 for
            // the slip below.
            return r < f.core.stopHistory.front().stopPositions.size()
                       ? f.core.stopHistory.front().stopPositions[r]
                       : -1;
        case SlotStateRow::lastSlipComa:
            if (f.core.stopHistory.empty()) return std::nullopt;
            return r < f.core.stopHistory.front().slips.size() ? f.core.stopHistory.front().slips[r] : 0;
        case SlotStateRow::dcHistGame:
            return record != nullptr ? record->gamesBefore : -1;
        case SlotStateRow::dcHistType:
            return record != nullptr ? record->bonusType : -1;
        case SlotStateRow::dcHistGet:
            // A bonus still running already shows its type and games, but its gain stays -1 until
            // it has ended.
            return record != nullptr && record->ended ? record->MedalsGained() : -1;
        default:
            return std::nullopt;
    }
}

}  // namespace

const std::vector<CSlotStateExport::Declaration>& CSlotStateExport::Order() {
    // Built on the first call and shared by every export object afterwards.
    static const std::vector<Declaration> order = BuildOrder();
    return order;
}

const std::vector<std::pair<std::string, int32_t>>& CSlotStateExport::Declarations() {
    static const std::vector<std::pair<std::string, int32_t>> declarations = [] {
        std::vector<std::pair<std::string, int32_t>> d;
        // Follows Order() entry by entry; Declare relies on index k meaning the same variable in
        // both lists.
        for (const Declaration& decl : Order()) d.emplace_back(VariableName(decl), VariableStart(decl));
        return d;
    }();
    return declarations;
}

void CSlotStateExport::Declare(CEffectVarManager& vars) {
    slots_.clear();
    // Clearing both tables lets Declare run again, for instance on another store. Pairs of row and
    // element that are not declared keep -1.
    for (auto& row : slotOf_) row.fill(-1);
    const std::vector<Declaration>& order = Order();
    const auto& declarations = Declarations();
    for (size_t k = 0; k < order.size(); ++k) {
        const int32_t slot = vars.makeVariable(declarations[k].first, declarations[k].second);
        slots_.push_back(slot);
        slotOf_[static_cast<size_t>(order[k].row)][static_cast<size_t>(order[k].element)] = slot;
    }
}

void CSlotStateExport::Write(CEffectVarManager& vars, SlotStateRow row, int32_t i, int32_t value) const {
    // The slot is not checked here: the row must be a published one, and Export has verified the
    // declared slots beforehand.
    vars.setValue(slotOf_[static_cast<size_t>(row)][static_cast<size_t>(i)], value);
}

int32_t CSlotStateExport::Read(const CEffectVarManager& vars, SlotStateRow row, int32_t i) const {
    return vars.getValue(slotOf_[static_cast<size_t>(row)][static_cast<size_t>(i)]);
}

void CSlotStateExport::WriteFields(CEffectVarManager& vars, const CSlotState& s) const {
// Each table row expands to one such statement, and the condition is settled at compile time. This
// is not a template, so even the discarded branch must compile: every field row needs an
// enumerator of the same name.
#define SLOT_EXPORT_FIELD(type, name, start, publish)            \
    if constexpr (SlotPublish::publish == SlotPublish::kWritten) \
        Write(vars, SlotStateRow::name, 0, Published(s.name));
#define SLOT_EXPORT_LEVEL_FIELD(type, name, start, publish)                                                 \
    if constexpr (SlotPublish::publish == SlotPublish::kWritten) {                                          \
        for (int32_t i = 0; i < kSlotLevels; ++i) Write(vars, SlotStateRow::name, i, Published(s.name[i])); \
    }
#define SLOT_EXPORT_NOTHING(...)
    SLOT_STATE_TABLE(SLOT_EXPORT_FIELD, SLOT_EXPORT_LEVEL_FIELD, SLOT_EXPORT_NOTHING, SLOT_EXPORT_NOTHING)
#undef SLOT_EXPORT_FIELD
#undef SLOT_EXPORT_LEVEL_FIELD
#undef SLOT_EXPORT_NOTHING
}

void CSlotStateExport::ReadBackFields(const CEffectVarManager& vars, CSlotState& s) const {
// The counterpart of the macros in WriteFields. A row is either kWritten or kReadBack, so no field
// is both written and followed.
#define SLOT_FOLLOW_FIELD(type, name, start, publish)             \
    if constexpr (SlotPublish::publish == SlotPublish::kReadBack) \
        Follow(s.name, Read(vars, SlotStateRow::name, 0));
#define SLOT_FOLLOW_LEVEL_FIELD(type, name, start, publish)                                             \
    if constexpr (SlotPublish::publish == SlotPublish::kReadBack) {                                     \
        for (int32_t i = 0; i < kSlotLevels; ++i) Follow(s.name[i], Read(vars, SlotStateRow::name, i)); \
    }
#define SLOT_FOLLOW_NOTHING(...)
    SLOT_STATE_TABLE(SLOT_FOLLOW_FIELD, SLOT_FOLLOW_LEVEL_FIELD, SLOT_FOLLOW_NOTHING, SLOT_FOLLOW_NOTHING)
#undef SLOT_FOLLOW_FIELD
#undef SLOT_FOLLOW_LEVEL_FIELD
#undef SLOT_FOLLOW_NOTHING
}

bool CSlotStateExport::Export(CEffectVarManager& vars, CSlotState& state, ISlotCollection* collection,
                              const CSlotMachine& core, uint8_t flag) const {
    // Both checks come before the first write, so a failed call leaves the variables, the state
    // and the collection untouched. The range check catches slots that the given store does not
    // have.
    if (slots_.size() != Order().size()) return false;
    for (int32_t slot : slots_) {
        if (slot < 0 || slot >= vars.slotCount()) return false;
    }
    WriteFields(vars, state);
    const Frame frame{state, core, flag,
                      VisibleBonusRecords(core.dataCounter, SlotVarGroupSize(SlotVarGroup::kHistory))};
    for (const Declaration& d : Order()) {
        // WriteFields has already dealt with the rows that are fields.
        if (Info(d.row).isField) continue;
        // "collectionFlag" yields no value, so the setting made by the effects is still there when
        // it is read back below.
        if (const std::optional<int32_t> value = DerivedValue(d.row, d.element, frame))
            Write(vars, d.row, d.element, *value);
    }

    // Since WriteFields skips the read-back rows, these variables still hold what the effects last
    // set, or their start values.
    ReadBackFields(vars, state);
    if (collection != nullptr) collection->SetRecording(Read(vars, SlotStateRow::collectionFlag, 0) != 0);
    return true;
}
