// MachineFolder.h: a machine's data files, found the way the slot game finds them.
//
// A machine folder is the game's working directory: its launch list (by default
// "data/launchData/gameMain.act") names every file, entry 0 is the system data, and the system
// data gives the files their fixed names ("reelCha", "flags", "cast", "control", ...). The tools
// open the same list, but only its data files (types 3 and 4): pictures, sounds, models and
// fonts keep their IndexNos with the handle -1, so that IndexNos written in the data files (the
// strip file of the reel file, for instance) still point at the right entries.
//
// Rules callers rely on:
//  - Paths handed to the kit are the launch-list names prefixed with the folder, so the tools run
//    from any working directory (the kit's log.txt lands in the working directory).
//  - Open fails, with a message naming the launch list, when it cannot be read, has a malformed
//    line or has no entry 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"

class CMachineFolder {
public:

    CMachineFolder() = default;
    ~CMachineFolder() { table.ReleaseAll(); }
    CMachineFolder(const CMachineFolder&) = delete;
    CMachineFolder& operator=(const CMachineFolder&) = delete;

    // Opens the data files of the launch list `launchList` (relative to `dir`) and reads the
    // system data. False with the reason in `error`.
    bool Open(const std::string& dir, const std::string& launchList, std::string& error);

    // The path (as opened) of the data file that a system-data name points at; empty when the
    // name is not defined or does not name a data file of the list.
    std::string PathOf(const std::string& key);
    // The path of entry `indexNo`; empty when there is no such entry.
    std::string PathOfIndex(uint32_t indexNo) const;

    std::string dir;         // the machine folder as given
    std::string launchPath;  // the launch list's path (folder included)
    CDataList table;         // the data files of the list, by IndexNo
    CGetSysDataFromCSV sysData;
    std::vector<DataListEntry> entries;  // the list as read, names with the folder prefixed
};
