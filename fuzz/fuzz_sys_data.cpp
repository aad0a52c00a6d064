// The system data: every name the game looks up, on any text.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "data/GetSysDataFromCSV.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    CGetSysDataFromCSV sysData;
    sysData.text.assign(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"reelCha", "control", "flags", "cast", "effect", "collection", "systemFont",
                             "menuBase", "ReelForMenu", "MenuBonusType", "howtoList", "license", ""}) {
        sysData.GetIndex(name);
    }
    return 0;
}
