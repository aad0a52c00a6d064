// PlayDataFile.h: the play-data save file "./playData.sav": what of the slot game survives from
// one run to the next, and the writer and reader of each owner's block.
//
// The file, in order: int32 version (2); the slot state; the data counter; the reels; the stop
// history; the running user timers; the effect variables; the collection's progress; one check
// byte that makes the sum of all bytes 0 modulo 256. Encodings are in slot/PlayDataWriter.h.
//
// Rules callers rely on:
//  - Load: no file, an empty file or a bad byte sum is a fresh start (kNoFile, nothing changed).
//    A file that passes the byte sum but cannot be read to its end, names a variable the effect
//    script does not declare, holds more reels than the machine, or does not fit the loaded
//    collection (entry count, an unknown entry id), or holds a value out of the machine's range
//    (app/PlayDataRanges.h) is kFailed, with a log line naming the block or the field; blocks
//    read before the failure stay applied. Version 1 files (stop history without slips) load with
//    slips 0.
//  - Save writes "playData.sav.tmp" beside the save file, syncs it to disk and renames it over
//    "playData.sav" (then syncs the folder), so a save that fails midway or a power loss leaves
//    the previous file or the new one, never a partial or empty one. False, with a log line, on any
//    failure (the slot game then ends with an error).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CDataCounter;
class CEffectTimingManager;
class CEffectVarManager;
class CPlayDataReader;
class CPlayDataWriter;
class CReachCollection;
class CReel;
class CSlotMachine;
struct CSlotState;
struct CStopHistoryRecord;

enum class PlayDataLoad { kNoFile, kLoaded, kFailed };

// `directory` is where the file lies; the game uses the working directory.
PlayDataLoad LoadPlayData(CSlotMachine& core, CReachCollection& collection, const std::string& directory = ".");
bool SavePlayData(CSlotMachine& core, const CReachCollection& collection, const std::string& directory = ".");

// The blocks. Each writer returns the writer's Good(); each reader false on a short or failed read
// or a value that cannot be applied.
namespace playdata {

constexpr int32_t kVersion = 2;

bool WriteSlotState(CPlayDataWriter& w, const CSlotState& s);
bool ReadSlotState(CPlayDataReader& r, CSlotState& s);

bool WriteDataCounter(CPlayDataWriter& w, const CDataCounter& d);
bool ReadDataCounter(CPlayDataReader& r, CDataCounter& d);

// A file with more reels than `reels` is refused; with fewer, the other reels stay as they are.
bool WriteReels(CPlayDataWriter& w, const std::vector<CReel>& reels);
bool ReadReels(CPlayDataReader& r, std::vector<CReel>& reels);

bool WriteStopHistory(CPlayDataWriter& w, const std::deque<CStopHistoryRecord>& history);
bool ReadStopHistory(CPlayDataReader& r, std::deque<CStopHistoryRecord>& history);

bool WriteTimers(CPlayDataWriter& w, const CEffectTimingManager& timings);
bool ReadTimers(CPlayDataReader& r, CEffectTimingManager& timings);

// Both report an ErrUndeclaredVar (a missing slot when saving, an undeclared name when loading)
// to the log and return false.
bool WriteVariables(CPlayDataWriter& w, const CEffectVarManager& vars);
bool ReadVariables(CPlayDataReader& r, CEffectVarManager& vars);

bool WriteCollection(CPlayDataWriter& w, const CReachCollection& c);
bool ReadCollection(CPlayDataReader& r, CReachCollection& c);

}  // namespace playdata
