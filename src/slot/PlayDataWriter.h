// PlayDataWriter.h: the writer of the play-data save file and its once-per-game latch.
//
// The latch: savedThisGame starts set, so nothing is saved before the first lever pull of a run.
// The waiting flow clears it when a game starts, the bet flow then sets saveRequested, and the
// slot-game state saves once and sets savedThisGame again; later requests of the same bet phase
// are dropped.
#pragma once

#include <cstdint>
#include <string>

class CPlayDataWriter {
public:
    std::string path = "/playData.sav";  // appended to "." (the working directory)
    uint8_t checksum = 0;                // running sum of every byte written since the file was opened
    bool saveRequested = false;          // set by the bet flow
    bool savedThisGame = true;           // cleared when a game starts, set by every save
};
