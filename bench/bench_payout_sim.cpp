// The payout simulator on the bundled machine (machine/, setting 1), in games per CPU second
// (items_per_second), beside the same games played press by press through the game's objects
// (StopReel, Evaluate, the medals one at a time), and the exact analysis of one setting per
// player. Each iteration plays a block of games of one long run, so the tables the simulator
// builds on first use are built before the measured blocks.
//     bench_payout_sim --benchmark_min_time=2
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "machinetools/MachineFolder.h"
#include "machinetools/ParAnalysis.h"
#include "machinetools/PayoutSimulator.h"
#include "machinetools/PressByPressPlayer.h"

namespace {

constexpr int64_t kBlock = 100000;

CMachineFolder& Folder() {
    static CMachineFolder* folder = [] {
        auto* f = new CMachineFolder;
        std::string error;
        if (!f->Open(std::string(PACHISLOT_SOURCE_DIR) + "/machine", CMachineFolder::kDefaultLaunchList,
                     error))
            std::abort();
        return f;
    }();
    return *folder;
}

template <class Player>
void PlayBlocks(benchmark::State& s) {
    Player player;
    std::vector<std::string> errors;
    if (!player.Load(Folder(), errors)) {
        s.SkipWithError("the bundled machine cannot be loaded");
        return;
    }
    player.Start(1, 1);
    SimulationResult result;
    player.Play(10 * kBlock, result);  // warm up: tables and caches
    for (auto _ : s) {
        if (!player.Play(kBlock, result)) {
            s.SkipWithError(result.error.c_str());
            return;
        }
    }
    s.SetItemsProcessed(s.iterations() * kBlock);
}

void BM_PayoutSimulator(benchmark::State& s) { PlayBlocks<CPayoutSimulator>(s); }
BENCHMARK(BM_PayoutSimulator)->Unit(benchmark::kMillisecond);

void BM_PressByPress(benchmark::State& s) { PlayBlocks<CPressByPressPlayer>(s); }
BENCHMARK(BM_PressByPress)->Unit(benchmark::kMillisecond);

void BM_ParAnalysis(benchmark::State& s) {
    CParAnalysis par;
    std::vector<std::string> errors;
    if (!par.Load(Folder(), errors)) {
        s.SkipWithError("the bundled machine cannot be loaded");
        return;
    }
    const ParPlayer player = s.range(0) == 0 ? ParPlayer::kRandom : ParPlayer::kFullAim;
    ParFigures figures;
    std::string error;
    par.Analyse(1, player, figures, error);  // the line-up tables, shared by every setting
    for (auto _ : s) {
        if (!par.Analyse(1, player, figures, error)) {
            s.SkipWithError(error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_ParAnalysis)->Arg(0)->Arg(1)->ArgName("aim")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
