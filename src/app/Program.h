// Program.h: the program's start-up routine, shared by the window program (apps/main.cpp) and
// the headless driver (apps/headless_main.cpp), which selects its backend first.
#pragma once

struct ProgramOptions {
    bool halfSize = false;     // a command-line argument was given: the window at half size
    bool controlTest = false;  // start in the reel-control test mode
};

// Configures and starts the kit, runs the frame loop until the program ends and ends the kit.
// Returns the process exit code: 0 after a normal end, -1 after an error (including a kit that
// could not start).
int RunProgram(const ProgramOptions& options);
