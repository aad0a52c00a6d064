/*
 * Plays slot games by table lookup and turns the medal totals into a payout rate with a confidence
 * half-width. Load must come first: it fills the slot core and creates the rule tables that every
 * game reads. Run then calls Start, which resets the slot state and caches, and Play, which loops
 * over PlayOne and extends the run until the half-width is small enough. State passes from one
 * game to the next through core.state and lastBet_, while finished batches collect in batches_ for
 * CloseBatch. SimulateSettings spreads the settings over threads, with one simulator for each.
 */
#include "machinetools/PayoutSimulator.h"
#include "platform/kit.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <thread>

#include "machinetools/MachineFolder.h"

namespace {

// Counts the CPU time of the calling thread only, so both readings of a difference must be taken
// on the same thread, as Play does.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

bool CPayoutSimulator::Load(CMachineFolder& folder, std::vector<std::string>& errors) {
    if (!core.LoadReels(folder.table, folder.sysData)) {
        errors.push_back(folder.launchPath + ": " +
                         _("the reels or the control file cannot be read (the log says why)"));
        return false;
    }
    if (!core.LoadLottery(folder.table, folder.sysData, 0)) {
        errors.push_back(folder.launchPath + ": " + _("the lottery file cannot be read (the log says why)"));
        return false;
    }
    if (!core.LoadCasts(folder.table, folder.sysData)) {
        errors.push_back(folder.launchPath + ": " + _("the cast file cannot be read (the log says why)"));
        return false;
    }
    // PlayOne draws exactly three press positions, and a case index is made of one stop order and
    // those three, so another reel count cannot be represented.
    if (core.reels.size() != 3) {
        errors.push_back(folder.launchPath + ": " + _("the simulator plays machines of three reels"));
        return false;
    }
    for (const CReel& reel : core.reels) {
        if (reel.SymbolCount() != CRuleTables::kSymbols) {
            errors.push_back(folder.launchPath + ": " +
                             kit::Format(_("reel %d does not have 21 symbols; the reel control describes no other"),
                                         reel.ReelId()));
            return false;
        }
    }
    // The row cache holds pointers into the rule tables. Replacing the tables destroys what those
    // pointers refer to, so the cache is emptied in the same step.
    tables_ = std::make_unique<CRuleTables>(core.reelController, core.castTable, core.reels);
    rowLineUps_.assign(core.randomizer.Flags().size(), {});
    return true;
}

// Puts back everything a run changes, so the same setting and seed replay the same games. The
// line-up cache stays, because its entries depend on the flag, bonus, mode and bet but not on the
// setting.
void CPayoutSimulator::Start(int32_t setting, uint64_t seed) {
    core.ResetState();
    core.state.set = setting;
    // The lottery takes only the low 32 bits of the seed, whereas the presses use both halves. Two
    // seeds that differ only in the high half share the lottery's number stream but not the
    // presses.
    core.randomizer.Seed(static_cast<int64_t>(static_cast<uint32_t>(seed)));
    SeedPresses(presses_, seed);
    lastBet_ = 0;
    batchGames_ = batchIn_ = batchOut_ = 0;
    batches_.clear();
    // The fresh caches hold INT_MIN as their mode and bet, which matches no real game, so the
    // first game looks up both its bet rule and its lottery table.
    betRule_ = BetRuleCache{};
    kind_ = GameKind{};
}

void CPayoutSimulator::SeedPresses(std::mt19937& presses, uint64_t seed) {
    std::seed_seq pressSeed{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32), 0x9e3779b9u};
    presses.seed(pressSeed);
}

void CPayoutSimulator::RefreshBetRule(int32_t gameMode) {
    betRule_.gameMode = gameMode;
    const std::optional<int32_t> mask = core.randomizer.FindBetRule(gameMode);
    // Whether a rule exists is kept apart from the mask, so that PlayOne can hand BetAllowed an
    // absent rule rather than a mask of 0.
    betRule_.found = mask.has_value();
    betRule_.mask = mask.value_or(0);
    betRule_.largest = mask ? LargestBet(*mask) : 0;
}

// Needs betNum already set for the coming game, since the table is looked up from the state. The
// setting is not part of the key; Start clears the cache when it changes.
void CPayoutSimulator::RefreshGameKind() {
    const CSlotState& s = core.state;
    kind_.bet = s.betNum;
    kind_.gameMode = s.gameMode;
    kind_.rtMode = s.nowRTMode;
    kind_.table = core.randomizer.FindTable(s);
}

// Call it after TakeFlag, because the flag and held bonus are read from the state. The flag is
// missing from the key since the row already fixes it. The linear search stays short, as a row
// meets few combinations of bonus, mode and bet. A null result is cached too, and PlayOne reports
// it.
const CRuleTables::CaseOutcomes* CPayoutSimulator::LineUpsOfRow(size_t row) {
    const CSlotState& s = core.state;
    for (const RowLineUps& r : rowLineUps_[row]) {
        if (r.bonus == s.bonusID && r.gameMode == s.gameMode && r.bet == s.betNum) return r.lineUps;
    }
    const CRuleTables::CaseOutcomes* lineUps =
        tables_->CaseOutcomesOf(s.flagID, s.bonusID, s.gameMode, s.betNum);
    rowLineUps_[row].push_back({s.bonusID, s.gameMode, s.betNum, lineUps});
    return lineUps;
}

bool CPayoutSimulator::PlayOne(SimulationResult& result) {
    CSlotState& s = core.state;
    // The medal counters are added and subtracted as unsigned, where wrapping is defined. If
    // outCount goes from 4294967294 to 3 within a game, the difference still comes out as 5.
    const uint32_t outBefore = static_cast<uint32_t>(s.outCount);

    // Bet: a replay bets the last bet again; otherwise the most the mode allows.
    if (s.gameMode != betRule_.gameMode) RefreshBetRule(s.gameMode);
    const int32_t bet = s.isReplay ? lastBet_ : betRule_.largest;
    if (!BetAllowed(betRule_.found ? std::optional<int32_t>(betRule_.mask) : std::nullopt, s.gameMode, bet,
                    result.error)) {
        return false;
    }
    const bool normal = s.gameMode == 0;
    s.betNum = bet;
    lastBet_ = bet;
    s.inCount = static_cast<int32_t>(static_cast<uint32_t>(s.inCount) + static_cast<uint32_t>(bet));
    s.payout = 0;

    // Waiting: the lottery, from the table of this bet, mode and RT mode (looked up again only
    // when one of them changes). Without a table, or when no weight is selected, the previous
    // flag stays, as in the game.
    if (bet != kind_.bet || s.gameMode != kind_.gameMode || s.nowRTMode != kind_.rtMode) RefreshGameKind();
    // Read before the draw, because TakeFlag may change the held bonus. Only a change from none to
    // some counts as a bonus drawn.
    const int32_t heldBefore = s.bonusID;
    const CRuleTables::CaseOutcomes* lineUps = nullptr;
    bool drawn = false;
    if (kind_.table != nullptr) {
        const int32_t k =
            CRandomizer::SelectWeight(kind_.table->weights, core.randomizer.DrawNumber(kind_.table->total));
        if (k >= 0 && static_cast<size_t>(k) < rowLineUps_.size()) {
            core.randomizer.TakeFlag(s, static_cast<size_t>(k));
            lineUps = LineUpsOfRow(static_cast<size_t>(k));
            drawn = true;
        }
    }
    if (!drawn) lineUps = tables_->CaseOutcomesOf(s.flagID, s.bonusID, s.gameMode, bet);
    if (heldBefore == 0 && s.bonusID != 0) ++result.bonusesDrawn[s.bonusID];

    // Reels: a random stop order, then a random press position for each reel in that order.
    const int32_t order = static_cast<int32_t>(Below(6));
    const int32_t p1 = static_cast<int32_t>(Below(CRuleTables::kSymbols));
    const int32_t p2 = static_cast<int32_t>(Below(CRuleTables::kSymbols));
    const int32_t p3 = static_cast<int32_t>(Below(CRuleTables::kSymbols));
    if (lineUps == nullptr) {
        result.error = kit::Format(_("bet %d has no pay-line group"), static_cast<int>(bet));
        return false;
    }
    const size_t c = static_cast<size_t>(CRuleTables::CaseOf(order, p1, p2, p3));
    const CRuleTables::Outcomes& outcomes = *lineUps->outcomes;
    // The outcome is stored in one of three forms: a single one for all cases, one per case, or
    // one per stop triple, reached through the triple that the case stops at.
    const size_t index = lineUps->only >= 0 ? static_cast<size_t>(lineUps->only)
                         : !lineUps->outcomeOfCase.empty()
                             ? lineUps->outcomeOfCase[c]
                             : outcomes.outcomeOfTriple[lineUps->stops->tripleOfCase[c]];
    const RuleOutcome& outcome = outcomes.outcomes[index];

    // Payout.
    if (outcome.replay) {
        // A replay counts its bet as paid out here, and the next game counts the same bet as
        // medals in, using lastBet_.
        s.outCount = static_cast<int32_t>(static_cast<uint32_t>(s.outCount) + static_cast<uint32_t>(bet));
        s.isReplay = 1;
    } else {
        s.isReplay = 0;
    }
    const int32_t modeBefore = s.gameMode;
    PayEvaluatedGame(s, outcome);
    if (modeBefore == 0 && s.gameMode != 0) ++result.modeEntries[s.gameMode];

    const int64_t out = static_cast<int64_t>(static_cast<uint32_t>(s.outCount) - outBefore);
    ++result.games;
    if (normal) ++result.normalGames;
    result.medalsIn += bet;
    result.medalsOut += out;
    ++batchGames_;
    batchIn_ += bet;
    batchOut_ += out;
    if (batchGames_ == kBatchGames) CloseBatch(result);
    return true;
}

// Treats the rate as a ratio of sums and measures how far each batch strays from it. Two batches
// with 60000 in and 54000 and 60000 out give a rate of 0.95, deviations of -3000 and 3000, a
// standard error of 3000 / 60000 = 0.05 and a half-width of 9.8 points. A single batch has no
// spread, so the half-width stays 0.
void CPayoutSimulator::CloseBatch(SimulationResult& result) {
    batches_.push_back({batchIn_, batchOut_});
    batchGames_ = batchIn_ = batchOut_ = 0;
    const size_t k = batches_.size();
    if (k < 2) return;
    int64_t in = 0, out = 0;
    for (const auto& [i, o] : batches_) {
        in += i;
        out += o;
    }
    const double rate = double(out) / double(in);
    double sum = 0;
    for (const auto& [i, o] : batches_) {
        const double d = double(o) - rate * double(i);
        sum += d * d;
    }
    const double meanIn = double(in) / double(k);
    const double se = std::sqrt(sum / (double(k) * double(k - 1))) / meanIn;
    result.halfWidth = 100.0 * 1.96 * se;
}

bool CPayoutSimulator::Play(int64_t games, SimulationResult& result) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    bool ok = true;
    for (int64_t g = 0; g < games && ok; ++g) ok = PlayOne(result);
    result.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.cpuSeconds += ThreadCpuSeconds() - cpuStart;
    return ok;
}

SimulationResult CPayoutSimulator::Run(int32_t setting, uint64_t seed, int64_t minGames, int64_t maxGames,
                                       double targetHalfWidth) {
    SimulationResult result;
    result.setting = setting;
    Start(setting, seed);
    if (!Play(minGames, result)) return result;
    if (targetHalfWidth <= 0) return result;
    // A half-width of 0 means no estimate yet, so play goes on, with a ratio of 2 standing in.
    while (result.games < maxGames && (result.halfWidth <= 0 || result.halfWidth > targetHalfWidth)) {
        // Half-widths shrink with the square root of the games: aim a little past the estimate.
        const double ratio = result.halfWidth > 0 ? result.halfWidth / targetHalfWidth : 2.0;
        // With 1000000 games played, a half-width of 1.0 and a target of 0.5, the ratio is 2 and
        // 1000000 x (4 x 1.05 - 1) = 3200000 more games are asked for.
        int64_t more = static_cast<int64_t>(double(result.games) * (ratio * ratio * 1.05 - 1.0));
        more = std::clamp<int64_t>(more, kBatchGames * 10, maxGames - result.games);
        if (!Play(more, result)) break;
    }
    return result;
}

std::map<int32_t, double> CPayoutSimulator::BonusProbabilities(int32_t setting) const {
    std::map<int32_t, double> result;
    const std::optional<int32_t> mask = core.randomizer.FindBetRule(0);
    const int32_t bet = mask ? LargestBet(*mask) : 3;
    const std::vector<LotteryFlag>& flags = core.randomizer.Flags();
    for (const LotteryTable& t : core.randomizer.Tables()) {
        // A -1 in a table's key fits any value. Only the first fitting table is used, hence the
        // break below, so the order of the tables matters.
        if ((t.set != setting && t.set != -1) || (t.bet != bet && t.bet != -1) ||
            (t.gameMode != 0 && t.gameMode != -1) || (t.rtMode != 0 && t.rtMode != -1)) {
            continue;
        }
        for (size_t i = 0; i < t.weights.size() && i < flags.size(); ++i) {
            if (flags[i].bonusNumber > 0 && t.total > 0) {
                // Rows carrying the same bonus add up: weights 100 and 50 in a total of 1000 give
                // 0.15.
                result[flags[i].bonusNumber] += double(t.weights[i]) / double(t.total);
            }
        }
        break;
    }
    return result;
}

std::string CPayoutSimulator::BonusName(int32_t bonus) const { return ::BonusName(core.randomizer, bonus); }

std::vector<SimulationResult> SimulateSettings(CMachineFolder& folder, const std::vector<int32_t>& settings,
                                               uint64_t seed, int64_t minGames, int64_t maxGames,
                                               double targetHalfWidth, int32_t threads,
                                               std::vector<std::string>& errors) {
    std::vector<std::unique_ptr<CPayoutSimulator>> sims;
    for (size_t i = 0; i < settings.size(); ++i) {
        auto sim = std::make_unique<CPayoutSimulator>();
        if (!sim->Load(folder, errors)) return {};
        sims.push_back(std::move(sim));
    }
    std::vector<SimulationResult> results(settings.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // The atomic counter hands each index to one thread, which then touches only its own
        // simulator and its own element of the presized results, so no lock is needed.
        for (size_t i = next++; i < settings.size(); i = next++) {
            // The seed depends on the setting and not on the thread or list position, so a
            // setting's games do not change with the thread count. Seed 1 and setting 2 give
            // 2000007.
            results[i] = sims[i]->Run(settings[i], seed + 1000003ull * static_cast<uint64_t>(settings[i]),
                                      minGames, maxGames, targetHalfWidth);
        }
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread works as well: 4 threads and 6 settings make 3 extra
    // workers.
    for (int32_t t = 1; t < std::min<int32_t>(threads, static_cast<int32_t>(settings.size())); ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& t : workers) t.join();
    return results;
}
