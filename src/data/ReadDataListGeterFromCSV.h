// ReadDataListGeterFromCSV.h: the launch-list reader and the entry record of the resource table.
//
// A launch list names every file a game mode uses, one "#MainFile" line per file:
//     #MainFile,<type>,<load mode: 0 now, else background>,<name>[,<sound keep mode, type 1 only>]
// Every other line is skipped. The k-th "#MainFile" line (from 0) becomes IndexNo k. The name is
// the path relative to the working directory, used exactly as written (spaces and a final CR
// included); for a Copy (type 5) it is the IndexNo of the copied entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ReadCSVBase.h"

// The kind of resource of a launch-list entry.
enum DataType : int32_t {
    kDataImage = 0,       // picture (LoadImage)
    kDataSound = 1,       // sound (LoadSound with 3 buffers)
    kDataModel = 2,       // 3D model (LoadModel)
    kDataFile = 3,        // data file kept open for reading
    kDataFileAlt = 4,     // the same as 3
    kDataCopy = 5,        // copy of an earlier entry, resolved by CDataList::CheckLoaded
    kDataPixelImage = 6,  // picture kept in memory for pixel reads
    kDataFont = 7,        // font data file (LoadFont)
};

struct DataListEntry {
    int32_t type = 0;           // DataType
    std::string name;           // file path, or the copied IndexNo for a Copy
    int32_t asyncLoad = 0;      // non-zero: loaded in the background
    int32_t handle = -1;        // kit handle; -1 when loading failed
    int32_t soundKeepMode = 0;  // type 1 only: 0 decoded, 2 compressed, 3 streamed
    int64_t fileSize = 0;       // bytes, as the kit reported at load time (-1: not found)
    int32_t line = 0;           // its "#MainFile" line in the launch list, from 1 (0: not read from one)
};

class CReadDataListGeterFromCSV : public IReadCSVBase {
public:
    // Turns every "#MainFile" line of the loaded text into an entry, in order. A line with
    // fewer fields than its type needs (4, or 5 for a sound) cannot become an entry: it is
    // logged and the whole list is rejected (false), since every later IndexNo would shift.
    // An empty type field gives the type -1 (rejected by LoadAll as a bad type); empty
    // load-mode and keep-mode fields read as 0.
    bool GetDataList(std::vector<DataListEntry>& entries);
};
