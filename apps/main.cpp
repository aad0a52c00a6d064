// pachislot: the game in a window. Any command-line argument shows the window at half size;
// `--control-test` also starts the reel-control test mode instead of the slot game (F5 there
// switches to the slot game); `--help` prints the usage and ends. No other argument's text is read.
#include <cstdio>
#include <string_view>

#include "app/Program.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(
                "usage: pachislot [--control-test] [any other argument]\n"
                "Plays the machine in the working directory in a window (any argument: at half size).\n"
                "  --control-test  start in the reel-control test mode\n"
                "  --help          this text\n"
                "Keys: 1-3 bet, Up lever, Left/Down/Right stop, M menu, F5 reload the show, Escape quit.\n",
                stdout);
            return 0;
        }
    }
    ProgramOptions options;
    options.halfSize = argc >= 2;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--control-test") options.controlTest = true;
    }
    return RunProgram(options);
}
