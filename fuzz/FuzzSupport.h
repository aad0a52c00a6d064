// FuzzSupport.h: what the libFuzzer targets share.
//
// Every target calls fuzz::Start() first thing in LLVMFuzzerTestOneInput: it enters a private
// working folder (so log.txt and the files a target writes stay out of the way; log.txt is
// /dev/null there, or millions of runs would fill the disk), starts the kit on the headless
// backend with a fixed seed, and copies the fixture machine in (its "data/" folder), so that the
// working folder is a machine as the game sees one. It does all this once per process, so give
// libFuzzer absolute paths (scripts/fuzz does): relative ones would point into the new folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"
#include "slot/SlotMachine.h"

namespace fuzz {

void Start();

// The fixture machine's resource table, loaded on first use and kept, with its system data.
CDataList& MachineTable();
CGetSysDataFromCSV& MachineSysData();
// A slot core with the fixture machine's reels (nothing else loaded), made on first use and kept.
CSlotMachine& MachineWithReels();

// Splits the input at the first occurrence of `separator`: libFuzzer gives one byte string, some
// readers need two files. Without the separator the second part is empty.
std::pair<std::string, std::string> SplitInput(const uint8_t* data, size_t size,
                                               const std::string& separator);

// A resource table of data files (launch-list type 3, loaded at once) with its system data as
// entry 0. Files are written into the working folder as "f<IndexNo>.dat".
class DataFiles {
public:
    ~DataFiles();
    // Adds a data file, with its system-data name unless `key` is empty; returns its IndexNo.
    int32_t Add(const std::string& key, const std::string& bytes);
    // Adds an entry of another launch-list type (a picture of the fixture machine, say).
    int32_t AddEntry(const std::string& key, int32_t type, const std::string& path);
    // Writes the files and the system data and loads the table. Call once, after every Add.
    bool Load();

    CDataList table;
    CGetSysDataFromCSV sysData;

private:
    std::vector<DataListEntry> entries_ = {DataListEntry{kDataFile, "f0.dat"}};  // 0: the system data
    std::string sysText_;
};

}  // namespace fuzz
