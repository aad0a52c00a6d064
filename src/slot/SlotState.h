// SlotState.h: the game state record of the slot core.
//
// Every field is published to the effect variables under its own name (modeLim[0] as
// "modeLim[0]" and so on), and saved and restored in the order written here. Integers are
// signed 32-bit; flags are one byte holding 0 or 1. The player's medal balance, published as
// "nowMedalCount", is not a field: it is NowMedalCount() = outCount - inCount.
#pragma once

#include <cstdint>

struct CSlotState {
    int32_t set = 3;                   // machine setting; a key of the lottery tables
    int32_t flagID = 0;                // flag drawn for the current game
    int32_t bonusID = 0;               // bonus flag held over games until a mode starts; 0 = none
    int32_t gameMode = 0;              // current game mode; 0 = normal play
    int32_t modeLim[2] = {-1, -1};     // limit of the outer [0] and nested [1] mode; -1 = none
    uint8_t isGameLim[2] = {0, 0};     // the limit counts games and wins (1) or paid medals (0)
    uint8_t countOnlyJac = 0;          // the outer mode counts ended nested modes as its wins
    int32_t nextGame[2] = {-1, -1};    // mode to return to when the outer/nested mode ends
    int32_t nowRTMode = 0;             // current replay-time (RT) mode
    int32_t nowRTLimit = -1;           // limit given with it; -1 = none
    int32_t nextRTMode = -1;           // RT mode announced by the last mode-starting win; -1 = none
    int32_t nextRTLimit = -1;          // limit announced with it
    uint8_t canOverwriteRT = 1;        // an ordinary win may replace the current RT mode
    int32_t betNum = 0;                // medals bet in the current game
    int32_t inCount = 0;               // medals bet in all games so far
    int32_t outCount = 0;              // medals paid so far, bets returned by replays included
    uint8_t isReplay = 0;              // the next game is a replay: bet automatically, free
    int32_t credit = 0;                // medals in the credit, 0 to 50
    int32_t payout = 0;                // medals paid in the current game
    int32_t payoutFreeze = 0;          // extra wait in ms before the payout ("$payoutFreeze")
    int32_t betFreeze = 50;            // ms at the start of the bet phase that ignore bet keys ("$betFreeze")
    uint8_t betFromCredit = 0;         // the last medal of the current bet came from a non-empty credit
    uint8_t limitJustSet[2] = {0, 0};  // the limit was set in this game and is not counted down

    // Writes the start values above to every field except payoutFreeze and betFreeze, which
    // follow their effect variables.
    void Reset();

    // outCount - inCount, wrapping like the 32-bit counters it is made of.
    int32_t NowMedalCount() const {
        return static_cast<int32_t>(static_cast<uint32_t>(outCount) - static_cast<uint32_t>(inCount));
    }
};
