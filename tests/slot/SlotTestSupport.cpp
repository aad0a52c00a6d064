/*
 * Writes the data files of a test machine to disk and keeps a table entry for each, while
 * collecting the system-data lines that tie a key to an entry's index. Load then writes those
 * lines out and reads everything back through the resource table.
 */
#include "slot/SlotTestSupport.h"

namespace slottest {

MachineFiles::MachineFiles(std::string dir) : dir_(std::move(dir)) {
    testsupport::WorkDir();
    // Reserves index 0 for the system-data file, which Load fetches by that number; the first
    // added file gets 1.
    entries_.push_back({3, dir_ + "/sys.csv", 0, -1, 0, 0});
}

MachineFiles::~MachineFiles() { table.ReleaseAll(); }

int32_t MachineFiles::Add(const std::string& key, const std::string& fileName, const std::string& bytes) {
    const std::string path = testsupport::WriteFile(dir_ + "/" + fileName, bytes);
    const int32_t index = static_cast<int32_t>(entries_.size());
    entries_.push_back({3, path, 0, -1, 0, 0});
    if (!key.empty()) sysText_ += "#sysData," + key + "," + std::to_string(index) + "\n";
    return index;
}

int32_t MachineFiles::Add(const std::string& key, const std::string& fileName,
                          const std::vector<uint8_t>& bytes) {
    return Add(key, fileName, std::string(bytes.begin(), bytes.end()));
}

void MachineFiles::Load() {
    // Comes before LoadAll because entry 0 names this file, and its text is complete only after
    // the last Add.
    testsupport::WriteFile(dir_ + "/sys.csv", sysText_);
    table.LoadAll(entries_);
    sysData.LoadFromHandle(table.GetHandle(0));
}

}  // namespace slottest
