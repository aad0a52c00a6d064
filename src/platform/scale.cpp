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

// The sampled rows of a stretch, handed one by one to emit(j, pixels) for target rows
// ys.first + j: nearest sampling...
template <class Emit>
void SampleNearest(const Surface& source, const AxisSamples& xs, const AxisSamples& ys, Emit&& emit) {
    const bool straight = IsStraightRun(xs);
    uint32_t* line = straight ? nullptr : ScratchRow(0, xs.count).data();
    int32_t lineRow = -1;
    for (int32_t j = 0; j < ys.count; ++j) {
        const int32_t sy = ys.index0[j];
        if (straight) {
            emit(j, source.row(sy) + xs.index0[0]);
            continue;
        }
        if (sy != lineRow) {
            Gather(line, source.row(sy), xs.index0.data(), xs.count);
            lineRow = sy;
        }
        emit(j, static_cast<const uint32_t*>(line));
    }
}

// ...and bilinear filtering.
template <class Emit>
void SampleBilinear(const Surface& source, const AxisSamples& xs, const AxisSamples& ys, Emit&& emit) {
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
        emit(j, line);
    }
}

template <class Emit>
void Sample(const Surface& source, const AxisSamples& xs, const AxisSamples& ys, bool bilinear, Emit&& emit) {
    if (bilinear) {
        SampleBilinear(source, xs, ys, emit);
    } else {
        SampleNearest(source, xs, ys, emit);
    }
}

// Stretched pictures kept from frame to frame. A picture never changes after it is decoded, so
// the sampled pixels of the same stretch (picture, source rectangle, destination corners,
// filter, target size) are the same in every frame: a background or a shade stretched over the
// screen is filtered once and afterwards only blended. A stretch is kept the second time it is
// seen, so a picture that zooms from frame to frame is not copied in vain.
//
// A stretch with whole-pixel corners that lies entirely on the target samples the same pixels
// wherever it is placed (every sample position is the same exact sum shifted by a whole number),
// so such stretches are keyed by their size alone: a digit drawn at many places is one entry.
struct StretchKey {
    uint64_t picture;
    int32_t partX, partY, partW, partH;
    double x1, y1, x2, y2;  // placed: the corners; anywhere: 0, 0 and the size
    int32_t filter, targetW, targetH;  // anywhere: 0, 0 for the target
    bool operator==(const StretchKey&) const = default;
};

bool WholePixel(double v) { return std::floor(v) == v && std::fabs(v) < double(1 << 30); }

// The key of a stretch drawn at (x1, y1)-(x2, y2) on the target: by its size alone when it
// has whole-pixel corners, is not mirrored and lies on the target entirely.
StretchKey KeyOf(const Surface& source, SourceRect part, double x1, double y1, double x2, double y2,
                 int32_t filter, const Surface& target) {
    const bool anywhere = WholePixel(x1) && WholePixel(y1) && WholePixel(x2) && WholePixel(y2) && x1 < x2 &&
                          y1 < y2 && x1 >= 0 && y1 >= 0 && x2 <= target.width && y2 <= target.height;
    if (anywhere) {
        return {source.pictureId, part.x, part.y, part.width, part.height, 0, 0, x2 - x1, y2 - y1, filter, 0, 0};
    }
    return {source.pictureId, part.x, part.y, part.width, part.height, x1, y1, x2, y2,
            filter,           target.width, target.height};
}

struct Stretch {
    StretchKey key;
    std::vector<uint32_t> pixels;  // xs.count x ys.count, row after row; empty: seen once
    uint64_t lastUse = 0;
};

class StretchCache {
public:
    // The kept pixels of a stretch, or null when it is not (yet) kept; `make` fills them.
    template <class Make>
    const uint32_t* Find(const StretchKey& key, size_t size, Make&& make) {
        ++clock_;
        for (Stretch& s : entries_) {
            if (!(s.key == key)) continue;
            s.lastUse = clock_;
            if (s.pixels.empty()) {
                if (size > kMaxPixels) return nullptr;
                MakeRoom(size);
                s.pixels.resize(size);
                make(s.pixels.data());
            }
            return s.pixels.data();
        }
        Stretch& slot = entries_.size() < kMaxEntries ? entries_.emplace_back() : LeastRecent();
        slot = Stretch{key, {}, clock_};
        return nullptr;
    }
    void Clear() { std::vector<Stretch>().swap(entries_); }

private:
    static constexpr size_t kMaxEntries = 64;
    static constexpr size_t kMaxPixels = size_t(1) << 22;  // 16 MB of kept pixels at most

    Stretch& LeastRecent() {
        return *std::min_element(entries_.begin(), entries_.end(),
                                 [](const Stretch& a, const Stretch& b) { return a.lastUse < b.lastUse; });
    }
    // Drops the least recently used pixels until `size` more fit.
    void MakeRoom(size_t size) {
        for (;;) {
            size_t kept = 0;
            Stretch* oldest = nullptr;
            for (Stretch& s : entries_) {
                kept += s.pixels.size();
                if (!s.pixels.empty() && (!oldest || s.lastUse < oldest->lastUse)) oldest = &s;
            }
            if (kept + size <= kMaxPixels || !oldest) return;
            std::vector<uint32_t>().swap(oldest->pixels);
        }
    }

    std::vector<Stretch> entries_;
    uint64_t clock_ = 0;
};

StretchCache& TheStretchCache() {
    static StretchCache cache;
    return cache;
}

}  // namespace

void ReleaseStretchCache() { TheStretchCache().Clear(); }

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
    auto blendRow = [&](int32_t j, const uint32_t* line) {
        BlendSpan(target.row(ys.first + j) + xs.first, line, xs.count, blend);
    };
    // Pictures (never changed once decoded) keep their stretches, unless sampling is a plain
    // run of source pixels with nothing to compute.
    if (source.pictureId != 0 && (bilinear || !IsStraightRun(xs))) {
        const StretchKey key = KeyOf(source, part, x1, y1, x2, y2, filter, target);
        const size_t width = size_t(xs.count);
        const uint32_t* kept = TheStretchCache().Find(key, width * size_t(ys.count), [&](uint32_t* out) {
            Sample(source, xs, ys, bilinear, [&](int32_t j, const uint32_t* line) {
                std::copy(line, line + width, out + size_t(j) * width);
            });
        });
        if (kept) {
            for (int32_t j = 0; j < ys.count; ++j) blendRow(j, kept + size_t(j) * width);
            return;
        }
    }
    Sample(source, xs, ys, bilinear, blendRow);
}

}  // namespace kit::detail
