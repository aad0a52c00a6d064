/*
 * Turns a launch list into opened data files and the system data that names them. Open has to
 * succeed first: it fills the entry list, the handle table and the system data, which the path
 * lookups then read. A key goes through the system data to an index number, and that number
 * selects the same entry in both the list and the table.
 */
#include "machinetools/MachineFolder.h"
#include "platform/kit.h"

#include "data/ReadDataListGeterFromCSV.h"

namespace {

// An empty folder or "." leaves the name as it is; otherwise one slash joins them, so "m" and "m/"
// with "a.csv" both give "m/a.csv".
std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir == ".") return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool IsDataFile(int32_t type) { return type == kDataFile || type == kDataFileAlt; }

}  // namespace

bool CMachineFolder::Open(const std::string& folder, const std::string& launchList, std::string& error) {
    dir = folder;
    launchPath = Join(folder, launchList);
    table.ReleaseAll();
    entries.clear();

    CReadDataListGeterFromCSV reader;
    if (!reader.LoadFromFile(launchPath)) {
        error = launchPath + ": " + _("the launch list cannot be read");
        return false;
    }
    if (!reader.GetDataList(entries)) {
        error = launchPath + ": " + _("the launch list has a malformed \"#MainFile\" line (see the log above)");
        return false;
    }
    if (entries.empty()) {
        error = launchPath + ": " + _("the launch list has no \"#MainFile\" line (entry 0 must be the system data)");
        return false;
    }

    // Only data files are opened, all of them at once; every other entry stays in its place
    // with nothing loaded.
    std::vector<DataListEntry> toLoad = entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        DataListEntry& entry = toLoad[i];
        entry.asyncLoad = 0;
        if (IsDataFile(entry.type)) {
            entry.name = Join(folder, entry.name);
            entries[i].name = entry.name;
        } else {
            // Only the copy in toLoad changes type; entries keeps the type as read, which
            // PathOfIndex tests later.
            entry.type = kDataCopy;
            entry.name.clear();
        }
    }
    table.LoadAll(toLoad);
    if (table.GetHandle(0) == -1) {
        error = launchPath + ": " + _("entry 0 (the system data) is not a readable data file");
        return false;
    }
    // A fresh object replaces the old one, so names from an earlier Open do not linger.
    sysData = CGetSysDataFromCSV();
    sysData.LoadFromHandle(table.GetHandle(0));
    return true;
}

std::string CMachineFolder::PathOf(const std::string& key) { return PathOfIndex(sysData.GetIndex(key)); }

std::string CMachineFolder::PathOfIndex(uint32_t indexNo) const {
    if (indexNo >= entries.size() || !IsDataFile(entries[indexNo].type)) return {};
    return entries[indexNo].name;
}
