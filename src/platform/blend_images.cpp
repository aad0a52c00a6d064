// BlendImages: a rectangle of a base image combined with a blend image into a destination, by
// one of the separable blend functions of the W3C Compositing and Blending standard.
//
// With Cb the base (backdrop), Cs the blend image (source), B the blend function and f =
// ratio x alpha(Cs):
//     Cs' = (1 - alpha(Cb)) Cs + alpha(Cb) B(Cb, Cs)      (the standard's source term)
//     out = Cb + (Cs' - Cb) f,   alpha(out) = alpha(Cb)   (1 on an opaque destination)
// A row is done in two passes: the blend function channel by channel over the bytes of the
// row, then the mix of whole pixels in channel pairs. Both loops vectorise.
#include <algorithm>
#include <cmath>

#include "platform/compositor.h"
#include "platform/hot_loop.h"

namespace kit::detail {
namespace {

// The blend functions on 0-255 channel values: b backdrop, s source. The vectorised ones keep
// every intermediate in 16 bits so that GCC works on 16 channels per AVX2 operation.
inline uint16_t Div255(uint32_t t) {  // t at most 255 x 255, rounded; no step needs 17 bits
    const uint16_t u = uint16_t(t + 128);
    const uint16_t v = uint16_t(u + (u >> 8));
    return uint16_t(v >> 8);
}
inline uint32_t Screen(uint32_t b, uint32_t s) { return uint16_t(b + s - Div255(uint16_t(b * s))); }
// Multiply(b, 2s) for s <= 0.5, else Screen(b, 2s - 1), sharing the product b x t.
inline uint32_t HardLight(uint32_t b, uint32_t s) {
    const uint16_t s2 = uint16_t(s + s);
    const uint16_t t = s2 > 255 ? uint16_t(s2 - 255) : s2;
    const uint16_t m = Div255(uint16_t(b * t));
    const uint16_t screen = uint16_t(b + t - m);
    return s2 > 255 ? screen : m;
}
inline uint32_t Overlay(uint32_t b, uint32_t s) { return HardLight(s, b); }
inline uint32_t Darken(uint32_t b, uint32_t s) { return std::min(b, s); }
inline uint32_t Lighten(uint32_t b, uint32_t s) { return std::max(b, s); }
inline uint32_t Exclusion(uint32_t b, uint32_t s) { return Div255((255 - b) * s + b * (255 - s)); }
inline uint32_t ColorDodge(uint32_t b, uint32_t s) {
    if (b == 0) return 0;
    if (s == 255) return 255;
    return std::min<uint32_t>(255, (b * 255 + (255 - s) / 2) / (255 - s));
}
inline uint32_t ColorBurn(uint32_t b, uint32_t s) {
    if (b == 255) return 255;
    if (s == 0) return 0;
    return 255 - std::min<uint32_t>(255, ((255 - b) * 255 + s / 2) / s);
}
inline uint32_t SoftLight(uint32_t b8, uint32_t s8) {
    const double b = b8 / 255.0, s = s8 / 255.0;
    double r;
    if (s <= 0.5) {
        r = b - (1 - 2 * s) * b * (1 - b);
    } else {
        const double d = b <= 0.25 ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
        r = b + (2 * s - 1) * (d - b);
    }
    return uint32_t(std::lround(std::clamp(r, 0.0, 1.0) * 255.0));
}

using ChannelBlend = uint32_t (*)(uint32_t, uint32_t);

// out[j] = B(base[j], over[j]) for every byte of n pixels (the alpha bytes are mixed later).
template <ChannelBlend B>
KIT_LOOP_BODY void BlendChannelsLoop(uint8_t* __restrict out, const uint8_t* __restrict base,
                                     const uint8_t* __restrict over, int32_t n) {
    for (int32_t j = 0; j < 4 * n; ++j) out[j] = uint8_t(B(base[j], over[j]));
}

using ChannelsFn = void (*)(uint8_t*, const uint8_t*, const uint8_t*, int32_t);

template <ChannelBlend B>
ChannelsFn BlendChannels() {
    return HotLoop<&BlendChannelsLoop<B>>::Pick();
}

ChannelsFn ChannelsFor(int32_t type) {
    switch (type) {
#define KIT_IMAGE_FILTER_CHANNELS(name, code, word, channel) \
    case kFilter##name:                                      \
        return BlendChannels<channel>();
        KIT_ENUMERATE_IMAGE_FILTERS(KIT_IMAGE_FILTER_CHANNELS)
#undef KIT_IMAGE_FILTER_CHANNELS
        default:
            return nullptr;
    }
}

// out = Cb + (Cs' - Cb) f with Cs' = Cs + (B - Cs) alpha(Cb); out alpha = alpha(Cb) | alphaFill.
// An opaque base makes Cs' = B.
template <bool BaseOpaque>
KIT_LOOP_BODY void MixBlendedLoop(uint32_t* __restrict out, const uint32_t* __restrict base,
                                  const uint32_t* __restrict over, const uint32_t* __restrict blended,
                                  int32_t n, uint32_t ratio, uint32_t alphaFill) {
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t b = base[i], s = over[i], m = blended[i];
        const uint32_t ab = b >> 24;
        const uint32_t f = Mul255(s >> 24, ratio);
        uint32_t srcRB = PairRB(m), srcGA = (PairGA(m) & 0xFFu) | (ab << 16);
        if (!BaseOpaque) {
            srcRB = LerpPair(PairRB(s), srcRB, ab);
            srcGA = LerpPair(PairGA(s) & 0xFFu, srcGA & 0xFFu, ab) | (ab << 16);
        }
        const uint32_t rb = LerpPair(PairRB(b), srcRB, f);
        const uint32_t ga = LerpPair(PairGA(b), srcGA, f);
        out[i] = JoinPairs(rb, ga) | alphaFill;
    }
}

// The mix step for a base with or without alpha: the vector kernel where there is one.
lanes::MixRow MixRowFor(bool baseHasAlpha) {
    if (const lanes::Kernels* kernels = lanes::ForThisProcessor()) {
        return baseHasAlpha ? kernels->mixBaseWithAlpha : kernels->mixOpaqueBase;
    }
    return baseHasAlpha ? HotLoop<&MixBlendedLoop<false>>::Pick() : HotLoop<&MixBlendedLoop<true>>::Pick();
}

// The destination of BlendImages: a screen or the back buffer, never a picture.
std::shared_ptr<Surface> FindDestination(int32_t handle) {
    if (handle == kBackBuffer) return FindSurface(handle);
    auto image = Find<ImageResource>(handle, Kind::Image);
    return image && image->isScreen ? image->surface : nullptr;
}

// Narrows the offsets [first, end) to those whose position pos + offset lies in [0, size).
void IntersectRun(int64_t& first, int64_t& end, int64_t pos, int32_t size) {
    first = std::max<int64_t>(first, -pos);
    end = std::min<int64_t>(end, int64_t(size) - pos);
}

}  // namespace

void MixBlendedPortable(uint32_t* out, const uint32_t* base, const uint32_t* over, const uint32_t* blended,
                        int32_t n, uint32_t ratio, uint32_t alphaFill, bool baseHasAlpha) {
    if (baseHasAlpha) {
        MixBlendedLoop<false>(out, base, over, blended, n, ratio, alphaFill);
    } else {
        MixBlendedLoop<true>(out, base, over, blended, n, ratio, alphaFill);
    }
}

}  // namespace kit::detail

namespace kit {
using namespace detail;

int32_t BlendImages(int32_t srcImage, int32_t blendImage, int32_t dstImage, int32_t srcX1, int32_t srcY1,
                    int32_t srcX2, int32_t srcY2, int32_t blendX, int32_t blendY, int32_t dstX, int32_t dstY,
                    int32_t ratio, int32_t type) {
    std::shared_ptr<Surface> base = FindSurface(srcImage);
    std::shared_ptr<Surface> over = FindSurface(blendImage);
    std::shared_ptr<Surface> dst = FindDestination(dstImage);
    const ChannelsFn channels = ChannelsFor(type);
    if (!base || !over || !dst || !channels) return -1;
    if (CompositionSkipped()) return 0;

    // Offsets (i, j) of the rectangle that lie inside all three surfaces.
    int64_t i0 = 0, i1 = int64_t(srcX2) - srcX1;
    int64_t j0 = 0, j1 = int64_t(srcY2) - srcY1;
    IntersectRun(i0, i1, srcX1, base->width);
    IntersectRun(i0, i1, blendX, over->width);
    IntersectRun(i0, i1, dstX, dst->width);
    IntersectRun(j0, j1, srcY1, base->height);
    IntersectRun(j0, j1, blendY, over->height);
    IntersectRun(j0, j1, dstY, dst->height);
    if (i1 <= i0 || j1 <= j0) return 0;
    const int32_t n = int32_t(i1 - i0), rows = int32_t(j1 - j0);

    // Drawing into one of the inputs: read from a copy of the rectangle.
    SourceRect basePart{int32_t(srcX1 + i0), int32_t(srcY1 + j0), n, rows};
    SourceRect overPart{int32_t(blendX + i0), int32_t(blendY + j0), n, rows};
    Surface baseCopy, overCopy;
    const Surface* b = base.get();
    const Surface* s = over.get();
    if (b == dst.get()) {
        baseCopy = CopyPart(*b, basePart);
        b = &baseCopy;
    }
    if (s == dst.get()) {
        overCopy = CopyPart(*s, overPart);
        s = &overCopy;
    }

    // Every output pixel comes from the inputs alone, so a waiting clear of a destination the
    // rectangle covers would only be overwritten.
    if (Covers(*dst, dstX + i0, dstY + j0, n, rows)) dst->DropPendingClear();

    const uint32_t alphaFill = dst->hasAlpha ? 0 : kAlphaBits;
    const uint32_t mix = uint32_t(std::clamp(ratio, 0, 255));
    uint32_t* blended = ScratchRow(0, n).data();
    const lanes::MixRow mixRow = MixRowFor(b->hasAlpha);
    for (int32_t j = 0; j < rows; ++j) {
        const uint32_t* baseRow = b->row(basePart.y + j) + basePart.x;
        const uint32_t* overRow = s->row(overPart.y + j) + overPart.x;
        channels(reinterpret_cast<uint8_t*>(blended), reinterpret_cast<const uint8_t*>(baseRow),
                 reinterpret_cast<const uint8_t*>(overRow), n);
        uint32_t* out = dst->row(int32_t(dstY + j0 + j)) + (dstX + i0);
        mixRow(out, baseRow, overRow, blended, n, mix, alphaFill);
    }
    return 0;
}

}  // namespace kit
