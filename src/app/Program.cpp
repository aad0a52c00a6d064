// The program's entry: the setup singleton first, then the start-up routine, whose result
// becomes the exit code.
#include "app/Program.h"

#include "app/Setup.h"

int RunProgram(const ProgramOptions& options) {
    CSetup_S& setup = CSetup_S::GetInstance();
    setup.firstMode = options.controlTest ? FirstMode::ControlTest : FirstMode::SlotGame;
    return setup.StartUp(options) == 1 ? 0 : -1;  // -1: every bit set, 255 to the shell
}

namespace {
bool g_started = false;  // BeginProgram started the kit
}  // namespace

bool BeginProgram(const ProgramOptions& options) {
    CSetup_S& setup = CSetup_S::GetInstance();
    setup.firstMode = options.controlTest ? FirstMode::ControlTest : FirstMode::SlotGame;
    g_started = setup.Begin(options);
    return g_started;
}

bool ProgramFrame() { return g_started && CSetup_S::GetInstance().Step(); }

int EndProgram() {
    if (!g_started) return -1;
    g_started = false;
    return CSetup_S::GetInstance().End() == 1 ? 0 : -1;
}
