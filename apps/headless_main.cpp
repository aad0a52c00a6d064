// pachislot-headless: the game without a window, on the virtual 60 Hz clock, for tests, scripted
// play and screenshots. Relative paths of the input, screenshot and sound-log files are taken
// from the directory the driver was started in, before it changes to the machine folder. The
// player's options file is used only when `--options` names one, so that a run never depends on
// (or changes) the options of the person running it. The machine and its play data folder are
// found as the window program finds them (app/MachinePaths.h).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/MachinePaths.h"
#include "app/Program.h"
#include "cli/Language.h"
#include "cli/OptionTable.h"
#include "data/LaunchLists.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "render/EffectCommandSchema.h"
#include "render/EffectScriptCheck.h"

namespace {

constexpr cli::ProgramInfo kProgram{"pachislot-headless", N_("[OPTION]..."), "", ""};

// What the options ask for.
struct Settings {
    ProgramOptions options;
    machinepaths::Request machine;
    bool checkEffect = false;
    bool printSchema = false;
};

std::string Absolute(const std::string& path) { return std::filesystem::absolute(path).string(); }

std::string ApplyMachine(Settings& s, const std::string& value) {
    s.machine.machine = value;
    return "";
}

std::string ApplyDataDir(Settings& s, const std::string& value) {
    s.machine.dataDir = value;
    return "";
}

std::string ApplyFrames(Settings& s, const std::string& value) {
    int64_t number = 0;
    if (!cli::ParseWholeNumber(value, INT32_MAX, &number)) return kit::Format(_("--frames needs a whole number, not %s"), value.c_str());
    kit::headless::SetFrameLimit(number);
    s.options.showFatalError = true;  // an error that ends the game is shown until the frames run out
    return "";
}

std::string ApplyInput(Settings&, const std::string& value) {
    std::string error;
    if (!kit::headless::LoadInputScript(Absolute(value), &error)) return kit::Format(_("input script %s"), error.c_str());
    return "";
}

std::string ApplyScreenshot(Settings&, const std::string& value) {
    const size_t colon = value.find(':');
    int64_t number = 0;
    if (colon == std::string::npos || colon + 1 == value.size() ||
        !cli::ParseWholeNumber(value.substr(0, colon), INT32_MAX, &number)) {
        return _("--screenshot needs FRAME:FILE, e.g. 599:shot.png");
    }
    kit::headless::AddScreenshot(number, Absolute(value.substr(colon + 1)));
    return "";
}

std::string ApplySeed(Settings&, const std::string& value) {
    int64_t number = 0;
    if (!cli::ParseWholeNumber(value, UINT32_MAX, &number)) return _("--seed needs a number from 0 to 4294967295");
    kit::headless::SetSeed(uint32_t(number));
    return "";
}

std::string ApplyControlTest(Settings& s, const std::string&) {
    s.options.controlTest = true;
    return "";
}

std::string ApplySoundLog(Settings&, const std::string& value) {
    kit::headless::SetSoundLogFile(Absolute(value));
    return "";
}

std::string ApplyOptions(Settings& s, const std::string& value) {
    s.options.playerOptionsFile = Absolute(value);
    return "";
}

std::string ApplyCheckEffect(Settings& s, const std::string&) {
    s.checkEffect = true;
    return "";
}

std::string ApplyPrintSchema(Settings& s, const std::string&) {
    s.printSchema = true;
    return "";
}

// Every option of the driver, in the order the usage text lists them: the parser knows only
// these, so the usage text cannot miss one.
constexpr cli::Option<Settings> kOptions[] = {
    {{"--machine", "DIR|FILE.zip",
     N_("the machine folder, machine archive or installed machine to run\n"
        "(default: the current directory, else the installed machine)")}, ApplyMachine},
    {{"--data-dir", "DIR", N_("keep play data (log.txt, playData.sav) in DIR/<machine name>/")}, ApplyDataDir},
    {{"--frames", "N", N_("end after N frames, as if the window were closed (default: no limit)")}, ApplyFrames},
    {{"--input", "FILE", N_("the input script (see docs/headless.md)")}, ApplyInput},
    {{"--screenshot", "FRAME:FILE", N_("write frame FRAME (counted from 0) as a PNG file; may be repeated")}, ApplyScreenshot},
    {{"--seed", "N", N_("the fixed seed of the random generators")}, ApplySeed},
    {{"--control-test", nullptr, N_("start in the reel-control test mode")}, ApplyControlTest},
    {{"--sound-log", "FILE",
     N_("write every sound call as a line: frame time-ms op handle indexNo value\n"
        "(indexNo: the sound's launch-list position; - for none)")}, ApplySoundLog},
    {{"--options", "FILE", N_("the player's options to read and keep (default: none kept)")}, ApplyOptions},
    {{"--check-effect", nullptr, N_("only read the machine's effect script and print ok or what is wrong")}, ApplyCheckEffect},
    {{"--print-schema", nullptr, N_("print the columns of every effect-script command as JSON and exit")}, ApplyPrintSchema},
};

// --check-effect: reads the effect script of the machine in the working directory and prints
// what the game's readers found, each line as log.txt would have it, then the verdict.
int CheckEffect() {
    kit::SetStringEncoding(65001);
    kit::SelectBackend(kit::Backend::Headless);
    kit::DiagnosticCollector quiet;  // the kit's own start and end write nothing either
    if (kit::KitInit() != 0) {
        std::fprintf(stderr, "pachislot-headless: error: %s\n", _("the kit could not start"));
        return cli::kUsageError;
    }
    const EffectScriptCheckResult result = CheckEffectScript(launchlist::kGameMainList);
    kit::KitEnd();

    for (const kit::Diagnostic& d : result.diagnostics) std::puts(kit::FormatDiagnostic(d).c_str());
    if (!result.resourcesOk) std::printf("note: %s\n", _("some resources of the launch list did not load (see above)"));
    std::printf(_("effect script: %s\n"), result.summary.c_str());
    return result.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    cli::SetUpLanguage();
    namespace headless = kit::headless;
    headless::ResetOptions();
    headless::SetKeepSoundCalls(false);  // the driver never reads the record; --sound-log writes the calls
    Settings settings;
    const cli::Parsed parsed = cli::Parse(kOptions, cli::Arguments(argc, argv), settings);
    if (const int code = cli::Answer(kProgram, parsed, cli::Usage(kProgram, kOptions)); code >= 0) return code;
    if (settings.printSchema) {
        std::fputs(EffectSchemaJson().c_str(), stdout);
        return 0;
    }
    std::string error;
    if (!machinepaths::FindAndEnter(settings.machine, &error)) return cli::UsageError(kProgram, error);
    if (settings.checkEffect) return CheckEffect();
    kit::SelectBackend(kit::Backend::Headless);
    return RunProgram(settings.options);
}
