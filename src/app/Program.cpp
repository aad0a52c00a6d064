// The program's entry: the setup singleton first, then the start-up routine, whose result
// becomes the exit code.
#include "app/Program.h"

#include "app/Setup.h"

int RunProgram(const ProgramOptions& options) {
    CSetup_S& setup = CSetup_S::GetInstance();
    setup.firstMode = options.controlTest ? FirstMode::ControlTest : FirstMode::SlotGame;
    return setup.StartUp(options) == 1 ? 0 : -1;  // -1: every bit set, 255 to the shell
}
