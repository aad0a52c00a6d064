// pachislot: the game in a window. The options are those of the table in src/app/CommandLine.cpp
// (`--help` lists them); any other argument shows the window at half size. `--stats` prints one
// line when the program ends: the frames shown, the seconds from start to end, frames per second
// and the CPU time per frame of the whole process (all threads, start-up included).
#include <time.h>

#include <cstdio>

#include "app/CommandLine.h"
#include "app/MachinePaths.h"
#include "app/PlayerOptions.h"
#include "app/Program.h"
#include "cli/Language.h"
#include "platform/kit.h"

namespace {

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void PrintStats(double wallSeconds) {
    const int64_t frames = kit::GetPresentedFrameCount();
    const double cpuMs = Seconds(CLOCK_PROCESS_CPUTIME_ID) * 1e3;
    std::printf("frames %lld, %.2f s, %.1f frames per second, %.2f ms CPU per frame\n",
                static_cast<long long>(frames), wallSeconds,
                wallSeconds > 0 ? double(frames) / wallSeconds : 0.0,
                frames > 0 ? cpuMs / double(frames) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    cli::SetUpLanguage();
    CommandLine line = ParseCommandLine(argc, argv);
    switch (line.action) {
        case CommandLine::Action::ShowHelp:
            std::fputs(HelpText().c_str(), stdout);
            return 0;
        case CommandLine::Action::ShowVersion:
            std::fputs(VersionText().c_str(), stdout);
            return 0;
        case CommandLine::Action::ListMachines: {
            const machinepaths::Roots roots = machinepaths::FindRoots(line.machine.dataDir);
            std::fputs(machinepaths::FormatList(machinepaths::List(roots)).c_str(), stdout);
            return 0;
        }
        case CommandLine::Action::Fail:
            return cli::UsageError(kPachislotProgram, line.error);
        case CommandLine::Action::Run:
            break;
    }
    // The machine (the working directory's, the installed one, a folder or an archive) becomes
    // the working directory, and its play data folder the kit's.
    std::string error;
    if (!machinepaths::FindAndEnter(line.machine, &error)) {
        std::fprintf(stderr, "pachislot: error: %s\n", error.c_str());
        return CommandLine::kUsageError;
    }
    line.program.playerOptionsFile = PlayerOptionsPath();
    line.program.showFatalError = true;  // until the player presses a key
    const double start = Seconds(CLOCK_MONOTONIC);
    const int result = RunProgram(line.program);
    if (line.stats) PrintStats(Seconds(CLOCK_MONOTONIC) - start);
    return result;
}
