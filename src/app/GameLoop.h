// GameLoop.h: the frame loop. Once per frame, in this order: window messages, clear the back
// buffer, read the input into the key counters, update the current game mode (which also draws),
// act on the mode's GameModeCode (switch or quit), present the frame.
#pragma once

#include <cstdint>

#include "app/GameModeCode.h"
#include "app/Singleton.h"

class CGameLoop_S : public ISingleton<CGameLoop_S> {
public:
    // Runs frames until the window is closed, the input read fails, or a mode asks to quit.
    // 1 for a normal end, 0 for an end after an error. The frame that ends the loop on a mode's
    // request is still presented; a closed window ends it at once.
    uint8_t Run();

private:
    friend class ISingleton<CGameLoop_S>;
    CGameLoop_S() = default;

    // Acts on a non-zero code: the current mode is deleted, then a new mode is made or the
    // result set. True when the loop must end after this frame.
    bool SwitchMode(GameModeCode code, uint8_t& result);
};
