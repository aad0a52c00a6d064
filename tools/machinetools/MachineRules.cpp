/*
 * Loads a machine's reels, lottery and casts, reports bad input by file and line, and derives what
 * the reel control has to cover. Load reads the three parts in turn and works out the modes only
 * when none of them reported a problem; the case, mode and bet queries rest on that result. The
 * line-up tables come last in the chain: they run the loaded cast table over the stops of three
 * reels and keep the cast found on each line, and the cache builds one per mode and bet on first
 * request.
 */
#include "machinetools/MachineRules.h"

#include <algorithm>

#include "data/ReadCSVBase.h"
#include "machinetools/MachineFolder.h"
#include "platform/kit.h"
#include "slot/CastReaderFromCSV.h"
#include "slot/SlotState.h"

namespace {

constexpr int32_t kMaxSymbol = 9;

void Add(std::vector<kit::Diagnostic>& problems, const std::string& file, int32_t line, std::string text) {
    problems.push_back({file, line, kit::Severity::kError, std::move(text)});
}

// The result starts at 0, so a field that StringToInt leaves untouched reads as 0.
int32_t IntOf(const std::string& field) {
    int32_t value = 0;
    IReadCSVBase::StringToInt(field, value);
    return value;
}

// The rows of a CSV text with their line numbers, for the checks that name a line.
struct CsvRow {
    std::vector<std::string> cols;
    int32_t line = 0;
};

// Reads the handle with a reader of its own, apart from the one the game's loader uses. Rows of
// all kinds are returned, because the line number is a count of the rows split so far, starting at
// 1; dropping some here would shift the numbers in later messages.
std::vector<CsvRow> RowsOf(int32_t handle) {
    IReadCSVBase reader;
    reader.LoadFromHandle(handle);
    std::vector<CsvRow> rows;
    int32_t line = 0;
    while (!reader.IsEnd()) {
        CsvRow row;
        reader.SplitLine(row.cols);
        row.line = ++line;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Every symbol of a reel's strip: one the reel control knows (0 to 9) that has a picture row.
// `reelAt` is the reel file's "#O" row of the reel, as "file:line".
void CheckStrip(const CReel& reel, const std::string& reelAt, const std::string& stripPath, int32_t pictures,
                std::vector<kit::Diagnostic>& problems) {
    // The loop reads a fixed kSymbols entries, so the caller must have checked the strip's length
    // first.
    for (int32_t j = 0; j < CMachineRules::kSymbols; ++j) {
        const int32_t symbol = reel.Strip()[static_cast<size_t>(j)];
        if (symbol < 0 || symbol > kMaxSymbol) {
            Add(problems, stripPath, 0,
                kit::Format(_("reel %d (%s), strip index %d holds symbol %d; symbols must be 0 to 9"), reel.ReelId(),
                            reelAt.c_str(), j, symbol));
        } else if (symbol >= pictures) {
            // Symbols count from 0 and picture rows are counted, so 8 rows cover symbols 0 to 7
            // and symbol 8 is reported here.
            Add(problems, stripPath, 0,
                kit::Format(_("reel %d (%s), strip index %d holds symbol %d, but the reel file has only %d \"#C\" "
                              "picture rows"),
                            reel.ReelId(), reelAt.c_str(), j, symbol, pictures));
        }
    }
}

}  // namespace

//--------------------------------------------------------------------------------------------
// Reading and checking
//--------------------------------------------------------------------------------------------
bool CMachineRules::Load(CMachineFolder& folder, int64_t lotterySeed, std::vector<kit::Diagnostic>& problems) {
    // The loaders' own return values are ignored so that one run gathers the problems of all three
    // files. Success is judged by whether the list grew, since the caller may pass one that
    // already holds entries. On failure DeriveModes is skipped and the derived modes must not be
    // relied on.
    const size_t before = problems.size();
    LoadReels(folder, problems);
    LoadLottery(folder, lotterySeed, problems);
    LoadCasts(folder, problems);
    if (problems.size() != before) return false;
    DeriveModes();
    return true;
}

// Formats the problems of the other overload as text and appends them; errors is not cleared
// first.
bool CMachineRules::Load(CMachineFolder& folder, int64_t lotterySeed, std::vector<std::string>& errors) {
    std::vector<kit::Diagnostic> problems;
    const bool loaded = Load(folder, lotterySeed, problems);
    for (const kit::Diagnostic& d : problems) errors.push_back(kit::FormatDiagnostic(d));
    return loaded;
}

bool CMachineRules::LoadReels(CMachineFolder& folder, std::vector<kit::Diagnostic>& problems) {
    reelPath = folder.PathOf("reelCha");
    if (reelPath.empty()) {
        Add(problems, folder.launchPath, 0, _("the system data names no data file \"reelCha\" (the reel file)"));
        return false;
    }
    int32_t workScreen = -1;
    const bool loaded = LoadReelSet(folder.table, folder.sysData, reels, workScreen);
    // Released before the result is tested, so a failed load does not leak the screen either.
    if (workScreen != -1) kit::ReleaseHandle(workScreen);
    if (!loaded) {
        Add(problems, reelPath, 0, _("the reel file or its strip file cannot be read (the log says why)"));
        return false;
    }

    // The "#O" rows again, for their lines and strip files, and the number of picture rows.
    std::vector<CsvRow> reelRows;
    int32_t pictures = 0;
    // The k-th "#O" row is taken to describe the k-th reel, so the rows must stay in file order.
    for (CsvRow& row : RowsOf(folder.table.GetHandle(folder.sysData.GetIndex("reelCha")))) {
        if (row.cols[0] == "#C") ++pictures;
        if (row.cols[0] == "#O") reelRows.push_back(std::move(row));
    }
    const size_t before = problems.size();
    if (reels.size() != kReels) {
        Add(problems, reelPath, 0,
            kit::Format(_("the machine has %zu reels; the reel control describes exactly 3"), reels.size()));
    }
    stripPaths.clear();
    for (size_t k = 0; k < reels.size() && k < reelRows.size(); ++k) {
        const CReel& reel = reels[k];
        const CsvRow& row = reelRows[k];
        // A negative number becomes a huge unsigned one, which PathOfIndex answers with an empty
        // path.
        const std::string stripPath = folder.PathOfIndex(static_cast<uint32_t>(IntOf(row.cols[2])));
        // Stored before the length check, so that stripPaths keeps its place for a reel that is
        // rejected below.
        stripPaths.push_back(stripPath);
        if (reel.SymbolCount() != kSymbols) {
            Add(problems, reelPath, row.line,
                kit::Format(_("reel %d has %d symbols; the reel control describes strips of exactly 21"),
                            reel.ReelId(), reel.SymbolCount()));
            // CheckStrip would read past the end of a shorter strip, so the reel is left out of
            // the symbol check.
            continue;
        }
        CheckStrip(reel, reelPath + ":" + std::to_string(row.line), stripPath, pictures, problems);
    }
    return problems.size() == before;
}

bool CMachineRules::LoadLottery(CMachineFolder& folder, int64_t seed, std::vector<kit::Diagnostic>& problems) {
    lotteryPath = folder.PathOf("flags");
    if (lotteryPath.empty()) {
        Add(problems, folder.launchPath, 0, _("the system data names no data file \"flags\" (the lottery file)"));
        return false;
    }
    const int32_t handle = folder.table.GetHandle(folder.sysData.GetIndex("flags"));
    CRandomizerReaderFromCSV reader;
    reader.LoadFromHandle(handle);
    if (!randomizer.Load(reader, seed)) {
        Add(problems, lotteryPath, 0, _("the lottery file cannot be read (the log says why)"));
        return false;
    }
    flagRowLines.clear();
    for (const CsvRow& row : RowsOf(handle)) {
        if (row.cols[0] == "F") flagRowLines.push_back(row.line);
    }
    return true;
}

bool CMachineRules::LoadCasts(CMachineFolder& folder, std::vector<kit::Diagnostic>& problems) {
    castPath = folder.PathOf("cast");
    if (castPath.empty()) {
        Add(problems, folder.launchPath, 0, _("the system data names no data file \"cast\" (the cast file)"));
        return false;
    }
    const int32_t handle = folder.table.GetHandle(folder.sysData.GetIndex("cast"));
    // Symbol columns: the game reads each digit as a symbol and skips everything else, so a
    // symbol above 9 ("10", "A") would silently become other symbols or none.
    const size_t before = problems.size();
    castLines.clear();
    for (const CsvRow& row : RowsOf(handle)) {
        if (row.cols[0] != "O") continue;
        // Recorded before the symbols are checked, so a row with a bad symbol still holds its
        // position in the list.
        castLines.push_back(row.line);
        for (size_t reel = 0; reel < 3 && 2 + reel < row.cols.size(); ++reel) {
            const std::string& field = row.cols[2 + reel];
            // An empty field passes, because all_of is true when there are no characters to test.
            const bool clean = std::all_of(field.begin(), field.end(), [](char c) {
                return (c >= '0' && c <= '9') || c == ' ' || c == '\t' || c == '\r';
            });
            if (!clean) {
                const std::string name = row.cols.size() > 17 ? row.cols[17] : "";
                Add(problems, castPath, row.line,
                    kit::Format(_("cast \"%s\", reel %d: \"%s\" - each symbol is one digit 0 to 9"), name.c_str(),
                                static_cast<int>(reel), field.c_str()));
            }
        }
    }
    CCastReaderFromCSV reader;
    reader.LoadFromHandle(handle);
    if (!castTable.Load(reader, kReels)) {
        Add(problems, castPath, 0, _("the cast file cannot be read (the log says why)"));
        return false;
    }
    // The table may have loaded and the result still be false, when a symbol column was reported
    // above.
    return problems.size() == before;
}

// Works in two passes. The first collects the modes named by lottery tables, bet rules and casts,
// with normal play (0) put in from the start; the second notes in which modes each flag row can be
// drawn. The order matters, because a table with a negative mode applies to all modes and needs
// the finished set: with modes 0, 1 and 2, a positive weight in such a table gives its flag row
// all three.
void CMachineRules::DeriveModes() {
    modes_ = {0};
    for (const LotteryTable& t : randomizer.Tables()) {
        if (t.gameMode >= 0) modes_.insert(t.gameMode);
    }
    for (const BetRule& rule : randomizer.BetRules()) modes_.insert(rule.gameMode);
    for (const CCast& cast : castTable.Casts()) {
        if (cast.gameMode >= 0) modes_.insert(cast.gameMode);
        if (cast.nextGameMode >= 0) modes_.insert(cast.nextGameMode);
    }
    flagRowModes_.assign(randomizer.Flags().size(), {});
    for (const LotteryTable& t : randomizer.Tables()) {
        // Weight i belongs to flag row i; weights beyond the last flag row are ignored.
        for (size_t i = 0; i < t.weights.size() && i < flagRowModes_.size(); ++i) {
            // A weight of zero or less cannot be drawn, so a row with no positive weight in any
            // table ends with an empty set.
            if (t.weights[i] <= 0) continue;
            if (t.gameMode >= 0) {
                flagRowModes_[i].insert(t.gameMode);
            } else {
                flagRowModes_[i].insert(modes_.begin(), modes_.end());
            }
        }
    }
}

//--------------------------------------------------------------------------------------------
// What the control must cover
//--------------------------------------------------------------------------------------------
std::vector<int32_t> CMachineRules::BetsOfMode(int32_t mode) const {
    // Bit 0 of the mask stands for bet 1, so a mask of 5 allows bets 1 and 3. A mode without a
    // rule allows all three. Bets without pay lines are dropped in either case, and the ascending
    // order must be kept because the verifier takes the last one as the largest bet.
    const std::optional<int32_t> mask = randomizer.FindBetRule(mode);
    std::vector<int32_t> bets;
    for (int32_t bet = 1; bet <= 3; ++bet) {
        if (mask && (*mask >> (bet - 1) & 1) == 0) continue;
        if (castTable.FindPayLine(bet) != nullptr) bets.push_back(bet);
    }
    return bets;
}

// Several rows may share a flag number, so their modes are merged. The result is empty for a flag
// that is unknown or never drawn.
std::set<int32_t> CMachineRules::ModesOfFlag(int32_t flag) const {
    std::set<int32_t> result;
    for (size_t i = 0; i < randomizer.Flags().size(); ++i) {
        if (randomizer.Flags()[i].flagNumber == flag)
            result.insert(flagRowModes_[i].begin(), flagRowModes_[i].end());
    }
    return result;
}

std::vector<ControlCase> CMachineRules::ControlCases() const {
    const std::vector<LotteryFlag>& flags = randomizer.Flags();
    // A bonus is held in a mode when it can be drawn there. Starting a mode uses the held bonus
    // up, so bonuses drawn only in normal play are held only in normal play; a bonus drawn in
    // another mode may be carried back to any mode that mode returns to.
    std::set<int32_t> bonuses;
    bool drawnOutsideNormal = false;
    for (size_t i = 0; i < flags.size(); ++i) {
        if (flags[i].bonusNumber <= 0 || flagRowModes_[i].empty()) continue;
        bonuses.insert(flags[i].bonusNumber);
        for (int32_t m : flagRowModes_[i]) drawnOutsideNormal |= m != 0;
    }
    // One bonus row drawn outside mode 0 is enough to make the whole set count as held in every
    // mode. If all bonus rows are drawn in mode 0 only, other modes get an empty set.
    auto heldIn = [&](int32_t mode) {
        return mode == 0 || drawnOutsideNormal ? bonuses : std::set<int32_t>{};
    };

    std::map<std::pair<int32_t, int32_t>, ControlCase> cases;
    // Merges repeated pairs into one case: modes accumulate, the first row met stays as flagRow,
    // and tested stays true once set. A negative mode adds no mode.
    auto add = [&](int32_t flag, int32_t bonus, int32_t mode, size_t row, bool tested) {
        ControlCase& c = cases[{flag, bonus}];
        c.flag = flag;
        c.bonus = bonus;
        if (mode >= 0) c.modes.insert(mode);
        if (c.flagRow < 0) c.flagRow = static_cast<int32_t>(row);
        c.tested |= tested;
    };
    for (size_t i = 0; i < flags.size(); ++i) {
        const LotteryFlag& f = flags[i];
        const int32_t own = f.bonusNumber > 0 ? f.bonusNumber : 0;
        for (int32_t mode : flagRowModes_[i]) {
            add(f.flagNumber, own, mode, i, false);
            // The flag is paired with its own bonus (0 if it has none) and also with the bonuses
            // that may already be held. With bonuses 1 and 2 held in mode 0, a plain flag 4 gives
            // (4,0), (4,1) and (4,2); a flag that draws bonus 1 gets that pair twice, which add
            // merges.
            for (int32_t held : heldIn(mode)) add(f.flagNumber, held, mode, i, false);
        }
        // A test flag gets a case even if the lottery never draws it. Its modes may then be empty,
        // and the verifier falls back to ModesOfFlag and finally to mode 0.
        if (f.testMarker > 0) add(f.flagNumber, f.bonusNumber, -1, i, true);
    }
    std::vector<ControlCase> result;
    // The map's key order makes the result sorted by flag, then by held bonus.
    for (auto& [key, c] : cases) result.push_back(std::move(c));
    return result;
}

// A value of -1 in a table matches anything, and the first match in file order wins, so a general
// table placed before a specific one hides it. The result points into the randomizer's tables, and
// is null when none fits.
const LotteryTable* CMachineRules::FindTable(int32_t setting, int32_t bet, int32_t mode,
                                             int32_t rtMode) const {
    for (const LotteryTable& t : randomizer.Tables()) {
        if ((t.set == setting || t.set == -1) && (t.bet == bet || t.bet == -1) &&
            (t.gameMode == mode || t.gameMode == -1) && (t.rtMode == rtMode || t.rtMode == -1)) {
            return &t;
        }
    }
    return nullptr;
}

//--------------------------------------------------------------------------------------------
// Line-up tables
//--------------------------------------------------------------------------------------------
bool CLineUpTable::Build(CMachineRules& rules, int32_t gameMode, int32_t gameBet) {
    mode = gameMode;
    bet = gameBet;
    const CPayLine* group = rules.castTable.FindPayLine(bet);
    if (group == nullptr) return false;
    lineCount = static_cast<int32_t>(group->lineCodes.size());
    hits_.assign(static_cast<size_t>(CMachineRules::kStopTriples * lineCount), -1);

    // The loop moves the reels, so it works on copies and leaves those of the rules alone.
    std::vector<CReel> reels = rules.reels;
    CSlotState state;
    state.betNum = bet;
    state.gameMode = mode;
    constexpr int32_t n = CMachineRules::kSymbols;
    for (int32_t s0 = 0; s0 < n; ++s0) {
        for (int32_t s1 = 0; s1 < n; ++s1) {
            for (int32_t s2 = 0; s2 < n; ++s2) {
                // Only the stop changes; the press position is handed back as it was.
                reels[0].RestoreAt(static_cast<uint32_t>(s0), reels[0].PositionAtPress());
                reels[1].RestoreAt(static_cast<uint32_t>(s1), reels[1].PositionAtPress());
                reels[2].RestoreAt(static_cast<uint32_t>(s2), reels[2].PositionAtPress());
                rules.castTable.Evaluate(reels, state);
                const std::vector<const CCast*>& hits = rules.castTable.Hits();
                const int32_t t = TripleIndex(s0, s1, s2);
                for (int32_t line = 0; line < lineCount; ++line) {
                    hits_[static_cast<size_t>(t * lineCount + line)] =
                        static_cast<int16_t>(rules.CastIndex(hits[static_cast<size_t>(line)]));
                }
            }
        }
    }
    // The cast table is shared with the rules, so it is reset after these evaluations before
    // others use it.
    rules.castTable.ResetGame();
    return true;
}

// Failures are remembered as well as tables, so a bet without pay lines is tried once per mode.
// Callers keep earlier pointers while asking for more tables, so tables_ must not move its
// elements as it grows. Cached results are not rebuilt if the rules are loaded again.
const CLineUpTable* CLineUpCache::Get(int32_t mode, int32_t bet) {
    const std::pair<int32_t, int32_t> key{mode, bet};
    if (missing_.count(key) != 0) return nullptr;
    auto it = tables_.find(key);
    if (it != tables_.end()) return &it->second;
    CLineUpTable table;
    if (!table.Build(rules_, mode, bet)) {
        missing_.insert(key);
        return nullptr;
    }
    return &tables_.emplace(key, std::move(table)).first->second;
}
