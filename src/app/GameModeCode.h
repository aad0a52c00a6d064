// GameModeCode.h: the integers passed up the frame: a state's StateHandle to its mode, a mode's
// GameModeCode to the frame loop.
#pragma once

#include <cstdint>

#include "data/GameStateBase.h"  // StateHandle

// What a game mode's Update asks of the frame loop.
using GameModeCode = int32_t;
constexpr GameModeCode kGameModeStay = 0;           // stay in the current mode
constexpr GameModeCode kGameModeToControlTest = 1;  // switch to the reel-control test mode
constexpr GameModeCode kGameModeToSlotGame = 2;     // switch to the slot game
constexpr GameModeCode kGameModeQuit = 3;           // quit normally
constexpr GameModeCode kGameModeError = 4;          // quit after an error
