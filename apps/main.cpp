// pachislot: the game in a window. Any command-line argument but `--stats` shows the window at
// half size; `--control-test` also starts the reel-control test mode instead of the slot game
// (F5 there switches to the slot game); `--help` prints the usage and ends. `--stats` prints one
// line when the program ends: the frames shown, the seconds from start to end, frames per second
// and the CPU time per frame of the whole process (all threads, start-up included). No other
// argument's text is read.
#include <time.h>

#include <cstdio>
#include <string_view>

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
                "usage: pachislot [--control-test] [--stats] [any other argument]\n"
                "Plays the machine in the working directory in a window (any argument but --stats:\n"
                "at half size).\n"
                "  --control-test  start in the reel-control test mode\n"
                "  --stats         print frames, frames per second and CPU per frame at exit\n"
                "  --help          this text\n"
                "Keys: 1-3 bet, Up lever, Left/Down/Right stop, M menu, O options, A auto-play,\n"
                "F fast-forward, F5 reload the show, Escape quit.\n",
                stdout);
            return 0;
        }
    }
    ProgramOptions options;
    bool stats = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--stats") {
            stats = true;
        } else {
            options.halfSize = true;
        }
        if (arg == "--control-test") options.controlTest = true;
    }
    const double start = Seconds(CLOCK_MONOTONIC);
    const int result = RunProgram(options);
    if (stats) PrintStats(Seconds(CLOCK_MONOTONIC) - start);
    return result;
}
