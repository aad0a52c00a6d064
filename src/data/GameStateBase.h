// GameStateBase.h: one phase of a game mode (loading, the slot game, the reel-control test),
// working on the mode's resource table. It lies beside the resource table so that the states of
// every layer above (the control test, the slot game) can implement it.
//
// The mode calls Init once when it enters the state, then every frame Update and, unless Update
// reported an error, Draw. A state entered by a switch is drawn already in the frame of its Init.
#pragma once

#include <cstdint>

class CDataList;

// What a state's Update asks of its mode. Any other value is an unknown handle.
using StateHandle = int32_t;
constexpr StateHandle kStateStay = 0;      // stay in this state
constexpr StateHandle kStateFinished = 1;  // replace this state by the mode's next state
constexpr StateHandle kStateQuit = 3;      // quit the program normally
constexpr StateHandle kStateError = 4;     // an error occurred; quit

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
