#include "render/ReelDraw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "data/DataList.h"
#include "platform/kit.h"
#include "render/ColorDataStore.h"
#include "render/ImageSourceManager.h"
#include "slot/Reel.h"

namespace {

constexpr int32_t kTransparent = 1;
constexpr float kTrailFade = 2.5f;  // each trail copy is this many times fainter than the one before

// A position computed in 64 bits, brought back into the kit's int32 range.
int32_t Clamped(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Strip index `index` folded into 0 .. n-1 (n > 0), however far outside it lies.
size_t StripSlot(int64_t index, int64_t n) {
    const int64_t r = index % n;
    return static_cast<size_t>(r < 0 ? r + n : r);
}

// The kit handle of a source answer: a screen handle itself, otherwise the resource table's.
int32_t HandleOf(const ImageSourceRect& rect, const CDataList& table) {
    if (rect.isScreen) return rect.picture;
    return rect.picture < 0 ? -1 : table.GetHandle(static_cast<uint32_t>(rect.picture));
}

// Composes the symbols on the work screen; returns the height of the first one (0 when none).
int32_t ComposeSymbols(const CReel& reel, const CDataList& table, const IImageSourceManager& source,
                       const CColorDataStore& colours, const ReelDrawParams& p) {
    const int64_t n = static_cast<int64_t>(reel.Strip().size());
    if (n == 0) return 0;
    const int64_t top = p.fixedTop >= 0 ? p.fixedTop : reel.PositionIndex();
    const int64_t first = top - p.symbolsAbove;
    int64_t yAcc = 0;
    int32_t firstHeight = 0;
    for (int32_t i = 0; i < p.symbolCount; ++i) {
        const int32_t symbol = reel.Strip()[StripSlot(first + i, n)];
        const int32_t item = i < p.symbolsAbove ? 0 : std::min(i - p.symbolsAbove, p.colourItemLimit);
        ImageSourceRect rect = source.GetRect(symbol, 0);
        colours.ApplyActionColor(source.mActionName, table, rect, item);
        kit::SetDrawBrightness(rect.red, rect.green, rect.blue);
        kit::DrawImagePart(0, Clamped(yAcc), rect.x, rect.y, rect.width, rect.height, HandleOf(rect, table),
                           kTransparent);
        if (i == 0) firstHeight = rect.height;
        yAcc += rect.height;
    }
    return firstHeight;
}

// The part of a symbol by which the reel has moved past its top symbol, in pixels.
float SubSymbolOffset(const CReel& reel, const ReelDrawParams& p, int32_t symbolHeight) {
    if (p.fixedTop >= 0 || symbolHeight == 0) return 0.0f;
    const float pos = reel.Position();
    const float h = static_cast<float>(symbolHeight);
    return std::floor(pos - std::floor(pos / h) * h);
}

// The distance the reel travelled in `steps` more milliseconds before time t (ms since its
// start), on the ideal speed profile; t moves back as the milliseconds are added, and once it
// falls below 0 (before the start) nothing more is added, also in later calls.
class TrailDistance {
public:
    explicit TrailDistance(const CReel& reel) : reel_(reel), t_(reel.Elapsed()) {}

    void Add(int32_t steps) {
        for (int32_t s = 0; s < steps && !ended_; ++s) {
            --t_;
            if (t_ < 0) {
                ended_ = true;
                break;
            }
            float speed = reel_.FullSpeed();
            if (t_ < reel_.AccelerationTime()) {
                speed -= static_cast<float>(reel_.AccelerationTime() - t_) * reel_.Acceleration();
            }
            d_ += speed;
        }
    }
    float distance() const { return d_; }

private:
    const CReel& reel_;
    int64_t t_;
    float d_ = 0.0f;
    bool ended_ = false;
};

}  // namespace

void DrawReel(const CReel& reel, const CDataList& table, const IImageSourceManager& source,
              const CColorDataStore& colours, const ReelDrawParams& p) {
    kit::SetDrawTarget(p.workScreen);
    kit::ClearDrawTarget();
    kit::SetScaleFilter(kit::kFilterNearest);
    kit::SetBlendMode(kit::kBlendPmaAlpha, 255);
    const int32_t symbolHeight = ComposeSymbols(reel, table, source, colours, p);
    const float offset = SubSymbolOffset(reel, p, symbolHeight);

    kit::SetDrawTarget(p.target);
    kit::SetScaleFilter(p.bilinear == 1 ? kit::kFilterBilinear : kit::kFilterNearest);
    kit::SetDrawBrightness(255, 255, 255);
    if (p.trailCount < 0) return;

    TrailDistance trail(reel);
    for (int32_t i = 0;; ++i) {
        if (i > 0) trail.Add(p.trailStep);
        const float fade = static_cast<float>(1.0 / std::pow(double{kTrailFade}, i));
        kit::SetBlendMode(p.blendCode, static_cast<int32_t>(fade * static_cast<float>(p.blendParam)));
        float sourceY = static_cast<float>(offset + static_cast<float>(p.windowY)) + trail.distance();
        if (!std::isfinite(sourceY)) sourceY = 0.0f;
        kit::DrawImagePartScaled(p.x, p.y, Clamped(int64_t{p.x} + p.width), Clamped(int64_t{p.y} + p.height),
                                 p.windowX,
                                 Clamped(static_cast<int64_t>(std::clamp(sourceY, -4.0e9f, 4.0e9f))),
                                 p.windowWidth, p.windowHeight, p.workScreen, kTransparent);
        if (reel.State() == CReel::kAtRest || i == p.trailCount) break;
    }
}

void DrawStripWindow(const CReel& reel, const CDataList& table, const StripWindow& w, int32_t workScreen,
                     int32_t top) {
    const int64_t n = static_cast<int64_t>(reel.Strip().size());
    if (n == 0 || reel.Art().empty() || reel.Art()[0].height <= 0) return;

    // Compose count + 4 symbols, from two above `top`, on a cleared work screen.
    kit::SetDrawTarget(workScreen);
    kit::ClearDrawTarget();
    kit::SetBlendMode(kit::kBlendAlpha, 255);
    kit::SetDrawBrightness(255, 255, 255);
    int32_t yAcc = 0;
    for (int64_t i = 0; i <= int64_t{w.count} + 3; ++i) {
        const int32_t symbol = reel.Strip()[StripSlot(int64_t{top} + n + i - 2, n)];
        if (symbol < 0 || static_cast<size_t>(symbol) >= reel.Art().size()) continue;
        const SymbolArt& art = reel.Art()[static_cast<size_t>(symbol)];
        const int32_t handle = art.picture < 0 ? -1 : table.GetHandle(static_cast<uint32_t>(art.picture));
        kit::DrawImagePart(0, yAcc, art.x, art.y, art.width, art.height, handle, kTransparent);
        yAcc += art.height;
    }

    // Copy the window: count symbols from `top`, the margins filled by the neighbours.
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::SetBlendMode(kit::kBlendAlpha, 255);
    const float h = static_cast<float>(reel.Art()[0].height);
    const float scale = w.symbolHeight / h;
    if (!(scale > 0.0f) || !std::isfinite(scale)) return;
    const float bottom = w.y + static_cast<float>(w.count) * w.symbolHeight + w.topMargin + w.bottomMargin;
    const int32_t sourceY = static_cast<int32_t>(2.0f * h - w.topMargin / scale);
    const int32_t sourceHeight =
        static_cast<int32_t>((w.topMargin + w.bottomMargin) / scale + h * static_cast<float>(w.count));
    kit::DrawImagePartScaledF(w.x, w.y, w.x + w.width, bottom, 0, sourceY, reel.Art()[0].width, sourceHeight,
                              workScreen, kTransparent);
}
