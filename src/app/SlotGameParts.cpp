#include "app/SlotGameParts.h"

namespace {

// A machine without a collection: nothing to load, nothing to match.
class CEmptyCollection : public ISlotGameCollection {
public:
    bool Load(const CDataList&, CGetSysDataFromCSV&, int32_t) override { return true; }
    void Check(const CSlotMachine&, const CSlotState&) override {}
    void Record(bool) override {}
    void SetRecording(bool) override {}
};

// No save file: every start is a fresh start, and nothing is written.
class CNoPlayDataFile : public IPlayDataFile {
public:
    LoadResult Load(CSlotMachine&) override { return LoadResult::kNoFile; }
    bool Save(const CSlotMachine&) override { return true; }
};

}  // namespace

std::unique_ptr<ISlotGameCollection> MakeSlotGameCollection() { return std::make_unique<CEmptyCollection>(); }

std::unique_ptr<IPlayDataFile> MakePlayDataFile() { return std::make_unique<CNoPlayDataFile>(); }
