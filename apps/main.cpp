// pachislot: the game in a window. Any command-line argument shows the window at half size;
// `--control-test` also starts the reel-control test mode instead of the slot game (F5 there
// switches to the slot game). No other argument's text is read.
#include <string_view>

#include "app/Program.h"

int main(int argc, char** argv) {
    ProgramOptions options;
    options.halfSize = argc >= 2;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--control-test") options.controlTest = true;
    }
    return RunProgram(options);
}
