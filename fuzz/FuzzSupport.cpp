/*
 * Builds the surroundings a fuzz target runs in: a private folder per process, the kit, and
 * fixture objects made once through function-local statics and then reused by later inputs.
 * MachineWithReels draws on the table and its system data, and the system data on the table; the
 * table's paths are relative, so Start must have changed the folder first. DataFiles is the
 * counterpart for one input: entries are collected, written out and loaded together, then released
 * with the object.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/headless.h"
#include "platform/kit.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

void Start() {
    static const bool started = [] {
        const fs::path dir = fs::temp_directory_path() / ("pachislot-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        fs::current_path(dir);
        std::error_code ignored;
        // A process that crashed may have left a folder under the same process id. The old log and
        // data go first, because the symlink and the copy would fail on names that already exist.
        fs::remove("log.txt", ignored);
        fs::create_symlink("/dev/null", "log.txt", ignored);
        fs::remove_all("data", ignored);
        fs::copy(PACHISLOT_SOURCE_DIR "/tests/fixtures/game/data", "data", fs::copy_options::recursive);
        kit::headless::SetSeed(1);
        kit::SelectBackend(kit::Backend::Headless);
        if (kit::KitInit() != 0) std::abort();
        // The folder goes when the process ends normally; a crash leaves it for a look.
        std::atexit([] {
            // The path is built again because atexit takes a plain function, so the lambda cannot
            // capture dir.
            std::error_code e;
            fs::current_path(fs::temp_directory_path(), e);
            fs::remove_all(fs::temp_directory_path() / ("pachislot-fuzz-" + std::to_string(::getpid())), e);
        });
        return true;
    }();
    (void)started;
}

CDataList& MachineTable() {
    static CDataList* table = [] {
        auto* t = new CDataList;  // kept to the end of the process
        if (!t->LoadLaunchList("data/launchData/gameMain.act")) std::abort();
        while (kit::GetPendingLoadCount() > 0) std::this_thread::yield();
        if (!t->CheckLoaded()) std::abort();
        return t;
    }();
    return *table;
}

CGetSysDataFromCSV& MachineSysData() {
    static CGetSysDataFromCSV* sysData = [] {
        auto* s = new CGetSysDataFromCSV;
        s->LoadFromHandle(MachineTable().GetHandle(0));
        return s;
    }();
    return *sysData;
}

CSlotMachine& MachineWithReels() {
    static CSlotMachine* core = [] {
        auto* c = new CSlotMachine;
        if (!c->LoadReels(MachineTable(), MachineSysData())) std::abort();
        return c;
    }();
    return *core;
}

// Only the first separator counts; later ones stay in the second part, so a target can split that
// again for a third file.
std::pair<std::string, std::string> SplitInput(const uint8_t* data, size_t size,
                                               const std::string& separator) {
    const std::string all(reinterpret_cast<const char*>(data), size);
    const size_t at = all.find(separator);
    if (at == std::string::npos) return {all, ""};
    return {all.substr(0, at), all.substr(at + separator.size())};
}

DataFiles::~DataFiles() { table.ReleaseAll(); }

int32_t DataFiles::Add(const std::string& key, const std::string& bytes) {
    // The file number is the index AddEntry is about to give. With the system data at 0 and one
    // file added, the next is f2.dat, and key "reelCha" yields the line "#sysData,reelCha,2".
    const std::string name = "f" + std::to_string(entries_.size()) + ".dat";
    WriteBytes(name, bytes);
    return AddEntry(key, kDataFile, name);
}

int32_t DataFiles::AddEntry(const std::string& key, int32_t type, const std::string& path) {
    const int32_t index = static_cast<int32_t>(entries_.size());
    DataListEntry entry;
    entry.type = type;
    entry.name = path;
    entries_.push_back(entry);
    if (!key.empty()) sysText_ += "#sysData," + key + "," + std::to_string(index) + "\n";
    return index;
}

bool DataFiles::Load() {
    // Entry 0 is written last, once every key has its index.
    WriteBytes(entries_[0].name, sysText_);
    if (!table.LoadAll(entries_) || !table.CheckLoaded()) return false;
    sysData.LoadFromHandle(table.GetHandle(0));
    return true;
}

}  // namespace fuzz

// libFuzzer calls this once before the first input: the set-up, the fixture machine's table
// included (its pictures take many seconds to decode under ASan), is not charged to a unit.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::Start();
    // This loads the table too, since the system data is read from its entry 0.
    fuzz::MachineSysData();
    return 0;
}
