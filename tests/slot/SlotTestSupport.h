// Helpers shared by the slot-core tests: a controllable clock for the timing store, and the data
// files of a small machine on disk, loaded through a real resource table. Files land in the test
// process's working directory (support/TestWorkDir.h), where LogWatch reads the log.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"
#include "effect/EffectTimingManager.h"
#include "support/TestWorkDir.h"

namespace slottest {

// A timing store whose clock the test moves by hand. The clock starts at 1000 ms, so that a
// timing fired "now" has a start time that is not 0.
struct ManualClock {
    std::shared_ptr<int64_t> ms = std::make_shared<int64_t>(1000);
    CEffectTimingManager timings;

    explicit ManualClock(int32_t reelCount) : timings([ms = this->ms] { return static_cast<int32_t>(*ms); }) {
        timings.init(reelCount);
        timings.tick();
    }
    // Moves the clock on and ticks the store, as one frame does.
    void Advance(int64_t dt) {
        *ms += dt;
        timings.tick();
    }
};

// The data files of a machine, registered in a resource table with a system-data file
// (entry 0). Files are added with their system-data key (or none) and get the next IndexNo.
class MachineFiles {
public:
    explicit MachineFiles(std::string dir);
    ~MachineFiles();

    // Adds a data file; returns its IndexNo.
    int32_t Add(const std::string& key, const std::string& fileName, const std::string& bytes);
    int32_t Add(const std::string& key, const std::string& fileName, const std::vector<uint8_t>& bytes);

    // Writes the system-data file, loads every file into the table and fills the system-data
    // reader. Call once, after every Add.
    void Load();

    CDataList table;
    CGetSysDataFromCSV sysData;

private:
    std::string dir_;
    std::string sysText_;
    std::vector<DataListEntry> entries_;
};

}  // namespace slottest
