// StopHistoryRecord.h: what one normal-mode game's stops left behind, kept in the slot core's
// stop history (newest at the front, at most 30 records).
#pragma once

#include <cstdint>
#include <vector>

struct CStopHistoryRecord {
    std::vector<int32_t> stopPositions;  // by reel number; -1 for a reel without a stop position
    std::vector<int32_t> slips;          // symbols each reel slid after its press, by reel number
    int32_t bet = 0;                     // medals bet in that game
    int32_t firstStoppedReel = -1;       // 0 to 2, or -1
};
