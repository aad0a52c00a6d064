// A machine archive (zip or tar) unpacked into the working folder, under small limits so that a
// run stays quick; whatever it holds, nothing may land outside the unpack folder.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "app/MachineArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    {
        std::ofstream out("in.zip", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    std::filesystem::path machine;
    std::string error;
    machinearchive::Limits limits;
    limits.maxBytes = 1 << 20;
    limits.maxEntries = 200;
    machinearchive::Unpack("in.zip", "archives", &machine, &error, limits);
    std::error_code ec;
    std::filesystem::remove_all("archives", ec);
    return 0;
}
