// pachislot.js / pachislot.wasm: the game in a web page. The page (web/pachislot-page.js) passes
// the arguments; the browser calls one frame per animation frame through the frame loop's pieces
// (app/Program.h), and the page hears of the end through Module.onGameExit(exit code).
//
//   --machine PATH     the machine folder or archive in the page's file system
//   --data-dir DIR     the player's data folder (the page mounts IndexedDB there); the player's
//                      options file is found through $XDG_CONFIG_HOME, which the page sets
// A test run (scripts/web-play) adds the headless driver's options, which select the headless
// backend with its virtual clock and scripted input, so that its screenshots and sound log mean
// what pachislot-headless's do:
//   --frames N  --seed N  --input FILE  --screenshot FRAME:FILE  --sound-log FILE
// A test run is not tied to the display's rate: each animation frame runs frames for up to
// 12 ms. Bad arguments end at once with exit code 2 and a line on the console.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/MachinePaths.h"
#include "app/PlayerOptions.h"
#include "app/Program.h"
#include "cli/OptionTable.h"
#include "platform/headless.h"
#include "platform/kit.h"

namespace {

constexpr int kUsageError = 2;
constexpr double kTestSliceMs = 12.0;

bool g_test = false;
// For the figures a test run reports (Module.pachislotStats): frames run, milliseconds spent in
// them, and the time from the page's navigation to the end of the first frame.
int64_t g_frames = 0;
double g_frameMs = 0.0;
double g_firstFrameAt = 0.0;

void Finish(int code) {
    EM_ASM({ if (Module.onGameExit) Module.onGameExit($0); }, code);
}

// Applies one option; "" when it was usable, else why not.
std::string Apply(const std::string& name, const std::string& value, machinepaths::Request& machine) {
    namespace headless = kit::headless;
    int64_t number = 0;
    if (name == "--machine") {
        machine.machine = value;
    } else if (name == "--data-dir") {
        machine.dataDir = value;
    } else if (name == "--frames") {
        if (!cli::ParseWholeNumber(value, INT32_MAX, &number))
            return kit::Format(_("--frames needs a whole number, not %s"), value.c_str());
        headless::SetFrameLimit(number);
        g_test = true;
    } else if (name == "--seed") {
        if (!cli::ParseWholeNumber(value, UINT32_MAX, &number)) return _("--seed needs a number from 0 to 4294967295");
        headless::SetSeed(uint32_t(number));
        g_test = true;
    } else if (name == "--input") {
        std::string error;
        if (!headless::LoadInputScript(value, &error))
            return kit::Format(_("input script %s"), error.c_str());
        g_test = true;
    } else if (name == "--screenshot") {
        const size_t colon = value.find(':');
        if (colon == std::string::npos || colon + 1 == value.size() ||
            !cli::ParseWholeNumber(value.substr(0, colon), INT32_MAX, &number)) {
            return _("--screenshot needs FRAME:FILE, e.g. 599:shot.png");
        }
        headless::AddScreenshot(number, value.substr(colon + 1));
        g_test = true;
    } else if (name == "--sound-log") {
        headless::SetSoundLogFile(value);
        g_test = true;
    } else {
        return kit::Format(_("unknown option %s"), name.c_str());
    }
    return "";
}

void Tick() {
    const double start = emscripten_get_now();
    bool more = true;
    double end = start;
    do {
        more = ProgramFrame();
        ++g_frames;
        end = emscripten_get_now();
        if (g_firstFrameAt == 0.0) g_firstFrameAt = end;
    } while (more && g_test && end - start < kTestSliceMs);
    g_frameMs += end - start;
    if (more) return;
    emscripten_cancel_main_loop();
    EM_ASM({
        Module.pachislotStats = {};
        Module.pachislotStats.frames = $0;
        Module.pachislotStats.frameMs = $1;
        Module.pachislotStats.firstFrameAt = $2;
    }, double(g_frames), g_frameMs, g_firstFrameAt);
    Finish(EndProgram() & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
    const char* language = std::getenv("PACHISLOT_LANGUAGE");
    kit::SetUpLanguageAs("/locale", language ? language : "en");
    kit::headless::ResetOptions();
    kit::headless::SetKeepSoundCalls(false);
    machinepaths::Request machine;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, _("%s: error: %s\n"), "pachislot",
                         kit::Format(_("%s needs a value"), name.c_str()).c_str());
            Finish(kUsageError);
            return 0;
        }
        const std::string problem = Apply(name, argv[++i], machine);
        if (!problem.empty()) {
            std::fprintf(stderr, _("%s: error: %s\n"), "pachislot", problem.c_str());
            Finish(kUsageError);
            return 0;
        }
    }
    std::string error;
    if (!machinepaths::FindAndEnter(machine, &error)) {
        std::fprintf(stderr, "pachislot: error: %s\n", error.c_str());
        Finish(kUsageError);
        return 0;
    }
    if (g_test) kit::SelectBackend(kit::Backend::Headless);
    ProgramOptions options;
    if (!g_test) options.playerOptionsFile = PlayerOptionsPath();  // $XDG_CONFIG_HOME, set by the page
    if (!BeginProgram(options)) {
        Finish(EndProgram() & 0xFF);
        return 0;
    }
    emscripten_set_main_loop(Tick, 0, false);
    return 0;
}
