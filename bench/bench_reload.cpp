// The live reload of the show (F5) on the bundled machine, Lantern Tide, headless, beside what it
// saves: the start of the slot game (the launch list loaded, the state's Init), which a restart
// would cost.
//   ReloadAfterScriptEdit  the effect script read again (twice: the trial beside the running show,
//                          then the swap); unchanged pictures, sounds and fonts are kept
//   ReloadEverything       every file of the launch list has a new time: everything is loaded again
//   StartTheGame           the reference: a fresh resource table and slot-game state
//     bench_reload --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "MachineCopy.h"
#include "app/GameState_SlotGameMain.h"
#include "data/DataList.h"
#include "platform/headless.h"
#include "platform/kit.h"

namespace {

namespace fs = std::filesystem;

// The slot game started on the machine in the working directory.
struct Game {
    CDataList table;
    std::unique_ptr<CGameState_SlotGameMain> state = std::make_unique<CGameState_SlotGameMain>();
    bool Start() {
        if (!table.LoadLaunchList("data/launchData/gameMain.act")) return false;
        while (kit::GetPendingLoadCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return table.CheckLoaded() && state->Init(table);
    }
    ~Game() {
        state.reset();
        table.ReleaseAll();
    }
};

void TouchEveryFile() {
    const auto now = fs::file_time_type::clock::now();
    for (const auto& entry : fs::recursive_directory_iterator("data"))
        if (entry.is_regular_file()) fs::last_write_time(entry.path(), now);
}

void Reload(benchmark::State& state, bool everything) {
    MachineCopy machine("bench_reload");
    kit::headless::ResetOptions();
    kit::SelectBackend(kit::Backend::Headless);
    if (kit::KitInit() != 0) return state.SkipWithError("the kit did not start");
    {
        Game game;
        if (!game.Start()) return state.SkipWithError("the bundled machine did not start");
        for (auto _ : state) {
            if (everything) {
                state.PauseTiming();
                TouchEveryFile();
                state.ResumeTiming();
            }
            game.state->ReloadShow(game.table);
            if (!game.state->LastReload().swapped) return state.SkipWithError("the reload failed");
        }
    }
    kit::KitEnd();
}

void BM_ReloadAfterScriptEdit(benchmark::State& state) { Reload(state, false); }
void BM_ReloadEverything(benchmark::State& state) { Reload(state, true); }

void BM_StartTheGame(benchmark::State& state) {
    MachineCopy machine("bench_reload");
    kit::headless::ResetOptions();
    kit::SelectBackend(kit::Backend::Headless);
    if (kit::KitInit() != 0) return state.SkipWithError("the kit did not start");
    for (auto _ : state) {
        Game game;
        if (!game.Start()) return state.SkipWithError("the bundled machine did not start");
    }
    kit::KitEnd();
}

}  // namespace

BENCHMARK(BM_ReloadAfterScriptEdit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReloadEverything)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartTheGame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
