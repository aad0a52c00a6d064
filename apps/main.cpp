// pachislot: the game in a window. Any command-line argument but `--stats`, `--machine`,
// `--data-dir` and `--list` shows the window at half size; `--control-test` also starts the
// reel-control test mode instead of the slot game (F5 there switches to the slot game); `--help`
// prints the usage and ends. `--stats` prints one line when the program ends: the frames shown,
// the seconds from start to end, frames per second and the CPU time per frame of the whole process
// (all threads, start-up included). `--machine` and `--data-dir` choose the machine and where its
// play data goes (app/MachinePaths.h); `--list` prints the installed machines and ends.
#include <time.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "app/MachinePaths.h"
#include "app/Program.h"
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
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(
                "usage: pachislot [--machine DIR|FILE.zip|NAME] [--data-dir DIR] [--list]\n"
                "                 [--control-test] [--stats] [any other argument]\n"
                "Plays the machine in the working directory, else the installed Lantern Tide, in a\n"
                "window (any other argument: at half size).\n"
                "  --machine M     play the machine folder, machine archive or installed machine M\n"
                "  --data-dir DIR  keep play data (log.txt, playData.sav) in DIR/<machine name>/\n"
                "  --list          list the installed machines and the player's own\n"
                "  --control-test  start in the reel-control test mode\n"
                "  --stats         print frames, frames per second and CPU per frame at exit\n"
                "  --help          this text\n"
                "Keys: 1-3 bet, Up lever, Left/Down/Right stop, M menu, F5 reload the show, Escape quit.\n",
                stdout);
            return 0;
        }
    }
    ProgramOptions options;
    machinepaths::Request machine;
    bool stats = false;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--machine" || arg == "--data-dir") && i + 1 >= argc) {
            std::fprintf(stderr, "pachislot: %s needs a value\n", argv[i]);
            return 2;
        }
        if (arg == "--stats") {
            stats = true;
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--machine") {
            machine.machine = argv[++i];
        } else if (arg == "--data-dir") {
            machine.dataDir = argv[++i];
        } else {
            options.halfSize = true;
        }
        if (arg == "--control-test") options.controlTest = true;
    }
    if (list) {
        std::fputs(machinepaths::FormatList(machinepaths::List(machinepaths::FindRoots(machine.dataDir))).c_str(),
                   stdout);
        return 0;
    }
    std::string error;
    if (!machinepaths::FindAndEnter(machine, &error)) {
        std::fprintf(stderr, "pachislot: %s\n", error.c_str());
        return 2;
    }
    const double start = Seconds(CLOCK_MONOTONIC);
    const int result = RunProgram(options);
    if (stats) PrintStats(Seconds(CLOCK_MONOTONIC) - start);
    return result;
}
