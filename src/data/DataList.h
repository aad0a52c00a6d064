// DataList.h: the resource table of a game mode.
//
// Callers may rely on:
//  - Entries are numbered by their position in the launch list (IndexNo). GetHandle(IndexNo)
//    gives the entry's kit handle, or -1 for an IndexNo out of range (compared unsigned, so -1
//    gives -1 too) and for a resource that failed to load.
//  - Handles of entries loaded in the background must not be used before CheckLoaded has run,
//    which happens once the kit reports no pending load (the loading state guarantees it).
//  - Data files (types 3 and 4) stay open for the life of the table; readers rewind them.
//  - Every failure is written to the log with the entry's IndexNo and name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ReadDataListGeterFromCSV.h"
#include "platform/kit.h"

class CDataList {
public:
    CDataList() = default;
    ~CDataList() = default;  // the owner calls ReleaseAll; handles are not released here
    CDataList(const CDataList&) = delete;
    CDataList& operator=(const CDataList&) = delete;

    // Reads the launch list at `path` and starts every load (LoadAll). False when the file
    // cannot be read, a line is malformed, or LoadAll failed. The path becomes the list file.
    bool LoadLaunchList(const std::string& path);

    // The launch list the entries came from: the messages about an entry are placed at its line
    // there. Set by LoadLaunchList; a table filled by LoadAll is told it by its maker.
    void SetListFile(std::string path) { listFile_ = std::move(path); }
    const std::string& ListFile() const { return listFile_; }

    // Whether LoadAll keeps to the machine folder (LoadLaunchList turns it on, as the game and
    // its live reload do for a machine's list): an entry naming a path outside it
    // (kit::CheckMachinePath against kit::MachineFolder()) is not loaded, with a log line at its
    // launch-list line. The machine checker joins its folder to the names and checks them itself
    // with the same check; tables made of absolute paths (tests, tools) leave it off.
    void SetConfined(bool confined) { confined_ = confined; }

    // Appends each entry and starts its load, in the background where the entry asks for it.
    // False when an entry's type is out of range (it is kept, with handle -1).
    bool LoadAll(const std::vector<DataListEntry>& entries);

    // After all background loads have ended: resolves Copy entries and reports failed
    // background loads. False on any failure.
    bool CheckLoaded();

    int32_t GetHandle(uint32_t indexNo) const;

    // Releases the handle of entry `indexNo` as `type` demands. False for a bad IndexNo or for
    // type 5 (a Copy is released as the kind it copies, see ReleaseAll).
    bool DeleteData(uint32_t indexNo, int32_t type);

    // Releases every entry and empties the table.
    void ReleaseAll();

    // Exchanges the entries of two tables (the live reload swaps in a table loaded beside).
    void Swap(CDataList& other) {
        entries_.swap(other.entries_);
        listFile_.swap(other.listFile_);
    }
    // Appends an entry whose resource is loaded already, handle and all: nothing is loaded (the
    // live reload keeps the pictures and sounds whose files did not change).
    void Adopt(const DataListEntry& entry) { entries_.push_back(entry); }
    // Drops the handle of entry `indexNo` without releasing it: another table owns it now.
    void Forget(size_t indexNo) {
        if (indexNo < entries_.size()) entries_[indexNo].handle = -1;
    }

    size_t GetCount() const { return entries_.size(); }
    const DataListEntry& GetEntry(size_t indexNo) const { return entries_[indexNo]; }

private:
    static int32_t StartLoad(const DataListEntry& entry);
    bool ResolveCopy(size_t indexNo, bool& result);

    // The place of the messages about `entry`: its line of the launch list.
    kit::DiagnosticPlace PlaceOf(const DataListEntry& entry) const { return {listFile_, entry.line}; }
    void LogFailedLoad(int32_t indexNo, const DataListEntry& entry) const;

    std::vector<DataListEntry> entries_;
    std::string listFile_;
    bool confined_ = false;
};
