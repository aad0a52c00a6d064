// GameMode_SlotGameMain.h: the slot-game mode, the program's first mode. Launch list
// "data/launchData/gameMain.act"; states: loading, then the slot game.
//
// The window title names the machine and the program: "<machine> - pachislot". The machine's
// name is the text of a "#machineName,<name>" line of the system data (entry 0 of the launch
// list); without one, the name of the machine folder (the working directory).
#pragma once

#include <string>

#include "app/GameModeBase.h"
#include "app/PlayAids.h"

class CGameMode_SlotGameMain : public IGameModeBase {
public:
    // The aids' choices start as the player's options file has them.
    CGameMode_SlotGameMain();

    // The base Init, then the window title.
    bool Init() override;
    int32_t FramesPerShownFrame() const override { return session_.FramesPerShownFrame(); }

protected:
    const char* LaunchListPath() const override;
    const Messages& GetMessages() const override;
    std::unique_ptr<IGameStateBase> MakeMainState() override;

private:
    PlayAidSession session_;  // the player's aids, kept when the play data is reset
};

// The window title for a machine whose system data holds `sysDataText`, in folder `folderName`.
std::string SlotGameWindowTitle(const std::string& sysDataText, const std::string& folderName);
