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
    enum ReelState : int32_t { kAtRest = 1, kAccelerating = 2, kFullSpeed = 3, kStopping = 4 };

    // Copies the definition and puts the reel at rest at strip index 0. False for an empty strip,
    // no art, or a first symbol picture without height.
    bool Init(const ReelDefinition& definition);

    // The motion update of one frame against the timing store: switches the reel's timings on
    // the start, press and stop edges, moves it by the ms since its last update, and slides a
    // stopping reel onto its stop index. Always true.
    bool Update(CEffectTimingManager& timings);

    // The one way to put a reel at rest on a strip index without its motion (the save file, the
    // control test, the machine tools): at rest with strip index p at the top, speed 0, the
    // stop and position indexes p mod N, the position H x p as it stands (the next Update wraps
    // it), and `positionAtPress` as the position where the last stop press took effect.
    void RestoreAt(uint32_t p, float positionAtPress);
    // The game start: a reel at rest begins to accelerate. False, with nothing changed, when it
    // is not at rest.
    bool Start();
    // A stop press taken at the current position: the reel slides on at full speed and comes
    // to rest at strip index s mod N (s taken as an unsigned 32-bit number). Only for a reel at
    // full speed.
    void AcceptStop(int32_t s);
    // A reel turning at full speed with strip index p at the top, as the motion leaves it when
    // its stop button is pressed there; for simulations that skip the motion.
    void TurnAt(uint32_t p);

    // The practice aid of slower reels: full speed and acceleration become `percent` % of the
    // reel file's (the acceleration time stays). 100, the start value, keeps the reel file's
    // speeds bit for bit. Only for a reel at rest; false, with nothing changed, otherwise or for
    // a percent outside 1 to 100.
    bool SetSpeedPercent(int32_t percent);
    int32_t SpeedPercent() const { return speedPercent_; }

    // The symbol at row offset d from the top of a reel at rest, or -1 while it is not at rest.
    int32_t SymbolAt(int32_t d) const;

    int32_t SymbolHeight() const { return art_.empty() ? 0 : art_[0].height; }   // H
    int32_t SymbolCount() const { return static_cast<int32_t>(strip_.size()); }  // N
    float StripLength() const {
        return static_cast<float>(SymbolCount()) * static_cast<float>(SymbolHeight());
    }

    const std::vector<SymbolArt>& Art() const { return art_; }
    int32_t ReelId() const { return reelId_; }
    int32_t Revolutions() const { return revolutions_; }            // per minute
    int32_t AccelerationTime() const { return accelerationTime_; }  // ms from standstill to full speed
    const std::vector<int32_t>& Strip() const { return strip_; }    // symbol numbers, N entries
    float Position() const { return position_; }                    // 0 <= position < N x H
    float PositionAtPress() const { return positionAtPress_; }      // where the last stop press took effect
    float Speed() const { return speed_; }                          // pixels per ms
    float FullSpeed() const { return fullSpeed_; }                  // N x H x revolutions / 60000
    float Acceleration() const { return acceleration_; }            // pixels per ms per ms
    int32_t PositionIndex() const { return positionIndex_; }        // floor(position / H): the top symbol
    int32_t StopIndex() const { return stopIndex_; }                // where the reel comes to rest
    int64_t Elapsed() const { return elapsed_; }  // ms since the start timing was switched on, -1 when off
    int32_t State() const { return state_; }
    int32_t PreviousState() const {
        return previousState_;
    }  // at the end of the previous update; 0 before the first

private:
    friend struct CReelTestAccess;  // tests set states that only the motion reaches

    void ComputeSpeeds();
    bool TimingsValid(const CEffectTimingManager& timings) const;
    void SwitchTimingsOnEdges(CEffectTimingManager& timings) const;
    bool Move(CEffectTimingManager& timings);
    bool PassedStop(float before) const;
    void Stop(CEffectTimingManager& timings);
    void WrapPosition();

    std::vector<SymbolArt> art_;
    int32_t reelId_ = 0;
    int32_t revolutions_ = 0;
    int32_t accelerationTime_ = 0;
    std::vector<int32_t> strip_;
    float position_ = 0;
    float positionAtPress_ = 0;
    float speed_ = 0;
    float fullSpeed_ = 0;
    float acceleration_ = 0;
    int32_t positionIndex_ = 0;
    int32_t stopIndex_ = 0;
    int64_t elapsed_ = -1;
    int32_t state_ = kAtRest;
    int32_t previousState_ = 0;
    int32_t speedPercent_ = 100;
};

// Reads the reel file of the system-data key "reelCha" into `reels` (file order) and makes the
// reel work screen: the first symbol's width by 7 symbols, with alpha. False, with a log line,
// when the file or a reel is bad or the work screen cannot be made (the reels could not be drawn).
bool LoadReelSet(const CDataList& table, CGetSysDataFromCSV& sysData, std::vector<CReel>& reels,
                 int32_t& workScreen);
