// GetSysDataFromCSV.h: the system-data names. The system-data file (always entry 0 of the launch
// list) maps fixed names to IndexNos of the resource table:
//     #sysData,<name>,<IndexNo>
// Names are compared byte for byte (no trimming, case-sensitive); the first definition of a
// name wins; lines with fewer than three fields and lines of other keywords are ignored.
#pragma once

#include <cstdint>
#include <string>

#include "data/ReadCSVBase.h"

class CGetSysDataFromCSV : public IReadCSVBase {
public:
    static constexpr uint32_t kNotDefined = 0xFFFFFFFF;

    // The IndexNo defined for `name`, or kNotDefined (-1 as an int32) when the name is missing
    // or its value field is empty. Pass it straight to CDataList::GetHandle, which turns -1
    // and any IndexNo beyond the table into the handle -1. Each lookup rescans the text.
    uint32_t GetIndex(const std::string& name);
};
