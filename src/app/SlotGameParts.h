// SlotGameParts.h: the reach-pattern collection and the play-data save file as the slot-game
// state reaches them. Both arrive with their own files; until then MakeSlotGameCollection gives
// a collection that loads nothing and matches nothing, and MakePlayDataFile a save file that is
// never there and never written.
//
// Rules callers rely on:
//  - The collection is loaded once, after the effect script, for the machine's reel count; a
//    false Load stops the slot game from starting. The slot core then reaches it through
//    CSlotMachine::collection (matches after each stop press, records at the payout).
//  - The save file is read once, when the slot game starts, after everything else was built:
//    no file (or a damaged one) is a fresh start; a file that cannot be read to its end stops the
//    slot game from starting. It is written once per game, when the slot-game state finds a save
//    request; a failed write ends the game with an error.
#pragma once

#include <cstdint>
#include <memory>

#include "slot/SlotCollection.h"

class CDataList;
class CGetSysDataFromCSV;
class CSlotMachine;

class ISlotGameCollection : public ISlotCollection {
public:
    virtual bool Load(const CDataList& table, CGetSysDataFromCSV& sysData, int32_t reelCount) = 0;
};

class IPlayDataFile {
public:
    enum class LoadResult { kNoFile, kLoaded, kFailed };

    virtual ~IPlayDataFile() = default;
    // Restores the play data into the slot core (slot state, data counter, reels, stop history,
    // timers, variables, collection).
    virtual LoadResult Load(CSlotMachine& core) = 0;
    // Writes the whole play data; false when any part of it could not be written.
    virtual bool Save(const CSlotMachine& core) = 0;
};

std::unique_ptr<ISlotGameCollection> MakeSlotGameCollection();
std::unique_ptr<IPlayDataFile> MakePlayDataFile();
