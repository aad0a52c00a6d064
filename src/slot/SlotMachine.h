// SlotMachine.h: the slot core, the one object on which the whole game of chance runs.
//
// Every slot flow receives it in its Init and Update; the reel motion, the export to the effect
// variables and the save file work on it. It holds the reels and their control, the lottery, the
// casts, the game state record, the current game's stops, the stop history and the data counter,
// and the variable store and timing store of the effect engine, whose timings the flows and the
// reel motion switch on and off so that effects can follow the game.
//
// Rules callers rely on:
//  - Members are public and laid out in the order of the game's records; the menus and the reel
//    drawing only read them.
//  - A reel is addressed by its reel number: reels[k] is reel k (0 left, 1 centre, 2 right).
//  - The record of the current game's stops (gameStops) is written only by StartReels, which
//    starts it afresh, and StopReel, which adds each accepted stop; the reel controller answers
//    both and the core applies what it answers.
//  - The stop history is written only by its Push (the payout flow) and the save file.
//  - The reel work screen is released with the core.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "effect/EffectTimingManager.h"
#include "effect/EffectVarManager.h"
#include "slot/CastTable.h"
#include "slot/DataCounter.h"
#include "slot/PlayDataWriter.h"
#include "slot/Randomizer.h"
#include "slot/Reel.h"
#include "slot/ReelController.h"
#include "slot/SlotState.h"
#include "slot/SlotStateExport.h"
#include "slot/GameStops.h"
#include "slot/StopHistory.h"

class CDataList;
class CGetSysDataFromCSV;
class ISlotCollection;
class ISlotInput;

class CSlotMachine {
public:
    static constexpr size_t kStopHistorySize = CStopHistory::kCapacity;

    CSlotMachine() = default;
    ~CSlotMachine();
    CSlotMachine(const CSlotMachine&) = delete;
    CSlotMachine& operator=(const CSlotMachine&) = delete;

    // Builds the reels from the reel file ("reelCha"), makes the reel work screen and reads the
    // control tables ("control"). False, with a log line, on the first failure.
    bool LoadReels(const CDataList& table, CGetSysDataFromCSV& sysData);

    // Reads the lottery tables ("flags") and seeds the lottery: -1 from the kit's random source
    // (the slot game), any other value as given.
    bool LoadLottery(const CDataList& table, CGetSysDataFromCSV& sysData, int64_t seed);

    // Reads the cast file ("cast") for the reels already loaded and resets the cast table's
    // per-game results. False, with a log line, when the file is missing, empty or malformed.
    bool LoadCasts(const CDataList& table, CGetSysDataFromCSV& sysData);

    // The start values of the game state record (payoutFreeze and betFreeze excepted).
    void ResetState() { state.Reset(); }

    // The motion update of every reel for this frame, in reel order, against the timing store.
    void MoveReels();

    // Starts a game: a fresh stops record for the flag, bonus and bet (CReelController::StartGame)
    // and every reel from rest into acceleration. False when a reel is not at rest (the reels
    // after it are left as they are).
    bool StartReels(int32_t flagID, int32_t bonusID, int32_t betNum);

    // A press of the stop button of reel r: a reel at full speed takes the stop the control
    // answers and the stop goes into gameStops. False when there is no such reel; true otherwise,
    // also when the press is lost because the reel is not at full speed.
    bool StopReel(int32_t r);

    std::vector<CReel> reels;                    // in the order of the reel file's "#O" rows
    int32_t reelWorkScreen = -1;                 // kit screen, one symbol wide and 7 tall
    CReelController reelController;              // control tables and this game's press record
    CGameStops gameStops;                        // the control flag and bonus and the stops of this game
    CStopHistory stopHistory;                    // newest at the front, at most 30
    CRandomizer randomizer;
    CEffectVarManager variables;   // the variable store the slot state is published to
    CEffectTimingManager timings;  // the game clock ("now" of every flow) and the timings
    CCastTable castTable;
    CSlotState state;
    CDataCounter dataCounter;
    CPlayDataWriter playDataWriter;         // writes the save file
    ISlotCollection* collection = nullptr;  // the reach-pattern collection (not owned); null = none
    CSlotStateExport stateExport;           // the slot state published to the effect variables
    const ISlotInput* input = nullptr;      // the key counters the flows read (not owned); null = no keys
};
