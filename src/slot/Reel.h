// Reel.h: one reel of the machine, the reel file it is built from, and its motion.
//
// Positions are pixels of the reel strip: one symbol is H units tall (H = the height of the first
// symbol picture) and the strip is L = N x H long. A turning reel's position decreases, so the
// next lower strip index comes to the top next. Speeds are pixels per ms.
//
// The reel file (the data file of the system-data key "reelCha") is CSV:
//     #O,<reel number>,<IndexNo of the strip file>,<symbols N>,<revolutions per minute>,<acceleration ms>
//     #C,<symbol number, not used>,<IndexNo of the picture>,<x>,<y>,<width>,<height>
// one "#O" row per reel, in reel-number order (0 left, 1 centre, 2 right), and one "#C" row per
// symbol picture in symbol-number order; every reel gets the whole list of "#C" rows.
// The strip file is binary: little-endian int32 symbol numbers in rows of three, one column per
// reel number, so strip index j of reel c is the int32 at byte (c + 3j) x 4.
//
// Reel states: 1 at rest, 2 accelerating, 3 at full speed (a stop press is accepted), 4 stop
// accepted and sliding at full speed to the stop index.
//
// Rules callers rely on:
//  - LoadReelSet fails, with a log line naming "reelCha" and what is wrong, for a file without "#O"
//    or "#C" rows, a row with too few columns, "#O" rows out of reel-number order or beyond reel 2,
//    an empty strip, revolutions not above 0, a negative acceleration time,
//    a first symbol picture whose width or 7 x height cannot make a screen (1 to kit::kMaxImageSide),
//    a strip file that ends before a value a reel needs, and a work screen the kit cannot make.
//    An acceleration time of 0 reaches full speed in the first ms.
//  - Update moves a reel only while its start timing runs, in exact 1 ms steps however long the
//    frame was, and stops it exactly on a symbol boundary, never beyond its stop index.
//  - 0 <= position < L and 0 <= position index < N after every Update of a reel that moves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ReadCSVBase.h"

class CDataList;
class CEffectTimingManager;
class CGetSysDataFromCSV;

// One symbol picture: a "#C" row of the reel file.
struct SymbolArt {
    int32_t number = 0;    // as written; not used
    int32_t picture = -1;  // IndexNo of the picture in the resource table
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// One "#O" row of the reel file with its strip, before it becomes a CReel.
struct ReelDefinition {
    std::vector<SymbolArt> art;
    int32_t reelId = 0;
    int32_t revolutions = 0;       // per minute
    int32_t accelerationTime = 0;  // ms
    std::vector<int32_t> strip;
};

class CReelDataReaderFromCSV : public IReadCSVBase {
public:
    // Parses the rows into reel definitions, reading each strip from the strip file named by its
    // row (`table` gives the file handles). False, with a log line, as listed above.
    bool ReadReels(const CDataList& table, std::vector<ReelDefinition>& reels);
};

class CReel {
public:
    enum State : int32_t { kAtRest = 1, kAccelerating = 2, kFullSpeed = 3, kStopping = 4 };

    // Copies the definition and puts the reel at rest at strip index 0. False for an empty strip,
    // no art, or a first symbol picture without height.
    bool Init(const ReelDefinition& definition);

    // The motion update of one frame against the timing store: switches the reel's timings on
    // the start, press and stop edges, moves it by the ms since its last update, and slides a
    // stopping reel onto its stop index. Always true.
    bool Update(CEffectTimingManager& timings);

    // Puts the reel at rest with strip index p at the top, as the save file restores it: the
    // position is H x p as it stands (the next Update wraps it), the indexes p mod N.
    void RestoreAt(uint32_t p, float savedPositionAtPress);

    // The symbol at row offset d from the top of a reel at rest, or -1 while it is not at rest.
    int32_t SymbolAt(int32_t d) const;

    int32_t SymbolHeight() const { return art.empty() ? 0 : art[0].height; }    // H
    int32_t SymbolCount() const { return static_cast<int32_t>(strip.size()); }  // N
    float StripLength() const {
        return static_cast<float>(SymbolCount()) * static_cast<float>(SymbolHeight());
    }

    std::vector<SymbolArt> art;
    int32_t reelId = 0;
    int32_t revolutions = 0;       // per minute
    int32_t accelerationTime = 0;  // ms from standstill to full speed
    std::vector<int32_t> strip;    // symbol numbers, N entries
    float position = 0;            // 0 <= position < N x H
    float positionAtPress = 0;     // the position when the stop press took effect
    float speed = 0;               // pixels per ms
    float fullSpeed = 0;           // N x H x revolutions / 60000
    float acceleration = 0;        // full speed / acceleration time, pixels per ms per ms
    int32_t positionIndex = 0;     // floor(position / H): strip index of the top symbol
    int32_t stopIndex = 0;         // strip index at which the reel comes to rest
    int64_t elapsed = -1;          // ms since the start timing was switched on, -1 when it is off
    int32_t state = kAtRest;
    int32_t previousState = 0;  // the state at the end of the previous update; 0 before the first

private:
    bool TimingsValid(const CEffectTimingManager& timings) const;
    void SwitchTimingsOnEdges(CEffectTimingManager& timings) const;
    bool Move(CEffectTimingManager& timings);
    bool PassedStop(float before) const;
    void Stop(CEffectTimingManager& timings);
    void WrapPosition();
};

// Reads the reel file of the system-data key "reelCha" into `reels` (file order) and makes the
// reel work screen: the first symbol's width by 7 symbols, with alpha. False, with a log line,
// when the file or a reel is bad or the work screen cannot be made (the reels could not be drawn).
bool LoadReelSet(const CDataList& table, CGetSysDataFromCSV& sysData, std::vector<CReel>& reels,
                 int32_t& workScreen);
