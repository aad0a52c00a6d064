// pachislot-payout-sim: measures a machine's payout rate per setting by playing its rules
// headless, pressing at random in a random stop order and always betting the most allowed.
//
//     pachislot-payout-sim [--machine DIR] [--launch-list PATH] [--settings LIST] [--games N]
//                          [--precision PP] [--max-games N] [--seed N] [--threads N] [--markdown]
//                          [--help]
//
// --settings is a list like "1-6" or "1,4,6" (default 1-6). Each setting plays --games games
// (default 1000000); with --precision it goes on until the payout rate's 95 % half-width is at
// most PP percent points (up to --max-games, default 500000000). --markdown prints the table
// for the README. Exit code 0, 1 when the machine cannot be played, 2 on a bad command line.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "machinetools/MachineFolder.h"
#include "machinetools/PayoutSimulator.h"
#include "machinetools/ToolArgs.h"

namespace {

struct Options {
    std::string machine = "machine";
    std::string launchList = CMachineFolder::kDefaultLaunchList;
    std::vector<int32_t> settings{1, 2, 3, 4, 5, 6};
    // The three figures work together: `games` is the plain run length, while a precision above 0
    // extends the run up to maxGames. The seed has a fixed default, so runs without --seed all
    // start from the same one.
    int64_t games = 1000000;
    int64_t maxGames = 500000000;
    double precision = 0;
    uint64_t seed = 1;
    int32_t threads = 2;
    bool markdown = false;
    bool help = false;
};

constexpr const char* kUsage =
    "usage: pachislot-payout-sim [--machine DIR] [--launch-list PATH] [--settings 1-6] [--games N]\n"
    "                            [--precision PP] [--max-games N] [--seed N] [--threads N] [--markdown] "
    "[--help]\n"
    "Measures the payout rate per setting by playing the machine's rules, pressing at random.\n";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "%s\n%s", problem.c_str(), kUsage);
    return 2;
}

// Returns false with `problem` set at the first argument it cannot use. --help returns true at
// once, before later arguments and the range check at the end are looked at, so main must test
// `help` before using the other options.
bool ParseArgs(int argc, char** argv, Options& o, std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string v = hasValue ? argv[i + 1] : "";
        // Reports whether a value follows and sets `problem` if not. It is called only after the
        // flags that take no value have been dealt with.
        const auto need = [&] {
            if (!hasValue) problem = a + " needs a value";
            return hasValue;
        };
        if (a == "--markdown") {
            o.markdown = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            o.help = true;
            return true;
        }
        if (!need()) return false;
        // Skips the value, which was copied into `v` above, so the loop continues with the next
        // option.
        ++i;
        if (a == "--machine") {
            o.machine = v;
        } else if (a == "--launch-list") {
            o.launchList = v;
        } else if (a == "--settings") {
            if (!ParseSettings(v, o.settings)) {
                problem = "bad --settings " + v;
                return false;
            }
        } else if (a == "--games") {
            // Text that does not start with a number gives 0 here, which the check after the loop
            // turns down.
            o.games = std::atoll(v.c_str());
        } else if (a == "--max-games") {
            o.maxGames = std::atoll(v.c_str());
        } else if (a == "--precision") {
            o.precision = std::atof(v.c_str());
        } else if (a == "--seed") {
            // strtoull covers the full unsigned 64-bit range, of which atoll would reach only
            // half.
            o.seed = std::strtoull(v.c_str(), nullptr, 10);
        } else if (a == "--threads") {
            o.threads = std::atoi(v.c_str());
        } else {
            problem = "unknown argument " + a;
            return false;
        }
    }
    // Checked once after the loop, so it covers the final values whatever the order of the
    // options.
    if (o.games <= 0 || o.threads <= 0) {
        problem = "--games and --threads must be above 0";
        return false;
    }
    return true;
}

// Turns a count into odds: 3 entries in 1000 games are 0.003, shown as "1/333.3". The leading ::
// is needed because this overload hides the one-argument OneIn from ToolArgs.h inside the
// namespace.
std::string OneIn(int64_t events, int64_t games) {
    return events > 0 ? ::OneIn(double(events) / double(games)) : "-";
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string problem;
    if (!ParseArgs(argc, argv, o, problem)) return Usage(problem);
    if (o.help) {
        std::printf("%s", kUsage);
        return 0;
    }

    CMachineFolder folder;
    if (!folder.Open(o.machine, o.launchList, problem)) {
        std::printf("error: %s\n", problem.c_str());
        return 1;
    }
    std::vector<std::string> errors;
    // It plays no games here: SimulateSettings is given the folder, and this one only answers for
    // bonus names and probabilities.
    CPayoutSimulator probe;  // for the lottery's own figures
    if (!probe.Load(folder, errors)) {
        for (const std::string& e : errors) std::printf("error: %s\n", e.c_str());
        return 1;
    }
    const std::vector<SimulationResult> results =
        SimulateSettings(folder, o.settings, o.seed, o.games, o.maxGames, o.precision, o.threads, errors);
    for (const std::string& e : errors) std::printf("error: %s\n", e.c_str());
    if (results.empty()) return 1;

    // Bonus columns: every bonus the lottery draws in normal play, and every mode entered.
    std::set<int32_t> bonuses, modes;
    // The columns are the union over all settings, so every row has the same ones even if a bonus
    // or mode turns up in one setting only. The sets drop duplicates and put the numbers in
    // ascending order.
    for (const SimulationResult& r : results) {
        for (const auto& [b, p] : probe.BonusProbabilities(r.setting)) bonuses.insert(b);
        for (const auto& [m, n] : r.modeEntries) modes.insert(m);
    }
    const char* sep = o.markdown ? " | " : "  ";
    if (o.markdown) std::printf("| ");
    // The field widths must match those of the rows printed further down, or the plain-text
    // columns no longer line up.
    std::printf("%-7s%s%12s%s%-15s", "Setting", sep, "games", sep, "payout rate");
    for (int32_t b : bonuses) std::printf("%s%-14s", sep, (probe.BonusName(b) + " drawn").c_str());
    for (int32_t m : modes) std::printf("%s%-12s", sep, ("mode " + std::to_string(m)).c_str());
    std::printf("%s%-10s%s%s%s\n", sep, "games/s", sep, "per CPU s", o.markdown ? " |" : "");
    if (o.markdown) {
        // This row needs one cell per column: three here, one for each bonus and mode, and two for
        // the speeds. A column added to the header must be added here as well.
        std::printf("|---|---:|---|");
        for (size_t i = 0; i < bonuses.size() + modes.size(); ++i) std::printf("---|");
        std::printf("---:|---:|\n");
    }
    double totalGames = 0, totalSeconds = 0, totalCpu = 0;
    bool failed = false;
    for (const SimulationResult& r : results) {
        char rate[48];
        std::snprintf(rate, sizeof rate, "%.2f %% ± %.2f", r.Rate(), r.halfWidth);
        if (o.markdown) std::printf("| ");
        // The cast is needed because %lld expects long long, while int64_t is plain long on some
        // platforms.
        std::printf("%-7d%s%12lld%s%-15s", r.setting, sep, static_cast<long long>(r.games), sep, rate);
        const std::map<int32_t, double> p = probe.BonusProbabilities(r.setting);
        // A bonus that only other settings draw has no entry in this map; it counts as 0 and shows
        // "-".
        for (int32_t b : bonuses) std::printf("%s%-14s", sep, OneIn(p.count(b) ? p.at(b) : 0.0).c_str());
        for (int32_t m : modes) {
            // Entries are divided by the normal-play games and not by all games, so time spent
            // inside a mode does not make it look rarer.
            std::printf("%s%-12s", sep,
                        OneIn(r.modeEntries.count(m) ? r.modeEntries.at(m) : 0, r.normalGames).c_str());
        }
        std::printf("%s%-10.0f%s%.0f%s\n", sep, r.GamesPerSecond(), sep, r.GamesPerCpuSecond(),
                    o.markdown ? " |" : "");
        totalGames += double(r.games);
        totalSeconds += r.seconds;
        totalCpu += r.cpuSeconds;
        // A setting's error follows its own row, and the remaining settings are still printed. The
        // failure is only remembered here, to become exit code 1 at the end.
        if (!r.error.empty()) {
            std::printf("error (setting %d): %s\n", r.setting, r.error.c_str());
            failed = true;
        }
    }
    // The speeds divide total games by total time, so slow settings weigh in with their full time:
    // a million games in 2 s and another million in 3 s give 400000 per second, not the mean of
    // the two speeds. A total time of 0 prints 0 instead of dividing by it.
    std::printf(
        "\nrate: medals out / medals in with its 95 %% half-width; \"drawn\": the lottery's probability in"
        " normal play (RT 0, largest bet); \"mode m\": entries of mode m from normal play per normal-play"
        " game; games/s per thread: %.0f by the clock, %.0f per CPU second\n",
        totalSeconds > 0 ? totalGames / totalSeconds : 0.0, totalCpu > 0 ? totalGames / totalCpu : 0.0);
    return failed ? 1 : 0;
}
