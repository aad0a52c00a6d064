// [SECTION] index
//   Slot states between games
//   Lottery shares
//   Line-ups: the reel controller and the cast table over every case
//   The decision process: states, branches (one per flag row), choices (one per line-up)
//   Solving one policy: excursions outside normal play, the chain between normal-play states
//   Policies: the random player, policy iteration for the full aim
//   Figures
#include "machinetools/ParAnalysis.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "machinetools/MachineFolder.h"
#include "machinetools/MachineRules.h"
#include "machinetools/RuleGame.h"
#include "platform/kit.h"
#include "slot/SlotMachine.h"
#include "slot/SlotState.h"

namespace {

constexpr double kTie = 1e-9;            // medals: long-run values closer than this are equal
constexpr double kSingular = 1e-12;      // a pivot below this: the stretch never ends
constexpr size_t kMaxStates = 4000000;   // beyond this the machine is too large to analyse
constexpr size_t kMaxDenseBlock = 3000;  // states of one cycle outside normal play
constexpr const char* kSplitPlay =
    N_("normal play falls into separate groups of states that never meet: the long-run figures depend on how "
       "play began");

//--------------------------------------------------------------------------------------------
// [SECTION] Slot states between games
//--------------------------------------------------------------------------------------------
// What of CSlotState decides the games to come. The counters, the flag, the RT limits (which
// the core only publishes) and the limitJustSet marks (cleared at the end of every game) do not.
struct ParState {
    int32_t gameMode = 0;
    int32_t modeLim0 = -1, modeLim1 = -1;
    int32_t nextGame0 = -1, nextGame1 = -1;
    int32_t bonusID = 0;
    int32_t rtMode = 0;
    int32_t replayBet = 0;  // the bet a pending replay bets again; 0 = no replay
    uint8_t isGameLim0 = 0, isGameLim1 = 0, countOnlyJac = 0, canOverwriteRT = 1;
    bool operator==(const ParState&) const = default;
};

struct ParStateHash {
    size_t operator()(const ParState& s) const {
        uint64_t h = 1469598103934665603ull;
        for (int64_t v : {int64_t{s.gameMode}, int64_t{s.modeLim0}, int64_t{s.modeLim1}, int64_t{s.nextGame0},
                          int64_t{s.nextGame1}, int64_t{s.bonusID}, int64_t{s.rtMode}, int64_t{s.replayBet},
                          int64_t{s.isGameLim0} | int64_t{s.isGameLim1} << 8 | int64_t{s.countOnlyJac} << 16 |
                              int64_t{s.canOverwriteRT} << 24}) {
            h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull;
        }
        return static_cast<size_t>(h ^ h >> 29);
    }
};

ParState StateOf(const CSlotState& s) {
    ParState p;
    p.gameMode = s.gameMode;
    p.modeLim0 = s.modeLim[0];
    p.modeLim1 = s.modeLim[1];
    p.nextGame0 = s.nextGame[0];
    p.nextGame1 = s.nextGame[1];
    p.bonusID = s.bonusID;
    p.rtMode = s.nowRTMode;
    p.replayBet = s.isReplay ? s.betNum : 0;
    p.isGameLim0 = s.isGameLim[0];
    p.isGameLim1 = s.isGameLim[1];
    p.countOnlyJac = s.countOnlyJac;
    p.canOverwriteRT = s.canOverwriteRT;
    return p;
}

CSlotState SlotStateOf(const ParState& p, int32_t setting) {
    CSlotState s;
    s.Reset();
    s.set = setting;
    s.gameMode = p.gameMode;
    s.modeLim[0] = p.modeLim0;
    s.modeLim[1] = p.modeLim1;
    s.nextGame[0] = p.nextGame0;
    s.nextGame[1] = p.nextGame1;
    s.bonusID = p.bonusID;
    s.nowRTMode = p.rtMode;
    s.isReplay = p.replayBet > 0 ? 1 : 0;
    s.betNum = p.replayBet;
    s.isGameLim[0] = p.isGameLim0;
    s.isGameLim[1] = p.isGameLim1;
    s.countOnlyJac = p.countOnlyJac;
    s.canOverwriteRT = p.canOverwriteRT;
    return s;
}

// Normal play, the renewal set: game mode 0 with neither limit level active.
bool IsNormalPlay(const ParState& s) { return s.gameMode == 0 && s.modeLim0 < 0 && s.modeLim1 < 0; }

// A slot state told as a list of its parts ("game mode 1, limit 8 (games), RT mode 0").
std::string Describe(const ParState& s) {
    std::vector<std::string> parts{kit::Format(_("game mode %d"), s.gameMode)};
    if (s.modeLim0 >= 0)
        parts.push_back(
            kit::Format(s.isGameLim0 ? _("limit %d (games)") : _("limit %d (medals)"), s.modeLim0));
    if (s.modeLim1 >= 0) parts.push_back(kit::Format(_("nested limit %d"), s.modeLim1));
    parts.push_back(kit::Format(_("RT mode %d"), s.rtMode));
    if (s.bonusID != 0) parts.push_back(kit::Format(_("bonus %d held"), s.bonusID));
    if (s.replayBet > 0) parts.push_back(_("a replay pending"));
    std::string text;
    for (const std::string& part : parts) {
        // TRANSLATORS: between the parts of a slot state: "game mode 1, RT mode 0, bonus 2 held".
        if (!text.empty()) text += _(", ");
        text += part;
    }
    return text;
}

//--------------------------------------------------------------------------------------------
// [SECTION] Lottery shares
//--------------------------------------------------------------------------------------------
// The probability of each F row in a table. The draw subtracts the weights from r in turn and
// takes the first that makes it negative, so r selects row k exactly when every prefix sum
// before k is at most r and the prefix sum up to k is above it; r is uniform in 0 to n - 1
// (always 0 for a negative total).
bool RowShares(const LotteryTable& t, size_t rows, std::vector<double>& shares, std::string& why) {
    shares.assign(rows, 0.0);
    if (t.total == 0) {
        // TRANSLATORS: these follow "the lottery table for setting 1, bet 3, ...: " and tell what is wrong
        // with it.
        why = _("its total is 0 (the draw would take raw 32-bit numbers)");
        return false;
    }
    if (t.total < 0) {
        const int32_t k = CRandomizer::SelectWeight(t.weights, 0);
        if (k < 0 || static_cast<size_t>(k) >= rows) {
            why = _("its draw selects no F row");
            return false;
        }
        shares[static_cast<size_t>(k)] = 1.0;
        return true;
    }
    const int64_t n = t.total;
    int64_t cum = 0, low = 0, covered = 0;
    for (size_t k = 0; k < t.weights.size(); ++k) {
        cum += t.weights[k];
        if (cum > std::numeric_limits<int32_t>::max() || cum < std::numeric_limits<int32_t>::min()) {
            why = _("its weights add up beyond 32 bits on the way");
            return false;
        }
        const int64_t high = std::min(cum, n);
        if (high > low) {
            if (k >= rows) {
                why = kit::Format(_("it selects weight %zu, beyond the F rows"), k);
                return false;
            }
            shares[k] = double(high - low) / double(n);
            covered += high - low;
            low = high;
        }
    }
    if (covered != n) {
        why = _("some of its draws select no F row (the game would keep the previous flag)");
        return false;
    }
    return true;
}

//--------------------------------------------------------------------------------------------
// [SECTION] Line-ups
//--------------------------------------------------------------------------------------------
// One way a game of a (flag, held bonus) can end, with its share of the cases.
struct LineUp {
    const RuleOutcome* outcome = nullptr;
    int32_t cases = 0;      // stop orders and press positions, of kCases, that give it
    int32_t firstCase = 0;  // the first of them in the tie order
};

using LineUpSet = std::vector<LineUp>;

//--------------------------------------------------------------------------------------------
// [SECTION] The decision process
//--------------------------------------------------------------------------------------------
struct Choice {
    int32_t next = 0;    // the state after the game
    int32_t lineUp = 0;  // index in the branch's line-up set
    int32_t out = 0;     // medals out, a replay's bet included
    double share = 0;    // the random player's probability of it, given the flag
};

struct Branch {
    int32_t row = 0;          // the F row drawn
    double p = 0;             // its probability in this state
    int32_t heldBonus = 0;    // bonusID after the draw
    int32_t drawnRtMode = 0;  // nowRTMode after the draw (a new bonus may switch it)
    const LineUpSet* lineUps = nullptr;
    int32_t firstChoice = 0, choiceCount = 0;
};

struct Node {
    int32_t bet = 0;
    int32_t firstBranch = 0, branchCount = 0;
};

// The chain of one policy: per state its successors and their probabilities.
using Edges = std::vector<std::vector<std::pair<int32_t, double>>>;

// Gaussian elimination with partial pivoting: solves A X = B for a k x k matrix A and k x w
// right-hand sides B (row-major), leaving X in B. False when A is singular.
bool SolveDense(std::vector<double>& a, std::vector<double>& b, size_t k, size_t w) {
    for (size_t col = 0; col < k; ++col) {
        size_t pivot = col;
        for (size_t r = col + 1; r < k; ++r) {
            if (std::fabs(a[r * k + col]) > std::fabs(a[pivot * k + col])) pivot = r;
        }
        if (std::fabs(a[pivot * k + col]) < kSingular) return false;
        if (pivot != col) {
            for (size_t c = 0; c < k; ++c) std::swap(a[col * k + c], a[pivot * k + c]);
            for (size_t c = 0; c < w; ++c) std::swap(b[col * w + c], b[pivot * w + c]);
        }
        const double inv = 1.0 / a[col * k + col];
        for (size_t r = 0; r < k; ++r) {
            if (r == col) continue;
            const double f = a[r * k + col] * inv;
            if (f == 0) continue;
            for (size_t c = col; c < k; ++c) a[r * k + c] -= f * a[col * k + c];
            for (size_t c = 0; c < w; ++c) b[r * w + c] -= f * b[col * w + c];
        }
    }
    for (size_t r = 0; r < k; ++r) {
        const double inv = 1.0 / a[r * k + r];
        for (size_t c = 0; c < w; ++c) b[r * w + c] *= inv;
    }
    return true;
}

}  // namespace

//--------------------------------------------------------------------------------------------
// The analysis
//--------------------------------------------------------------------------------------------
// A chain split into closed groups, per normal-play state: its group (-1 for none) and whether it
// is its group's most visited state; per group its long-run medals per game.
struct SplitGroups {
    std::vector<int32_t> groupOf;
    std::vector<char> anchor;
    std::vector<double> groupGain;
};

// What Collect adds up over the states visited, before it is turned into figures.
struct ParTally {
    std::map<std::pair<int32_t, int32_t>, ParBonusFigures> bonuses;  // (bonus, mode)
    std::map<int32_t, double> drawn;
    std::map<int32_t, ParRtFigures> rts;
    double in = 0, paid = 0, normal = 0;
};

struct CParAnalysis::Impl {
    CMachineRules rules;  // the checks of what the reel control can describe
    CSlotMachine core;    // the game's lottery, reel controller and cast table
    std::unique_ptr<CRuleTables> tables;
    std::map<std::tuple<int32_t, int32_t, int32_t, int32_t>, LineUpSet> lineUpSets;
    std::map<const LotteryTable*, std::vector<double>> tableShares;

    // The decision process of one setting.
    int32_t setting = 0;
    std::vector<ParState> states;
    std::unordered_map<ParState, int32_t, ParStateHash> stateIndex;
    std::vector<Node> nodes;
    std::vector<Branch> branches;
    std::vector<Choice> choices;

    // One policy: per branch the chosen choice (its offset), or -1 for the random mix.
    std::vector<int32_t> policy;

    // The solution of one policy.
    std::vector<int32_t> normalIndex;  // state -> index among the normal-play states, or -1
    std::vector<int32_t> normalStates;
    size_t width = 0;             // columns of `stretch`: one per normal-play state, games, in, out
                                  // (and, for a split chain, the gains of the games)
    std::vector<double> stretch;  // per state: where normal play is reached again, and the
                                  // games and medals in and out until then
    std::vector<double> visits;   // long-run share of games begun in each state
    std::vector<double> bias;     // relative long-run value of each state
    double gain = 0;              // medals out - in per game
    // A chain that splits into closed groups, valued for policy improvement only: per state the
    // long-run medals per game of play from it. Empty when normal play is one group.
    std::vector<double> gains;

    bool LineUps(int32_t flag, int32_t bonus, int32_t mode, int32_t bet, const LineUpSet*& out,
                 std::string& error);
    std::string FlagName(int32_t flag, int32_t bonus) const;
    std::string BonusName(int32_t bonus) const;

    int32_t Intern(const ParState& s);
    bool Build(int32_t setting, std::string& error);
    bool Expand(int32_t index, std::string& error);
    bool CheckBonusesLineUp(std::string& error) const;

    // Solves the chain of `policy`: the long-run visits, and withBias the relative values that
    // policy improvement needs. With them a chain that splits into closed groups is valued group by
    // group (`gains`, SolveSplit) rather than refused; its visits are then not solved.
    bool Solve(bool withBias, std::string& error);
    Edges PolicyEdges() const;
    void FindNormalStates();
    bool SolveLongRun(std::vector<double>& mu, std::string& error);
    void SolveVisits(const Edges& edges, const std::vector<std::vector<int32_t>>& cycles,
                     const std::vector<double>& mu);
    bool SolveBias(const std::vector<double>& mu, std::string& error);
    bool SolveStretches(const Edges& edges, const std::vector<std::vector<int32_t>>& cycles,
                        const std::vector<double>* reward, std::string& error);
    void AddOwnGame(size_t x, const std::vector<double>* reward, double* row) const;
    void AddSuccessor(double* row, int32_t y, double p) const;
    bool SolveSplit(const Edges& edges, const std::vector<std::vector<int32_t>>& cycles,
                    const std::vector<std::vector<int32_t>>& groups, std::string& error);
    bool SolveGroupGains(const std::vector<std::vector<int32_t>>& groups, SplitGroups& split, std::string& error);
    bool SolveStateGains(const SplitGroups& split, std::string& error);
    bool SolveSplitBias(const SplitGroups& split, std::string& error);
    bool Improve();
    bool ImproveSplit();
    void BreakTies();
    void Collect(ParFigures& out) const;
    void TallyState(size_t x, ParFigures& out, ParTally& t) const;
    void Finish(ParTally& t, ParFigures& out) const;
};

CParAnalysis::CParAnalysis() : impl_(std::make_unique<Impl>()) {}
CParAnalysis::~CParAnalysis() = default;

bool CParAnalysis::Load(CMachineFolder& folder, std::vector<std::string>& errors) {
    Impl& m = *impl_;
    if (!m.rules.Load(folder, 0, errors)) return false;
    if (!m.core.LoadReels(folder.table, folder.sysData)) {
        errors.push_back(folder.launchPath + ": " +
                         _("the reels or the control file cannot be read (the log says why)"));
        return false;
    }
    if (!m.core.LoadLottery(folder.table, folder.sysData, 0) ||
        !m.core.LoadCasts(folder.table, folder.sysData)) {
        errors.push_back(folder.launchPath + ": " +
                         _("the lottery or the cast file cannot be read (the log says why)"));
        return false;
    }
    m.tables = std::make_unique<CRuleTables>(m.core.reelController, m.core.castTable, m.core.reels);
    return true;
}

std::vector<std::string> CParAnalysis::CastNames() const {
    std::vector<std::string> names;
    for (const CCast& c : impl_->core.castTable.Casts()) names.push_back(c.name);
    return names;
}

std::string CParAnalysis::Impl::FlagName(int32_t flag, int32_t bonus) const {
    const std::vector<LotteryFlag>& flags = core.randomizer.Flags();
    const std::vector<std::string>& names = core.randomizer.FlagNames();
    std::string name;
    for (size_t i = 0; i < flags.size() && name.empty(); ++i) {
        if (flags[i].flagNumber == flag && flags[i].bonusNumber == 0) name = names[i];
    }
    for (size_t i = 0; i < flags.size() && name.empty(); ++i) {
        if (flags[i].flagNumber == flag) name = names[i];
    }
    if (name.empty() && bonus == 0) return kit::Format(_("flag %d"), flag);
    if (name.empty()) return kit::Format(_("flag %d with bonus %d held"), flag, bonus);
    if (bonus == 0) return kit::Format(_("flag %d \"%s\""), flag, name.c_str());
    return kit::Format(_("flag %d \"%s\" with bonus %d held"), flag, name.c_str(), bonus);
}

std::string CParAnalysis::Impl::BonusName(int32_t bonus) const { return ::BonusName(core.randomizer, bonus); }

// The distinct line-ups of a (flag, held bonus) in a game mode at a bet, from the game's reel
// controller and cast table.
bool CParAnalysis::Impl::LineUps(int32_t flag, int32_t bonus, int32_t mode, int32_t bet,
                                 const LineUpSet*& out, std::string& error) {
    const auto key = std::make_tuple(flag, bonus, mode, bet);
    auto it = lineUpSets.find(key);
    if (it != lineUpSets.end()) {
        out = &it->second;
        return true;
    }
    const CRuleTables::Stops& stops = tables->StopsOf(flag, bonus);
    if (stops.unservedCase >= 0) {
        // TRANSLATORS: %1$s is "flag 3 \"bell\"", %3$s "stop order 012, press positions 0, 1, 2".
        error = kit::Format(_("%1$s: no control table serves a press of reel %2$d (%3$s)"),
                            FlagName(flag, bonus).c_str(), stops.unservedReel,
                            CRuleTables::DescribeCase(stops.unservedCase).c_str());
        return false;
    }
    const CRuleTables::Outcomes* outcomes = tables->OutcomesOf(mode, bet);
    if (outcomes == nullptr) {
        error = kit::Format(_("bet %d (game mode %d) has no pay-line group"), bet, mode);
        return false;
    }
    LineUpSet set;
    std::vector<int32_t> setIndex(outcomes->outcomes.size(), -1);
    for (int32_t c = 0; c < kCases; ++c) {
        const uint16_t triple = stops.tripleOfCase[static_cast<size_t>(c)];
        const uint16_t o = outcomes->outcomeOfTriple[triple];
        int32_t& i = setIndex[o];
        if (i < 0) {
            i = static_cast<int32_t>(set.size());
            set.push_back({&outcomes->outcomes[o], 0, c});
        }
        ++set[static_cast<size_t>(i)].cases;
    }
    out = &lineUpSets.emplace(key, std::move(set)).first->second;
    return true;
}

int32_t CParAnalysis::Impl::Intern(const ParState& s) {
    auto [it, added] = stateIndex.emplace(s, static_cast<int32_t>(states.size()));
    if (added) states.push_back(s);
    return it->second;
}

bool CParAnalysis::Impl::Build(int32_t set, std::string& error) {
    setting = set;
    states.clear();
    stateIndex.clear();
    nodes.clear();
    branches.clear();
    choices.clear();
    CSlotState start;
    start.Reset();
    Intern(StateOf(start));
    for (size_t i = 0; i < states.size(); ++i) {
        if (states.size() > kMaxStates) {
            error =
                kit::Format(_("more than %zu slot states between games: too large to analyse"), kMaxStates);
            return false;
        }
        if (!Expand(static_cast<int32_t>(i), error)) return false;
    }
    return CheckBonusesLineUp(error);
}

// Every game that can follow state `index`: the bet, each F row the lottery can select, and
// each line-up of it, played through the game's rules.
bool CParAnalysis::Impl::Expand(int32_t index, std::string& error) {
    const ParState ps = states[static_cast<size_t>(index)];
    CSlotState s = SlotStateOf(ps, setting);
    const std::optional<int32_t> mask = core.randomizer.FindBetRule(s.gameMode);
    const int32_t bet = ps.replayBet > 0 ? ps.replayBet : (mask ? LargestBet(*mask) : 0);
    if (!BetAllowed(mask, s.gameMode, bet, error)) {
        // TRANSLATORS: a reason, then the slot state where it holds ("game mode 1, RT mode 0").
        error = kit::Format(_("%s (%s)"), error.c_str(), Describe(ps).c_str());
        return false;
    }
    s.betNum = bet;
    s.isReplay = 0;
    const LotteryTable* table = core.randomizer.FindTable(s);
    if (table == nullptr) {
        error = kit::Format(
            _("no lottery table fits setting %d, bet %d, game mode %d, RT mode %d (the game would "
              "keep the previous flag)"),
            setting, bet, s.gameMode, s.nowRTMode);
        return false;
    }
    auto shares = tableShares.find(table);
    if (shares == tableShares.end()) {
        std::vector<double> rowShares;
        std::string why;
        if (!RowShares(*table, core.randomizer.Flags().size(), rowShares, why)) {
            error = rules.lotteryPath + ": " +
                    kit::Format(_("the lottery table for setting %d, bet %d, game mode %d, RT mode %d: %s"),
                                setting, bet, s.gameMode, s.nowRTMode, why.c_str());
            return false;
        }
        shares = tableShares.emplace(table, std::move(rowShares)).first;
    }

    Node node;
    node.bet = bet;
    node.firstBranch = static_cast<int32_t>(branches.size());
    for (size_t row = 0; row < shares->second.size(); ++row) {
        if (shares->second[row] <= 0) continue;
        CSlotState drawn = s;
        core.randomizer.TakeFlag(drawn, row);
        Branch branch;
        branch.row = static_cast<int32_t>(row);
        branch.p = shares->second[row];
        branch.heldBonus = drawn.bonusID;
        branch.drawnRtMode = drawn.nowRTMode;
        if (!LineUps(drawn.flagID, drawn.bonusID, drawn.gameMode, bet, branch.lineUps, error)) return false;
        branch.firstChoice = static_cast<int32_t>(choices.size());
        for (size_t j = 0; j < branch.lineUps->size(); ++j) {
            const LineUp& lineUp = (*branch.lineUps)[j];
            CSlotState after = drawn;
            const RuleOutcome& outcome = *lineUp.outcome;
            after.isReplay = outcome.replay ? 1 : 0;
            Choice choice;
            choice.out = PayEvaluatedGame(after, outcome) + (outcome.replay ? bet : 0);
            choice.lineUp = static_cast<int32_t>(j);
            choice.share = double(lineUp.cases) / double(kCases);
            choice.next = Intern(StateOf(after));
            choices.push_back(choice);
        }
        branch.choiceCount = static_cast<int32_t>(branch.lineUps->size());
        branches.push_back(branch);
    }
    node.branchCount = static_cast<int32_t>(branches.size()) - node.firstBranch;
    if (nodes.size() <= static_cast<size_t>(index)) nodes.resize(static_cast<size_t>(index) + 1);
    nodes[static_cast<size_t>(index)] = node;
    return true;
}

// A bonus the lottery gives must be able to line up: some line-up of a flag drawn while it is
// held starts a mode (and so uses it up). Otherwise it would be held for ever.
bool CParAnalysis::Impl::CheckBonusesLineUp(std::string& error) const {
    std::map<int32_t, bool> usable;
    for (const Branch& b : branches) {
        if (b.heldBonus == 0) continue;
        bool& used = usable[b.heldBonus];
        for (int32_t c = 0; c < b.choiceCount && !used; ++c) {
            used =
                states[static_cast<size_t>(choices[static_cast<size_t>(b.firstChoice + c)].next)].bonusID ==
                0;
        }
    }
    for (const auto& [bonus, used] : usable) {
        if (!used) {
            error = kit::Format(
                _("bonus %d \"%s\" is drawn but can never line up: no line-up of any flag drawn while "
                  "it is held starts a mode"),
                bonus, BonusName(bonus).c_str());
            return false;
        }
    }
    return true;
}

//--------------------------------------------------------------------------------------------
// [SECTION] Solving one policy
//--------------------------------------------------------------------------------------------
namespace {

// Cycles (strongly connected components) of the states for which `inside` holds, moving only
// through such states, each listed after every cycle it can reach (Tarjan's order), found
// without recursion.
template <typename Inside>
std::vector<std::vector<int32_t>> Cycles(const Edges& edges, Inside inside) {
    const int32_t n = static_cast<int32_t>(edges.size());
    std::vector<int32_t> order(static_cast<size_t>(n), -1), low(static_cast<size_t>(n), 0);
    std::vector<char> onStack(static_cast<size_t>(n), 0);
    std::vector<int32_t> stack;
    std::vector<std::pair<int32_t, size_t>> calls;
    std::vector<std::vector<int32_t>> cycles;
    int32_t counter = 0;
    for (int32_t root = 0; root < n; ++root) {
        if (!inside(root) || order[static_cast<size_t>(root)] >= 0) continue;
        calls.push_back({root, 0});
        order[static_cast<size_t>(root)] = low[static_cast<size_t>(root)] = counter++;
        stack.push_back(root);
        onStack[static_cast<size_t>(root)] = 1;
        while (!calls.empty()) {
            auto& [v, next] = calls.back();
            const auto& out = edges[static_cast<size_t>(v)];
            if (next < out.size()) {
                const int32_t w = out[next++].first;
                if (!inside(w)) continue;
                if (order[static_cast<size_t>(w)] < 0) {
                    order[static_cast<size_t>(w)] = low[static_cast<size_t>(w)] = counter++;
                    stack.push_back(w);
                    onStack[static_cast<size_t>(w)] = 1;
                    calls.push_back({w, 0});
                } else if (onStack[static_cast<size_t>(w)]) {
                    low[static_cast<size_t>(v)] =
                        std::min(low[static_cast<size_t>(v)], order[static_cast<size_t>(w)]);
                }
                continue;
            }
            const int32_t done = v;
            calls.pop_back();
            if (!calls.empty()) {
                const int32_t parent = calls.back().first;
                low[static_cast<size_t>(parent)] =
                    std::min(low[static_cast<size_t>(parent)], low[static_cast<size_t>(done)]);
            }
            if (low[static_cast<size_t>(done)] == order[static_cast<size_t>(done)]) {
                std::vector<int32_t> cycle;
                int32_t w = -1;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[static_cast<size_t>(w)] = 0;
                    cycle.push_back(w);
                } while (w != done);
                cycles.push_back(std::move(cycle));
            }
        }
    }
    return cycles;
}

// The cycles outside normal play.
std::vector<std::vector<int32_t>> CyclesOutsideNormalPlay(const Edges& edges,
                                                          const std::vector<int32_t>& normalIndex) {
    return Cycles(edges, [&](int32_t x) { return normalIndex[static_cast<size_t>(x)] < 0; });
}

// The closed groups of the chain (its recurrent classes): the cycles of all states that no edge
// leaves. Play that enters one stays in it for ever.
std::vector<std::vector<int32_t>> ClosedGroups(const Edges& edges) {
    std::vector<std::vector<int32_t>> cycles = Cycles(edges, [](int32_t) { return true; });
    std::vector<int32_t> cycleOf(edges.size(), -1);
    for (size_t ci = 0; ci < cycles.size(); ++ci)
        for (int32_t x : cycles[ci]) cycleOf[static_cast<size_t>(x)] = static_cast<int32_t>(ci);
    std::vector<std::vector<int32_t>> groups;
    for (size_t ci = 0; ci < cycles.size(); ++ci) {
        bool closed = true;
        for (int32_t x : cycles[ci]) {
            for (const auto& [y, p] : edges[static_cast<size_t>(x)])
                closed = closed && cycleOf[static_cast<size_t>(y)] == static_cast<int32_t>(ci);
        }
        if (closed) groups.push_back(std::move(cycles[ci]));
    }
    return groups;
}

}  // namespace

// A stretch's row gets the own game of state `x`: one game, its bet in, its expected medals out
// under the policy, and its reward.
void CParAnalysis::Impl::AddOwnGame(size_t x, const std::vector<double>* reward, double* row) const {
    const size_t nr = normalStates.size();
    row[nr] += 1.0;
    row[nr + 1] += nodes[x].bet;
    if (reward != nullptr) row[nr + 3] += (*reward)[x];
    for (int32_t b = 0; b < nodes[x].branchCount; ++b) {
        const Branch& br = branches[static_cast<size_t>(nodes[x].firstBranch + b)];
        const int32_t pick = policy[static_cast<size_t>(nodes[x].firstBranch + b)];
        for (int32_t c = 0; c < br.choiceCount; ++c) {
            if (pick >= 0 && c != pick) continue;
            const Choice& ch = choices[static_cast<size_t>(br.firstChoice + c)];
            row[nr + 2] += br.p * (pick >= 0 ? 1.0 : ch.share) * ch.out;
        }
    }
}

// ... and where a successor `y` reached with probability `p` leads: a normal-play state itself,
// any other its stretch.
void CParAnalysis::Impl::AddSuccessor(double* row, int32_t y, double p) const {
    const int32_t r = normalIndex[static_cast<size_t>(y)];
    if (r >= 0) {
        row[r] += p;
    } else {
        const double* from = &stretch[static_cast<size_t>(y) * width];
        for (size_t c = 0; c < width; ++c) row[c] += p * from[c];
    }
}

// For every state: the probability of reaching each normal-play state first, and the expected
// games and medals in and out until then (a normal-play state counts its own game only), and
// with a `reward` per state the expected sum of it over those games. Cycles are solved after
// every cycle they lead to; a cycle that never leads out is a mode that never ends.
bool CParAnalysis::Impl::SolveStretches(const Edges& edges, const std::vector<std::vector<int32_t>>& cycles,
                                        const std::vector<double>* reward, std::string& error) {
    const size_t n = states.size();
    const size_t nr = normalStates.size();
    width = nr + (reward != nullptr ? 4 : 3);
    stretch.assign(n * width, 0.0);
    std::vector<int32_t> inCycle(n, -1), position(n, 0);
    for (size_t ci = 0; ci < cycles.size(); ++ci) {
        const std::vector<int32_t>& cycle = cycles[ci];
        for (size_t i = 0; i < cycle.size(); ++i) {
            inCycle[static_cast<size_t>(cycle[i])] = static_cast<int32_t>(ci);
            position[static_cast<size_t>(cycle[i])] = static_cast<int32_t>(i);
        }
        const size_t k = cycle.size();
        if (k > kMaxDenseBlock) {
            error =
                kit::Format(_("a cycle of %zu slot states outside normal play (%s): too large to analyse"), k,
                            Describe(states[static_cast<size_t>(cycle[0])]).c_str());
            return false;
        }
        std::vector<double> a(k * k, 0.0), b(k * width, 0.0);
        for (size_t i = 0; i < k; ++i) {
            const size_t x = static_cast<size_t>(cycle[i]);
            a[i * k + i] = 1.0;
            AddOwnGame(x, reward, &b[i * width]);
            for (const auto& [y, p] : edges[x]) {
                if (inCycle[static_cast<size_t>(y)] == static_cast<int32_t>(ci)) {
                    a[i * k + static_cast<size_t>(position[static_cast<size_t>(y)])] -= p;
                } else {
                    AddSuccessor(&b[i * width], y, p);
                }
            }
        }
        if (!SolveDense(a, b, k, width)) {
            const ParState& s = states[static_cast<size_t>(cycle[0])];
            error =
                kit::Format(_("game mode %d never returns to normal play (from %s): a mode that never ends"),
                            s.gameMode, Describe(s).c_str());
            return false;
        }
        for (size_t i = 0; i < k; ++i)
            std::copy_n(&b[i * width], width, &stretch[static_cast<size_t>(cycle[i]) * width]);
    }
    for (int32_t z : normalStates) {
        double* row = &stretch[static_cast<size_t>(z) * width];
        AddOwnGame(static_cast<size_t>(z), reward, row);
        for (const auto& [y, p] : edges[static_cast<size_t>(z)]) AddSuccessor(row, y, p);
    }
    return true;
}

// The chain of `policy`: per state the states its game leads to, each once, with its probability.
Edges CParAnalysis::Impl::PolicyEdges() const {
    const size_t n = states.size();
    Edges edges(n);
    for (size_t x = 0; x < n; ++x) {
        std::vector<std::pair<int32_t, double>>& out = edges[x];
        for (int32_t b = 0; b < nodes[x].branchCount; ++b) {
            const size_t bi = static_cast<size_t>(nodes[x].firstBranch + b);
            const Branch& br = branches[bi];
            for (int32_t c = 0; c < br.choiceCount; ++c) {
                if (policy[bi] >= 0 && c != policy[bi]) continue;
                const Choice& ch = choices[static_cast<size_t>(br.firstChoice + c)];
                out.push_back({ch.next, br.p * (policy[bi] >= 0 ? 1.0 : ch.share)});
            }
        }
        std::sort(out.begin(), out.end());
        size_t w = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            if (w > 0 && out[w - 1].first == out[i].first) {
                out[w - 1].second += out[i].second;
            } else {
                out[w++] = out[i];
            }
        }
        out.resize(w);
    }
    return edges;
}

void CParAnalysis::Impl::FindNormalStates() {
    const size_t n = states.size();
    normalIndex.assign(n, -1);
    normalStates.clear();
    for (size_t x = 0; x < n; ++x) {
        if (IsNormalPlay(states[x])) {
            normalIndex[x] = static_cast<int32_t>(normalStates.size());
            normalStates.push_back(static_cast<int32_t>(x));
        }
    }
}

bool CParAnalysis::Impl::Solve(bool withBias, std::string& error) {
    const Edges edges = PolicyEdges();
    FindNormalStates();
    const std::vector<std::vector<int32_t>> cycles = CyclesOutsideNormalPlay(edges, normalIndex);
    if (!SolveStretches(edges, cycles, nullptr, error)) return false;

    // Play that falls into one of several closed groups has a long run that depends on how it
    // began; policy improvement still values such a policy, group by group.
    gains.clear();
    const std::vector<std::vector<int32_t>> groups = ClosedGroups(edges);
    if (groups.size() > 1) {
        if (withBias) return SolveSplit(edges, cycles, groups, error);
        error = _(kSplitPlay);
        return false;
    }
    std::vector<double> mu;
    if (!SolveLongRun(mu, error)) return false;
    SolveVisits(edges, cycles, mu);
    return !withBias || SolveBias(mu, error);
}

// The chain between normal-play states: its long-run distribution mu (one equation replaced by
// the sum of mu being 1), and the gain.
bool CParAnalysis::Impl::SolveLongRun(std::vector<double>& mu, std::string& error) {
    const size_t nr = normalStates.size();
    std::vector<double> a(nr * nr, 0.0);
    mu.assign(nr, 0.0);
    for (size_t i = 0; i < nr; ++i) {
        const double* row = &stretch[static_cast<size_t>(normalStates[i]) * width];
        for (size_t j = 0; j < nr; ++j) a[j * nr + i] += row[j];  // transposed
        a[i * nr + i] -= 1.0;
    }
    for (size_t j = 0; j < nr; ++j) a[j] = 1.0;
    mu[0] = 1.0;
    if (!SolveDense(a, mu, nr, 1)) {
        error = _(kSplitPlay);
        return false;
    }
    double games = 0, net = 0;
    for (size_t i = 0; i < nr; ++i) {
        const double* row = &stretch[static_cast<size_t>(normalStates[i]) * width];
        games += mu[i] * row[nr];
        net += mu[i] * (row[nr + 2] - row[nr + 1]);
    }
    gain = net / games;
    return true;
}

// Visits of every state per visit of normal play, pushed forward cycle by cycle.
void CParAnalysis::Impl::SolveVisits(const Edges& edges, const std::vector<std::vector<int32_t>>& cycles,
                                     const std::vector<double>& mu) {
    const size_t n = states.size();
    const size_t nr = normalStates.size();
    visits.assign(n, 0.0);
    std::vector<double> inflow(n, 0.0);
    for (size_t i = 0; i < nr; ++i) {
        const size_t z = static_cast<size_t>(normalStates[i]);
        visits[z] = mu[i];
        for (const auto& [y, p] : edges[z]) {
            if (normalIndex[static_cast<size_t>(y)] < 0) inflow[static_cast<size_t>(y)] += mu[i] * p;
        }
    }
    std::vector<int32_t> inCycle(n, -1), position(n, 0);
    for (size_t ci = 0; ci < cycles.size(); ++ci) {
        for (size_t i = 0; i < cycles[ci].size(); ++i) {
            inCycle[static_cast<size_t>(cycles[ci][i])] = static_cast<int32_t>(ci);
            position[static_cast<size_t>(cycles[ci][i])] = static_cast<int32_t>(i);
        }
    }
    for (size_t ci = cycles.size(); ci-- > 0;) {
        const std::vector<int32_t>& cycle = cycles[ci];
        const size_t k = cycle.size();
        std::vector<double> m(k * k, 0.0), v(k, 0.0);
        for (size_t i = 0; i < k; ++i) {
            m[i * k + i] += 1.0;
            v[i] = inflow[static_cast<size_t>(cycle[i])];
            for (const auto& [y, p] : edges[static_cast<size_t>(cycle[i])]) {
                if (inCycle[static_cast<size_t>(y)] != static_cast<int32_t>(ci)) continue;
                m[static_cast<size_t>(position[static_cast<size_t>(y)]) * k + i] -= p;
            }
        }
        SolveDense(m, v, k, 1);  // regular: SolveStretches solved the same block
        for (size_t i = 0; i < k; ++i) {
            const size_t x = static_cast<size_t>(cycle[i]);
            visits[x] = v[i];
            for (const auto& [y, p] : edges[x]) {
                if (normalIndex[static_cast<size_t>(y)] < 0 &&
                    inCycle[static_cast<size_t>(y)] != static_cast<int32_t>(ci))
                    inflow[static_cast<size_t>(y)] += v[i] * p;
            }
        }
    }
    double total = 0;
    for (double v : visits) total += v;
    for (double& v : visits) v /= total;
}

// Relative values: h(z) = (out - in - gain x games) over a stretch + h of where it leads, with
// h = 0 at the most visited normal-play state.
bool CParAnalysis::Impl::SolveBias(const std::vector<double>& mu, std::string& error) {
    const size_t n = states.size();
    const size_t nr = normalStates.size();
    size_t anchor = 0;
    for (size_t i = 1; i < nr; ++i)
        if (mu[i] > mu[anchor]) anchor = i;
    std::vector<double> h(nr, 0.0), a(nr * nr, 0.0);
    for (size_t i = 0; i < nr; ++i) {
        const double* row = &stretch[static_cast<size_t>(normalStates[i]) * width];
        if (i == anchor) {
            a[i * nr + i] = 1.0;
            continue;
        }
        for (size_t j = 0; j < nr; ++j) a[i * nr + j] = -row[j];
        a[i * nr + i] += 1.0;
        h[i] = row[nr + 2] - row[nr + 1] - gain * row[nr];
    }
    if (!SolveDense(a, h, nr, 1)) {
        error = _(kSplitPlay);
        return false;
    }
    bias.assign(n, 0.0);
    for (size_t x = 0; x < n; ++x) {
        if (normalIndex[x] >= 0) {
            bias[x] = h[static_cast<size_t>(normalIndex[x])];
            continue;
        }
        const double* row = &stretch[x * width];
        double v = row[nr + 2] - row[nr + 1] - gain * row[nr];
        for (size_t j = 0; j < nr; ++j) v += row[j] * h[j];
        bias[x] = v;
    }
    return true;
}

// The values of a policy under which normal play splits into closed groups, for policy
// improvement: each group's long-run medals per game (from its normal-play states' long-run
// distribution), the gain of every other state (what it reaches, weighted), and relative values
// h = medals out - in - gain, game by game, + h of where it leads, with h = 0 at the most
// visited normal-play state of each group. The gains vary along a stretch outside normal play,
// so the stretches are solved again with each game's gain as a reward.
bool CParAnalysis::Impl::SolveSplit(const Edges& edges, const std::vector<std::vector<int32_t>>& cycles,
                                    const std::vector<std::vector<int32_t>>& groups, std::string& error) {
    SplitGroups split;
    return SolveGroupGains(groups, split, error) && SolveStateGains(split, error) &&
           SolveStretches(edges, cycles, &gains, error) && SolveSplitBias(split, error);
}

// Each group's long-run medals per game and its most visited normal-play state.
bool CParAnalysis::Impl::SolveGroupGains(const std::vector<std::vector<int32_t>>& groups, SplitGroups& split,
                                         std::string& error) {
    const size_t nr = normalStates.size();
    auto row = [&](size_t i) { return &stretch[static_cast<size_t>(normalStates[i]) * width]; };
    split.groupOf.assign(nr, -1);
    split.anchor.assign(nr, 0);
    split.groupGain.assign(groups.size(), 0.0);
    for (size_t g = 0; g < groups.size(); ++g) {
        std::vector<size_t> members;
        for (int32_t x : groups[g]) {
            const int32_t i = normalIndex[static_cast<size_t>(x)];
            if (i < 0) continue;
            split.groupOf[static_cast<size_t>(i)] = static_cast<int32_t>(g);
            members.push_back(static_cast<size_t>(i));
        }
        const size_t k = members.size();  // at least one: SolveStretches found every mode to end
        std::vector<double> a(k * k, 0.0), mu(k, 0.0);
        for (size_t r = 0; r < k; ++r) {
            for (size_t c = 0; c < k; ++c) a[c * k + r] += row(members[r])[members[c]];  // transposed
            a[r * k + r] -= 1.0;
        }
        for (size_t c = 0; c < k; ++c) a[c] = 1.0;
        mu[0] = 1.0;
        if (!SolveDense(a, mu, k, 1)) {
            error = _(kSplitPlay);
            return false;
        }
        double games = 0, net = 0;
        size_t most = 0;
        for (size_t r = 0; r < k; ++r) {
            games += mu[r] * row(members[r])[nr];
            net += mu[r] * (row(members[r])[nr + 2] - row(members[r])[nr + 1]);
            if (mu[r] > mu[most]) most = r;
        }
        split.groupGain[g] = net / games;
        split.anchor[members[most]] = 1;
    }
    return true;
}

// The gain of every state: a group's own for its normal-play states, else the average over where
// a stretch leads.
bool CParAnalysis::Impl::SolveStateGains(const SplitGroups& split, std::string& error) {
    const size_t n = states.size();
    const size_t nr = normalStates.size();
    auto row = [&](size_t i) { return &stretch[static_cast<size_t>(normalStates[i]) * width]; };
    std::vector<double> a(nr * nr, 0.0), normalGain(nr, 0.0);
    for (size_t i = 0; i < nr; ++i) {
        if (split.groupOf[i] >= 0) {
            a[i * nr + i] = 1.0;
            normalGain[i] = split.groupGain[static_cast<size_t>(split.groupOf[i])];
            continue;
        }
        for (size_t j = 0; j < nr; ++j) a[i * nr + j] = -row(i)[j];
        a[i * nr + i] += 1.0;
    }
    if (!SolveDense(a, normalGain, nr, 1)) {
        error = _(kSplitPlay);
        return false;
    }
    gains.assign(n, 0.0);
    for (size_t x = 0; x < n; ++x) {
        if (normalIndex[x] >= 0) {
            gains[x] = normalGain[static_cast<size_t>(normalIndex[x])];
            continue;
        }
        for (size_t j = 0; j < nr; ++j) gains[x] += stretch[x * width + j] * normalGain[j];
    }
    return true;
}

// The relative values h, with h = 0 at each group's anchor, the gains as a reward of each game.
bool CParAnalysis::Impl::SolveSplitBias(const SplitGroups& split, std::string& error) {
    const size_t n = states.size();
    const size_t nr = normalStates.size();
    auto row = [&](size_t i) { return &stretch[static_cast<size_t>(normalStates[i]) * width]; };
    std::vector<double> a(nr * nr, 0.0), h(nr, 0.0);
    for (size_t i = 0; i < nr; ++i) {
        if (split.anchor[i]) {
            a[i * nr + i] = 1.0;
            continue;
        }
        for (size_t j = 0; j < nr; ++j) a[i * nr + j] = -row(i)[j];
        a[i * nr + i] += 1.0;
        h[i] = row(i)[nr + 2] - row(i)[nr + 1] - row(i)[nr + 3];
    }
    if (!SolveDense(a, h, nr, 1)) {
        error = _(kSplitPlay);
        return false;
    }
    bias.assign(n, 0.0);
    for (size_t x = 0; x < n; ++x) {
        if (normalIndex[x] >= 0) {
            bias[x] = h[static_cast<size_t>(normalIndex[x])];
            continue;
        }
        const double* from = &stretch[x * width];
        double v = from[nr + 2] - from[nr + 1] - from[nr + 3];
        for (size_t j = 0; j < nr; ++j) v += from[j] * h[j];
        bias[x] = v;
    }
    return true;
}

//--------------------------------------------------------------------------------------------
// [SECTION] Policies
//--------------------------------------------------------------------------------------------
namespace {

// Tie order among line-ups of equal long-run value: more medals in this game, then the first
// case (stop order, then press positions).
bool BeforeInTieOrder(const Choice& a, const LineUp& la, const Choice& b, const LineUp& lb) {
    if (a.out != b.out) return a.out > b.out;
    return la.firstCase < lb.firstCase;
}

}  // namespace

// One round of policy improvement: every branch takes the line-up of the highest medals out
// plus relative value of the state it leads to, keeping its choice unless another is better by
// more than the tie margin. True when any choice changed.
bool CParAnalysis::Impl::Improve() {
    if (!gains.empty()) return ImproveSplit();
    bool changed = false;
    for (size_t bi = 0; bi < branches.size(); ++bi) {
        const Branch& br = branches[bi];
        auto value = [&](int32_t c) {
            const Choice& ch = choices[static_cast<size_t>(br.firstChoice + c)];
            return double(ch.out) + bias[static_cast<size_t>(ch.next)];
        };
        int32_t best = policy[bi];
        double bestValue = value(best);
        for (int32_t c = 0; c < br.choiceCount; ++c) {
            if (value(c) > bestValue + kTie) {
                best = c;
                bestValue = value(c);
            }
        }
        if (best != policy[bi]) {
            policy[bi] = best;
            changed = true;
        }
    }
    return changed;
}

// Policy improvement where normal play splits: first every branch takes a line-up leading to a
// state of higher gain, where one is better by more than the tie margin; only when none is, the
// line-up of the highest medals out plus relative value among those of the highest gain. (With
// one group every state has the same gain, and this is the round above.)
bool CParAnalysis::Impl::ImproveSplit() {
    auto gainOf = [&](const Branch& br, int32_t c) {
        return gains[static_cast<size_t>(choices[static_cast<size_t>(br.firstChoice + c)].next)];
    };
    bool changed = false;
    for (size_t bi = 0; bi < branches.size(); ++bi) {
        const Branch& br = branches[bi];
        int32_t best = policy[bi];
        for (int32_t c = 0; c < br.choiceCount; ++c)
            if (gainOf(br, c) > gainOf(br, best) + kTie) best = c;
        changed = changed || best != policy[bi];
        policy[bi] = best;
    }
    if (changed) return true;
    for (size_t bi = 0; bi < branches.size(); ++bi) {
        const Branch& br = branches[bi];
        auto value = [&](int32_t c) {
            const Choice& ch = choices[static_cast<size_t>(br.firstChoice + c)];
            return double(ch.out) + bias[static_cast<size_t>(ch.next)];
        };
        double bestGain = -std::numeric_limits<double>::infinity();
        for (int32_t c = 0; c < br.choiceCount; ++c) bestGain = std::max(bestGain, gainOf(br, c));
        int32_t best = policy[bi];
        for (int32_t c = 0; c < br.choiceCount; ++c) {
            if (gainOf(br, c) >= bestGain - kTie && value(c) > value(best) + kTie) best = c;
        }
        changed = changed || best != policy[bi];
        policy[bi] = best;
    }
    return changed;
}

// Among the line-ups within the tie margin of the best, the first in the tie order.
void CParAnalysis::Impl::BreakTies() {
    for (size_t bi = 0; bi < branches.size(); ++bi) {
        const Branch& br = branches[bi];
        const bool valued = !bias.empty();
        auto value = [&](int32_t c) {
            const Choice& ch = choices[static_cast<size_t>(br.firstChoice + c)];
            return double(ch.out) + (valued ? bias[static_cast<size_t>(ch.next)] : 0.0);
        };
        double bestValue = -std::numeric_limits<double>::infinity();
        for (int32_t c = 0; c < br.choiceCount; ++c) bestValue = std::max(bestValue, value(c));
        int32_t pick = -1;
        for (int32_t c = 0; c < br.choiceCount; ++c) {
            if (value(c) < bestValue - kTie) continue;
            const Choice& ch = choices[static_cast<size_t>(br.firstChoice + c)];
            if (pick < 0) {
                pick = c;
                continue;
            }
            const Choice& other = choices[static_cast<size_t>(br.firstChoice + pick)];
            if (BeforeInTieOrder(ch, (*br.lineUps)[static_cast<size_t>(ch.lineUp)], other,
                                 (*br.lineUps)[static_cast<size_t>(other.lineUp)]))
                pick = c;
        }
        policy[bi] = pick;
    }
}

bool CParAnalysis::Analyse(int32_t setting, ParPlayer player, ParFigures& out, std::string& error) {
    Impl& m = *impl_;
    const auto start = std::chrono::steady_clock::now();
    out = ParFigures{};
    out.setting = setting;
    out.player = player;
    if (!m.Build(setting, error)) return false;
    if (player == ParPlayer::kRandom) {
        m.policy.assign(m.branches.size(), -1);
        if (!m.Solve(false, error)) return false;
        out.policyIterations = 1;
    } else {
        // Start from the line-up that pays most now, then improve until no choice changes. A
        // policy under which normal play splits is valued group by group, so the rounds can join
        // the groups; only a best aim that still splits is refused.
        m.bias.clear();
        m.policy.assign(m.branches.size(), 0);
        m.BreakTies();
        constexpr int32_t kMaxRounds = 200;
        int32_t rounds = 0;
        for (;;) {
            ++rounds;
            if (!m.Solve(true, error)) return false;
            if (!m.Improve()) break;
            if (rounds == kMaxRounds) {
                error = kit::Format(_("the best aim did not settle after %d rounds"), kMaxRounds);
                return false;
            }
        }
        const std::vector<int32_t> settled = m.policy;
        if (m.gains.empty()) m.BreakTies();
        if (m.policy != settled && !m.Solve(true, error)) return false;
        if (!m.gains.empty()) {
            // TRANSLATORS: %s is "normal play falls into separate groups of states that never meet: ...".
            error = kit::Format(_("even under the best aim %s"), _(kSplitPlay));
            return false;
        }
        out.policyIterations = rounds;
    }
    m.Collect(out);
    out.states = static_cast<int64_t>(m.states.size());
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

//--------------------------------------------------------------------------------------------
// [SECTION] Figures
//--------------------------------------------------------------------------------------------
void CParAnalysis::Impl::Collect(ParFigures& out) const {
    const std::vector<LotteryFlag>& flags = core.randomizer.Flags();
    const size_t castCount = core.castTable.Casts().size();
    out.flags.assign(flags.size(), {});
    for (size_t row = 0; row < flags.size(); ++row) {
        out.flags[row].name = core.randomizer.FlagNames()[row];
        out.flags[row].flag = flags[row].flagNumber;
        out.flags[row].bonus = flags[row].bonusNumber;
        out.flags[row].lineUp.assign(castCount, 0.0);
    }
    out.castPerGame.assign(castCount, 0.0);
    ParTally tally;
    for (size_t x = 0; x < states.size(); ++x) TallyState(x, out, tally);
    Finish(tally, out);
}

// What the games begun in state `x` add to the figures: medals in and out, the flags drawn and
// the casts lined up, the RT modes and the bonuses entered from normal play.
void CParAnalysis::Impl::TallyState(size_t x, ParFigures& out, ParTally& t) const {
    const std::vector<LotteryFlag>& flags = core.randomizer.Flags();
    const size_t nr = normalStates.size();
    const double px = visits[x];
    if (px <= 0) return;
    const ParState& s = states[x];
    const bool isNormal = s.gameMode == 0;
    const bool renewal = normalIndex[x] >= 0;
    t.in += px * nodes[x].bet;
    if (isNormal) {
        t.normal += px;
        t.rts[s.rtMode].normalGames += px;
    }
    for (int32_t b = 0; b < nodes[x].branchCount; ++b) {
        const size_t bi = static_cast<size_t>(nodes[x].firstBranch + b);
        const Branch& br = branches[bi];
        const double pb = px * br.p;
        if (isNormal) {
            out.flags[static_cast<size_t>(br.row)].perNormal += pb;
            const int32_t carried = flags[static_cast<size_t>(br.row)].bonusNumber;
            if (carried > 0) t.drawn[carried] += pb;
        }
        for (int32_t c = 0; c < br.choiceCount; ++c) {
            if (policy[bi] >= 0 && c != policy[bi]) continue;
            const Choice& ch = choices[static_cast<size_t>(br.firstChoice + c)];
            const double pc = pb * (policy[bi] >= 0 ? 1.0 : ch.share);
            t.paid += pc * ch.out;
            for (int32_t cast : (*br.lineUps)[static_cast<size_t>(ch.lineUp)].outcome->casts) {
                out.castPerGame[static_cast<size_t>(cast)] += pc;
                if (isNormal)
                    out.flags[static_cast<size_t>(br.row)].lineUp[static_cast<size_t>(cast)] += pc;
            }
            const ParState& next = states[static_cast<size_t>(ch.next)];
            // An RT mode is entered when a game ends in it after beginning in another, or
            // after its draw switched the RT mode (a bonus drawn and lined up at once).
            if (next.rtMode != s.rtMode || br.drawnRtMode != s.rtMode)
                t.rts[next.rtMode].enteredPerNormal += pc;
            if (renewal && normalIndex[static_cast<size_t>(ch.next)] < 0) {
                const int32_t bonus = next.bonusID == 0 ? br.heldBonus : 0;
                ParBonusFigures& f = t.bonuses[{bonus, next.gameMode}];
                const double* row = &stretch[static_cast<size_t>(ch.next) * width];
                f.enteredPerNormal += pc;
                f.games += pc * row[nr];
                f.medalsIn += pc * row[nr + 1];
                f.medalsOut += pc * row[nr + 2];
            }
        }
    }
}

// The sums of the tally as figures per game, per normal-play game and per bonus entered.
void CParAnalysis::Impl::Finish(ParTally& t, ParFigures& out) const {
    out.inPerGame = t.in;
    out.outPerGame = t.paid;
    out.rate = t.in > 0 ? 100.0 * t.paid / t.in : 0.0;
    out.normalShare = t.normal;
    for (ParFlagFigures& f : out.flags) {
        for (double& l : f.lineUp) l = f.perNormal > 0 ? l / f.perNormal : 0.0;
        if (t.normal > 0) f.perNormal /= t.normal;
    }
    for (auto& [key, f] : t.bonuses) {
        f.bonus = key.first;
        f.mode = key.second;
        f.name = f.bonus > 0 ? BonusName(f.bonus) : "mode " + std::to_string(f.mode);
        if (f.enteredPerNormal > 0) {
            f.games /= f.enteredPerNormal;
            f.medalsIn /= f.enteredPerNormal;
            f.medalsOut /= f.enteredPerNormal;
        }
        if (t.drawn.count(f.bonus) != 0) {
            f.drawnPerNormal = t.drawn[f.bonus];
            t.drawn.erase(f.bonus);
        }
        if (t.normal > 0) {
            f.enteredPerNormal /= t.normal;
            f.drawnPerNormal /= t.normal;
        }
        out.bonuses.push_back(f);
    }
    for (auto& [mode, f] : t.rts) {
        f.rtMode = mode;
        f.normalGames = f.enteredPerNormal > 0 ? f.normalGames / f.enteredPerNormal : 0.0;
        if (t.normal > 0) f.enteredPerNormal /= t.normal;
        out.rts.push_back(f);
    }
}

//--------------------------------------------------------------------------------------------
// Several settings in parallel
//--------------------------------------------------------------------------------------------
std::vector<ParRun> AnalyseSettings(CMachineFolder& folder, const std::vector<int32_t>& settings,
                                    const std::vector<ParPlayer>& players, int32_t threads,
                                    std::vector<std::string>& errors) {
    const size_t workers =
        std::max<size_t>(1, std::min<size_t>(static_cast<size_t>(std::max(threads, 1)), settings.size()));
    std::vector<std::unique_ptr<CParAnalysis>> analyses;
    for (size_t i = 0; i < workers; ++i) {
        analyses.push_back(std::make_unique<CParAnalysis>());
        if (!analyses.back()->Load(folder, errors)) return {};
    }
    std::vector<ParRun> runs(settings.size() * players.size());
    std::atomic<size_t> next{0};
    const auto work = [&](CParAnalysis& analysis) {
        for (size_t i = next++; i < settings.size(); i = next++) {
            for (size_t p = 0; p < players.size(); ++p) {
                ParRun& run = runs[i * players.size() + p];
                run.ok = analysis.Analyse(settings[i], players[p], run.figures, run.error);
                if (!run.ok) break;
            }
        }
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < workers; ++t) pool.emplace_back(work, std::ref(*analyses[t]));
    work(*analyses[0]);
    for (std::thread& t : pool) t.join();
    return runs;
}
