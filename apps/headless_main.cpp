// pachislot-headless: the game without a window, on the virtual 60 Hz clock, for tests, scripted
// play and screenshots. Relative paths of the input, screenshot and sound-log files are taken
// from the directory the driver was started in, before it changes to the machine folder. The
// player's options file is used only when `--options` names one, so that a run never depends on
// (or changes) the options of the person running it. The machine and its play data folder are
// found as the window program finds them (app/MachinePaths.h).
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/MachinePaths.h"
#include "app/Program.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "render/EffectCommandSchema.h"
#include "render/EffectScriptCheck.h"

namespace {

constexpr int kUsageError = 2;

void PrintUsage(FILE* out) {
    std::fprintf(
        out,
        "usage: pachislot-headless [--machine DIR] [--frames N] [--input FILE]\n"
        "                          [--screenshot FRAME:FILE]... [--seed N] [--control-test]\n"
        "                          [--sound-log FILE] [--options FILE] [--data-dir DIR]\n"
        "       pachislot-headless --print-schema\n"
        "  --machine DIR|FILE.zip   the machine folder, machine archive or installed machine to run\n"
        "                           (default: the current directory, else the installed machine)\n"
        "  --data-dir DIR           keep play data (log.txt, playData.sav) in DIR/<machine name>/\n"
        "  --frames N               end after N frames, as if the window were closed (default: no limit)\n"
        "  --input FILE             the input script (see README, \"Headless runs and the input script\")\n"
        "  --screenshot FRAME:FILE  write frame FRAME (counted from 0) as a PNG file; may be repeated\n"
        "  --seed N                 the fixed seed of the random generators\n"
        "  --control-test           start in the reel-control test mode\n"
        "  --sound-log FILE         write every sound call as a line: frame time-ms op handle value\n"
        "  --options FILE           the player's options to read and keep (default: none kept)\n"
        "  --print-schema           print the columns of every effect-script command as JSON and exit\n");
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "pachislot-headless: %s\n", message.c_str());
    PrintUsage(stderr);
    return kUsageError;
}

bool ParseNumber(const std::string& text, int64_t max, int64_t* out) {
    if (text.empty() || text.size() > 18) return false;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > max) return false;
    *out = v;
    return true;
}

std::string Absolute(const std::string& path) { return std::filesystem::absolute(path).string(); }

// --check-effect: reads the effect script of the machine in the working directory and prints
// what the game's readers found, each line as log.txt would have it, then the verdict.
int CheckEffect() {
    kit::SetStringEncoding(65001);
    kit::SelectBackend(kit::Backend::Headless);
    kit::DiagnosticCollector quiet;  // the kit's own start and end write nothing either
    if (kit::KitInit() != 0) return Fail("the kit could not start");
    const EffectScriptCheckResult result = CheckEffectScript("data/launchData/gameMain.act");
    kit::KitEnd();

    for (const kit::Diagnostic& d : result.diagnostics) std::puts(kit::FormatDiagnostic(d).c_str());
    if (!result.resourcesOk) std::puts("note: some resources of the launch list did not load (see above)");
    std::printf("effect script: %s\n", result.summary.c_str());
    return result.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    namespace headless = kit::headless;
    headless::ResetOptions();
    headless::SetKeepSoundCalls(false);  // the driver never reads the record; --sound-log writes the calls
    ProgramOptions options;
    machinepaths::Request machine;
    bool checkEffect = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        if (arg == "--print-schema") {
            std::fputs(EffectSchemaJson().c_str(), stdout);
            return 0;
        }
        if (arg == "--control-test") {
            options.controlTest = true;
            continue;
        }
        if (arg == "--check-effect") {
            checkEffect = true;
            continue;
        }
        if (arg != "--machine" && arg != "--frames" && arg != "--input" && arg != "--screenshot" &&
            arg != "--seed" && arg != "--sound-log" && arg != "--options" && arg != "--data-dir") {
            return Fail("unknown option " + arg);
        }
        if (i + 1 >= argc) return Fail(arg + " needs a value");
        const std::string value = argv[++i];
        int64_t number = 0;
        if (arg == "--machine") {
            machine.machine = value;
        } else if (arg == "--data-dir") {
            machine.dataDir = value;
        } else if (arg == "--frames") {
            if (!ParseNumber(value, INT32_MAX, &number))
                return Fail("--frames needs a whole number, not " + value);
            headless::SetFrameLimit(number);
        } else if (arg == "--seed") {
            if (!ParseNumber(value, UINT32_MAX, &number))
                return Fail("--seed needs a number from 0 to 4294967295");
            headless::SetSeed(uint32_t(number));
        } else if (arg == "--input") {
            std::string error;
            if (!headless::LoadInputScript(Absolute(value), &error)) {
                std::fprintf(stderr, "pachislot-headless: input script %s\n", error.c_str());
                return kUsageError;
            }
        } else if (arg == "--screenshot") {
            const size_t colon = value.find(':');
            if (colon == std::string::npos || colon + 1 == value.size() ||
                !ParseNumber(value.substr(0, colon), INT32_MAX, &number)) {
                return Fail("--screenshot needs FRAME:FILE, e.g. 599:shot.png");
            }
            headless::AddScreenshot(number, Absolute(value.substr(colon + 1)));
        } else if (arg == "--sound-log") {
            headless::SetSoundLogFile(Absolute(value));
        } else if (arg == "--options") {
            options.playerOptionsFile = Absolute(value);
        }
    }
    std::string error;
    if (!machinepaths::FindAndEnter(machine, &error)) {
        std::fprintf(stderr, "pachislot-headless: %s\n", error.c_str());
        return kUsageError;
    }
    if (checkEffect) return CheckEffect();
    kit::SelectBackend(kit::Backend::Headless);
    return RunProgram(options);
}
