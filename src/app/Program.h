// Program.h: the program's start-up routine, shared by the window program (apps/main.cpp) and
// the headless driver (apps/headless_main.cpp), which selects its backend first.
#pragma once

#include <string>

struct ProgramOptions {
    bool halfSize = false;     // a command-line argument was given: the window at half size
    bool controlTest = false;  // start in the reel-control test mode
    bool fullscreen = false;   // start in full screen whatever the player's options say
    // The player's options file, read before the kit starts and written when an option changes
    // and at the end; "" = the defaults, not remembered (headless runs unless asked).
    std::string playerOptionsFile;
    // An error that ends the program is shown in the window until a key is pressed (the window
    // program; the headless driver when it has a frame limit, until its frames run out). Off: the
    // program ends at once (tests that run the program in their own process).
    bool showFatalError = false;
};

// Configures and starts the kit, runs the frame loop until the program ends and ends the kit.
// Returns the process exit code: 0 after a normal end, -1 after an error (including a kit that
// could not start, and a play data folder another program holds: app/PlayDataLock.h).
int RunProgram(const ProgramOptions& options);

// RunProgram in three pieces, for a host that runs one frame at a time (the browser):
// BeginProgram is false when the kit could not start (EndProgram then still gives the exit code);
// ProgramFrame runs one frame and is false once the program has ended; EndProgram ends the kit
// and returns RunProgram's exit code.
bool BeginProgram(const ProgramOptions& options);
bool ProgramFrame();
int EndProgram();
