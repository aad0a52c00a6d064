// GameModeBase.h: a game mode, what the frame loop drives. A mode owns the resource table built
// from its launch list and one current state: first the loading state, then its main state.
//
// Init reads the launch list, starts every load and enters the loading state. Update runs the
// state, switches to the main state when the loading state is finished, draws, writes this
// layer's error messages and turns the state's StateHandle into a GameModeCode. Deleting a mode
// releases everything its launch list loaded.
#pragma once

#include <cstdint>
#include <memory>

#include "app/GameModeCode.h"
#include "data/DataList.h"
#include "data/GameStateBase.h"

class IGameModeBase {
public:
    IGameModeBase() = default;
    // Releases the resource table first, then deletes the state.
    virtual ~IGameModeBase();
    IGameModeBase(const IGameModeBase&) = delete;
    IGameModeBase& operator=(const IGameModeBase&) = delete;

    // False when the launch list cannot be read or a load could not be started; the mode then has
    // no state, and its next Update writes the initialisation message and returns 4.
    virtual bool Init();
    virtual GameModeCode Update(uint8_t screenExtend);
    // Frames of game time per frame shown (fast-forward): 1 unless the mode speeds up.
    virtual int32_t FramesPerShownFrame() const { return 1; }

protected:
    // The log texts of one mode.
    struct Messages {
        const char* initFailed;     // the next state's Init failed (or the mode's own Init)
        const char* drawFailed;     // the state's Draw failed
        const char* processFailed;  // the state returned 4
    };

    virtual const char* LaunchListPath() const = 0;
    virtual const Messages& GetMessages() const = 0;
    // The state that follows the loading state.
    virtual std::unique_ptr<IGameStateBase> MakeMainState() = 0;
    // The mode's code for a frame whose state was drawn after it returned 0 or 3.
    virtual GameModeCode CodeAfterDraw(StateHandle handle);

    std::unique_ptr<CDataList> dataList;
    std::unique_ptr<IGameStateBase> state;
};
