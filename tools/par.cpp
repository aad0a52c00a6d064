// pachislot-par: the exact payout figures of a machine per setting (its PAR sheet), for the
// random player of pachislot-payout-sim and for the player who aims perfectly.
//
//     pachislot-par [--machine DIR] [--launch-list PATH] [--settings LIST] [--threads N]
//                   [--player random|aim|both] [--markdown | --csv | --json] [--help] [--version]
//
// Prints readable tables (Markdown tables with --markdown), or every figure as CSV rows
// "setting,player,section,item,figure,value", or as one JSON document. Without --player, a
// setting whose best aim splits normal play (or whose full aim is refused for any other reason
// while the random player is not) gets the random player's figures and a warning; with --player
// aim or both that is an error. Exit code 0, 1 when the machine or a player asked for cannot be
// analysed (the message names why; the figures that could be computed are still printed), 2 on
// a bad command line.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/Language.h"
#include "cli/OptionTable.h"
#include "data/LaunchLists.h"
#include "machinetools/MachineFolder.h"
#include "machinetools/ParAnalysis.h"
#include "machinetools/ToolArgs.h"
#include "platform/kit.h"

namespace {

enum class Format { kText, kMarkdown, kCsv, kJson };

// Starts with the defaults, which the Apply functions overwrite as options are read; a later
// option replaces what an earlier one set. The order of `settings` and `players` matters beyond
// parsing, because Report finds a run's setting and player by its place in these lists.
struct Options {
    std::string machine = "machine";
    std::string launchList = launchlist::kGameMainList;
    std::vector<int32_t> settings{1, 2, 3, 4, 5, 6};
    std::vector<ParPlayer> players{ParPlayer::kRandom, ParPlayer::kFullAim};
    // Needed because --player both leaves `players` equal to the default: only this tells whether
    // a refused full aim is an error or a warning.
    bool playerGiven = false;  // --player: each player asked for must have its figures
    int32_t threads = 2;
    Format format = Format::kText;
};

constexpr cli::ProgramInfo kProgram{
    "pachislot-par", N_("[OPTION]..."),
    N_("Computes the exact payout rate, flag, bonus and RT figures of a machine per setting, for a\n"
       "player pressing at random (as pachislot-payout-sim plays) and for a player aiming perfectly.\n"
       "Without --player, a setting whose full aim is refused (its best aim splits normal play into\n"
       "groups that never meet) gets the random player's figures and a warning; with --player aim or\n"
       "both that is an error."),
    N_("Exit code 0; 1 when the machine, or a player asked for with --player, cannot be analysed (the\n"
       "figures that could be computed are still printed); 2 on a bad command line.")};

std::string ApplyThreads(Options& o, const std::string& v) {
    // atoi gives 0 for text that begins with no number, so a word is refused by the same test as 0
    // and negative counts.
    o.threads = std::atoi(v.c_str());
    return o.threads > 0 ? "" : _("--threads must be above 0");
}
std::string ApplyPlayer(Options& o, const std::string& v) {
    o.playerGiven = true;
    if (v == "random") {
        o.players = {ParPlayer::kRandom};
    } else if (v == "aim") {
        o.players = {ParPlayer::kFullAim};
    } else if (v == "both") {
        o.players = {ParPlayer::kRandom, ParPlayer::kFullAim};
    } else {
        return kit::Format(_("bad --player %s (random, aim or both)"), v.c_str());
    }
    return "";
}
// The format is a template argument so that each of the three valueless options gets a plain
// function to point to; the text passed along is ignored, and the last format option given wins.
template <Format F>
std::string ApplyFormat(Options& o, const std::string&) {
    o.format = F;
    return "";
}

// Each row joins the help text with the setter that receives the value, and a null value name
// marks an option that takes none. A setter answers with an empty string when it accepts the
// value, else with the message.
constexpr cli::Option<Options> kOptions[] = {
    {{"--machine", "DIR", N_("the machine's folder (default: machine)")}, ApplyMachine<Options>},
    {{"--launch-list", "PATH", kLaunchListHelp}, ApplyLaunchList<Options>},
    {{"--settings", "LIST", N_("the settings to analyse, like 1-6 or 1,4,6 (default: 1-6)")}, ApplySettings<Options>},
    {{"--threads", "N", N_("threads to compute on (default: 2)")}, ApplyThreads},
    {{"--player", "random|aim|both", N_("the players to compute the figures of (default: both)")}, ApplyPlayer},
    {{"--markdown", nullptr, N_("print the tables as Markdown")}, ApplyFormat<Format::kMarkdown>},
    {{"--csv", nullptr, N_("print every figure as a row setting,player,section,item,figure,value")},
     ApplyFormat<Format::kCsv>},
    {{"--json", nullptr, N_("print every figure as one JSON document")}, ApplyFormat<Format::kJson>},
};

// The players as the tables name them (the CSV and JSON keys are PlayerKey's).
const char* PlayerName(ParPlayer p) { return p == ParPlayer::kRandom ? _("random") : _("full aim"); }
// Not translated, so that programs reading the CSV or JSON find the same keys in every language.
const char* PlayerKey(ParPlayer p) { return p == ParPlayer::kRandom ? "random" : "aim"; }

std::string Fixed(double v, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

std::string Percent(double share, int digits = 1) { return Fixed(100.0 * share, digits) + " %"; }

//--------------------------------------------------------------------------------------------
// Readable tables
//--------------------------------------------------------------------------------------------
struct Table {
    std::string title;
    std::vector<std::string> headers;
    // One entry per header, as Print looks up the alignment of each cell by its column.
    std::vector<bool> right;  // per column: right-aligned (numbers)
    // No row may have more cells than there are headers, since Print keeps one width per header.
    std::vector<std::vector<std::string>> rows;
};

// The columns of UTF-8 text in a terminal (ToolArgs.h).
size_t Width(const std::string& s) { return DisplayWidth(s); }

void Print(const Table& t, bool markdown) {
    std::printf(markdown ? "### %s\n\n" : "%s\n", t.title.c_str());
    std::vector<size_t> widths(t.headers.size(), 0);
    for (size_t c = 0; c < t.headers.size(); ++c) widths[c] = Width(t.headers[c]);
    // All rows are measured before the first line goes out, because a wide cell in the last row
    // widens the header's column too.
    for (const auto& row : t.rows)
        for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Width(row[c]));
    auto line = [&](const std::vector<std::string>& cells) {
        std::string text = markdown ? "| " : "  ";
        for (size_t c = 0; c < cells.size(); ++c) {
            // Counted in terminal columns and not in bytes, or names in Japanese would push the
            // columns apart. The width is the largest of its column, so the difference is never
            // negative: in a column as wide as "full aim" (8), "random" (6) gets 2 blanks.
            const std::string pad(widths[c] - Width(cells[c]), ' ');
            text += t.right[c] ? pad + cells[c] : cells[c] + pad;
            text += c + 1 < cells.size() ? (markdown ? " | " : "  ") : (markdown ? " |" : "");
        }
        std::printf("%s\n", text.c_str());
    };
    line(t.headers);
    if (markdown) {
        std::string rule = "|";
        for (size_t c = 0; c < t.headers.size(); ++c) rule += t.right[c] ? "---:|" : "---|";
        std::printf("%s\n", rule.c_str());
    }
    for (const auto& row : t.rows) line(row);
    std::printf("\n");
}

// The five tables, without rows; the flag and cast tables have a column per cast.
struct ParTables {
    // The order is fixed: EmptyTables fills the members by position and AddRows takes them apart
    // by position. All have the same type, so a swap would compile and print rows under the wrong
    // headers.
    Table payout, bonuses, rts, flags, castRates;
};

// Headers and alignments are built together, since each table needs as many of one as of the
// other. Cast columns come in the order of `casts`, which has to be the order of lineUp and
// castPerGame because AddRows fills them by place.
ParTables EmptyTables(const std::vector<std::string>& casts) {
    Table payout{_("Payout rate (medals out / medals in; a replay counts as its bet in and out)"),
                 {_("Setting"), _("Player"), _("Payout rate"), _("In per game"), _("Out per game"),
                  _("Normal games"), _("States"), _("Seconds")},
                 {true, false, true, true, true, true, true, true},
                 {}};
    Table bonuses{
        _("Bonuses (per normal game; a stretch runs from its first game until normal play again)"),
        {_("Setting"), _("Player"), _("Bonus"), _("Mode"), _("Drawn"), _("Entered"), _("Games"), _("Medals in"),
         _("Medals out")},
        {true, false, false, true, true, true, true, true, true},
        {}};
    Table rts{_("RT modes (entries per normal game; length in normal games)"),
              {_("Setting"), _("Player"), _("RT mode"), _("Entered"), _("Normal games")},
              {true, false, true, true, true},
              {}};
    std::vector<std::string> flagHeaders{_("Setting"), _("Player"), _("Flag"), _("Per normal game")};
    std::vector<bool> flagRight{true, false, false, true};
    for (const std::string& c : casts) {
        flagHeaders.push_back(c);
        flagRight.push_back(true);
    }
    Table flags{_("Flags in normal play, and how often each cast lines up when the flag is drawn"),
                flagHeaders,
                flagRight,
                {}};
    Table castRates{
        _("Casts: games in which each lines up, per game"), {_("Setting"), _("Player")}, {true, false}, {}};
    for (const std::string& c : casts) {
        castRates.headers.push_back(c);
        castRates.right.push_back(true);
    }
    return {payout, bonuses, rts, flags, castRates};
}

// The rows of one setting and player.
void AddRows(const ParFigures& r, ParTables& tables) {
    // A reference binding, so the rows pushed below land in the caller's tables and not in copies.
    auto& [payout, bonuses, rts, flags, castRates] = tables;
    const std::string s = std::to_string(r.setting), p = PlayerName(r.player);
    // r.rate goes out with only a sign added, so it must be in percent already, while normalShare
    // is a fraction: 0.9512 becomes "95.12 %".
    payout.rows.push_back({s, p, Fixed(r.rate, 4) + " %", Fixed(r.inPerGame, 4), Fixed(r.outPerGame, 4),
                           Percent(r.normalShare, 2), std::to_string(r.states), Fixed(r.seconds, 2)});
    for (const ParBonusFigures& b : r.bonuses) {
        // OneIn turns a chance into "1/N" and shows "-" for one that is 0, so a bonus that is
        // never entered still has its row.
        bonuses.rows.push_back({s, p, b.name, std::to_string(b.mode), OneIn(b.drawnPerNormal),
                                OneIn(b.enteredPerNormal), Fixed(b.games, 2), Fixed(b.medalsIn, 2),
                                Fixed(b.medalsOut, 2)});
    }
    for (const ParRtFigures& t : r.rts)
        rts.rows.push_back(
            {s, p, std::to_string(t.rtMode), OneIn(t.enteredPerNormal), Fixed(t.normalGames, 2)});
    for (const ParFlagFigures& f : r.flags) {
        // A flag never drawn in normal play gets no row here, though the CSV and JSON output still
        // list it.
        if (f.perNormal <= 0) continue;
        std::vector<std::string> row{s, p, f.name, OneIn(f.perNormal)};
        // A cast that never lines up leaves its cell blank, but the cell is still pushed to keep
        // the later casts under their headers.
        for (double l : f.lineUp) row.push_back(l > 0 ? Percent(l) : "");
        flags.rows.push_back(row);
    }
    std::vector<std::string> row{s, p};
    for (double c : r.castPerGame) row.push_back(OneIn(c));
    castRates.rows.push_back(row);
}

void PrintTables(const std::vector<ParFigures>& results, const std::vector<std::string>& casts,
                 bool markdown) {
    // Every result is added before anything is printed, as each table holds the rows of all
    // settings and players together.
    ParTables t = EmptyTables(casts);
    for (const ParFigures& r : results) AddRows(r, t);
    for (const Table* table : {&t.payout, &t.bonuses, &t.rts, &t.flags, &t.castRates}) Print(*table, markdown);
}

//--------------------------------------------------------------------------------------------
// CSV and JSON
//--------------------------------------------------------------------------------------------
std::string Number(double v) {
    char text[64];
    // Twelve significant digits without trailing zeros: 0.25 prints as 0.25 and a mode of 3,
    // passed as a double, as plain 3.
    std::snprintf(text, sizeof text, "%.12g", v);
    return text;
}

std::string CsvField(const std::string& s) {
    // Plain text stays unquoted. Otherwise the field is wrapped in quotes and inner ones are
    // doubled, so A,"B" becomes "A,""B""".
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

void PrintCsv(const std::vector<ParFigures>& results, const std::vector<std::string>& casts) {
    std::printf("setting,player,section,item,figure,value\n");
    for (const ParFigures& r : results) {
        auto row = [&](const char* section, const std::string& item, const char* figure, double v) {
            std::printf("%d,%s,%s,%s,%s,%s\n", r.setting, PlayerKey(r.player), section,
                        CsvField(item).c_str(), figure, Number(v).c_str());
        };
        // The payout figures belong to no item; the empty field keeps six in the row, as in
        // 1,random,payout,,rate,97.5.
        row("payout", "", "rate", r.rate);
        row("payout", "", "inPerGame", r.inPerGame);
        row("payout", "", "outPerGame", r.outPerGame);
        row("payout", "", "normalShare", r.normalShare);
        for (const ParBonusFigures& b : r.bonuses) {
            row("bonus", b.name, "mode", b.mode);
            row("bonus", b.name, "drawnPerNormal", b.drawnPerNormal);
            row("bonus", b.name, "enteredPerNormal", b.enteredPerNormal);
            row("bonus", b.name, "games", b.games);
            row("bonus", b.name, "medalsIn", b.medalsIn);
            row("bonus", b.name, "medalsOut", b.medalsOut);
        }
        for (const ParRtFigures& t : r.rts) {
            row("rt", std::to_string(t.rtMode), "enteredPerNormal", t.enteredPerNormal);
            row("rt", std::to_string(t.rtMode), "normalGames", t.normalGames);
        }
        for (const ParFlagFigures& f : r.flags) {
            row("flag", f.name, "perNormal", f.perNormal);
            for (size_t c = 0; c < casts.size(); ++c) {
                // A share of 0 gets no row, so a missing lineUp row means 0; the perGame rows of
                // the casts below are written even at 0.
                if (f.lineUp[c] > 0) row("flag", f.name, ("lineUp:" + casts[c]).c_str(), f.lineUp[c]);
            }
        }
        for (size_t c = 0; c < casts.size(); ++c) row("cast", casts[c], "perGame", r.castPerGame[c]);
    }
}

std::string Json(const std::string& s) {
    std::string q = "\"";
    // Read as unsigned so that the bytes of UTF-8 characters, 0x80 and above, go to the last
    // branch unchanged. As signed values they would be negative and be escaped as control
    // characters.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            q += '\\';
            q += static_cast<char>(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            q += esc;
        } else {
            q += static_cast<char>(c);
        }
    }
    return q + "\"";
}

// Written out by hand as it goes. lineUp and castPerGame are arrays without names, matched by
// place to the "casts" list at the top, so their zeros stay in.
void PrintJson(const std::vector<ParFigures>& results, const std::vector<std::string>& casts) {
    std::printf("{\n  \"casts\": [");
    for (size_t c = 0; c < casts.size(); ++c) std::printf("%s%s", c ? ", " : "", Json(casts[c]).c_str());
    std::printf("],\n  \"results\": [");
    for (size_t i = 0; i < results.size(); ++i) {
        const ParFigures& r = results[i];
        // The comma goes before each element but the first, since JSON allows none after the last.
        // Names pass through Json, while the player key is a fixed word that needs no escaping.
        std::printf(
            "%s\n    {\"setting\": %d, \"player\": \"%s\", \"rate\": %s, \"inPerGame\": %s, "
            "\"outPerGame\": %s, \"normalShare\": %s,",
            i ? "," : "", r.setting, PlayerKey(r.player), Number(r.rate).c_str(), Number(r.inPerGame).c_str(),
            Number(r.outPerGame).c_str(), Number(r.normalShare).c_str());
        std::printf("\n     \"bonuses\": [");
        for (size_t b = 0; b < r.bonuses.size(); ++b) {
            const ParBonusFigures& f = r.bonuses[b];
            std::printf(
                "%s{\"name\": %s, \"bonus\": %d, \"mode\": %d, \"drawnPerNormal\": %s, "
                "\"enteredPerNormal\": %s, \"games\": %s, \"medalsIn\": %s, \"medalsOut\": %s}",
                b ? ", " : "", Json(f.name).c_str(), f.bonus, f.mode, Number(f.drawnPerNormal).c_str(),
                Number(f.enteredPerNormal).c_str(), Number(f.games).c_str(), Number(f.medalsIn).c_str(),
                Number(f.medalsOut).c_str());
        }
        std::printf("],\n     \"rt\": [");
        for (size_t t = 0; t < r.rts.size(); ++t) {
            std::printf("%s{\"rtMode\": %d, \"enteredPerNormal\": %s, \"normalGames\": %s}", t ? ", " : "",
                        r.rts[t].rtMode, Number(r.rts[t].enteredPerNormal).c_str(),
                        Number(r.rts[t].normalGames).c_str());
        }
        std::printf("],\n     \"flags\": [");
        for (size_t f = 0; f < r.flags.size(); ++f) {
            const ParFlagFigures& g = r.flags[f];
            std::printf(
                "%s\n       {\"name\": %s, \"flag\": %d, \"bonus\": %d, \"perNormal\": %s, \"lineUp\": [",
                f ? "," : "", Json(g.name).c_str(), g.flag, g.bonus, Number(g.perNormal).c_str());
            for (size_t c = 0; c < g.lineUp.size(); ++c)
                std::printf("%s%s", c ? ", " : "", Number(g.lineUp[c]).c_str());
            std::printf("]}");
        }
        std::printf("],\n     \"castPerGame\": [");
        for (size_t c = 0; c < r.castPerGame.size(); ++c)
            std::printf("%s%s", c ? ", " : "", Number(r.castPerGame[c]).c_str());
        std::printf("]}");
    }
    std::printf("\n  ]\n}\n");
}

void Print(Format format, const std::vector<ParFigures>& results, const std::vector<std::string>& casts) {
    switch (format) {
        case Format::kText:
        case Format::kMarkdown:
            PrintTables(results, casts, format == Format::kMarkdown);
            break;
        case Format::kCsv:
            PrintCsv(results, casts);
            break;
        case Format::kJson:
            PrintJson(results, casts);
            break;
    }
}

// Collects the figures that were computed and says why the others are missing: a full aim
// refused beside the random player's figures is a warning unless --player asked for it. True
// when something asked for is missing.
bool Report(const Options& o, const std::vector<ParRun>& runs, std::vector<ParFigures>& results) {
    bool failed = false;
    for (size_t i = 0; i < runs.size(); ++i) {
        const ParRun& run = runs[i];
        if (run.ok) {
            results.push_back(run.figures);
            continue;
        }
        if (run.error.empty()) continue;  // not analysed: an earlier player of its setting was refused
        // Runs are laid out setting by setting with the players in order inside each: with two
        // players, run 3 is setting index 1 and player index 1. The lists must still be the ones
        // passed to AnalyseSettings.
        const ParPlayer player = o.players[i % o.players.size()];
        const bool aimBesideRandom = player == ParPlayer::kFullAim && o.players.size() > 1;
        // A refused full aim is forgiven only by default: without --player it is a warning and the
        // exit code can stay 0, with --player both the same refusal is an error and makes it 1. A
        // refused random player is an error either way.
        const bool warning = aimBesideRandom && !o.playerGiven;
        failed = failed || !warning;
        const int setting = o.settings[i / o.players.size()];
        const std::string where =
            aimBesideRandom ? kit::Format(_("setting %d, full aim"), setting) : kit::Format(_("setting %d"), setting);
        const std::string text =
            warning ? kit::Format(_("%s (only the random player's figures are printed)"), run.error.c_str())
                    : run.error;
        // The severity stays English, for the programs that read it.
        std::fprintf(stderr, "%s: %s: %s\n", warning ? "warning" : "error", where.c_str(), text.c_str());
    }
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    cli::SetUpLanguage();
    Options o;
    const cli::Parsed parsed = cli::Parse(kOptions, cli::Arguments(argc, argv), o);
    // A negative code means go on; otherwise the program ends here with it, as after --help or a
    // bad option.
    if (const int code = cli::Answer(kProgram, parsed, cli::Usage(kProgram, kOptions)); code >= 0) return code;
    std::string problem;
    CMachineFolder folder;
    if (!folder.Open(o.machine, o.launchList, problem)) {
        std::fprintf(stderr, "error: %s\n", problem.c_str());
        return 1;
    }
    std::vector<std::string> errors;
    // This one is used for its cast names alone, and loading it first ends the program on a
    // machine that cannot be loaded before any setting is analysed.
    CParAnalysis names;
    if (!names.Load(folder, errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "error: %s\n", e.c_str());
        return 1;
    }
    const std::vector<ParRun> runs = AnalyseSettings(folder, o.settings, o.players, o.threads, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "error: %s\n", e.c_str());
    if (runs.empty()) return 1;
    std::vector<ParFigures> results;
    // Messages go to stderr, apart from the figures on stdout. What could be computed is printed
    // even when this returns true, and with no results not even the CSV header or the JSON frame
    // appears.
    const bool failed = Report(o, runs, results);
    if (!results.empty()) Print(o.format, results, names.CastNames());
    return failed ? 1 : 0;
}
