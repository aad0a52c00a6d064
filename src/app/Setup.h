// Setup.h: the first singleton of the process, and the start-up routine that configures the kit,
// runs the frame loop and ends the kit.
#pragma once

#include <cstdint>

#include "app/Program.h"
#include "app/Singleton.h"

// Which mode the frame loop starts with: the slot game, or the reel-control test when a machine
// author asks for it (`--control-test` of the window program and of the headless driver).
enum class FirstMode { SlotGame, ControlTest };

class CSetup_S : public ISingleton<CSetup_S> {
public:
    // Reads the player's options, configures and starts the kit (the window as the options and
    // the command line ask), runs the frame loop, remembers the player's options and ends the
    // kit. The play data folder is locked first (app/PlayDataLock.h): a folder another program
    // holds is refused. An error that ends the game is shown first when the options ask for it
    // (app/FatalError.h). 1 after a normal end, 0 after an error, a refused play data folder or
    // when the kit could not start.
    uint8_t StartUp(const ProgramOptions& options);

    // Set before StartUp; read when the first mode is created.
    FirstMode firstMode = FirstMode::SlotGame;

private:
    friend class ISingleton<CSetup_S>;
    CSetup_S() = default;
};
