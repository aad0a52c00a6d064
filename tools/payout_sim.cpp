// pachislot-payout-sim: measures a machine's payout rate per setting by playing its rules
// headless, pressing at random in a random stop order and always betting the most allowed.
//
//     pachislot-payout-sim [--machine DIR] [--launch-list PATH] [--settings LIST] [--games N]
//                          [--precision PP] [--max-games N] [--seed N] [--threads N] [--markdown]
//                          [--help] [--version]
//
// --settings is a list like "1-6" or "1,4,6" (default 1-6). Each setting plays --games games
// (default 1000000); with --precision it goes on until the payout rate's 95 % half-width is at
// most PP percent points (up to --max-games, default 500000000). --markdown prints the table
// for the README. Exit code 0, 1 when the machine cannot be played, 2 on a bad command line.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/Language.h"
#include "cli/OptionTable.h"
#include "data/LaunchLists.h"
#include "machinetools/MachineFolder.h"
#include "machinetools/PayoutSimulator.h"
#include "machinetools/ToolArgs.h"
#include "platform/kit.h"

namespace {

struct Options {
    std::string machine = "machine";
    std::string launchList = launchlist::kGameMainList;
    std::vector<int32_t> settings{1, 2, 3, 4, 5, 6};
    int64_t games = 1000000;
    int64_t maxGames = 500000000;
    double precision = 0;
    uint64_t seed = 1;
    int32_t threads = 2;
    bool markdown = false;
};

constexpr cli::ProgramInfo kProgram{
    "pachislot-payout-sim", N_("[OPTION]..."),
    N_("Measures the payout rate per setting by playing the machine's rules, pressing at random."), ""};

std::string ApplyGames(Options& o, const std::string& v) {
    o.games = std::atoll(v.c_str());
    return o.games > 0 ? "" : _("--games and --threads must be above 0");
}
std::string ApplyMaxGames(Options& o, const std::string& v) {
    o.maxGames = std::atoll(v.c_str());
    return "";
}
std::string ApplyPrecision(Options& o, const std::string& v) {
    o.precision = std::atof(v.c_str());
    return "";
}
std::string ApplySeed(Options& o, const std::string& v) {
    o.seed = std::strtoull(v.c_str(), nullptr, 10);
    return "";
}
std::string ApplyThreads(Options& o, const std::string& v) {
    o.threads = std::atoi(v.c_str());
    return o.threads > 0 ? "" : _("--games and --threads must be above 0");
}
std::string ApplyMarkdown(Options& o, const std::string&) {
    o.markdown = true;
    return "";
}

constexpr cli::Option<Options> kOptions[] = {
    {{"--machine", "DIR", N_("the machine's folder (default: machine)")}, ApplyMachine<Options>},
    {{"--launch-list", "PATH", kLaunchListHelp}, ApplyLaunchList<Options>},
    {{"--settings", "LIST", N_("the settings to play, like 1-6 or 1,4,6 (default: 1-6)")}, ApplySettings<Options>},
    {{"--games", "N", N_("games per setting (default: 1000000)")}, ApplyGames},
    {{"--precision", "PP",
      // TRANSLATORS: "95 %" is a percentage; the text is no printf format.
      // xgettext:no-c-format
      N_("play on until the payout rate's 95 % half-width is at most PP percent points")},
     ApplyPrecision},
    {{"--max-games", "N", N_("the most games per setting with --precision (default: 500000000)")}, ApplyMaxGames},
    {{"--seed", "N", N_("the first seed (default: 1)")}, ApplySeed},
    {{"--threads", "N", N_("threads to play on (default: 2)")}, ApplyThreads},
    {{"--markdown", nullptr, N_("print the table as Markdown, for the README")}, ApplyMarkdown},
};

// Turns a count into odds: 3 entries in 1000 games are 0.003, shown as "1/333.3". The leading ::
// is needed because this overload hides the one-argument OneIn from ToolArgs.h inside the
// namespace.
std::string OneIn(int64_t events, int64_t games) {
    return events > 0 ? ::OneIn(double(events) / double(games)) : "-";
}

// The table's bonus columns: every bonus the lottery draws in normal play, and every mode entered.
struct Columns {
    std::set<int32_t> bonuses, modes;
};

Columns ColumnsOf(const std::vector<SimulationResult>& results, const CPayoutSimulator& probe) {
    Columns c;
    for (const SimulationResult& r : results) {
        for (const auto& [b, p] : probe.BonusProbabilities(r.setting)) c.bonuses.insert(b);
        for (const auto& [m, n] : r.modeEntries) c.modes.insert(m);
    }
    return c;
}

const char* Separator(const Options& o) { return o.markdown ? " | " : "  "; }

void PrintHeader(const Options& o, const CPayoutSimulator& probe, const Columns& columns) {
    const char* sep = Separator(o);
    if (o.markdown) std::printf("| ");
    // The headings in terminal columns (a translated one may hold wide characters).
    std::printf("%s%s%s%s%s", Pad(_("Setting"), 7).c_str(), sep, Pad(_("games"), 12, true).c_str(), sep,
                Pad(_("payout rate"), 15).c_str());
    for (int32_t b : columns.bonuses)
        std::printf("%s%s", sep, Pad(kit::Format(_("%s drawn"), probe.BonusName(b).c_str()), 14).c_str());
    for (int32_t m : columns.modes) std::printf("%s%s", sep, Pad(kit::Format(_("mode %d"), m), 12).c_str());
    std::printf("%s%s%s%s%s\n", sep, Pad(_("games/s"), 10).c_str(), sep, _("per CPU s"), o.markdown ? " |" : "");
    if (o.markdown) {
        std::printf("|---|---:|---|");
        for (size_t i = 0; i < columns.bonuses.size() + columns.modes.size(); ++i) std::printf("---|");
        std::printf("---:|---:|\n");
    }
}

void PrintRow(const Options& o, const CPayoutSimulator& probe, const Columns& columns, const SimulationResult& r) {
    const char* sep = Separator(o);
    char rate[48];
    std::snprintf(rate, sizeof rate, "%.2f %% ± %.2f", r.Rate(), r.halfWidth);
    if (o.markdown) std::printf("| ");
    std::printf("%-7d%s%12lld%s%-15s", r.setting, sep, static_cast<long long>(r.games), sep, rate);
    const std::map<int32_t, double> p = probe.BonusProbabilities(r.setting);
    for (int32_t b : columns.bonuses) std::printf("%s%-14s", sep, ::OneIn(p.count(b) ? p.at(b) : 0.0).c_str());
    for (int32_t m : columns.modes) {
        std::printf("%s%-12s", sep, OneIn(r.modeEntries.count(m) ? r.modeEntries.at(m) : 0, r.normalGames).c_str());
    }
    std::printf("%s%-10.0f%s%.0f%s\n", sep, r.GamesPerSecond(), sep, r.GamesPerCpuSecond(), o.markdown ? " |" : "");
}

}  // namespace

int main(int argc, char** argv) {
    cli::SetUpLanguage();
    Options o;
    const cli::Parsed parsed = cli::Parse(kOptions, cli::Arguments(argc, argv), o);
    if (const int code = cli::Answer(kProgram, parsed, cli::Usage(kProgram, kOptions)); code >= 0) return code;
    std::string problem;

    CMachineFolder folder;
    if (!folder.Open(o.machine, o.launchList, problem)) {
        std::printf("error: %s\n", problem.c_str());
        return 1;
    }
    std::vector<std::string> errors;
    CPayoutSimulator probe;  // for the lottery's own figures
    if (!probe.Load(folder, errors)) {
        for (const std::string& e : errors) std::printf("error: %s\n", e.c_str());
        return 1;
    }
    const std::vector<SimulationResult> results =
        SimulateSettings(folder, o.settings, o.seed, o.games, o.maxGames, o.precision, o.threads, errors);
    for (const std::string& e : errors) std::printf("error: %s\n", e.c_str());
    if (results.empty()) return 1;

    const Columns columns = ColumnsOf(results, probe);
    PrintHeader(o, probe, columns);
    double totalGames = 0, totalSeconds = 0, totalCpu = 0;
    bool failed = false;
    for (const SimulationResult& r : results) {
        PrintRow(o, probe, columns, r);
        totalGames += double(r.games);
        totalSeconds += r.seconds;
        totalCpu += r.cpuSeconds;
        if (!r.error.empty()) {
            // TRANSLATORS: "error" stays English (programs read it); "setting" is the machine's setting.
            std::printf(_("error (setting %d): %s\n"), r.setting, r.error.c_str());
            failed = true;
        }
    }
    std::printf(
        _("\nrate: medals out / medals in with its 95 %% half-width; \"drawn\": the lottery's probability in"
          " normal play (RT 0, largest bet); \"mode m\": entries of mode m from normal play per normal-play"
          " game; games/s per thread: %.0f by the clock, %.0f per CPU second\n"),
        totalSeconds > 0 ? totalGames / totalSeconds : 0.0, totalCpu > 0 ? totalGames / totalCpu : 0.0);
    return failed ? 1 : 0;
}
