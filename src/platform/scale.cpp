// Scaled drawing: a source rectangle stretched into a destination rectangle with integer or
// fractional corners, nearest or bilinear.
//
// A target pixel is drawn when its centre lies inside the destination rectangle; its centre is
// mapped back into the source rectangle and sampled there. Samples never leave the source
// rectangle (clipped to the source surface): edge pixels repeat instead of bleeding in the
// neighbours of a sprite sheet. Bilinear filtering is separable: each source row is filtered
// horizontally once into a small cache, and every target row is a vertical mix of two cached
// rows, so a 2x enlargement filters each source row once instead of twice.
#include <algorithm>
#include <cmath>

#include "platform/compositor.h"

namespace kit::detail {
namespace {

// Where the target pixels of one axis sample the source.
struct AxisSamples {
    int32_t first = 0, count = 0;  // target pixels [first, first + count)
    std::vector<int32_t> index0;   // source index of each (the left/upper one for bilinear)
    std::vector<int32_t> index1;   // bilinear: the right/lower neighbour
    std::vector<uint16_t> weight;  // bilinear: weight of index1, 0-256
};

// Maps one axis. [lo, hi) is the destination extent (hi < lo mirrors), [start, start + length)
// the source rectangle, [validLo, validHi) the source indices that may be read.
AxisSamples MapAxis(double lo, double hi, int32_t targetSize, int32_t start, int32_t length, int32_t validLo,
                    int32_t validHi, bool bilinear) {
    AxisSamples a;
    const bool mirror = hi < lo;
    if (mirror) std::swap(lo, hi);
    if (!(hi - lo > 0.0) || !std::isfinite(lo) || !std::isfinite(hi)) return a;
    const double first = std::clamp(std::ceil(lo - 0.5), 0.0, double(targetSize));
    const double end = std::clamp(std::ceil(hi - 0.5), 0.0, double(targetSize));
    if (end <= first) return a;
    a.first = int32_t(first);
    a.count = int32_t(end) - a.first;
    a.index0.resize(size_t(a.count));
    if (bilinear) {
        a.index1.resize(size_t(a.count));
        a.weight.resize(size_t(a.count));
    }
    const double scale = double(length) / (hi - lo);
    for (int32_t i = 0; i < a.count; ++i) {
        double u = (a.first + i + 0.5 - lo) * scale;  // 0..length across the rectangle
        if (mirror) u = length - u;
        if (!bilinear) {
            a.index0[i] = int32_t(std::clamp<int64_t>(start + int64_t(std::floor(u)), validLo, validHi - 1));
            continue;
        }
        const double pos = start + u - 0.5;  // between the centres of two source pixels
        const double base = std::floor(pos);
        int32_t w = int32_t(std::lround((pos - base) * 256.0));
        int64_t i0 = int64_t(base);
        if (w == 256) {
            ++i0;
            w = 0;
        }
        a.index0[i] = int32_t(std::clamp<int64_t>(i0, validLo, validHi - 1));
        a.index1[i] = int32_t(std::clamp<int64_t>(i0 + 1, validLo, validHi - 1));
        a.weight[i] = uint16_t(a.index0[i] == a.index1[i] ? 0 : w);
    }
    return a;
}

// True when the samples read consecutive source pixels: the row can be blended in place.
bool IsStraightRun(const AxisSamples& a) {
    for (int32_t i = 1; i < a.count; ++i) {
        if (a.index0[i] != a.index0[0] + i) return false;
    }
    return true;
}

void DrawNearest(Surface& target, const Surface& source, const AxisSamples& xs, const AxisSamples& ys,
                 const SpanBlend& blend) {
    const bool straight = IsStraightRun(xs);
    uint32_t* line = straight ? nullptr : ScratchRow(0, xs.count).data();
    int32_t lineRow = -1;
    for (int32_t j = 0; j < ys.count; ++j) {
        const int32_t sy = ys.index0[j];
        uint32_t* d = target.row(ys.first + j) + xs.first;
        if (straight) {
            BlendSpan(d, source.row(sy) + xs.index0[0], xs.count, blend);
            continue;
        }
        if (sy != lineRow) {
            Gather(line, source.row(sy), xs.index0.data(), xs.count);
            lineRow = sy;
        }
        BlendSpan(d, line, xs.count, blend);
    }
}

void DrawBilinear(Surface& target, const Surface& source, const AxisSamples& xs, const AxisSamples& ys,
                  const SpanBlend& blend) {
    // Two source rows filtered horizontally, and the row they are of.
    struct CachedRow {
        int32_t sourceRow = -1;
        uint32_t* pixels = nullptr;
    } cache[2] = {{-1, ScratchRow(0, xs.count).data()}, {-1, ScratchRow(2, xs.count).data()}};
    uint32_t* mixed = ScratchRow(3, xs.count).data();

    auto filtered = [&](int32_t sourceRow, int32_t keepRow) -> const uint32_t* {
        for (CachedRow& c : cache) {
            if (c.sourceRow == sourceRow) return c.pixels;
        }
        CachedRow& slot = cache[0].sourceRow == keepRow ? cache[1] : cache[0];
        LerpGather(slot.pixels, source.row(sourceRow), xs.index0.data(), xs.index1.data(), xs.weight.data(),
                   xs.count);
        slot.sourceRow = sourceRow;
        return slot.pixels;
    };

    for (int32_t j = 0; j < ys.count; ++j) {
        const int32_t r0 = ys.index0[j], r1 = ys.index1[j];
        const uint32_t w = ys.weight[j];
        const uint32_t* upper = filtered(r0, r1);
        const uint32_t* line = upper;
        if (w != 0) {
            LerpRows(mixed, upper, filtered(r1, r0), xs.count, w);
            line = mixed;
        }
        BlendSpan(target.row(ys.first + j) + xs.first, line, xs.count, blend);
    }
}

}  // namespace

void DrawScaled(Surface& target, double x1, double y1, double x2, double y2, const Surface& source,
                SourceRect part, int32_t filter, const SpanBlend& blend) {
    if (part.width <= 0 || part.height <= 0) return;
    if (&source == &target) {
        Surface copy = CopyPart(source, part);
        DrawScaled(target, x1, y1, x2, y2, copy, part, filter, blend);
        return;
    }
    // Readable source pixels: the rectangle clipped to the surface.
    const int32_t sx0 = std::max(part.x, 0),
                  sx1 = int32_t(std::min<int64_t>(int64_t(part.x) + part.width, source.width));
    const int32_t sy0 = std::max(part.y, 0),
                  sy1 = int32_t(std::min<int64_t>(int64_t(part.y) + part.height, source.height));
    if (sx1 <= sx0 || sy1 <= sy0) return;

    if (LeavesTargetAsItIs(source, blend)) return;

    const bool bilinear = filter == kFilterBilinear;
    const AxisSamples xs = MapAxis(x1, x2, target.width, part.x, part.width, sx0, sx1, bilinear);
    if (xs.count == 0) return;
    const AxisSamples ys = MapAxis(y1, y2, target.height, part.y, part.height, sy0, sy1, bilinear);
    if (ys.count == 0) return;
    if (Covers(target, xs.first, ys.first, xs.count, ys.count) && OverwritesTarget(blend)) {
        target.DropPendingClear();
    }
    if (bilinear) {
        DrawBilinear(target, source, xs, ys, blend);
    } else {
        DrawNearest(target, source, xs, ys, blend);
    }
}

}  // namespace kit::detail
