// The reel-control test's Init on the bundled machine (machine/): building the reels and control
// tables, reading the lottery, computing every case (6 stop orders x the tested flags x 21^3
// presses), the pattern table and the reach counts. It runs before the test screen's first frame,
// so it should take well under a second. Beside it, the floor: the stop computations alone, three
// CReelController::ComputeStop calls per case on the same tables, with nothing recorded.
//     bench_controltest --benchmark_min_time=2
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "controltest/GameState_ControlTestMain.h"
#include "data/DataList.h"
#include "platform/headless.h"
#include "platform/kit.h"

namespace {

// The bundled machine's resource table from the test's launch list, loaded once.
CDataList& Table() {
    static CDataList* table = [] {
        std::filesystem::current_path(std::filesystem::path(PACHISLOT_SOURCE_DIR) / "machine");
        kit::headless::ResetOptions();
        kit::SelectBackend(kit::Backend::Headless);
        if (kit::KitInit() != 0) std::abort();
        auto* t = new CDataList;
        if (!t->LoadLaunchList("data/launchData/controlTest.act")) std::abort();
        while (kit::GetPendingLoadCount() != 0) usleep(1000);
        if (!t->CheckLoaded()) std::abort();
        return t;
    }();
    return *table;
}

void BM_ControlTestInit(benchmark::State& s) {
    CDataList& table = Table();
    int64_t cases = 0;
    for (auto _ : s) {
        CGameState_ControlTestMain state;
        if (!state.Init(table)) {
            s.SkipWithError("Init failed");
            return;
        }
        cases = static_cast<int64_t>(state.Results().size());
        benchmark::DoNotOptimize(state.Results().data());
    }
    s.counters["cases"] = static_cast<double>(cases);
    s.SetItemsProcessed(s.iterations() * cases);
}
BENCHMARK(BM_ControlTestInit)->Unit(benchmark::kMillisecond);

// The floor: the same stop computations on the same controller, nothing else.
void BM_ComputeStopOnly(benchmark::State& s) {
    CDataList& table = Table();
    CGameState_ControlTestMain loaded;
    if (!loaded.Init(table)) {
        s.SkipWithError("Init failed");
        return;
    }
    CReelController controller = loaded.Core().reelController;
    const std::vector<LotteryFlag>& flags = loaded.Core().randomizer.Flags();
    const int32_t n = loaded.SymbolCount();
    int64_t cases = 0;
    for (auto _ : s) {
        std::vector<int32_t> order = {0, 1, 2};
        int32_t sum = 0;
        cases = 0;
        do {
            for (const int32_t row : loaded.FlagList()) {
                const LotteryFlag& flag = flags[static_cast<size_t>(row)];
                for (int32_t c = 0; c < n * n * n; ++c, ++cases) {
                    const int32_t press[3] = {c / (n * n), c / n % n, c % n};
                    controller.ResetPresses();
                    for (const int32_t r : order)
                        sum += controller.ComputeStop(flag.flagNumber, flag.bonusNumber, r, press[r]);
                }
            }
        } while (std::next_permutation(order.begin(), order.end()));
        benchmark::DoNotOptimize(sum);
    }
    s.SetItemsProcessed(s.iterations() * cases);
}
BENCHMARK(BM_ComputeStopOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
