// compositor.h: the drawing verbs shared by the compositor's files. Each verb works on a target
// surface the caller has chosen: it clips to the target (and to the source), returns early
// when nothing is left, then runs its scanline loop. Coordinates are target pixels; nothing
// here looks at handles or the draw state except through the SpanBlend it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/blend.h"
#include "platform/kit_internal.h"

namespace kit::detail {

// A rectangle of a source surface: top-left corner and size, in source pixels.
struct SourceRect {
    int32_t x, y, width, height;
};

// The surface behind a drawable handle: a picture, a screen, or the back buffer (kBackBuffer);
// null for a bad handle or a picture still loading.
std::shared_ptr<Surface> FindSurface(int32_t handle);

// Scratch rows reused between draws, so that a frame allocates nothing.
std::vector<uint32_t>& ScratchRow(int32_t slot, int32_t size);

// Fills a rectangle of the target with one pixel value, no blending.
void FillRect(Surface& target, Rect rect, uint32_t pixel);
// Draws a source rectangle unscaled with its top-left corner at (x, y), mirrored on request.
void Blit(Surface& target, int32_t x, int32_t y, const Surface& source, SourceRect part, bool mirrorX,
          bool mirrorY, const SpanBlend& blend);
// Draws a source rectangle stretched into the destination rectangle (x1, y1)-(x2, y2), which
// may have fractional corners; x2 < x1 (y2 < y1) mirrors. A target pixel is covered when its
// centre lies inside the rectangle. filter is kFilterNearest or kFilterBilinear.
void DrawScaled(Surface& target, double x1, double y1, double x2, double y2, const Surface& source,
                SourceRect part, int32_t filter, const SpanBlend& blend);
// Forgets the stretched pictures DrawScaled keeps (KitEnd).
void ReleaseStretchCache();
// Blends one colour (an opaque pixel) over a rectangle of the target.
void FillRectBlended(Surface& target, Rect rect, uint32_t pixel, const SpanBlend& blend);

// True when the rectangle at (x, y) of the given size covers every pixel of the target.
bool Covers(const Surface& target, int64_t x, int64_t y, int64_t width, int64_t height);
// True when the blend writes each target pixel without reading it (kind 0 without skipping).
bool OverwritesTarget(const SpanBlend& blend);
// True when drawing any part of `source` with `blend` cannot change the target (see
// compositor.cpp); the draw is then skipped.
bool LeavesTargetAsItIs(const Surface& source, const SpanBlend& blend);

// A copy of the part of `source` that `part` covers (clipped to the source), for drawing a
// surface onto itself; `part` is moved into the copy's coordinates.
Surface CopyPart(const Surface& source, SourceRect& part);

}  // namespace kit::detail
