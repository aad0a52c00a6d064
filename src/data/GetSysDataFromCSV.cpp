/*
 * Looks a name up by scanning the loaded text line by line, stopping at the first matching
 * definition.
 */
#include "data/GetSysDataFromCSV.h"

#include <vector>

uint32_t CGetSysDataFromCSV::GetIndex(const std::string& name) {
    // Rewinds first, so one reader can look up names in any order.
    readPos = 0;
    if (text.size() <= 1) return kNotDefined;
    std::vector<std::string> fields;
    while (!IsEnd()) {
        fields.clear();
        SplitLine(fields);
        if (fields.size() >= 3 && fields[0] == "#sysData" && fields[1] == name) {
            int32_t indexNo = -1;  // an empty value field defines nothing usable
            StringToInt(fields[2], indexNo);
            return static_cast<uint32_t>(indexNo);
        }
    }
    return kNotDefined;
}
