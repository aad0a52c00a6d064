// pachislot-check: checks a whole machine folder the way the game would load it, and further,
// and reports every problem it finds like a compiler does.
//
//     pachislot-check [--json] [--launch-list PATH] DIR
//
// Exit code 0 when no error was found (warnings allowed), 1 when there were errors, 2 on a bad
// command line or a folder that does not exist.
#include <cstdio>
#include <filesystem>
#include <string>

#include "machinecheck/MachineCheck.h"
#include "platform/kit.h"

namespace {

void PrintUsage(FILE* out) {
    std::fprintf(out,
                 "usage: pachislot-check [--json] [--launch-list PATH] DIR\n"
                 "Checks the machine in folder DIR the way the game loads it and reports every problem\n"
                 "as \"file:line: error: message\" (or \"warning:\").\n"
                 "  --json              one JSON object per problem: file, line, severity, message\n"
                 "  --launch-list PATH  the launch list within DIR (default data/launchData/gameMain.act)\n"
                 "  --help              this text\n"
                 "Exit code: 0 no errors, 1 errors found, 2 bad usage.\n");
}

int Usage(const std::string& problem) {
    std::fprintf(stderr, "pachislot-check: %s\n", problem.c_str());
    PrintUsage(stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    std::string dir;
    std::string launchList = "data/launchData/gameMain.act";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        if (arg == "--json") {
            json = true;
        } else if (arg == "--launch-list") {
            if (i + 1 >= argc) return Usage("--launch-list needs a value");
            launchList = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage("unknown option " + arg);
        } else if (dir.empty()) {
            dir = arg;
        } else {
            return Usage("one machine folder only");
        }
    }
    if (dir.empty()) return Usage("which machine folder?");
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return Usage(dir + " is not a folder");

    kit::SetStringEncoding(65001);
    kit::SelectBackend(kit::Backend::Headless);
    // Nothing goes to log.txt, from the kit's start to its end: the check collects what it needs.
    kit::DiagnosticCollector quiet;
    if (kit::KitInit() != 0) {
        std::fprintf(stderr, "pachislot-check: the kit could not start\n");
        return 2;
    }
    const MachineCheckReport report = CheckMachine(dir, launchList);
    kit::KitEnd();

    if (json) {
        std::fputs(FormatProblemsJson(report.problems).c_str(), stdout);
    } else {
        for (const CheckProblem& p : report.problems) std::printf("%s\n", FormatProblem(p).c_str());
        std::printf("%zu errors, %zu warnings\n", report.Count(CheckSeverity::kError),
                    report.Count(CheckSeverity::kWarning));
    }
    return report.Clean() ? 0 : 1;
}
