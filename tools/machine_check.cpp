// pachislot-check: checks a whole machine folder the way the game would load it, and further,
// and reports every problem it finds like a compiler does.
//
//     pachislot-check [--json] [--launch-list PATH] DIR   (also --help, --version)
//
// Exit code 0 when no error was found (warnings allowed), 1 when there were errors, 2 on a bad
// command line or a folder that does not exist.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "cli/Language.h"
#include "cli/OptionTable.h"
#include "data/LaunchLists.h"
#include "machinecheck/MachineCheck.h"
#include "platform/kit.h"

namespace {

constexpr cli::ProgramInfo kProgram{
    "pachislot-check", N_("[--json] [--launch-list PATH] DIR"),
    N_("Checks the machine in folder DIR the way the game loads it and reports every problem\n"
       "as \"file:line: error: message\" (or \"warning:\")."),
    N_("Exit code: 0 no errors, 1 errors found, 2 bad usage.")};

struct Settings {
    bool json = false;
    std::string dir;
    std::string launchList = launchlist::kGameMainList;
};

std::string ApplyJson(Settings& s, const std::string&) {
    s.json = true;
    return "";
}
std::string ApplyLaunchList(Settings& s, const std::string& v) {
    s.launchList = v;
    return "";
}
std::string ApplyDir(Settings& s, const std::string& v) {
    if (!s.dir.empty()) return _("one machine folder only");
    s.dir = v;
    return "";
}

// The default written out, so that the translators see it.
constexpr const char* kLaunchListHelp = N_("the launch list within DIR (default data/launchData/gameMain.act)");
static_assert(std::string_view(kLaunchListHelp).find("(default " PACHISLOT_GAME_MAIN_LIST ")") != std::string_view::npos);

constexpr cli::Option<Settings> kOptions[] = {
    {{"--json", nullptr, N_("one JSON object per problem: file, line, severity, message")}, ApplyJson},
    {{"--launch-list", "PATH", kLaunchListHelp},
     ApplyLaunchList},
};

}  // namespace

int main(int argc, char** argv) {
    cli::SetUpLanguage();
    Settings settings;
    const cli::Parsed parsed = cli::Parse(kOptions, cli::Arguments(argc, argv), settings, ApplyDir);
    if (const int code = cli::Answer(kProgram, parsed, cli::Usage(kProgram, kOptions)); code >= 0) return code;
    const std::string& dir = settings.dir;
    if (dir.empty()) return cli::UsageError(kProgram, _("which machine folder?"));
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return cli::UsageError(kProgram, kit::Format(_("%s is not a folder"), dir.c_str()));

    kit::SetStringEncoding(65001);
    kit::SelectBackend(kit::Backend::Headless);
    // Nothing goes to log.txt, from the kit's start to its end: the check collects what it needs.
    kit::DiagnosticCollector quiet;
    if (kit::KitInit() != 0) {
        std::fprintf(stderr, _("pachislot-check: the kit could not start\n"));
        return 2;
    }
    const MachineCheckReport report = CheckMachine(dir, settings.launchList);
    kit::KitEnd();

    if (settings.json) {
        std::fputs(FormatProblemsJson(report.problems).c_str(), stdout);
    } else {
        for (const CheckProblem& p : report.problems) std::printf("%s\n", FormatProblem(p).c_str());
        // TRANSLATORS: the checker's last line, "3 errors, 1 warnings" (always these plural forms).
        std::printf(_("%zu errors, %zu warnings\n"), report.Count(CheckSeverity::kError),
                    report.Count(CheckSeverity::kWarning));
    }
    return report.Clean() ? 0 : 1;
}
