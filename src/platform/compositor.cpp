// The software compositor: screens, the draw target, the draw state, and the drawing
// operations of kit.h except scaling (scale.cpp) and BlendImages (blend_images.cpp).
//
// Every public operation looks up its handles, turns the draw state into a SpanBlend, and hands
// the work to a verb (Blit, FillRect, ...) that translates, clips and runs the scanline loop.
//
// [SECTION] Targets and draw state
// [SECTION] Verbs: fill, blit, solid rectangles
// [SECTION] Lines and coverage masks
// [SECTION] Public operations
#include "platform/compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kit::detail {
namespace {

//--------------------------------------------------------------------------------------------
// [SECTION] Targets and draw state
//--------------------------------------------------------------------------------------------
constexpr int32_t kMaxScreenSide = kit::kMaxImageSide;

struct Compositor {
    std::shared_ptr<Surface> backBuffer;
    // The current target. A screen stays alive here after its handle is released, so that a
    // pointer from CurrentTarget() never dangles; drawing operations then refuse with -1.
    std::shared_ptr<Surface> screen;
    int32_t targetHandle = kBackBuffer;
    DrawState state;
    std::vector<uint32_t> scratch[4];
    bool skipComposition = false;  // SetCompositionSkipped
};

Compositor& TheCompositor() {
    static Compositor c;
    return c;
}

// Cleared pixel of a surface: transparent black with alpha, opaque black without.
uint32_t ClearPixel(const Surface& s) { return s.hasAlpha ? 0u : kAlphaBits; }

// The target of a drawing operation, or null when there is none (before KitInit) or when the
// current screen's handle was released.
Surface* TargetForDraw() {
    Compositor& c = TheCompositor();
    if (c.targetHandle == kBackBuffer) return c.backBuffer.get();
    if (KindOfHandle(c.targetHandle) != static_cast<int32_t>(Kind::Image)) return nullptr;
    return c.screen.get();
}

SpanBlend BlendFor(const Surface& target, bool trans, bool sourceOpaque) {
    return MakeSpanBlend(TheCompositor().state, target.hasAlpha, trans, sourceOpaque);
}

// Clips the half-open range [start, start + length) to [0, limit): the first index inside and
// the count, relative to start.
struct Span1D {
    int64_t first;  // may exceed int32 when start is far outside
    int32_t count;
};
Span1D ClipRange(int64_t start, int64_t length, int64_t limit) {
    const int64_t lo = std::max<int64_t>(start, 0);
    const int64_t hi = std::min<int64_t>(start + length, limit);
    if (hi <= lo) return {0, 0};
    return {lo - start, int32_t(hi - lo)};
}

}  // namespace

DrawState& CurrentDrawState() { return TheCompositor().state; }

bool CompositionSkipped() { return TheCompositor().skipComposition; }

Surface* CurrentTarget() {
    Compositor& c = TheCompositor();
    return c.targetHandle == kBackBuffer ? c.backBuffer.get() : c.screen.get();
}

Surface* BackBuffer() { return TheCompositor().backBuffer.get(); }

void CreateBackBuffer(int32_t width, int32_t height) {
    TheCompositor().backBuffer = std::make_shared<Surface>(width, height, false, kAlphaBits);
}

void ReleaseBackBuffer() {
    Compositor& c = TheCompositor();
    c.backBuffer.reset();
    c.screen.reset();
    c.targetHandle = kBackBuffer;
    c.state = DrawState{};
    for (auto& row : c.scratch) std::vector<uint32_t>().swap(row);
    ReleaseStretchCache();
}

std::shared_ptr<Surface> FindSurface(int32_t handle) {
    if (handle == kBackBuffer) return TheCompositor().backBuffer;
    auto image = Find<ImageResource>(handle, Kind::Image);
    return image ? image->surface : nullptr;
}

std::vector<uint32_t>& ScratchRow(int32_t slot, int32_t size) {
    std::vector<uint32_t>& row = TheCompositor().scratch[slot];
    if (row.size() < size_t(size)) row.resize(size_t(size));
    return row;
}

Surface CopyPart(const Surface& source, SourceRect& part) {
    const Span1D cx = ClipRange(part.x, part.width, source.width);
    const Span1D cy = ClipRange(part.y, part.height, source.height);
    Surface copy(std::max(cx.count, 1), std::max(cy.count, 1), source.hasAlpha);
    for (int32_t j = 0; j < cy.count; ++j) {
        const uint32_t* from = source.row(int32_t(part.y + cy.first + j)) + (part.x + cx.first);
        std::memcpy(copy.row(j), from, size_t(cx.count) * sizeof(uint32_t));
    }
    part.x = int32_t(-cx.first);
    part.y = int32_t(-cy.first);
    return copy;
}

bool Covers(const Surface& target, int64_t x, int64_t y, int64_t width, int64_t height) {
    return x <= 0 && y <= 0 && x + width >= target.width && y + height >= target.height;
}

bool OverwritesTarget(const SpanBlend& blend) { return blend.mode == kBlendNone && !blend.trans; }

// A source whose pixels are all (0, 0, 0, 0) - a cleared alpha screen nothing was drawn into -
// changes nothing in every blend kind but kind 0 without the transparent flag: its alpha, added
// light and multiplier are all zero (see the blend equations in blend.h).
//
// Whatever the source: every kind but 0 at parameter 0 (no alpha, no added light, multiplier 1),
// and the additive and subtractive kinds at brightness 0 (nothing to add or take away).
bool LeavesTargetAsItIs(const Surface& source, const SpanBlend& blend) {
    if (blend.mode != kBlendNone && blend.k.param == 0) return true;
    if (IsAdditiveBlend(blend.mode) && blend.k.brightRB == 0 && blend.k.brightG == 0) return true;
    uint32_t pixel = 0;
    return source.ClearPending(&pixel) && pixel == 0 && !OverwritesTarget(blend);
}

//--------------------------------------------------------------------------------------------
// [SECTION] Verbs: fill, blit, solid rectangles
//--------------------------------------------------------------------------------------------
void FillRect(Surface& target, Rect rect, uint32_t pixel) {
    const Span1D cx = ClipRange(rect.x1, int64_t(rect.x2) - rect.x1, target.width);
    const Span1D cy = ClipRange(rect.y1, int64_t(rect.y2) - rect.y1, target.height);
    if (cx.count == 0 || cy.count == 0) return;
    for (int32_t j = 0; j < cy.count; ++j) {
        FillPixels(target.row(int32_t(rect.y1 + cy.first + j)) + (rect.x1 + cx.first), size_t(cx.count),
                   pixel);
    }
}

namespace {

// The destination offsets i in [0, length) of one axis whose target position pos + i and source
// index (start + i, or start + length - 1 - i when mirrored) both lie inside their surfaces.
Span1D ClipBlitAxis(int32_t pos, int32_t start, int32_t length, int32_t sourceSize, int32_t targetSize,
                    bool mirror) {
    const Span1D inTarget = ClipRange(pos, length, targetSize);
    // Source indices inside the surface, as offsets from the part's first index...
    const Span1D inSource = ClipRange(start, length, sourceSize);
    // ...and as destination offsets (a mirrored axis reads the part back to front).
    const int64_t srcLo = mirror ? int64_t(length) - inSource.first - inSource.count : inSource.first;
    const int64_t lo = std::max<int64_t>(inTarget.first, srcLo);
    const int64_t hi = std::min<int64_t>(int64_t(inTarget.first) + inTarget.count, srcLo + inSource.count);
    if (inTarget.count == 0 || inSource.count == 0 || hi <= lo) return {0, 0};
    return {lo, int32_t(hi - lo)};
}

}  // namespace

void Blit(Surface& target, int32_t x, int32_t y, const Surface& source, SourceRect part, bool mirrorX,
          bool mirrorY, const SpanBlend& blend) {
    if (part.width <= 0 || part.height <= 0) return;
    if (&source == &target) {
        Surface copy = CopyPart(source, part);
        Blit(target, x, y, copy, part, mirrorX, mirrorY, blend);
        return;
    }
    if (LeavesTargetAsItIs(source, blend)) return;
    const Span1D cx = ClipBlitAxis(x, part.x, part.width, source.width, target.width, mirrorX);
    const Span1D cy = ClipBlitAxis(y, part.y, part.height, source.height, target.height, mirrorY);
    if (cx.count == 0 || cy.count == 0) return;
    if (OverwritesTarget(blend) && x + cx.first == 0 && cx.count == target.width) {
        target.DropPendingRows(int32_t(y + cy.first), int32_t(y + cy.first + cy.count));  // whole rows
    }

    uint32_t* reversed = mirrorX ? ScratchRow(0, cx.count).data() : nullptr;
    for (int64_t j = cy.first; j < cy.first + cy.count; ++j) {
        const int64_t sy = mirrorY ? int64_t(part.y) + part.height - 1 - j : part.y + j;
        uint32_t* d = target.row(int32_t(y + j)) + x + cx.first;
        if (mirrorX) {
            // Source columns from part.x + width - 1 - first backwards.
            const uint32_t* s = source.row(int32_t(sy)) + (int64_t(part.x) + part.width - 1 - cx.first);
            for (int32_t i = 0; i < cx.count; ++i) reversed[i] = s[-i];
            BlendSpan(d, reversed, cx.count, blend);
        } else {
            BlendSpan(d, source.row(int32_t(sy)) + (part.x + cx.first), cx.count, blend);
        }
    }
}

void FillRectBlended(Surface& target, Rect rect, uint32_t pixel, const SpanBlend& blend) {
    const Span1D cx = ClipRange(rect.x1, int64_t(rect.x2) - rect.x1, target.width);
    const Span1D cy = ClipRange(rect.y1, int64_t(rect.y2) - rect.y1, target.height);
    if (cx.count == 0 || cy.count == 0) return;
    if (blend.copy || (blend.mode == kBlendNone && !blend.bright)) {
        FillRect(target, rect, pixel | blend.k.alphaFill);
        return;
    }
    std::vector<uint32_t>& colour = ScratchRow(1, cx.count);
    std::fill(colour.begin(), colour.begin() + cx.count, pixel);
    for (int32_t j = 0; j < cy.count; ++j) {
        BlendSpan(target.row(int32_t(rect.y1 + cy.first + j)) + (rect.x1 + cx.first), colour.data(), cx.count,
                  blend);
    }
}

//--------------------------------------------------------------------------------------------
// [SECTION] Lines and coverage masks
//--------------------------------------------------------------------------------------------
namespace {

void BlendPoint(Surface& target, int64_t x, int64_t y, uint32_t pixel, const SpanBlend& blend) {
    if (x < 0 || y < 0 || x >= target.width || y >= target.height) return;
    BlendSpan(target.row(int32_t(y)) + x, &pixel, 1, blend);
}

// A one-pixel line from (x1, y1) towards (x2, y2), the end point excluded. Step n along the
// major axis puts the minor coordinate at its rounded exact value; only the steps whose major
// coordinate lies on the target are walked, so far-away end points cost nothing.
void DrawThinLine(Surface& target, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t pixel,
                  const SpanBlend& blend) {
    const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    const int64_t major1 = xMajor ? x1 : y1, major2 = xMajor ? x2 : y2;
    const int64_t minor1 = xMajor ? y1 : x1, minor2 = xMajor ? y2 : x2;
    const int64_t steps = std::llabs(major2 - major1);
    if (steps == 0) return;
    const int64_t dir = major2 > major1 ? 1 : -1;
    const int64_t limit = xMajor ? target.width : target.height;
    // Steps n with 0 <= major1 + dir n < limit.
    int64_t first = dir > 0 ? -major1 : major1 - (limit - 1);
    int64_t last = dir > 0 ? limit - 1 - major1 : major1;
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, steps - 1);
    const int64_t delta = minor2 - minor1;
    for (int64_t n = first; n <= last; ++n) {
        const int64_t major = major1 + dir * n;
        // minor1 + round(n delta / steps), halves rounded up; n delta needs more than 64 bits
        // for end points at opposite ends of the int32 range.
        const __int128 num = __int128(2) * n * delta + steps, den = __int128(2) * steps;
        const __int128 q = num >= 0 ? num / den : -((-num + den - 1) / den);
        const int64_t minor = minor1 + int64_t(q);
        BlendPoint(target, xMajor ? major : minor, xMajor ? minor : major, pixel, blend);
    }
}

// v clamped to [0, limit] and converted.
int32_t ClampToInt(double v, int32_t limit) { return int32_t(std::clamp(v, 0.0, double(limit))); }

// A line `thickness` pixels wide: the pixels whose centres lie in the rectangle around the
// segment between the pixel centres of the two end points, filled row by row.
void DrawThickLine(Surface& target, double x1, double y1, double x2, double y2, double thickness,
                   uint32_t pixel, const SpanBlend& blend) {
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (len == 0.0) return;
    const double nx = -(y2 - y1) / len * thickness * 0.5, ny = (x2 - x1) / len * thickness * 0.5;
    const double px[4] = {x1 + nx, x2 + nx, x2 - nx, x1 - nx};
    const double py[4] = {y1 + ny, y2 + ny, y2 - ny, y1 - ny};
    const double top = std::min({py[0], py[1], py[2], py[3]});
    const double bottom = std::max({py[0], py[1], py[2], py[3]});
    const int32_t rowFirst = ClampToInt(std::ceil(top - 0.5), target.height);
    const int32_t rowEnd = ClampToInt(std::ceil(bottom - 0.5), target.height);
    for (int32_t row = rowFirst; row < rowEnd; ++row) {
        const double cy = row + 0.5;
        double left = 1e300, right = -1e300;
        for (int e = 0; e < 4; ++e) {
            const double ax = px[e], ay = py[e], bx = px[(e + 1) % 4], by = py[(e + 1) % 4];
            if ((cy < ay) == (cy < by)) continue;  // the edge does not cross this row's centre
            const double cx = ax + (cy - ay) / (by - ay) * (bx - ax);
            left = std::min(left, cx);
            right = std::max(right, cx);
        }
        if (right < left) continue;
        const int32_t first = ClampToInt(std::ceil(left - 0.5), target.width);
        const int32_t end = ClampToInt(std::ceil(right - 0.5), target.width);
        FillRectBlended(target, Rect{first, row, end, row + 1}, pixel, blend);
    }
}

}  // namespace

void DrawCoverageMask(Surface& target, int32_t x, int32_t y, const uint8_t* mask, int32_t width,
                      int32_t height, int32_t pitch, uint32_t rgb) {
    if (!mask || width <= 0 || height <= 0) return;
    const Span1D cx = ClipRange(x, width, target.width);
    const Span1D cy = ClipRange(y, height, target.height);
    if (cx.count == 0 || cy.count == 0) return;
    // The coverage is the source alpha. Without a blend mode text is still drawn with it, as an
    // alpha blend; the premultiplied modes get the colour premultiplied by the coverage.
    DrawState state = CurrentDrawState();
    if (state.blendMode == kBlendNone) {
        state.blendMode = kBlendAlpha;
        state.blendParam = 255;
    }
    const bool premultiplied = IsPremultipliedBlend(state.blendMode);
    const SpanBlend blend = MakeSpanBlend(state, target.hasAlpha, true, false);
    const uint32_t colour = ColourToPixel(rgb) & ~kAlphaBits;
    uint32_t* src = ScratchRow(1, cx.count).data();
    for (int32_t j = 0; j < cy.count; ++j) {
        const uint8_t* m = mask + size_t(cy.first + j) * size_t(pitch) + cx.first;
        for (int32_t i = 0; i < cx.count; ++i) {
            const uint32_t c = m[i];
            const uint32_t rgbPart =
                premultiplied ? JoinPairs(ScalePair(PairRB(colour), c), Mul255((colour >> 8) & 0xFF, c))
                              : colour;
            src[i] = rgbPart | (c << 24);
        }
        BlendSpan(target.row(int32_t(y + cy.first + j)) + (x + cx.first), src, cx.count, blend);
    }
}

}  // namespace kit::detail

//--------------------------------------------------------------------------------------------
// [SECTION] Public operations
//--------------------------------------------------------------------------------------------
namespace kit {
using namespace detail;

int32_t MakeScreen(int32_t width, int32_t height, int32_t alphaFlag) {
    if (width <= 0 || height <= 0 || width > kMaxScreenSide || height > kMaxScreenSide) return -1;
    const bool alpha = alphaFlag != 0;
    auto screen = std::make_shared<ImageResource>();
    screen->isScreen = true;
    screen->surface = std::make_shared<Surface>(width, height, alpha, alpha ? 0u : kAlphaBits);
    return RegisterResource(std::move(screen));
}

int32_t SetDrawTarget(int32_t screen) {
    Compositor& c = TheCompositor();
    if (screen == kBackBuffer) {
        c.targetHandle = kBackBuffer;
        c.screen.reset();
        return 0;
    }
    auto image = Find<ImageResource>(screen, Kind::Image);
    if (!image || !image->isScreen) return -1;
    c.targetHandle = screen;
    c.screen = image->surface;
    return 0;
}

int32_t SetCompositionSkipped(int32_t flag) {
    TheCompositor().skipComposition = flag != 0;
    return 0;
}

int32_t GetDrawTarget() { return TheCompositor().targetHandle; }

int32_t ClearDrawTarget() {
    Surface* t = TargetForDraw();
    if (!t) return -1;
    if (CompositionSkipped()) return 0;
    t->ClearLater(ClearPixel(*t));
    return 0;
}

int32_t ClearDrawTarget(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Surface* t = TargetForDraw();
    if (!t) return -1;
    if (CompositionSkipped()) return 0;
    if (Covers(*t, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) - int64_t(std::min(x1, x2)),
               std::max(y1, y2) - int64_t(std::min(y1, y2)))) {
        t->ClearLater(ClearPixel(*t));
        return 0;
    }
    FillRect(*t, Rect{x1, y1, x2, y2}, ClearPixel(*t));
    return 0;
}

int32_t SetScaleFilter(int32_t filter) {
    if (filter != kFilterNearest && filter != kFilterBilinear) return -1;
    CurrentDrawState().filter = filter;
    return 0;
}

int32_t SetBlendMode(int32_t mode, int32_t param) {
    if (!IsBlendMode(mode)) return -1;
    DrawState& s = CurrentDrawState();
    s.blendMode = mode;
    s.blendParam = std::clamp(param, 0, 255);
    return 0;
}

int32_t SetDrawBrightness(int32_t red, int32_t green, int32_t blue) {
    DrawState& s = CurrentDrawState();
    s.brightR = uint8_t(std::clamp(red, 0, 255));
    s.brightG = uint8_t(std::clamp(green, 0, 255));
    s.brightB = uint8_t(std::clamp(blue, 0, 255));
    return 0;
}

int32_t GetImageSize(int32_t image, int32_t* width, int32_t* height) {
    auto s = FindSurface(image);
    if (!s) return -1;
    if (width) *width = s->width;
    if (height) *height = s->height;
    return 0;
}

int32_t DrawImage(int32_t x, int32_t y, int32_t image, int32_t transFlag) {
    auto s = FindSurface(image);
    if (!s) return -1;
    return DrawImagePart(x, y, 0, 0, s->width, s->height, image, transFlag);
}

int32_t DrawImagePart(int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t width, int32_t height,
                      int32_t image, int32_t transFlag, int32_t mirrorX, int32_t mirrorY) {
    Surface* t = TargetForDraw();
    auto s = FindSurface(image);
    if (!t || !s) return -1;
    if (CompositionSkipped()) return 0;
    const SpanBlend blend = BlendFor(*t, transFlag != 0, !s->hasAlpha);
    Blit(*t, x, y, *s, SourceRect{srcX, srcY, width, height}, mirrorX != 0, mirrorY != 0, blend);
    return 0;
}

int32_t DrawImagePartScaled(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t srcX, int32_t srcY,
                            int32_t width, int32_t height, int32_t image, int32_t transFlag) {
    Surface* t = TargetForDraw();
    auto s = FindSurface(image);
    if (!t || !s) return -1;
    if (CompositionSkipped()) return 0;
    const SpanBlend blend = BlendFor(*t, transFlag != 0, !s->hasAlpha);
    const SourceRect part{srcX, srcY, width, height};
    if (int64_t(x2) - x1 == width && int64_t(y2) - y1 == height) {
        Blit(*t, x1, y1, *s, part, false, false, blend);  // one to one: no filtering to do
    } else {
        DrawScaled(*t, x1, y1, x2, y2, *s, part, CurrentDrawState().filter, blend);
    }
    return 0;
}

int32_t DrawImagePartScaledF(float x1, float y1, float x2, float y2, int32_t srcX, int32_t srcY,
                             int32_t width, int32_t height, int32_t image, int32_t transFlag) {
    Surface* t = TargetForDraw();
    auto s = FindSurface(image);
    if (!t || !s) return -1;
    if (CompositionSkipped()) return 0;
    const SpanBlend blend = BlendFor(*t, transFlag != 0, !s->hasAlpha);
    DrawScaled(*t, x1, y1, x2, y2, *s, SourceRect{srcX, srcY, width, height}, CurrentDrawState().filter,
               blend);
    return 0;
}

int32_t DrawRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t fillFlag) {
    Surface* t = TargetForDraw();
    if (!t) return -1;
    if (CompositionSkipped()) return 0;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return 0;
    const SpanBlend blend = BlendFor(*t, false, true);
    const uint32_t pixel = ColourToPixel(colour);
    if (fillFlag) {
        FillRectBlended(*t, Rect{x1, y1, x2, y2}, pixel, blend);
        return 0;
    }
    // The outline: top and bottom rows whole, the sides between them, each pixel once.
    FillRectBlended(*t, Rect{x1, y1, x2, y1 + 1}, pixel, blend);
    if (int64_t(y2) - y1 < 2) return 0;
    FillRectBlended(*t, Rect{x1, y2 - 1, x2, y2}, pixel, blend);
    FillRectBlended(*t, Rect{x1, y1 + 1, x1 + 1, y2 - 1}, pixel, blend);
    if (int64_t(x2) - x1 >= 2) FillRectBlended(*t, Rect{x2 - 1, y1 + 1, x2, y2 - 1}, pixel, blend);
    return 0;
}

int32_t DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t thickness) {
    Surface* t = TargetForDraw();
    if (!t) return -1;
    if (CompositionSkipped()) return 0;
    const SpanBlend blend = BlendFor(*t, false, true);
    const uint32_t pixel = ColourToPixel(colour);
    if (thickness <= 1) {
        DrawThinLine(*t, x1, y1, x2, y2, pixel, blend);
    } else {
        DrawThickLine(*t, x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5, thickness, pixel, blend);
    }
    return 0;
}

}  // namespace kit
