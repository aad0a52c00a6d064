// GameStateBase.h: one phase of a game mode (loading, the slot game, the reel-control test).
//
// The mode calls Init once when it enters the state, then every frame Update and, unless Update
// reported an error, Draw. A state entered by a switch is drawn already in the frame of its Init.
#pragma once

#include <cstdint>

#include "app/GameModeCode.h"

class CDataList;

class IGameStateBase {
public:
    virtual ~IGameStateBase() = default;
    // Prepares the state from the mode's resource table; false when it cannot run.
    virtual bool Init(CDataList& dataList) = 0;
    // One frame of work. `screenExtend` widens the slot game's off-screen; the frame loop always
    // passes 0. Returns a StateHandle.
    virtual StateHandle Update(CDataList& dataList, uint8_t screenExtend) = 0;
    // Draws the frame; false on failure.
    virtual bool Draw(CDataList& dataList) = 0;
};
