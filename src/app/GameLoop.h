// GameLoop.h: the frame loop. Once per frame, in this order: window messages, clear the back
// buffer, read the input into the key counters, update the current game mode (which also draws),
// act on the mode's GameModeCode (switch or quit), present the frame.
//
// Fast-forward: when the mode runs N frames of game time per frame shown, every frame still runs
// all of the above with its 1000/60 ms of game time (the kit's clock then counts frames), but only
// every Nth is composed and presented; the others skip the pixel work of drawing and the present.
//
// Minimised or hidden: every frame runs its updates as above, but none is composed or presented;
// each still takes its 1000/60 ms (kit::PassHiddenFrame sleeps), so the game costs only its updates.
#pragma once

#include <cstdint>

#include "app/GameModeCode.h"
#include "app/Singleton.h"

class IGameModeBase;

class CGameLoop_S : public ISingleton<CGameLoop_S> {
public:
    // Runs frames until the window is closed, the input read fails, or a mode asks to quit.
    // 1 for a normal end, 0 for an end after an error. The frame that ends the loop on a mode's
    // request is still presented; a closed window ends it at once.
    uint8_t Run();

    // Run in three pieces, for a host that calls one frame at a time (the browser calls Step once
    // per animation frame): Begin makes the first mode; Step runs one frame and is false once the
    // loop has ended; Finish releases the mode and returns Run's result.
    void Begin();
    bool Step();
    uint8_t Finish();

private:
    friend class ISingleton<CGameLoop_S>;
    friend struct CGameLoopTestAccess;  // the frame pacing's test runs StartFrame and EndFrame
    CGameLoop_S() = default;

    uint8_t result_ = 1;
    int32_t unshown_ = 0;  // frames run since the last frame shown

    // Acts on a non-zero code: the current mode is deleted, then a new mode is made or the
    // result set. True when the loop must end after this frame.
    bool SwitchMode(GameModeCode code, uint8_t& result);
    // Sets the kit's clock and drawing for the frame about to run; true when it is to be shown.
    static bool StartFrame(const IGameModeBase* mode, int32_t& unshown);
    // Presents a frame shown, ends one not shown (paced as a shown one while the window is hidden).
    static void EndFrame(bool shown, bool hidden);
};
