// The game frame by frame on the headless backend: the slot-game mode plays the bundled machine,
// Lantern Tide, through the scripted session of tests/support/LanternTidePlay.h (normal play, a
// reach, the BIG with its fanfare and JAC games, the menu's pages), with drawing included,
// exactly as the frame loop of pachislot-headless runs it: window messages, clear, input, the
// mode's update and draw, present.
//
// Each frame's cost is the CPU time of the whole process (every thread, so the background
// loader counts too), read before and after the frame; wall time is shared with whatever else
// the machine runs. Frames are sorted into phases by the slot state:
//   spinning   normal play, a reel turning          at rest   normal play, every reel at rest
//   fanfare    a bonus has begun, before its first game   bonus   BIG, REG and JAC games
//   menu       the menu open
// For each phase the median and p99 of the frames are printed, with the median as a multiple
// of one memcpy of a 1920 x 1080 frame, timed in CPU time in the same repetition. Each
// repetition plays the session from a fresh copy of the machine; the table shows the median over
// the repetitions of each figure.
//     bench_game                  (5 repetitions)
//     bench_game --repetitions 9
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MachineCopy.h"
#include "app/GameMode_SlotGameMain.h"
#include "app/GameState_SlotGameMain.h"
#include "app/KeyExport.h"
#include "app/KeyInput.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "support/LanternTidePlay.h"

namespace {

constexpr int64_t kSessionFrames = 3600;

enum Phase : int32_t { kSpinning, kAtRest, kFanfare, kBonus, kMenu, kPhaseCount };
constexpr const char* kPhaseNames[] = {"spinning", "at rest", "fanfare", "bonus games", "menu open"};
static_assert(std::size(kPhaseNames) == kPhaseCount);

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5));
    return v[i];
}

// The slot-game mode with its main state in reach, for sorting frames into phases.
class ObservedMode : public CGameMode_SlotGameMain {
public:
    const CGameState_SlotGameMain* Game() const {
        return dynamic_cast<const CGameState_SlotGameMain*>(state.get());
    }
};

// Sorts frames by the slot state after their update.
class PhaseTracker {
public:
    Phase Classify(const ObservedMode& mode) {
        const CGameState_SlotGameMain* game = mode.Game();
        if (CKeyExport_S::GetInstance().IsMenuOpen()) return kMenu;
        if (!game) return kAtRest;
        const CSlotMachine& core = game->Core();
        const bool spinning = std::any_of(core.reels.begin(), core.reels.end(),
                                          [](const CReel& r) { return r.State() != CReel::kAtRest; });
        const int32_t gameMode = core.state.gameMode;
        if (gameMode != 0 && previousMode_ == 0) fanfare_ = true;
        if (gameMode == 0 || spinning) fanfare_ = false;
        previousMode_ = gameMode;
        if (fanfare_) return kFanfare;
        if (gameMode != 0) return kBonus;
        return spinning ? kSpinning : kAtRest;
    }

private:
    int32_t previousMode_ = 0;
    bool fanfare_ = false;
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

// The floor: one memcpy of a 1920 x 1080 frame of 32-bit pixels, in CPU ms (median of 31).
double MemcpyMs() {
    std::vector<uint8_t> a(size_t(1920) * 1080 * 4, 1), b(a.size(), 2);
    std::vector<double> times;
    for (int i = 0; i < 31; ++i) {
        const double start = CpuMs();
        std::memcpy(b.data(), a.data(), a.size());
        asm volatile("" : : "r"(b.data()) : "memory");
        times.push_back(CpuMs() - start);
    }
    return Percentile(times, 0.5);
}

struct Repetition {
    std::array<std::vector<double>, kPhaseCount> frames;  // CPU ms of each frame, by phase
    std::vector<double> all;
    double memcpyMs = 0.0;
    bool ok = false;
};

Repetition PlaySession() {
    Repetition rep;
    MachineCopy machine("bench_game");
    kit::headless::ResetOptions();
    kit::headless::SetSeed(lanterntide::kSeed);
    std::string error;
    if (!kit::headless::SetInputScript(lanterntide::SessionScript(), &error)) {
        std::fprintf(stderr, "bench_game: %s\n", error.c_str());
        return rep;
    }
    kit::SelectBackend(kit::Backend::Headless);
    kit::SetStringEncoding(65001);
    kit::SetScreenMode(1920, 1080, 32, 60);
    if (kit::KitInit() != 0) {
        std::fprintf(stderr, "bench_game: the kit did not start\n");
        return rep;
    }
    rep.memcpyMs = MemcpyMs();
    {
        ObservedMode mode;
        mode.Init();
        PhaseTracker phases;
        for (int64_t f = 0; f < kSessionFrames; ++f) {
            const double start = CpuMs();
            if (!Frame(mode)) break;
            const double ms = CpuMs() - start;
            if (f < 5) continue;  // the loading screen and the first frames of the game
            rep.frames[phases.Classify(mode)].push_back(ms);
            rep.all.push_back(ms);
        }
        rep.ok = int64_t(rep.all.size()) == kSessionFrames - 5;
    }
    kit::KitEnd();
    return rep;
}

double MedianOf(std::vector<double> v) { return Percentile(std::move(v), 0.5); }

}  // namespace

int main(int argc, char** argv) {
    int repetitions = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repetitions") == 0 && i + 1 < argc)
            repetitions = std::max(1, std::atoi(argv[++i]));
    }
    std::vector<Repetition> reps;
    for (int r = 0; r < repetitions; ++r) {
        reps.push_back(PlaySession());
        if (!reps.back().ok) {
            std::fprintf(stderr, "bench_game: the session ended early\n");
            return 1;
        }
        std::fprintf(stderr, "repetition %d of %d done\n", r + 1, repetitions);
    }
    std::vector<double> memcpys;
    for (const Repetition& rep : reps) memcpys.push_back(rep.memcpyMs);
    const double memcpyMs = MedianOf(memcpys);

    std::printf("Lantern Tide, %lld scripted frames, headless, CPU time of all threads per frame\n",
                static_cast<long long>(kSessionFrames));
    std::printf("median over %d repetitions; one 1920x1080 memcpy = %.3f ms CPU\n\n", repetitions, memcpyMs);
    std::printf("%-12s %7s %10s %9s %12s\n", "phase", "frames", "median ms", "p99 ms", "x memcpy");
    auto row = [&](const char* name, auto&& framesOf) {
        std::vector<double> medians, p99s, ratios;
        size_t count = 0;
        for (const Repetition& rep : reps) {
            const std::vector<double>& f = framesOf(rep);
            count = f.size();
            medians.push_back(MedianOf(f));
            p99s.push_back(Percentile(f, 0.99));
            ratios.push_back(MedianOf(f) / rep.memcpyMs);
        }
        std::printf("%-12s %7zu %10.2f %9.2f %12.1f\n", name, count, MedianOf(medians), MedianOf(p99s),
                    MedianOf(ratios));
    };
    for (int32_t p = 0; p < kPhaseCount; ++p) {
        row(kPhaseNames[p],
            [p](const Repetition& rep) -> const std::vector<double>& { return rep.frames[p]; });
    }
    row("all frames", [](const Repetition& rep) -> const std::vector<double>& { return rep.all; });
    return 0;
}
