// ShowReload.h: the live reload of the show while a machine plays (key F5 on the game screen).
//
// Reloads from disk everything of the launch list - the effect script with its pictures, sounds,
// fonts and colour maps, the menu's files - into a new resource table (a picture, sound or font
// whose file has the same size and time as when it was loaded keeps its loaded copy, so a reload
// after an edit of the script costs little more than reading it), and builds the new show
// beside the running one: a trial read of the new script into a scratch variable and timing store.
// Only when that read succeeds is anything changed:
//  - the new table replaces the old one (whose handles are released), the effect data is read
//    afresh from it into the slot core's variable store;
//  - variables whose names the new script still declares keep their values, new ones start at
//    their declared values, the slot core's values are exported again;
//  - user timers are declared afresh and stopped; the built-in timings and the clock go on;
//  - the slot core itself (reels, lottery, casts, control, state, credit, counters, histories)
//    and the collection are not touched. When the slot core's files (reel, strip, lottery, cast,
//    control) differ from those the game started with, the result says that a restart is needed.
// A reload that fails changes nothing and says why, in the checker's "file:line: error: ..."
// form; the caller shows the messages and writes them to log.txt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CDataList;
class CEffectData;
class CGetSysDataFromCSV;
class CSlotMachine;

struct ShowReloadResult {
    bool swapped = false;        // the new show runs
    bool restartNeeded = false;  // the slot core's files changed on disk
    std::vector<std::string> messages;
    int64_t wallMs = 0;  // how long the reload took, by the steady clock
};

class CShowReload {
public:
    // At the slot game's start: remembers the digests of the slot core's files and the size and
    // time of every file of the table.
    void RememberCoreFiles(const CDataList& table, CGetSysDataFromCSV& sysData);

    // Reloads the show from `launchList` (see above). `effect` is replaced on success; the
    // caller then publishes the slot state into the new variable store (CSlotStateExport::Export)
    // before the flows run again, as the new store holds only the kept variables.
    ShowReloadResult Reload(const std::string& launchList, CDataList& table, CSlotMachine& core,
                            std::unique_ptr<CEffectData>& effect);

    // A file's size and last write time; equal stamps mean an unchanged file.
    struct FileStamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        bool exists = false;
        bool operator==(const FileStamp&) const = default;
    };

    // A file's size and a 64-bit hash of its bytes; a file that cannot be read has size -1.
    struct FileDigest {
        int64_t size = -1;
        uint64_t hash = 0xcbf29ce484222325ULL;
        bool operator==(const FileDigest&) const = default;
    };

private:
    std::vector<FileDigest> coreFiles_;  // in a fixed order of the files
    std::vector<FileStamp> stamps_;       // of each entry of the running table
};
