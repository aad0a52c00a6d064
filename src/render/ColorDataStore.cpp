/*
 * Parses "#applyCM", edits the lists of colour maps that actions hold, and walks those lists when
 * an item is coloured. Names are resolved by linear searches that throw when nothing matches;
 * RunApplyColorMap and mapOfAction wrap them in ReportedOr, so the draw path gets nullptr or false
 * instead of an exception. Map names become positions when the command runs, so a map must be in
 * colorData by then.
 */
#include "render/ColorDataStore.h"

#include "effect/EffectVarManager.h"
#include "effect/ErrClass.h"

namespace {

bool IsNoName(const std::string& name) { return name.empty() || name == "-"; }

}  // namespace

//--------------------------------------------------------------------------------------------
// "#applyCM"
//--------------------------------------------------------------------------------------------
bool ApplyColorMapCommand::parse(const std::vector<std::string>& fields) {
    if (fields.size() < 4) return false;
    int32_t count = 0;
    if (!TryParseEffectInt(fields[3], count)) return false;
    // The sign is tested first because a negative count cast to size_t would become huge. A count
    // of 2 needs at least 6 fields. Members are written only after this check, so a failed parse
    // leaves the command as it was.
    if (count > 0 && fields.size() < 4 + static_cast<size_t>(count)) return false;
    actionName = fields[1];
    keep = fields[2] == "T";
    names.clear();
    for (int32_t i = 0; i < count; ++i) names.push_back(fields[4 + static_cast<size_t>(i)]);
    return true;
}

bool CColorDataStore::RunApplyColorMap(const ApplyColorMapCommand& command) {
    return ReportedOr(false, [&] {
        ActionData& action = findAction(command.actionName);
        // The lookup above throws for an unknown action before anything is cleared, so its failure
        // changes no list.
        if (!command.keep) action.maps.clear();
        for (const std::string& name : command.names) action.maps.push_back(findColorMapIndex(name));
        return true;
    });
}

//--------------------------------------------------------------------------------------------
// Maps and actions
//--------------------------------------------------------------------------------------------
void CColorDataStore::CreateAction(const std::string& name) {
    if (!IsNoName(name)) actionData.push_back(ActionData{name, {}});
}

size_t CColorDataStore::findColorMapIndex(const std::string& name) const {
    if (IsNoName(name)) throw ErrUndeclaredVar("(No ColorData Name)");
    for (size_t i = 0; i < colorData.size(); ++i) {
        if (colorData[i].mName == name) return i;
    }
    throw ErrUndeclaredVar("colorDataName: " + name);
}

CImageColorManager& CColorDataStore::findColorMap(const std::string& name) {
    return colorData[findColorMapIndex(name)];
}

const ActionData& CColorDataStore::findAction(const std::string& name) const {
    if (IsNoName(name)) throw ErrUndeclaredVar("(No ActionData Name)");
    for (const ActionData& action : actionData) {
        if (action.name == name) return action;
    }
    throw ErrUndeclaredVar("actionDataName: " + name);
}

ActionData& CColorDataStore::findAction(const std::string& name) {
    // The cast to const selects the other overload; without it this would call itself endlessly.
    // Removing const again is valid because this object is not const here.
    return const_cast<ActionData&>(static_cast<const CColorDataStore&>(*this).findAction(name));
}

const CImageColorManager* CColorDataStore::mapOfAction(const std::string& name, int j) const {
    // Tested before findAction, which would throw for such a name, so a source without an action
    // causes no report.
    if (j < 0 || IsNoName(name)) return nullptr;
    return ReportedOr<const CImageColorManager*>(nullptr, [&]() -> const CImageColorManager* {
        const ActionData& action = findAction(name);
        if (static_cast<size_t>(j) >= action.maps.size()) return nullptr;
        return &colorData[action.maps[static_cast<size_t>(j)]];
    });
}

bool CColorDataStore::ApplyActionColor(const std::string& actionName, const CDataList& table,
                                       ImageSourceRect& rect, int item) const {
    // With maps {3, 5}, j = 0 tries colorData[3], j = 1 tries colorData[5], and j = 2 yields
    // nullptr, which ends the loop. An unknown action ends it at j = 0.
    for (int j = 0;; ++j) {
        const CImageColorManager* map = mapOfAction(actionName, j);
        if (!map) return false;
        if (map->ApplyColor(table, rect, item)) return true;
    }
}

//--------------------------------------------------------------------------------------------
// Frame steps
//--------------------------------------------------------------------------------------------
void CColorDataStore::RefreshTiming(const CEffectTimingManager& timings) {
    for (CImageColorManager& map : colorData) map.RefreshTiming(timings);
}

void CColorDataStore::ClearFrameFlags() {
    for (CImageColorManager& map : colorData) map.ClearFrameFlags();
}
