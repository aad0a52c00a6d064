// Setup.h: the first singleton of the process, and the start-up routine that configures the kit,
// runs the frame loop and ends the kit.
#pragma once

#include <cstdint>
#include <functional>

#include "app/PlayDataLock.h"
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

    // StartUp in three pieces, for a host that runs one frame at a time (the browser): Begin is
    // false when the kit could not start or the play data folder was refused (then nothing is
    // to be ended); Step runs one frame and
    // is false once the frame loop has ended; End remembers the options, ends the kit and returns
    // StartUp's result.
    bool Begin(const ProgramOptions& options);
    bool Step();
    uint8_t End();

    // Set before StartUp; read when the first mode is created.
    FirstMode firstMode = FirstMode::SlotGame;

private:
    friend class ISingleton<CSetup_S>;
    CSetup_S() = default;

    // Runs a piece of the frame loop; false (after the log lines and the fatal-error screen)
    // when memory ran out in it.
    bool Guarded(const std::function<void()>& work);

    ProgramOptions options_;
    CPlayDataLock lock_;     // held from Begin to End
    bool running_ = false;   // the frame loop has begun and not yet ended
    bool finished_ = false;  // the loop ended normally (result_ is its result)
    uint8_t result_ = 0;
};
