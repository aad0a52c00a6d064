/*
 * Makes one forward pass over the text the base reader holds: each line is cut into fields, its
 * type decides how many it needs, and the number rule fills the numeric ones.
 */
#include "data/ReadDataListGeterFromCSV.h"

#include "platform/kit.h"

namespace {

constexpr size_t kFieldsNeeded = 4;       // "#MainFile", type, load mode, name
constexpr size_t kSoundFieldsNeeded = 5;  // ... and the sound keep mode

}  // namespace

bool CReadDataListGeterFromCSV::GetDataList(std::vector<DataListEntry>& entries) {
    std::vector<std::string> fields;
    int32_t indexNo = 0;
    while (!IsEnd()) {
        fields.clear();
        SplitLine(fields);
        if (fields[0] != "#MainFile") continue;

        DataListEntry entry;
        entry.type = -1;  // an empty type field is reported as a bad type by LoadAll
        if (fields.size() >= 2) StringToInt(fields[1], entry.type);
        // The type has to be known first: "#MainFile,1,0,a.wav" has four fields and is refused as
        // a sound, yet passes with type 0.
        const size_t needed = entry.type == kDataSound ? kSoundFieldsNeeded : kFieldsNeeded;
        if (fields.size() < needed) {
            const kit::DiagnosticPlace place(file, linesRead);
            kit::LogFormat("IndexNo.%dの#MainFile行の項目が足りません。(%zu項目、必要な項目数は%zu)", indexNo,
                           fields.size(), needed);
            // Entries of earlier lines stay in `entries`, so after false it holds a partial list.
            return false;
        }
        StringToInt(fields[2], entry.asyncLoad);
        entry.name = fields[3];
        entry.line = linesRead;
        if (entry.type == kDataSound) StringToInt(fields[4], entry.soundKeepMode);
        entries.push_back(std::move(entry));
        ++indexNo;
    }
    return true;
}
