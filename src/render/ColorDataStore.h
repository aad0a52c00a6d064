// ColorDataStore.h: the colour maps of an effect script and the actions that apply them.
//
// Which colour maps tint which pictures is decided while the game runs. Every image source names
// an action (its mActionName); an action holds an ordered list of colour maps, which the effect
// command "#applyCM" fills:
//
//   #applyCM,glow,F,2,red,blue     the action "glow" now applies the maps "red", then "blue"
//   #applyCM,glow,T,1,white        ... and then "white" as well (keep "T" appends)
//
// When an item is drawn, the maps of its source's action are tried in order until one applies
// (ApplyActionColor); with none, the item keeps the brightness its source gave it (full).
//
// Rules callers rely on:
//  - colorData is complete when the script has been read; maps are only appended, and actions
//    refer to them by position, so a reference stays valid however colorData grows.
//  - Actions are created empty when an image pair is stored (CreateAction) and change only by
//    "#applyCM"; several sources may share an action name, and every lookup takes the first.
//  - findColorMap and findAction raise ErrUndeclaredVar for an empty name or "-" ("(No ColorData
//    Name)", "(No ActionData Name)") and for an unknown one ("colorDataName: " / "actionDataName:
//    " + name). mapOfAction, RunApplyColorMap and ApplyActionColor report such errors themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/ImageColorManager.h"
#include "render/ImageSourceManager.h"

class CDataList;
class CEffectTimingManager;

// One action: its name and its colour maps, as positions in CColorDataStore::colorData, in
// application order.
struct ActionData {
    std::string name;
    std::vector<size_t> maps;
};

// The payload of "#applyCM,action,keep,count,name...".
struct ApplyColorMapCommand {
    std::string actionName;          // column 1
    bool keep = false;               // column 2 exactly "T": append instead of replacing
    std::vector<std::string> names;  // columns 4 to 3 + count

    // false, without a report, for fewer than 4 fields, fewer than 4 + count, or a count that is
    // not a decimal integer. A negative count names no maps.
    bool parse(const std::vector<std::string>& fields);
};

class CColorDataStore {
public:
    // "#setColorMap": the pending colour map joins colorData.
    void AddColorMap(CImageColorManager map) { colorData.push_back(std::move(map)); }
    // An empty action for an image pair's source; nothing for an empty name or "-".
    void CreateAction(const std::string& name);

    CImageColorManager& findColorMap(const std::string& name);
    ActionData& findAction(const std::string& name);
    const ActionData& findAction(const std::string& name) const;
    // The j-th map of the named action, or nullptr: for j < 0, an empty name or "-", j past the
    // end of the list, or an unknown action (reported).
    const CImageColorManager* mapOfAction(const std::string& name, int j) const;

    // "#applyCM" when it fires: unless keep, empties the action's list; then appends the named
    // maps in order. An unknown action or map is reported and ends the command (maps appended
    // before it stay); false then.
    bool RunApplyColorMap(const ApplyColorMapCommand& command);

    // Tries the maps of the action in order until one applies to item `item`; false when none
    // did (rect then holds what the last failing map left: black for an item outside its cell).
    bool ApplyActionColor(const std::string& actionName, const CDataList& table, ImageSourceRect& rect,
                          int item) const;

    // The frame steps of every colour map: refresh in the update, clear after the effect run.
    void RefreshTiming(const CEffectTimingManager& timings);
    void ClearFrameFlags();

    std::vector<CImageColorManager> colorData;  // every closed colour map, in script order
    std::vector<ActionData> actionData;         // every action, in creation order

private:
    size_t findColorMapIndex(const std::string& name) const;
};
