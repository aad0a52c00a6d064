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
//  - The per-game stop record (stopPositions, slips, gameBet, firstStoppedReel) is reset by
//    CReelController::StartReels and completed by its StopReel.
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
#include "slot/StopHistoryRecord.h"

class CDataList;
class CGetSysDataFromCSV;
class ISlotCollection;
class ISlotInput;

class CSlotMachine {
public:
    static constexpr size_t kStopHistorySize = 30;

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

    std::vector<CReel> reels;                    // in the order of the reel file's "#O" rows
    int32_t reelWorkScreen = -1;                 // kit screen, one symbol wide and 7 tall
    CReelController reelController;              // control tables and this game's press record
    int32_t controlFlag = 0;                     // flagID of the current game, copied when the reels start
    int32_t controlBonus = 0;                    // bonusID of the current game, copied when the reels start
    std::deque<CStopHistoryRecord> stopHistory;  // newest at the front, at most 30
    std::vector<int32_t> stopPositions;          // by reel number; -1 = not stopped in this game
    std::vector<int32_t> slips;     // by reel number; symbols slid after the press (0 until stopped)
    int32_t gameBet = 0;            // betNum when the reels started
    int32_t firstStoppedReel = -1;  // 0, 1 or 2 once a reel has been stopped
    CRandomizer randomizer;
    CEffectVarManager variables;   // the variable store the slot state is published to
    CEffectTimingManager timings;  // the game clock ("now" of every flow) and the timings
    CCastTable castTable;
    CSlotState state;
    CDataCounter dataCounter;
    CPlayDataWriter playDataWriter;         // with the once-per-game save latch
    ISlotCollection* collection = nullptr;  // the reach-pattern collection (not owned); null = none
    CSlotStateExport stateExport;           // the slot state published to the effect variables
    const ISlotInput* input = nullptr;      // the key counters the flows read (not owned); null = no keys
};
