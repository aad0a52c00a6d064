// GameStops.h: the stops of the current game, the record the slot core keeps next to the reel
// controller: the flag and bonus the control tables are chosen by, where each reel stopped and
// how far it slid, the bet and the reel stopped first.
//
// Rules callers rely on:
//  - The slot core is the only writer: a new game's record comes from
//    CReelController::StartGame, and every accepted stop from CReelController::AcceptPress,
//    which the core applies with Apply.
//  - Vectors are indexed by reel number; a reel not stopped in this game has stop position -1
//    and slip 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "slot/StopHistoryRecord.h"

// One accepted press: where reel `reel` stops, how far it slides, and the reel stopped first
// in the game so far.
struct CReelStop {
    int32_t reel = 0;
    int32_t stopPosition = -1;
    int32_t slip = 0;
    int32_t firstStoppedReel = -1;
};

struct CGameStops {
    int32_t controlFlag = 0;             // flagID of the game, copied when the reels start
    int32_t controlBonus = 0;            // bonusID of the game, copied when the reels start
    std::vector<int32_t> stopPositions;  // by reel number; -1 = not stopped in this game
    std::vector<int32_t> slips;          // by reel number; symbols slid after the press (0 until stopped)
    int32_t bet = 0;                     // betNum when the reels started
    int32_t firstStoppedReel = -1;       // 0, 1 or 2 once a reel has been stopped

    // The record of a game that starts: nothing stopped yet.
    static CGameStops Start(int32_t flagID, int32_t bonusID, int32_t betNum, size_t reelCount) {
        return {flagID, bonusID, std::vector<int32_t>(reelCount, -1), std::vector<int32_t>(reelCount, 0),
                betNum, -1};
    }

    // Records an accepted stop (the vectors grow to its reel when they are shorter).
    void Apply(const CReelStop& stop) {
        const size_t slot = static_cast<size_t>(stop.reel);
        if (stopPositions.size() <= slot) stopPositions.resize(slot + 1, -1);
        if (slips.size() <= slot) slips.resize(slot + 1, 0);
        stopPositions[slot] = stop.stopPosition;
        firstStoppedReel = stop.firstStoppedReel;
        slips[slot] = stop.slip;
    }

    // What the game leaves in the stop history.
    CStopHistoryRecord HistoryRecord() const { return {stopPositions, slips, bet, firstStoppedReel}; }
};
