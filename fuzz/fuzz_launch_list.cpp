// The launch list and the resource table it fills: every entry is loaded (at once or in the
// background), checked, copied and released. Paths resolve in the working folder, which holds
// the fixture machine's "data/" folder.
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

#include "FuzzSupport.h"
#include "data/DataList.h"
#include "platform/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    std::ofstream("launch.act", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CDataList table;
    table.LoadLaunchList("launch.act");
    while (kit::GetPendingLoadCount() > 0) std::this_thread::yield();
    table.CheckLoaded();
    for (size_t i = 0; i < table.GetCount(); ++i) table.GetHandle(static_cast<uint32_t>(i));
    table.ReleaseAll();
    return 0;
}
