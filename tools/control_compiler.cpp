// pachislot-control-compiler: computes a machine's reel-control tables from its reel, strip, cast
// and lottery files and the author's control table file, writes the binary control file and
// checks it exhaustively the way the reel-control test mode computes its results.
//
//     pachislot-control-compiler --table FILE [--machine DIR] [--launch-list PATH] [--out FILE]
//                                [--verify-only] [--help] [--version]
//
// --machine is the game's working directory (default "machine"), --launch-list the launch list
// within it (default "data/launchData/gameMain.act"). The control file goes to --out, or to the
// file that the system data names "control". --verify-only checks the control file that is
// there instead of compiling. Exit code 0 when everything is clean, 1 on any problem, 2 on a
// bad command line.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cli/Language.h"
#include "cli/OptionTable.h"
#include "data/LaunchLists.h"
#include "machinetools/ControlCompiler.h"
#include "machinetools/ControlVerifier.h"
#include "machinetools/MachineFolder.h"
#include "machinetools/ToolArgs.h"
#include "platform/kit.h"
#include "slot/ReelController.h"

namespace {

struct Options {
    std::string machine = "machine";
    std::string launchList = launchlist::kGameMainList;
    std::string table;
    std::string out;
    bool verifyOnly = false;
};

constexpr cli::ProgramInfo kProgram{
    "pachislot-control-compiler", N_("--table FILE [--machine DIR] [--launch-list PATH] [--out FILE] [--verify-only]"),
    N_("Computes the reel-control tables from the machine's files and the control table FILE, writes\n"
       "the control file and checks it exhaustively."),
    N_("Exit code: 0 clean, 1 on any problem, 2 bad usage.")};

template <std::string Options::*Field>
std::string ApplyText(Options& o, const std::string& v) {
    o.*Field = v;
    return "";
}
std::string ApplyVerifyOnly(Options& o, const std::string&) {
    o.verifyOnly = true;
    return "";
}

constexpr cli::Option<Options> kOptions[] = {
    {{"--table", "FILE", N_("the author's control table file (required)")}, ApplyText<&Options::table>},
    {{"--machine", "DIR", N_("the game's working directory (default: machine)")}, ApplyText<&Options::machine>},
    {{"--launch-list", "PATH", kLaunchListHelp}, ApplyText<&Options::launchList>},
    {{"--out", "FILE", N_("the control file to write (default: the file the system data names \"control\")")},
     ApplyText<&Options::out>},
    {{"--verify-only", nullptr, N_("check the control file that is there instead of compiling")}, ApplyVerifyOnly},
};

void PrintMessages(const char* kind, const std::vector<std::string>& messages) {
    for (const std::string& m : messages) std::printf("%s: %s\n", kind, m.c_str());
}

// The steady clock does not jump when the system time is set, so a duration cannot come out
// negative.
double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A set runs in ascending order, so modes 2 and 0 print as "0,2". The dash keeps the column filled
// when there are none.
std::string Modes(const std::set<int32_t>& modes) {
    std::string text;
    for (int32_t m : modes) {
        if (!text.empty()) text += ',';
        text += std::to_string(m);
    }
    return text.empty() ? "-" : text;
}

void PrintTables(const std::vector<CompiledControl>& tables) {
    // TRANSLATORS: the headings of the compiled tables' summary: the aim file's line number, the
    // flag, the held bonus, the table type, its size in bytes and the aim's label
    std::printf("  %s %s %s %s %s  %s\n", Pad(_("line"), 6).c_str(), Pad(_("flag"), 5, true).c_str(),
                Pad(_("bonus"), 6, true).c_str(), Pad(_("type"), 5, true).c_str(), Pad(_("bytes"), 6, true).c_str(),
                _("label"));
    for (const CompiledControl& t : tables) {
        std::printf("  %-6d %5d %6d %5d %6zu  %s\n", t.request->line, t.request->flag, t.request->bonus,
                    t.table.type, t.bytes, t.request->label.c_str());
    }
}

void PrintCheck(const ControlCheckReport& report) {
    std::printf("  %s %s  %s %s %s  %s\n", Pad(_("flag"), 5, true).c_str(), Pad(_("bonus"), 6, true).c_str(),
                Pad(_("modes"), 8).c_str(), Pad(_("table"), 6).c_str(), Pad(_("forbidden"), 9, true).c_str(),
                _("pull-in of the aims"));
    for (const ControlCaseCheck& c : report.cases) {
        std::string aims;
        for (const AimPullIn& aim : c.aims) {
            char rate[64];
            std::snprintf(rate, sizeof rate, "%s%s %.2f %%", aims.empty() ? "" : ", ", aim.name.c_str(),
                          100.0 * c.Rate(aim));
            aims += rate;
        }
        std::string table = "NONE";
        if (c.request != nullptr) table = "l." + std::to_string(c.request->line);
        std::printf("  %5d %6d  %-8s %-6s %9lld  %s\n", c.item.flag, c.item.bonus,
                    Modes(c.item.modes).c_str(), table.c_str(), static_cast<long long>(c.forbidden),
                    aims.empty() ? "-" : aims.c_str());
        if (!c.example.empty()) std::printf(_("        first forbidden line-up: %s\n"), c.example.c_str());
        if (c.noStop > 0)
            std::printf(_("        %lld games without a stop\n"), static_cast<long long>(c.noStop));
        if (c.overSlip > 0)
            std::printf(_("        %lld presses slipped too far\n"), static_cast<long long>(c.overSlip));
    }
}

// Compiles the tables, writes the control file and reads it back into `controller`; false,
// having said why, when one of these fails.
bool CompileAndWrite(const Options& o, CMachineFolder& folder, CMachineRules& rules, CLineUpCache& lineUps,
                     const ControlAims& controlAims, CReelController& controller,
                     std::vector<std::string>& errors) {
    std::vector<std::string> warnings;
    const auto start = std::chrono::steady_clock::now();
    CControlCompiler compiler(rules, lineUps);
    const bool compiled = compiler.Compile(controlAims, errors, warnings);
    PrintMessages("warning", warnings);
    if (!compiled) {
        PrintMessages("error", errors);
        return false;
    }
    std::vector<uint8_t> bytes;
    std::string why;
    if (!compiler.Bytes(bytes, &why)) {
        std::printf("error: %s\n", why.c_str());
        return false;
    }
    const std::string out = o.out.empty() ? folder.PathOf("control") : o.out;
    if (out.empty()) {
        std::printf("error: %s\n", _("the system data names no file \"control\"; give --out"));
        return false;
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file.good()) {
        std::printf("error: %s\n", kit::Format(_("%s cannot be written"), out.c_str()).c_str());
        return false;
    }
    file.close();
    std::printf(_("compiled %zu tables (largest slip %d) in %.2f s -> %s (%zu bytes)\n"),
                compiler.Tables().size(), controlAims.maxSlip, Seconds(start), out.c_str(), bytes.size());
    PrintTables(compiler.Tables());
    if (!controller.LoadFromBytes(bytes.data(), bytes.size(), CMachineRules::kReels)) {
        std::printf("error: %s\n", _("the written control file does not read back"));
        return false;
    }
    return true;
}

// Checks every press of every case with `controller` and prints the report: 0 when it is clean.
int CheckAndReport(CReelController& controller, CMachineRules& rules, CLineUpCache& lineUps,
                   const ControlAims& controlAims) {
    const auto start = std::chrono::steady_clock::now();
    const ControlCheckReport report = VerifyControl(controller, rules, lineUps, controlAims);
    std::printf(_("checked %zu (flag, held bonus) cases x 6 stop orders x 9261 press positions in %.2f s\n"),
                report.cases.size(), Seconds(start));
    PrintCheck(report);
    if (!report.Clean()) {
        std::printf(
            _("PROBLEMS: %lld forbidden line-ups, %lld games without a stop, %lld slips too far, %lld cases"
              " without a table\n"),
            static_cast<long long>(report.forbidden), static_cast<long long>(report.noStop),
            static_cast<long long>(report.overSlip), static_cast<long long>(report.uncovered));
        return 1;
    }
    std::printf(_("clean: no forbidden line-up, every press stops within the largest slip\n"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    cli::SetUpLanguage();
    Options o;
    const cli::Parsed parsed = cli::Parse(kOptions, cli::Arguments(argc, argv), o);
    if (const int code = cli::Answer(kProgram, parsed, cli::Usage(kProgram, kOptions)); code >= 0) return code;
    if (o.table.empty()) return cli::UsageError(kProgram, _("--table is required"));
    std::string problem;

    std::vector<std::string> errors;
    CMachineFolder folder;
    if (!folder.Open(o.machine, o.launchList, problem)) {
        std::printf("error: %s\n", problem.c_str());
        return 1;
    }
    CMachineRules rules;
    ControlAims controlAims;
    if (!rules.Load(folder, 0, errors) || !controlAims.Read(o.table, rules.castTable, errors)) {
        PrintMessages("error", errors);
        return 1;
    }
    CLineUpCache lineUps(rules);
    CReelController controller;

    if (o.verifyOnly) {
        if (!controller.Load(folder.table, folder.sysData, CMachineRules::kReels)) {
            std::printf("error: %s\n", _("the control file named \"control\" cannot be read (the log says why)"));
            return 1;
        }
    } else if (!CompileAndWrite(o, folder, rules, lineUps, controlAims, controller, errors)) {
        return 1;
    }
    return CheckAndReport(controller, rules, lineUps, controlAims);
}

