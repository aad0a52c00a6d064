#include "machinetools/PayoutSimulator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <thread>

#include "machinetools/MachineFolder.h"
#include "slot/ModeRules.h"
#include "slot/StopOrder.h"

namespace {

// The largest bet a bet mask allows; 0 for none.
int32_t LargestBet(int32_t mask) {
    for (int32_t bet = 3; bet >= 1; --bet) {
        if (mask >> (bet - 1) & 1) return bet;
    }
    return 0;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

bool CPayoutSimulator::Load(CMachineFolder& folder, std::vector<std::string>& errors) {
    if (!core.LoadReels(folder.table, folder.sysData)) {
        errors.push_back(folder.launchPath +
                         ": the reels or the control file cannot be read (the log says why)");
        return false;
    }
    if (!core.LoadLottery(folder.table, folder.sysData, 0)) {
        errors.push_back(folder.launchPath + ": the lottery file cannot be read (the log says why)");
        return false;
    }
    if (!core.LoadCasts(folder.table, folder.sysData)) {
        errors.push_back(folder.launchPath + ": the cast file cannot be read (the log says why)");
        return false;
    }
    if (core.reels.size() != 3) {
        errors.push_back(folder.launchPath + ": the simulator plays machines of three reels");
        return false;
    }
    return true;
}

void CPayoutSimulator::Start(int32_t setting, uint64_t seed) {
    core.ResetState();
    core.state.set = setting;
    core.castTable.ResetGame();
    for (CReel& reel : core.reels) reel.RestoreAt(0, reel.PositionAtPress());
    core.randomizer.Seed(static_cast<int64_t>(static_cast<uint32_t>(seed)));
    std::seed_seq pressSeed{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32), 0x9e3779b9u};
    presses_.seed(pressSeed);
    lastBet_ = 0;
    batchGames_ = batchIn_ = batchOut_ = 0;
    batches_.clear();
}

void CPayoutSimulator::StopReelsAtRandom() {
    const StopOrder& order = kStopOrders[Below(kStopOrderCount)];
    for (const int32_t r : order) {
        CReel& reel = core.reels[static_cast<size_t>(r)];
        reel.TurnAt(Below(static_cast<uint32_t>(reel.SymbolCount())));
        core.reelController.StopReel(core, r);
        reel.RestoreAt(static_cast<uint32_t>(reel.StopIndex()),
                       reel.PositionAtPress());  // the slide, done at once
    }
}

bool CPayoutSimulator::PlayOne(SimulationResult& result) {
    CSlotState& s = core.state;
    const uint32_t outBefore = static_cast<uint32_t>(s.outCount);

    // Bet: a replay bets the last bet again; otherwise the most the mode allows.
    const std::optional<int32_t> mask = core.randomizer.FindBetRule(s.gameMode);
    const int32_t bet = s.isReplay ? lastBet_ : (mask ? LargestBet(*mask) : 0);
    if (!mask || bet == 0 || (*mask >> (bet - 1) & 1) == 0) {
        result.error = "game mode " + std::to_string(s.gameMode) + " has no bet rule that allows a bet of " +
                       std::to_string(std::max(bet, 1)) + ": the game would lock up here";
        return false;
    }
    const bool normal = s.gameMode == 0;
    s.betNum = bet;
    lastBet_ = bet;
    s.inCount = static_cast<int32_t>(static_cast<uint32_t>(s.inCount) + static_cast<uint32_t>(bet));
    s.payout = 0;

    // Waiting: the per-game reset and the lottery.
    core.castTable.ResetGame();
    const int32_t heldBefore = s.bonusID;
    core.randomizer.Draw(s);
    if (heldBefore == 0 && s.bonusID != 0) ++result.bonusesDrawn[s.bonusID];

    // Reels.
    core.reelController.StartReels(core, s.flagID, s.bonusID, s.betNum);
    StopReelsAtRandom();

    // Payout.
    if (!core.castTable.Evaluate(core)) {
        result.error = "bet " + std::to_string(bet) + " has no pay-line group";
        return false;
    }
    int32_t amount = core.castTable.PayoutAmount(s);
    const int32_t modeBefore = s.gameMode;
    ApplyHits(core.castTable.Hits(), s);
    if (modeBefore == 0 && s.gameMode != 0) ++result.modeEntries[s.gameMode];
    const bool silent = amount < 0;
    if (silent) amount = -amount;
    if (s.isReplay) {
        UpdateModeLimits(s, false);
    } else {
        if (!silent) {
            for (int32_t i = 0; i < amount; ++i) {
                s.outCount = static_cast<int32_t>(static_cast<uint32_t>(s.outCount) + 1u);
                ++s.payout;
                if (s.modeLim[0] > 0 && !s.isGameLim[0]) --s.modeLim[0];
            }
        }
        UpdateModeLimits(s, amount >= 1 && !silent);
    }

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
    while (result.games < maxGames && (result.halfWidth <= 0 || result.halfWidth > targetHalfWidth)) {
        // Half-widths shrink with the square root of the games: aim a little past the estimate.
        const double ratio = result.halfWidth > 0 ? result.halfWidth / targetHalfWidth : 2.0;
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
        if ((t.set != setting && t.set != -1) || (t.bet != bet && t.bet != -1) ||
            (t.gameMode != 0 && t.gameMode != -1) || (t.rtMode != 0 && t.rtMode != -1)) {
            continue;
        }
        for (size_t i = 0; i < t.weights.size() && i < flags.size(); ++i) {
            if (flags[i].bonusNumber > 0 && t.total > 0) {
                result[flags[i].bonusNumber] += double(t.weights[i]) / double(t.total);
            }
        }
        break;
    }
    return result;
}

std::string CPayoutSimulator::BonusName(int32_t bonus) const {
    const std::vector<LotteryFlag>& flags = core.randomizer.Flags();
    const std::vector<std::string>& names = core.randomizer.FlagNames();
    for (size_t i = 0; i < flags.size(); ++i) {
        if (flags[i].bonusNumber == bonus && flags[i].flagNumber == 0) return names[i];
    }
    for (size_t i = 0; i < flags.size(); ++i) {
        if (flags[i].bonusNumber == bonus) return names[i];
    }
    return "bonus " + std::to_string(bonus);
}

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
        for (size_t i = next++; i < settings.size(); i = next++) {
            results[i] = sims[i]->Run(settings[i], seed + 1000003ull * static_cast<uint64_t>(settings[i]),
                                      minGames, maxGames, targetHalfWidth);
        }
    };
    std::vector<std::thread> workers;
    for (int32_t t = 1; t < std::min<int32_t>(threads, static_cast<int32_t>(settings.size())); ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& t : workers) t.join();
    return results;
}
