/*
 * Loads the parts of the slot core and drives its reels. LoadReels has to come before LoadCasts,
 * which passes on the number of reels. In a game, StartReels opens a new stops record and sets the
 * reels going, MoveReels advances them against the timing store, and StopReel adds each accepted
 * stop to that record.
 */
#include "slot/SlotMachine.h"

#include <algorithm>

#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"
#include "platform/kit.h"
#include "slot/CastReaderFromCSV.h"

CSlotMachine::~CSlotMachine() {
    // -1 means that no screen was made.
    if (reelWorkScreen != -1) kit::ReleaseHandle(reelWorkScreen);
}

bool CSlotMachine::LoadReels(const CDataList& table, CGetSysDataFromCSV& sysData) {
    if (reelWorkScreen != -1) kit::ReleaseHandle(reelWorkScreen);
    if (!LoadReelSet(table, sysData, reels, reelWorkScreen)) return false;
    return reelController.Load(table, sysData, static_cast<int32_t>(reels.size()));
}

bool CSlotMachine::LoadLottery(const CDataList& table, CGetSysDataFromCSV& sysData, int64_t seed) {
    return randomizer.Load(table, sysData.GetIndex("flags"), seed);
}

bool CSlotMachine::LoadCasts(const CDataList& table, CGetSysDataFromCSV& sysData) {
    CCastReaderFromCSV reader;
    reader.LoadFromHandle(table.GetHandle(sysData.GetIndex("cast")));
    const bool loaded = castTable.Load(reader, static_cast<int32_t>(reels.size()));
    castTable.ResetGame();
    return loaded;
}

void CSlotMachine::MoveReels() {
    for (CReel& reel : reels) reel.Update(timings);
}

bool CSlotMachine::StartReels(int32_t flagID, int32_t bonusID, int32_t betNum) {
    // The record is replaced before any reel starts, so it is new even when a reel then refuses to
    // start.
    gameStops = reelController.StartGame(flagID, bonusID, betNum, reels.size());
    for (CReel& reel : reels) {
        if (!reel.Start()) return false;
    }
    return true;
}

bool CSlotMachine::StopReel(int32_t r) {
    if (r < 0 || r >= reelController.ReelCount()) return false;
    // The reels stand in the order of the file's rows, so the reel is looked up by its number, not
    // by its index.
    const auto reel = std::find_if(reels.begin(), reels.end(), [r](const CReel& c) { return c.ReelId() == r; });
    if (reel == reels.end()) return false;
    if (reel->State() != CReel::kFullSpeed) return true;  // a press while accelerating or sliding is lost
    // The controller gets the stops made so far and its answer is added to them, so the next press
    // is judged with this one included.
    gameStops.Apply(reelController.AcceptPress(*reel, r, gameStops));
    return true;
}
