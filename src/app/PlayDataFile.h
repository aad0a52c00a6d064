// PlayDataFile.h: the play-data save file "playData.sav" in the play data folder: what of the
// slot game survives from one run to the next, and the writer and reader of each owner's block.
//
// The file, in order: int32 version (2); the slot state; the data counter; the reels; the stop
// history; the running user timers; the effect variables; the collection's progress; one check
// byte that makes the sum of all bytes 0 modulo 256. Encodings are in slot/PlayDataWriter.h.
//
// Rules callers rely on:
//  - Load: no file or an empty file is a fresh start (kNoFile, nothing changed). A bad byte sum
//    (a file cut short, a byte changed) is a fresh start too, but the file is first renamed to
//    "playData.sav.damaged-YYYYMMDD-HHMMSS" (a log line and a note on the screen say so), so that
//    the first save does not overwrite it. A file that passes the byte sum but cannot be read to
//    its end, names a variable the effect script does not declare, holds more reels than the
//    machine, or does not fit the loaded collection (entry count, an unknown entry id), or holds a
//    value out of the machine's range (app/PlayDataRanges.h) is kFailed, with a log line naming
//    the block or the field and a fatal error raised (app/FatalError.h); blocks read before the
//    failure stay applied. A save file that is a link, a fifo or a folder is kFailed too (nothing
//    is read through it). Version 1 files (stop history without slips) load with slips 0.
//  - Save writes a temporary of the process's own ("playData.sav.<pid>.tmp", made afresh with
//    O_EXCL, never through a link) beside the save file, syncs it to disk and renames it over
//    "playData.sav" (then syncs the folder), so a save that fails midway or a power loss leaves
//    the previous file or the new one, never a partial or empty one. False, with a log line and a
//    fatal error that names the cause, on any failure (the slot game then ends with an error).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CDataCounter;
class CEffectTimingManager;
class CEffectVarManager;
class CPlayDataSerializer;
class CReachCollection;
class CReel;
class CSlotMachine;
struct CSlotState;
class CStopHistory;

enum class PlayDataLoad { kNoFile, kLoaded, kFailed };

// `directory` is where the file lies; the game uses the play data folder (kit::GetPlayDataFolder).
PlayDataLoad LoadPlayData(CSlotMachine& core, CReachCollection& collection, const std::string& directory = ".");
bool SavePlayData(CSlotMachine& core, const CReachCollection& collection, const std::string& directory = ".");
// Deletes the save file (and this process's temporary): the next load starts fresh.
void RemovePlayData(const std::string& directory = ".");

// The blocks, each one function that writes or reads it in file order (slot/PlayDataSerializer.h).
// False when an item fails or a value read cannot be applied (the log says why where the byte
// sum cannot: a reel count, a variable, the collection).
namespace playdata {

constexpr int32_t kVersion = 2;

bool SerializeSlotState(CPlayDataSerializer& s, CSlotState& state);
bool SerializeDataCounter(CPlayDataSerializer& s, CDataCounter& d);
// A file with more reels than `reels` is refused; with fewer, the other reels stay as they are.
bool SerializeReels(CPlayDataSerializer& s, std::vector<CReel>& reels);
// Reading restores what was read (CStopHistory::Restore), also when the block fails.
bool SerializeStopHistory(CPlayDataSerializer& s, CStopHistory& history);
bool SerializeTimers(CPlayDataSerializer& s, CEffectTimingManager& timings);
// An ErrUndeclaredVar (a missing slot when saving, an undeclared name when loading) goes to the
// log and fails the block.
bool SerializeVariables(CPlayDataSerializer& s, CEffectVarManager& vars);
bool SerializeCollection(CPlayDataSerializer& s, CReachCollection& c);

}  // namespace playdata
