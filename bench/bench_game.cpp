// The game frame by frame on the headless backend: the slot-game mode plays the fixture machine
// (tests/fixtures/game) from a scripted input, one game every 260 frames (bet, lever, three
// stops, a payout of 15), with drawing included, exactly as the frame loop of pachislot-headless
// runs it: window messages, clear, input, the mode's update and draw, present. One benchmark
// iteration is one frame. Beside it, the floor: one memcpy of a 1920 x 1080 frame.
//
// Where the time of a frame goes is measured on the side, through the linker's --wrap of the
// effect run (CEffectData::run) and of the kit's drawing operations (bench/CMakeLists.txt):
//   effect run   the commands of the effect script, without the drawing they ask for
//   compositor   every drawing operation: the effect run's images and reels, the clear of the
//                off-screen, the menu, the copy to the back buffer, the clear of the back buffer
//   rest         input, the slot flows, reel motion, state export, timing refresh, sound serving,
//                present
// After the table the shares and the ratio to the floor are printed.
//     bench_game --benchmark_min_time=2
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/GameMode_SlotGameMain.h"
#include "app/KeyInput.h"
#include "platform/headless.h"
#include "platform/kit.h"

class CDataList;
class CEffectData;
class CEffectTimingManager;

namespace {

using Clock = std::chrono::steady_clock;

// Time spent inside the wrapped calls, in ns. Only the outermost wrapped call counts.
struct Profile {
    int64_t run = 0;              // the effect run, drawing included
    int64_t compositorInRun = 0;  // drawing asked for by the effect run
    int64_t compositorOther = 0;  // drawing outside it
    int32_t depth = 0;
    bool inRun = false;
} g_profile;

int64_t Ns(Clock::duration d) { return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count(); }

// Times one drawing operation.
template <class F>
int32_t TimedDraw(F&& draw) {
    if (g_profile.depth++ > 0) {
        const int32_t result = draw();
        --g_profile.depth;
        return result;
    }
    const Clock::time_point start = Clock::now();
    const int32_t result = draw();
    const int64_t ns = Ns(Clock::now() - start);
    --g_profile.depth;
    (g_profile.inRun ? g_profile.compositorInRun : g_profile.compositorOther) += ns;
    return result;
}

}  // namespace

// The wrapped symbols: __real_X is the original, __wrap_X is called in its place.
extern "C" {
bool __real__ZN11CEffectData3runERK9CDataListR20CEffectTimingManageri(CEffectData*, const CDataList&,
                                                                      CEffectTimingManager&, int32_t);
bool __wrap__ZN11CEffectData3runERK9CDataListR20CEffectTimingManageri(CEffectData* self,
                                                                      const CDataList& table,
                                                                      CEffectTimingManager& timings,
                                                                      int32_t screen) {
    const Clock::time_point start = Clock::now();
    g_profile.inRun = true;
    const bool result =
        __real__ZN11CEffectData3runERK9CDataListR20CEffectTimingManageri(self, table, timings, screen);
    g_profile.inRun = false;
    g_profile.run += Ns(Clock::now() - start);
    return result;
}

#define PACHISLOT_WRAP(name, params, args)                    \
    int32_t __real_##name params;                             \
    int32_t __wrap_##name params {                            \
        return TimedDraw([&] { return __real_##name args; }); \
    }

PACHISLOT_WRAP(_ZN3kit9DrawImageEiiii, (int32_t x, int32_t y, int32_t image, int32_t trans),
               (x, y, image, trans))
PACHISLOT_WRAP(_ZN3kit13DrawImagePartEiiiiiiiiii,
               (int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t image,
                int32_t trans, int32_t mx, int32_t my),
               (x, y, sx, sy, w, h, image, trans, mx, my))
PACHISLOT_WRAP(_ZN3kit19DrawImagePartScaledEiiiiiiiiii,
               (int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t sx, int32_t sy, int32_t w, int32_t h,
                int32_t image, int32_t trans),
               (x1, y1, x2, y2, sx, sy, w, h, image, trans))
PACHISLOT_WRAP(_ZN3kit20DrawImagePartScaledFEffffiiiiii,
               (float x1, float y1, float x2, float y2, int32_t sx, int32_t sy, int32_t w, int32_t h,
                int32_t image, int32_t trans),
               (x1, y1, x2, y2, sx, sy, w, h, image, trans))
PACHISLOT_WRAP(_ZN3kit11BlendImagesEiiiiiiiiiiiii,
               (int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h,
                int32_t i, int32_t j, int32_t k, int32_t l, int32_t m),
               (a, b, c, d, e, f, g, h, i, j, k, l, m))
PACHISLOT_WRAP(_ZN3kit15ClearDrawTargetEv, (), ())
PACHISLOT_WRAP(_ZN3kit15ClearDrawTargetEiiii, (int32_t x1, int32_t y1, int32_t x2, int32_t y2),
               (x1, y1, x2, y2))
PACHISLOT_WRAP(_ZN3kit16DrawTextWithFontEiiPKcjiji,
               (int32_t x, int32_t y, const char* text, uint32_t colour, int32_t font, uint32_t edge,
                int32_t vertical),
               (x, y, text, colour, font, edge, vertical))
PACHISLOT_WRAP(_ZN3kit13DrawRectangleEiiiiji,
               (int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t fill),
               (x1, y1, x2, y2, colour, fill))
PACHISLOT_WRAP(_ZN3kit8DrawLineEiiiiji,
               (int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t thickness),
               (x1, y1, x2, y2, colour, thickness))
#undef PACHISLOT_WRAP
}

namespace {

namespace fs = std::filesystem;

constexpr int kGameFrames = 260;  // one game of the script
constexpr int kScriptGames = 2000;

// One game every 260 frames: bet 3, the lever, left, centre and right stops; the payout of 15
// takes about 105 frames and the next game starts after it.
std::string PlayScript() {
    std::string script;
    for (int g = 0; g < kScriptGames; ++g) {
        const int f = g * kGameFrames;
        script += std::to_string(f + 10) + " press 3\n" + std::to_string(f + 30) + " press UP\n" +
                  std::to_string(f + 70) + " press LEFT\n" + std::to_string(f + 85) + " press DOWN\n" +
                  std::to_string(f + 100) + " press RIGHT\n";
    }
    return script;
}

// A private copy of the fixture machine as the working directory (the game writes its log there).
class MachineDir {
public:
    MachineDir() : previous_(fs::current_path()) {
        dir_ = fs::temp_directory_path() / ("pachislot_bench_game_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::copy(fs::path(PACHISLOT_SOURCE_DIR) / "tests/fixtures/game", dir_, fs::copy_options::recursive);
        fs::current_path(dir_);
    }
    ~MachineDir() {
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }

private:
    fs::path previous_, dir_;
};

// One frame of the frame loop; false when the game asked to end.
bool Frame(IGameModeBase& mode) {
    if (kit::ProcessWindowMessages() != 0) return false;
    kit::ClearDrawTarget();
    kit::ClearDebugText();
    CKeyInput_S::GetInstance().UpdateInput();
    const GameModeCode code = mode.Update(0);
    kit::PresentFrame();
    return code == kGameModeStay;
}

struct Shares {
    double fps = 0, runPct = 0, compositorPct = 0, compositorInRunPct = 0, restPct = 0, nsPerFrame = 0;
};
Shares g_shares;
double g_memcpyNs = 0;

void BM_GameFrame(benchmark::State& state) {
    MachineDir dir;
    kit::headless::ResetOptions();
    kit::headless::SetSeed(1);
    std::string error;
    if (!kit::headless::SetInputScript(PlayScript(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    kit::SelectBackend(kit::Backend::Headless);
    kit::SetStringEncoding(65001);
    kit::SetScreenMode(1920, 1080, 32, 60);
    if (kit::KitInit() != 0) {
        state.SkipWithError("the kit did not start");
        return;
    }
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::SetScaleFilter(kit::kFilterBilinear);
    {
        CGameMode_SlotGameMain mode;
        mode.Init();
        for (int i = 0; i < 5; ++i) Frame(mode);  // loading and the first frames of the game
        g_profile = Profile{};
        int64_t frames = 0;
        const Clock::time_point start = Clock::now();
        for (auto _ : state) {
            if (!Frame(mode)) {
                state.SkipWithError("the game ended");
                break;
            }
            ++frames;
        }
        const int64_t total = Ns(Clock::now() - start);
        state.SetItemsProcessed(frames);
        if (frames > 0 && total > 0) {
            const double compositor = double(g_profile.compositorInRun + g_profile.compositorOther);
            g_shares.nsPerFrame = double(total) / double(frames);
            g_shares.fps = 1e9 * double(frames) / double(total);
            g_shares.runPct = 100.0 * double(g_profile.run - g_profile.compositorInRun) / double(total);
            g_shares.compositorPct = 100.0 * compositor / double(total);
            g_shares.compositorInRunPct = 100.0 * double(g_profile.compositorInRun) / double(total);
            g_shares.restPct = 100.0 - g_shares.runPct - g_shares.compositorPct;
            state.counters["fps"] = g_shares.fps;
            state.counters["run%"] = g_shares.runPct;
            state.counters["draw%"] = g_shares.compositorPct;
            state.counters["rest%"] = g_shares.restPct;
        }
    }
    kit::KitEnd();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: copying one 1920 x 1080 frame of 32-bit pixels.
void BM_FrameMemcpy(benchmark::State& state) {
    std::vector<uint8_t> a(size_t(1920) * 1080 * 4, 1), b(a.size(), 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.size()));
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the floor's time per iteration for the summary.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.benchmark_name().rfind("BM_FrameMemcpy", 0) == 0 && run.iterations > 0) {
                g_memcpyNs = run.real_accumulated_time * 1e9 / double(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (g_shares.fps > 0) {
        std::printf(
            "\nfixture machine, headless, drawing included: %.0f frames per second (%.2f ms a frame)\n",
            g_shares.fps, g_shares.nsPerFrame / 1e6);
        std::printf("  effect run (its commands, without drawing): %5.1f %%\n", g_shares.runPct);
        std::printf(
            "  compositor (all drawing):                    %5.1f %%  (of it, asked for by the run: %.1f "
            "%%)\n",
            g_shares.compositorPct, g_shares.compositorInRunPct);
        std::printf("  rest (input, flows, reels, export, sounds):  %5.1f %%\n", g_shares.restPct);
        if (g_memcpyNs > 0) {
            std::printf("  a frame costs %.1f memcpy copies of a 1920 x 1080 frame (%.3f ms each)\n",
                        g_shares.nsPerFrame / g_memcpyNs, g_memcpyNs / 1e6);
        }
    }
    return 0;
}
