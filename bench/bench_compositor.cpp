// The compositor on 1920 x 1080 frames, each operation beside pixman doing the same work and
// memcpy / memset of a frame as the floor. Single-threaded. After the table, the ratios of the
// medians (or single runs) to their references are printed with the goals they are held to:
//     bench_compositor --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

using namespace kit::detail;

// Kit and pixman composites alike cover this whole area, so one pass touches 1920 * 1080 * 4 =
// 8294400 bytes of target.
constexpr int32_t kW = 1920, kH = 1080;

// A picture with every alpha value and varied colours, so that neither side can skip pixels
// that are fully opaque or fully transparent.
void FillPicture(Surface& s, uint32_t seed) {
    for (int32_t y = 0; y < s.height; ++y) {
        for (int32_t x = 0; x < s.width; ++x) {
            const uint32_t v = uint32_t(x * 7 + y * 13) + seed;
            // The modulo binds before the leading 1 is added, giving 1 to 254. For v = 100: 500 +
            // 12 = 512, 512 % 254 = 4, alpha 5. Surfaces without alpha get a constant 255.
            const uint32_t a = s.hasAlpha ? 1 + (v * 5 + (v >> 3)) % 254 : 255;  // 1-254: never 0 or 255
            s.row(y)[x] = PackRGBA(v & 0xFF, (v >> 2) & 0xFF, (x ^ y) & 0xFF, a);
        }
    }
}

// The back buffer has its own accessor, so it is handled before the lookup. Any other handle must
// belong to a live image, because the result of Find is dereferenced at once. The reference points
// at the kit's own surface: writing through it changes what the kit draws.
Surface& SurfaceOf(int32_t handle) {
    if (handle == kit::kBackBuffer) return *BackBuffer();
    return *Find<ImageResource>(handle, Kind::Image)->surface;
}

// The handle is never released, so a picture lasts for the whole process. Callers therefore make
// each picture once and keep it in a static.
int32_t MakePicture(int32_t w, int32_t h, bool alpha, uint32_t seed) {
    const int32_t handle = kit::MakeScreen(w, h, alpha ? 1 : 0);
    FillPicture(SurfaceOf(handle), seed);
    return handle;
}

// pixman borrows the pixel memory instead of copying it, so the Surface must outlive the image and
// keep its storage. The last argument is the row stride in bytes: 1920 * 4 = 7680 for a full
// frame.
pixman_image_t* Wrap(Surface& s, pixman_format_code_t format) {
    return pixman_image_create_bits(format, s.width, s.height, s.Pixels().data(), s.width * 4);
}

// Everything the benchmarks draw, made once.
struct Frames {
    int32_t picture = 0;  // full frame, straight alpha
    int32_t small = 0;    // 960 x 540, straight alpha
    int32_t opaque = 0;   // full frame opaque screen (the off-screen of the game)
    int32_t base = 0;     // BlendImages backdrop, opaque
    // The pixman images below point into these surfaces, so the surfaces must not be reassigned or
    // resized once they are wrapped.
    Surface pixmanPicture, pixmanSmall, pixmanTarget;
    pixman_image_t* pmPicture = nullptr;
    pixman_image_t* pmSmall = nullptr;
    pixman_image_t* pmTarget = nullptr;
    pixman_image_t* pmMask = nullptr;  // solid alpha 128
    // bytesA is the destination of both floors; bytesB is only the source of the memcpy.
    std::vector<uint8_t> bytesA, bytesB;

    // The order matters: the back buffer must exist before it is filled and copied, and each
    // surface copy must be finished before Wrap takes its pixel pointer.
    Frames() {
        CreateBackBuffer(kW, kH);
        FillPicture(*BackBuffer(), 99);
        picture = MakePicture(kW, kH, true, 1);
        small = MakePicture(kW / 2, kH / 2, true, 2);
        opaque = MakePicture(kW, kH, false, 3);
        base = MakePicture(kW, kH, false, 4);
        // pixman works on its own copies (premultiplied in principle; the speed is the same).
        pixmanPicture = SurfaceOf(picture);
        pixmanSmall = SurfaceOf(small);
        pixmanTarget = *BackBuffer();
        pmPicture = Wrap(pixmanPicture, PIXMAN_a8r8g8b8);
        pmSmall = Wrap(pixmanSmall, PIXMAN_a8r8g8b8);
        // The x8 format makes pixman ignore the target's top byte and treat the target as opaque;
        // the sources use a8 so that their alpha counts.
        pmTarget = Wrap(pixmanTarget, PIXMAN_x8r8g8b8);
        // pixman colours have 16 bits a channel. Multiplying by 257 widens 8 bits exactly: 255
        // becomes 65535 and 128 becomes 32896. Colour stays zero because only the alpha of this
        // mask is used.
        const pixman_color_t half = {0, 0, 0, 128 * 257};
        pmMask = pixman_image_create_solid_fill(&half);
        // assign writes each byte, so the memory is already backed by real pages when the timed
        // loops start.
        bytesA.assign(size_t(kW) * kH * 4, 1);
        bytesB.assign(size_t(kW) * kH * 4, 2);
    }
};

// Built on the first call, not during static initialisation, when the benchmarks are merely
// registered. Callers fetch it before their timed loop, so the set-up cost stays out of the
// figures.
Frames& F() {
    static Frames frames;
    return frames;
}

// The kit keeps its drawing state between calls, so a setting left by one benchmark would change
// what the next one measures. These values mean a plain, unscaled draw to the back buffer.
void ResetKitState() {
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::SetBlendMode(kit::kBlendNone, 255);
    kit::SetDrawBrightness(255, 255, 255);
    kit::SetScaleFilter(kit::kFilterNearest);
}

// Counts target bytes, even where the source is smaller. The cast comes first so that the whole
// product is 64-bit; in 32 bits it would overflow at 259 iterations.
void SetBytes(benchmark::State& state) { state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4); }

//--------------------------------------------------------------------------------------------
// Floors
//--------------------------------------------------------------------------------------------
void BM_Memcpy(benchmark::State& state) {
    Frames& f = F();
    for (auto _ : state) {
        std::memcpy(f.bytesA.data(), f.bytesB.data(), f.bytesA.size());
        // Makes the compiler assume the written memory is read, so it cannot drop the repeated
        // copies as dead stores.
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_Memset(benchmark::State& state) {
    Frames& f = F();
    for (auto _ : state) {
        std::memset(f.bytesA.data(), 0, f.bytesA.size());
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_Memset)->Unit(benchmark::kMillisecond);

//--------------------------------------------------------------------------------------------
// Blends of a full-frame picture
//--------------------------------------------------------------------------------------------
void BM_PixmanOverMask(benchmark::State& state) {
    Frames& f = F();
    for (auto _ : state) {
        // Nothing resets the target between passes, since a reset inside the loop would be timed
        // too; each pass blends onto the result of the last.
        pixman_image_composite32(PIXMAN_OP_OVER, f.pmPicture, f.pmMask, f.pmTarget, 0, 0, 0, 0, 0, 0, kW, kH);
    }
    SetBytes(state);
}
BENCHMARK(BM_PixmanOverMask)->Unit(benchmark::kMillisecond);

// State is set before the loop, so only DrawImage is timed. Parameter 128 corresponds to the alpha
// of pmMask, which keeps the two sides comparable. The closing reset stops mode and brightness
// from reaching later benchmarks.
void KitDraw(benchmark::State& state, int32_t mode, int32_t r, int32_t g, int32_t b) {
    Frames& f = F();
    ResetKitState();
    kit::SetBlendMode(mode, 128);
    kit::SetDrawBrightness(r, g, b);
    for (auto _ : state) kit::DrawImage(0, 0, f.picture, 0);
    ResetKitState();
    SetBytes(state);
}

void BM_KitAlpha(benchmark::State& state) { KitDraw(state, kit::kBlendAlpha, 255, 255, 255); }
BENCHMARK(BM_KitAlpha)->Unit(benchmark::kMillisecond);

// Red and blue are dimmed while green stays at full. The reference is the same masked OVER as for
// BM_KitAlpha, which has no brightness step, and the goal is 1.2 instead of 1.0.
void BM_KitAlphaBright(benchmark::State& state) { KitDraw(state, kit::kBlendAlpha, 200, 255, 160); }
BENCHMARK(BM_KitAlphaBright)->Unit(benchmark::kMillisecond);

void BM_PixmanAddMask(benchmark::State& state) {
    Frames& f = F();
    for (auto _ : state) {
        // ADD saturates, so over many passes the target's channels climb and then stay at 255.
        pixman_image_composite32(PIXMAN_OP_ADD, f.pmPicture, f.pmMask, f.pmTarget, 0, 0, 0, 0, 0, 0, kW, kH);
    }
    SetBytes(state);
}
BENCHMARK(BM_PixmanAddMask)->Unit(benchmark::kMillisecond);

void BM_KitAdd(benchmark::State& state) { KitDraw(state, kit::kBlendAdd, 255, 255, 255); }
BENCHMARK(BM_KitAdd)->Unit(benchmark::kMillisecond);

//--------------------------------------------------------------------------------------------
// 960 x 540 stretched to the full frame, bilinear
//--------------------------------------------------------------------------------------------
void BM_PixmanBilinear2x(benchmark::State& state) {
    Frames& f = F();
    pixman_transform_t t;
    // A pixman transform maps target to source, so enlarging twice needs a factor of 0.5: target
    // column 1000 reads near source column 500.
    pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(f.pmSmall, &t);
    pixman_image_set_filter(f.pmSmall, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Bilinear samples at the border reach outside the 960 x 540 source. PAD repeats the edge
    // pixel there; without it the border would blend with transparent black.
    pixman_image_set_repeat(f.pmSmall, PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, f.pmSmall, f.pmMask, f.pmTarget, 0, 0, 0, 0, 0, 0, kW, kH);
    }
    // pmSmall is shared, so its identity transform is put back. The filter and repeat settings
    // stay.
    pixman_image_set_transform(f.pmSmall, nullptr);
    SetBytes(state);
}
BENCHMARK(BM_PixmanBilinear2x)->Unit(benchmark::kMillisecond);

void BM_KitBilinear2x(benchmark::State& state) {
    Frames& f = F();
    ResetKitState();
    kit::SetScaleFilter(kit::kFilterBilinear);
    kit::SetBlendMode(kit::kBlendAlpha, 128);
    for (auto _ : state) kit::DrawImagePartScaled(0, 0, kW, kH, 0, 0, kW / 2, kH / 2, f.small, 0);
    ResetKitState();
    SetBytes(state);
}
BENCHMARK(BM_KitBilinear2x)->Unit(benchmark::kMillisecond);

//--------------------------------------------------------------------------------------------
// Separable blend functions
//--------------------------------------------------------------------------------------------
void PixmanBlend(benchmark::State& state, pixman_op_t op) {
    Frames& f = F();
    for (auto _ : state) {
        pixman_image_composite32(op, f.pmPicture, nullptr, f.pmTarget, 0, 0, 0, 0, 0, 0, kW, kH);
    }
    SetBytes(state);
}
void BM_PixmanScreen(benchmark::State& state) { PixmanBlend(state, PIXMAN_OP_SCREEN); }
BENCHMARK(BM_PixmanScreen)->Unit(benchmark::kMillisecond);
void BM_PixmanOverlay(benchmark::State& state) { PixmanBlend(state, PIXMAN_OP_OVERLAY); }
BENCHMARK(BM_PixmanOverlay)->Unit(benchmark::kMillisecond);

// The backdrop is a picture of its own here, separate from the back buffer, whereas the pixman
// side blends over its target in place.
void KitBlendImages(benchmark::State& state, int32_t type) {
    Frames& f = F();
    for (auto _ : state) {
        kit::BlendImages(f.base, f.picture, kit::kBackBuffer, 0, 0, kW, kH, 0, 0, 0, 0, 255, type);
    }
    SetBytes(state);
}
void BM_KitScreen(benchmark::State& state) { KitBlendImages(state, kit::kFilterScreen); }
BENCHMARK(BM_KitScreen)->Unit(benchmark::kMillisecond);
void BM_KitOverlay(benchmark::State& state) { KitBlendImages(state, kit::kFilterOverlay); }
BENCHMARK(BM_KitOverlay)->Unit(benchmark::kMillisecond);

//--------------------------------------------------------------------------------------------
// Clearing and the off-screen copy of every frame
//--------------------------------------------------------------------------------------------
void BM_KitClear(benchmark::State& state) {
    ResetKitState();
    for (auto _ : state) kit::ClearDrawTarget();
    SetBytes(state);
}
BENCHMARK(BM_KitClear)->Unit(benchmark::kMillisecond);

void BM_KitCopyOffscreen(benchmark::State& state) {
    Frames& f = F();
    // A blend mode or brightness left over from another benchmark would turn this plain copy into
    // a blend, and the comparison with memcpy would mean nothing.
    ResetKitState();
    for (auto _ : state) kit::DrawImage(0, 0, f.opaque, 0);
    SetBytes(state);
}
BENCHMARK(BM_KitCopyOffscreen)->Unit(benchmark::kMillisecond);

//--------------------------------------------------------------------------------------------
// The reel windows of a spinning reel: a 320 x 540 window of a work screen with straight alpha,
// blended premultiplied (kind 17) at full parameter and then three fainter trail copies from
// rows further up, for each of three reels.
//--------------------------------------------------------------------------------------------
constexpr int32_t kReelRows[] = {180, 150, 120, 90};
// Paired by index with kReelRows: row 180 is drawn at 255, row 150 at 102, and so on. The lowest
// window ends at row 180 + 540 = 720, inside the 900 rows of the work screen.
constexpr int32_t kReelParams[] = {255, 102, 40, 16};

int32_t ReelWork() {
    F();  // the back buffer
    // Static, so repeated runs share one work screen instead of making another each time.
    static const int32_t work = MakePicture(320, 900, true, 5);
    return work;
}

// One iteration makes 3 * 4 = 12 draws of 320 x 540, together 2073600 pixels, exactly one full
// frame. The windows start at x = 296, 642 and 988, so none is clipped. SetBlendMode changes with
// each copy and is therefore part of the timed work.
void BM_KitReelCopies(benchmark::State& state) {
    const int32_t work = ReelWork();
    ResetKitState();
    for (auto _ : state) {
        for (int32_t reel = 0; reel < 3; ++reel) {
            for (int32_t i = 0; i < 4; ++i) {
                kit::SetBlendMode(kit::kBlendPmaAlpha, kReelParams[i]);
                kit::DrawImagePart(296 + 346 * reel, 330, 0, kReelRows[i], 320, 540, work, 1);
            }
        }
    }
}
BENCHMARK(BM_KitReelCopies)->Unit(benchmark::kMillisecond);

//--------------------------------------------------------------------------------------------
// Ratios
//--------------------------------------------------------------------------------------------
// Prints the table as usual and remembers the median (or the only run) of each benchmark. The
// goals are judged on CPU time: on a shared machine the wall clock also counts time spent
// descheduled. The wall-clock ratio is printed beside it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The library calls this as results arrive, possibly several times for one benchmark. The base
    // class prints first, so the usual table is unaffected by the bookkeeping.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // The bare function name, without suffixes such as the repetition count, so it matches
            // the names listed in PrintRatios.
            const std::string name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                // Adjusted times are per iteration in the benchmark's own unit. All benchmarks
                // here register milliseconds, so dividing two of them gives a pure ratio.
                times_[name] = {r.GetAdjustedCPUTime(), r.GetAdjustedRealTime()};
                medians_[name] = true;
            } else if (r.run_type == Run::RT_Iteration && !medians_[name]) {
                // A single run counts only until a median is known for that name; among single
                // runs the latest wins.
                times_[name] = {r.GetAdjustedCPUTime(), r.GetAdjustedRealTime()};
            }
        }
    }

    void PrintRatios() const {
        struct Pair {
            const char *what, *ours, *reference;
            double goal;
        };
        // The names must equal the benchmark function names exactly. A name that matches nothing
        // drops its row without a message.
        const Pair pairs[] = {
            {"alpha 128 vs pixman OVER + mask", "BM_KitAlpha", "BM_PixmanOverMask", 1.0},
            {"alpha 128 + brightness vs pixman OVER + mask", "BM_KitAlphaBright", "BM_PixmanOverMask", 1.2},
            {"bilinear 2x alpha 128 vs pixman bilinear OVER + mask", "BM_KitBilinear2x",
             "BM_PixmanBilinear2x", 1.0},
            {"add 128 vs pixman ADD + mask", "BM_KitAdd", "BM_PixmanAddMask", 1.0},
            {"BlendImages screen vs pixman SCREEN", "BM_KitScreen", "BM_PixmanScreen", 0.25},
            {"BlendImages overlay vs pixman OVERLAY", "BM_KitOverlay", "BM_PixmanOverlay", 0.25},
            {"ClearDrawTarget vs memset", "BM_KitClear", "BM_Memset", 1.5},
            {"off-screen copy vs memcpy", "BM_KitCopyOffscreen", "BM_Memcpy", 1.5},
        };
        std::printf("\nratios (ours / reference): CPU time, wall clock, goal on CPU time\n");
        for (const Pair& p : pairs) {
            auto a = times_.find(p.ours), b = times_.find(p.reference);
            // A benchmark filter may have left out either side, and a zero reference time cannot
            // be divided by; such pairs are skipped.
            if (a == times_.end() || b == times_.end() || b->second.cpu <= 0 || b->second.wall <= 0) continue;
            const double cpu = a->second.cpu / b->second.cpu, wall = a->second.wall / b->second.wall;
            // The verdict uses the unrounded ratio: 1.004 against a goal of 1.00 prints as 1.00x
            // and still says MISSED.
            std::printf("  %-55s %6.2fx %6.2fx  (goal <= %.2fx) %s\n", p.what, cpu, wall, p.goal,
                        cpu <= p.goal ? "ok" : "MISSED");
        }
    }

private:
    struct Times {
        double cpu = 0, wall = 0;
    };
    std::map<std::string, Times> times_;
    // Names whose entry in times_ is a median and must not be overwritten by a single run.
    std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows from argv, so anything left is a mistake
    // and ends the program before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the run, which fills the reporter's times. A missed goal is only printed; the
    // exit code stays 0.
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
