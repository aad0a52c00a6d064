// pachislot: the game in a window. Any command-line argument shows the window at half size.
#include "app/Program.h"

int main(int argc, char** argv) {
    (void)argv;  // the argument's text is never read
    ProgramOptions options;
    options.halfSize = argc >= 2;
    return RunProgram(options);
}
