// SelectMode.h: the holder of the current game mode. Exactly one mode exists outside a switch;
// the frame loop deletes the old mode before it makes the next.
#pragma once

#include <memory>

#include "app/GameModeBase.h"
#include "app/Singleton.h"

class CSelectMode_S : public ISingleton<CSelectMode_S> {
public:
    ~CSelectMode_S() override = default;  // deletes the mode still current, if any

    IGameModeBase* GetMode() { return mode_.get(); }
    // Stores a new mode (the caller then Inits it) and returns it.
    IGameModeBase* SetMode(std::unique_ptr<IGameModeBase> mode);
    // Deletes the current mode, releasing its state and resource table.
    void DeleteMode() { mode_.reset(); }
    // Makes the first mode (the slot game, or the reel-control test when the setup asks for it)
    // and Inits it; the Init result is not examined: a mode that failed reports it from Update.
    void StartFirstMode();

private:
    friend class ISingleton<CSelectMode_S>;
    CSelectMode_S() { StartFirstMode(); }

    std::unique_ptr<IGameModeBase> mode_;
};
