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

#include "app/CommandLine.h"
#include "app/MachinePaths.h"
#include "app/Program.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "render/EffectCommandSchema.h"
#include "render/EffectScriptCheck.h"

namespace {

constexpr int kUsageError = 2;

// What the options ask for.
struct Settings {
    ProgramOptions options;
    machinepaths::Request machine;
    bool checkEffect = false;
    bool printSchema = false;
    bool help = false;
    bool version = false;
};

// Why an option's value is not usable, and whether the usage text follows the message.
struct Problem {
    std::string message;  // "" when the option was usable
    bool withUsage = true;
};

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

Problem ApplyMachine(Settings& s, const std::string& value) {
    s.machine.machine = value;
    return {};
}

Problem ApplyDataDir(Settings& s, const std::string& value) {
    s.machine.dataDir = value;
    return {};
}

Problem ApplyFrames(Settings& s, const std::string& value) {
    int64_t number = 0;
    if (!ParseNumber(value, INT32_MAX, &number)) return {"--frames needs a whole number, not " + value};
    kit::headless::SetFrameLimit(number);
    s.options.showFatalError = true;  // an error that ends the game is shown until the frames run out
    return {};
}

Problem ApplyInput(Settings&, const std::string& value) {
    std::string error;
    if (!kit::headless::LoadInputScript(Absolute(value), &error)) return {"input script " + error, false};
    return {};
}

Problem ApplyScreenshot(Settings&, const std::string& value) {
    const size_t colon = value.find(':');
    int64_t number = 0;
    if (colon == std::string::npos || colon + 1 == value.size() ||
        !ParseNumber(value.substr(0, colon), INT32_MAX, &number)) {
        return {"--screenshot needs FRAME:FILE, e.g. 599:shot.png"};
    }
    kit::headless::AddScreenshot(number, Absolute(value.substr(colon + 1)));
    return {};
}

Problem ApplySeed(Settings&, const std::string& value) {
    int64_t number = 0;
    if (!ParseNumber(value, UINT32_MAX, &number)) return {"--seed needs a number from 0 to 4294967295"};
    kit::headless::SetSeed(uint32_t(number));
    return {};
}

Problem ApplyControlTest(Settings& s, const std::string&) {
    s.options.controlTest = true;
    return {};
}

Problem ApplySoundLog(Settings&, const std::string& value) {
    kit::headless::SetSoundLogFile(Absolute(value));
    return {};
}

Problem ApplyOptions(Settings& s, const std::string& value) {
    s.options.playerOptionsFile = Absolute(value);
    return {};
}

Problem ApplyCheckEffect(Settings& s, const std::string&) {
    s.checkEffect = true;
    return {};
}

Problem ApplyPrintSchema(Settings& s, const std::string&) {
    s.printSchema = true;
    return {};
}

Problem ApplyVersion(Settings& s, const std::string&) {
    s.version = true;
    return {};
}

Problem ApplyHelp(Settings& s, const std::string&) {
    s.help = true;
    return {};
}

struct OptionEntry {
    const char* name;       // "--frames"
    const char* valueName;  // "N" when the option takes a value, nullptr otherwise
    const char* help;       // its lines of the usage text
    Problem (*apply)(Settings& settings, const std::string& value);
};

// Every option of the driver, in the order the usage text lists them: the parser knows only
// these, so the usage text cannot miss one.
constexpr OptionEntry kOptions[] = {
    {"--machine", "DIR|FILE.zip",
     "the machine folder, machine archive or installed machine to run\n"
     "(default: the current directory, else the installed machine)",
     ApplyMachine},
    {"--data-dir", "DIR", "keep play data (log.txt, playData.sav) in DIR/<machine name>/", ApplyDataDir},
    {"--frames", "N", "end after N frames, as if the window were closed (default: no limit)", ApplyFrames},
    {"--input", "FILE", "the input script (see README, \"Headless runs and the input script\")", ApplyInput},
    {"--screenshot", "FRAME:FILE", "write frame FRAME (counted from 0) as a PNG file; may be repeated",
     ApplyScreenshot},
    {"--seed", "N", "the fixed seed of the random generators", ApplySeed},
    {"--control-test", nullptr, "start in the reel-control test mode", ApplyControlTest},
    {"--sound-log", "FILE",
     "write every sound call as a line: frame time-ms op handle indexNo value\n"
     "(indexNo: the sound's launch-list position; - for none)",
     ApplySoundLog},
    {"--options", "FILE", "the player's options to read and keep (default: none kept)", ApplyOptions},
    {"--check-effect", nullptr, "only read the machine's effect script and print ok or what is wrong",
     ApplyCheckEffect},
    {"--print-schema", nullptr, "print the columns of every effect-script command as JSON and exit",
     ApplyPrintSchema},
    {"--version", nullptr, "print the version and exit", ApplyVersion},
    {"--help", nullptr, "print this text and exit", ApplyHelp},
};

const OptionEntry* FindOption(std::string name) {
    if (name == "-h") name = "--help";
    for (const OptionEntry& option : kOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

// The usage line of every option, then its help, each line of it in the help column.
void PrintUsage(FILE* out) {
    constexpr size_t kHelpColumn = 27;
    std::string text = "usage: pachislot-headless [OPTION]...\n";
    for (const OptionEntry& option : kOptions) {
        std::string left = std::string("  ") + option.name;
        if (option.valueName) left += std::string(" ") + option.valueName;
        left.resize(std::max(left.size() + 1, kHelpColumn), ' ');
        for (const char* line = option.help; *line;) {
            const char* end = std::strchr(line, '\n');
            const size_t length = end ? size_t(end - line) : std::strlen(line);
            text += left + std::string(line, length) + "\n";
            left.assign(kHelpColumn, ' ');
            line += length + (end ? 1 : 0);
        }
    }
    std::fputs(text.c_str(), out);
}

int Fail(const Problem& problem) {
    std::fprintf(stderr, "pachislot-headless: %s\n", problem.message.c_str());
    if (problem.withUsage) PrintUsage(stderr);
    return kUsageError;
}

// Reads the arguments into `settings`; -1 when the driver goes on, else its exit code.
int ParseArguments(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const OptionEntry* option = FindOption(arg);
        if (!option) return Fail({"unknown option " + arg});
        std::string value;
        if (option->valueName) {
            if (i + 1 >= argc) return Fail({arg + " needs a value"});
            value = argv[++i];
        }
        const Problem problem = option->apply(settings, value);
        if (!problem.message.empty()) return Fail(problem);
        if (settings.help || settings.version || settings.printSchema) return -1;
    }
    return -1;
}

// --check-effect: reads the effect script of the machine in the working directory and prints
// what the game's readers found, each line as log.txt would have it, then the verdict.
int CheckEffect() {
    kit::SetStringEncoding(65001);
    kit::SelectBackend(kit::Backend::Headless);
    kit::DiagnosticCollector quiet;  // the kit's own start and end write nothing either
    if (kit::KitInit() != 0) return Fail({"the kit could not start"});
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
    Settings settings;
    if (const int code = ParseArguments(argc, argv, settings); code >= 0) return code;
    if (settings.help) {
        PrintUsage(stdout);
        return 0;
    }
    if (settings.printSchema) {
        std::fputs(EffectSchemaJson().c_str(), stdout);
        return 0;
    }
    if (settings.version) {
        std::fputs(VersionText("pachislot-headless").c_str(), stdout);
        return 0;
    }
    std::string error;
    if (!machinepaths::FindAndEnter(settings.machine, &error)) {
        std::fprintf(stderr, "pachislot-headless: %s\n", error.c_str());
        return kUsageError;
    }
    if (settings.checkEffect) return CheckEffect();
    kit::SelectBackend(kit::Backend::Headless);
    return RunProgram(settings.options);
}
