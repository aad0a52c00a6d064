#include "render/EffectData.h"

#include "data/DataList.h"
#include "render/ReadEffectDataFromCSV.h"
#include "slot/SlotMachine.h"

bool CEffectData::load(const CDataList& table, uint32_t indexNo, CEffectTimingManager& timings,
                       CSlotMachine& core) {
    // The internal variables come first, so that the script can use them.
    if (!core.stateExport.IsDeclared()) core.stateExport.Declare(variables);
    CReadEffectDataFromCSV reader;
    reader.LoadFromHandle(table.GetHandle(indexNo));
    if (reader.text.empty()) return false;
    return reader.read(*this, variables, timings, core);
}

void CEffectData::AddCommand(CEffectCommand command) { commands.push_back(std::move(command)); }

void CEffectData::RefreshTiming(const CEffectTimingManager& timings) {
    for (CEffectCommand& command : commands) {
        if (EffectImagePair* pair = command.as<EffectImagePair>()) {
            pair->source->RefreshTiming(timings);
            pair->destination->RefreshTiming(timings);
        }
    }
    colors.RefreshTiming(timings);
}

size_t CEffectData::CountOf(EffectCommandKind kind) const {
    size_t n = 0;
    for (const CEffectCommand& command : commands) n += command.kind == kind;
    return n;
}
