// The software compositor: tiny screens, drawn with the public operations, checked pixel by
// pixel against the blend equations computed here in floating point.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/blend.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

using kit::detail::ChA;
using kit::detail::ChB;
using kit::detail::ChG;
using kit::detail::ChR;
using kit::detail::PackRGBA;

// A pixel as four doubles 0-1, for the reference equations.
struct Colour {
    double r, g, b, a;
};
// Maps a channel value of 0 to 255 onto 0.0 to 1.0 so that the reference equations can be written
// without integer rounding. ToPixel is the way back.
Colour ToColour(uint32_t p) { return {ChR(p) / 255.0, ChG(p) / 255.0, ChB(p) / 255.0, ChA(p) / 255.0}; }
// Clamps before scaling, so a reference result outside 0 to 1 saturates instead of wrapping, then
// rounds to the nearest step: 0.5 * 255 = 127.5 becomes 128. Rounding happens once here, at the
// end, while the compositor may round at several steps, which is why callers compare through Near.
uint32_t ToPixel(Colour c) {
    auto q = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return PackRGBA(q(c.r), q(c.g), q(c.b), q(c.a));
}

// Prints the channels as red, green, blue, alpha, the argument order of PackRGBA, so a failure
// message can be compared directly with the pixels written in the tests.
std::string Show(uint32_t p) {
    char text[32];
    std::snprintf(text, sizeof text, "(%u,%u,%u,%u)", ChR(p), ChG(p), ChB(p), ChA(p));
    return text;
}

// Channel values may differ from the rounded reference by `tolerance`.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 1) {
    // Compares byte by byte rather than the packed numbers, so that a difference of one in a high
    // channel does not look huge and alpha is held to the same tolerance as the colours.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            // The failure carries both pixels, so EXPECT_TRUE(Near(...)) reports the values and
            // not just "false".
            return ::testing::AssertionFailure() << Show(actual) << " expected " << Show(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

// The back buffer has its own accessor and is not looked up as an image. For other handles the
// result of Find is dereferenced directly, so the handle must be that of a live image: tests for
// bad handles go through the public calls instead.
kit::detail::Surface& SurfaceOf(int32_t handle) {
    if (handle == kit::kBackBuffer) return *kit::detail::BackBuffer();
    return *kit::detail::Find<kit::detail::ImageResource>(handle, kit::detail::Kind::Image)->surface;
}
// Returns a reference into the surface, addressed by row first and then column. The position must
// lie inside the surface.
uint32_t& At(int32_t handle, int32_t x, int32_t y) { return SurfaceOf(handle).row(y)[x]; }

// A screen filled with the given pixels, row after row (used as a picture too).
int32_t Screen(int32_t w, int32_t h, const std::vector<uint32_t>& pixels, bool alpha = true) {
    // The third argument chooses whether the screen stores alpha. A screen without it reads back
    // as opaque, so pass alpha = true when the source alpha values matter to the test.
    const int32_t handle = kit::MakeScreen(w, h, alpha ? 1 : 0);
    EXPECT_GT(handle, 0);
    // The assignment replaces the whole pixel store, so the vector must hold exactly w * h values
    // in row order.
    SurfaceOf(handle).Pixels() = pixels;
    return handle;
}

// Gives each test an 8 x 6 back buffer, which is where the 48 in the many assign calls comes from.
// The draw state belongs to the kit and not to the fixture, so it would carry over from one test
// to the next: SetUp therefore resets target, blend mode, brightness and scale filter to a plain
// unscaled copy.
class Compositor : public ::testing::Test {
protected:
    void SetUp() override {
        // The back buffer has to exist before it can be chosen as the draw target on the next
        // line.
        kit::detail::CreateBackBuffer(8, 6);
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::SetBlendMode(kit::kBlendNone, 255);
        kit::SetDrawBrightness(255, 255, 255);
        kit::SetScaleFilter(kit::kFilterNearest);
    }
    void TearDown() override { kit::detail::ReleaseBackBuffer(); }
};

//--------------------------------------------------------------------------------------------
// Blend modes
//--------------------------------------------------------------------------------------------
// The equations of the draw modes, s straight from the picture, d the target pixel.
Colour ReferenceBlend(int mode, double p, const double bright[3], Colour s, Colour d, bool targetAlpha) {
    // Brightness scales the source colour ahead of the blend and leaves the source alpha alone, so
    // a dimmed picture covers its target as much as a bright one.
    const double sc[3] = {s.r * bright[0], s.g * bright[1], s.b * bright[2]};
    double dc[3] = {d.r, d.g, d.b};
    // Modes 1, 2, 3 and 11 weight the colour by this product of picture alpha and parameter. Modes
    // 17 to 19 weight it by p alone, because a premultiplied colour already contains its alpha;
    // mode 17 still uses the product for how much of the target is hidden.
    const double a = s.a * p;
    double outA = d.a;
    for (int c = 0; c < 3; ++c) {
        switch (mode) {
            // A plain copy: neither the parameter nor the source alpha changes the colour. The
            // case with parameter 17 below checks that the parameter is ignored.
            case 0:
                dc[c] = sc[c];
                break;
            case 1:
                dc[c] = sc[c] * a + dc[c] * (1 - a);
                break;
            case 2:
                dc[c] = std::min(1.0, dc[c] + sc[c] * a);
                break;
            case 3:
                dc[c] = std::max(0.0, dc[c] - sc[c] * a);
                break;
            // The target is multiplied by a factor that runs from 1 at a = 0 to the source colour
            // at a = 1. With d = 0.5, source 0.4 and a = 0.5 the factor is 0.5 + 0.2 = 0.7 and the
            // result 0.35.
            case 11:
                dc[c] = dc[c] * (1 - a + sc[c] * a);
                break;
            // The upper limit is needed here although this is a kind of mixing: a premultiplied
            // pixel may hold more colour than its alpha, as (0, 0, 255, 0) does, and then the sum
            // can pass 1.
            case 17:
                dc[c] = std::min(1.0, sc[c] * p + dc[c] * (1 - a));
                break;
            case 18:
                dc[c] = std::min(1.0, dc[c] + sc[c] * p);
                break;
            case 19:
                dc[c] = std::max(0.0, dc[c] - sc[c] * p);
                break;
        }
    }
    // Modes other than 0, 1 and 17 leave the target's alpha as it was, which is the value outA
    // starts with.
    if (mode == 0) outA = s.a;
    // Coverage adds up as in ordinary layering: a source of 0.5 over a target of 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75.
    if (mode == 1 || mode == 17) outA = a + d.a * (1 - a);
    // Must come last, since it overrides what the modes computed: a target without alpha stays
    // opaque whatever is drawn on it.
    if (!targetAlpha) outA = 1.0;
    return {dc[0], dc[1], dc[2], outA};
}

// One row of six source pixels is drawn over one row of six target pixels for every case, once on
// a target without alpha and once on one with it. Each result is compared with ReferenceBlend,
// computed from the untouched src and dst vectors, to within one step per channel.
TEST_F(Compositor, EveryBlendModeFollowsItsEquation) {
    // Source and target pixels side by side: varied colours, alpha 0, partial and full.
    const std::vector<uint32_t> src = {PackRGBA(200, 100, 50, 255), PackRGBA(255, 255, 255, 128),
                                       PackRGBA(10, 240, 130, 0),   PackRGBA(90, 60, 30, 90),
                                       PackRGBA(255, 0, 128, 200),  PackRGBA(0, 0, 0, 255)};
    const std::vector<uint32_t> dstOpaque = {PackRGBA(20, 40, 60, 255),    PackRGBA(100, 100, 100, 255),
                                             PackRGBA(255, 255, 255, 255), PackRGBA(200, 10, 250, 255),
                                             PackRGBA(128, 128, 128, 255), PackRGBA(255, 200, 100, 255)};
    std::vector<uint32_t> dstAlpha = dstOpaque;
    // Three of the six target pixels get an alpha of 0, 100 and 128, and the others stay opaque,
    // so the alpha equations are tried on empty, partly covered and full targets.
    dstAlpha[0] = PackRGBA(20, 40, 60, 0);
    dstAlpha[1] = PackRGBA(50, 50, 50, 100);
    dstAlpha[4] = PackRGBA(64, 64, 64, 128);
    const int32_t n = int32_t(src.size());
    const int32_t picture = Screen(n, 1, src);

    struct Case {
        int mode, param, br, bg, bb;
    };
    // Each row is mode, parameter and the three brightness values. Unequal brightnesses reveal
    // swapped channels, which a grey brightness would hide.
    const Case cases[] = {
        {0, 255, 255, 255, 255},
        {0, 17, 200, 255, 160},
        {1, 255, 255, 255, 255},
        {1, 128, 255, 255, 255},
        {1, 128, 200, 255, 160},
        {1, 0, 255, 255, 255},
        {2, 255, 255, 255, 255},
        {2, 128, 100, 200, 255},
        {3, 255, 255, 255, 255},
        {3, 77, 255, 128, 255},
        {11, 255, 255, 255, 255},
        {11, 128, 200, 100, 50},
        {17, 255, 255, 255, 255},
        {17, 128, 200, 255, 160},
        {18, 255, 255, 255, 255},
        {18, 100, 255, 50, 255},
        {19, 255, 255, 255, 255},
        {19, 200, 128, 255, 60},
        // Draws that change nothing: parameter 0, or nothing to add or take away.
        {11, 0, 255, 255, 255},
        {17, 0, 200, 255, 160},
        {2, 200, 0, 0, 0},
        {3, 255, 0, 0, 0},
        {18, 255, 0, 0, 0},
        {19, 0, 255, 255, 255},
    };
    for (bool targetAlpha : {false, true}) {
        const std::vector<uint32_t>& dst = targetAlpha ? dstAlpha : dstOpaque;
        const int32_t target = Screen(n, 1, dst, targetAlpha);
        for (const Case& c : cases) {
            // The draw of the previous case changed these pixels, so they are restored first; the
            // reference assumes that every case starts from dst.
            SurfaceOf(target).Pixels() = dst;
            ASSERT_EQ(kit::SetDrawTarget(target), 0);
            ASSERT_EQ(kit::SetBlendMode(c.mode, c.param), 0);
            kit::SetDrawBrightness(c.br, c.bg, c.bb);
            // The transparent flag is 0, so mode 0 also copies the source pixel with alpha 0, as
            // the reference equation does. With the flag set that pixel would be skipped and the
            // comparison would fail.
            ASSERT_EQ(kit::DrawImage(0, 0, picture, 0), 0);
            const double bright[3] = {c.br / 255.0, c.bg / 255.0, c.bb / 255.0};
            for (int32_t i = 0; i < n; ++i) {
                const uint32_t expected = ToPixel(ReferenceBlend(
                    c.mode, c.param / 255.0, bright, ToColour(src[i]), ToColour(dst[i]), targetAlpha));
                EXPECT_TRUE(Near(At(target, i, 0), expected))
                    << "mode " << c.mode << " param " << c.param << " bright " << c.br << "," << c.bg << ","
                    << c.bb << " pixel " << i << (targetAlpha ? " alpha target" : " opaque target");
            }
        }
    }
}

// The shortcut of kind 17 at full parameter against the general blend, for every source alpha,
// source channel and target channel (each channel of a pixel is computed alike, so four
// channels of different values cover every combination).
TEST(BlendShortcuts, PremultipliedAlphaAtFullParameterEqualsTheGeneralBlend) {
    // The same factors object goes to both functions, so any difference comes from the shortcut
    // itself and not from its inputs.
    kit::detail::BlendFactors full;
    full.param = 255;
    for (uint32_t sa = 0; sa < 256; ++sa) {
        for (uint32_t sc = 0; sc < 256; ++sc) {
            const uint32_t s = PackRGBA(sc, 255 - sc, (sc * 7) & 0xFF, sa);
            for (uint32_t dc = 0; dc < 256; ++dc) {
                const uint32_t d = PackRGBA(dc, (dc * 3) & 0xFF, 255 - dc, (dc * 5) & 0xFF);
                const uint32_t general = kit::detail::BlendPmaAlpha(s, d, full);
                const uint32_t shortcut = kit::detail::BlendPmaAlphaFull(s, d, full);
                // The comparison is exact, with no tolerance, because the shortcut stands in for
                // the general blend. It runs 256 * 256 * 256 = 16777216 times, so a plain test is
                // used and the message is built only on a difference, where FAIL ends the test.
                if (general != shortcut) {
                    FAIL() << "source " << Show(s) << " target " << Show(d) << ": " << Show(shortcut)
                           << " instead of " << Show(general);
                }
            }
        }
    }
}

TEST_F(Compositor, TransparentFlagSkipsAlphaZeroInKindNoneOnly) {
    // Kind 0 keeps the target under an invisible pixel when the flag is set.
    const int32_t picture = Screen(2, 1, {PackRGBA(50, 60, 70, 0), PackRGBA(50, 60, 70, 255)});
    const uint32_t under = PackRGBA(9, 9, 9, 255);
    SurfaceOf(kit::kBackBuffer).Pixels().assign(48, under);
    kit::SetBlendMode(kit::kBlendNone, 255);
    ASSERT_EQ(kit::DrawImage(0, 0, picture, 1), 0);
    EXPECT_EQ(At(kit::kBackBuffer, 0, 0), under);
    EXPECT_EQ(At(kit::kBackBuffer, 1, 0), PackRGBA(50, 60, 70, 255));
    // Without the flag, kind 0 copies the colour of an invisible pixel (opaque on the back buffer).
    kit::DrawImage(0, 0, picture, 0);
    EXPECT_EQ(At(kit::kBackBuffer, 0, 0), PackRGBA(50, 60, 70, 255));

    // In premultiplied art an alpha-0 pixel with a colour is pure added light: the flag does not
    // skip it.
    const int32_t light = Screen(1, 1, {PackRGBA(0, 0, 255, 0)});
    struct Case {
        int mode;
        uint32_t expected;
    };
    // At parameter 128 the light is worth 255 * 128 / 255 = 128 in blue. Added to 200 it saturates
    // at 255, subtracted it leaves 72. Its alpha is 0, so the target is not dimmed and red and
    // green keep 100 and 150 in all three kinds.
    const Case cases[] = {{kit::kBlendPmaAlpha, PackRGBA(100, 150, 255, 255)},
                          {kit::kBlendPmaAdd, PackRGBA(100, 150, 255, 255)},
                          {kit::kBlendPmaSub, PackRGBA(100, 150, 72, 255)}};
    for (const Case& c : cases) {
        for (int32_t flag : {1, 0}) {
            SurfaceOf(kit::kBackBuffer).Pixels().assign(48, PackRGBA(100, 150, 200, 255));
            kit::SetBlendMode(c.mode, 128);
            ASSERT_EQ(kit::DrawImage(0, 0, light, flag), 0);
            EXPECT_EQ(At(kit::kBackBuffer, 0, 0), c.expected) << "mode " << c.mode << " flag " << flag;
        }
    }
}

TEST_F(Compositor, AlphaScreenDrawnOnwardPremultipliedLooksLikeTheDirectDraw) {
    // A picture drawn with "Alpha" into a cleared alpha screen, then the screen with the
    // premultiplied kind, equals the picture drawn with "Alpha" directly.
    const std::vector<uint32_t> src = {PackRGBA(255, 0, 0, 128), PackRGBA(30, 200, 90, 255),
                                       PackRGBA(0, 0, 255, 0), PackRGBA(120, 240, 60, 30)};
    const int32_t picture = Screen(4, 1, src);
    const int32_t layer = kit::MakeScreen(4, 1, 1);
    const uint32_t under = PackRGBA(40, 80, 160, 255);

    kit::SetDrawTarget(layer);
    kit::SetBlendMode(kit::kBlendAlpha, 255);
    kit::DrawImage(0, 0, picture, 1);
    // Blending onto an empty screen scales the colour by its alpha: 255 * 128 / 255 = 128, with
    // alpha 128. The layer therefore holds premultiplied colour, and drawing it onward with the
    // plain alpha kind would apply the alpha a second time.
    EXPECT_TRUE(Near(At(layer, 0, 0), PackRGBA(128, 0, 0, 128)));

    kit::SetDrawTarget(kit::kBackBuffer);
    for (int param : {255, 100}) {
        SurfaceOf(kit::kBackBuffer).Pixels().assign(48, under);
        kit::SetBlendMode(kit::kBlendPmaAlpha, param);
        kit::DrawImage(0, 0, layer, 1);
        // The first four pixels are copied out because the same back buffer is refilled for the
        // direct draw that follows. The way through the layer rounds twice, hence the tolerance of
        // 2 in the comparison.
        std::vector<uint32_t> viaLayer(SurfaceOf(kit::kBackBuffer).Pixels().begin(),
                                       SurfaceOf(kit::kBackBuffer).Pixels().begin() + 4);
        SurfaceOf(kit::kBackBuffer).Pixels().assign(48, under);
        kit::SetBlendMode(kit::kBlendAlpha, param);
        kit::DrawImage(0, 0, picture, 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(viaLayer[i], At(kit::kBackBuffer, i, 0), 2)) << param << " " << i;
    }
}

//--------------------------------------------------------------------------------------------
// BlendImages
//--------------------------------------------------------------------------------------------
double ReferenceFunction(int type, double b, double s) {
    // Multiplies by 2s in the lower half and screens with 2s - 1 in the upper half. The halves
    // meet at s = 0.5, where both give b.
    auto hardLight = [](double b, double s) {
        return s <= 0.5 ? b * 2 * s : b + (2 * s - 1) - b * (2 * s - 1);
    };
    switch (type) {
        case 5:
            return b + s - b * s;
        // The same function with its arguments exchanged, so here the backdrop decides between the
        // multiply and the screen branch.
        case 6:
            return hardLight(s, b);
        // The order of the tests matters: a backdrop of 0 stays 0 even under a source of 1, and
        // the test for s == 1 keeps the division away from a zero divisor.
        case 7:
            return b == 0 ? 0 : s == 1 ? 1 : std::min(1.0, b / (1 - s));
        // The mirror image of type 7: a backdrop of 1 wins first, so it stays 1 even when the
        // source is 0, and only then is the zero divisor caught.
        case 8:
            return b == 1 ? 1 : s == 0 ? 0 : 1 - std::min(1.0, (1 - b) / s);
        case 9:
            return std::min(b, s);
        case 10:
            return std::max(b, s);
        // The two formulas for d meet at b = 0.25, where the polynomial gives ((4 - 12) * 0.25 +
        // 4) * 0.25 = 0.5, the square root of 0.25, so there is no jump between them.
        case 11: {
            if (s <= 0.5) return b - (1 - 2 * s) * b * (1 - b);
            const double d = b <= 0.25 ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
            return b + (2 * s - 1) * (d - b);
        }
        case 12:
            return hardLight(b, s);
        case 13:
            return b + s - 2 * b * s;
    }
    // Reached only for a type outside 5 to 13. The value lies outside 0 to 1, and the caller's
    // loop stays inside that range.
    return -1;
}

// Runs types 5 to 13 at full and about half ratio over four pixel pairs. One base pixel and one
// blend pixel are partly transparent, because the two alphas play different parts in the mix.
TEST_F(Compositor, BlendImagesFollowsTheSeparableBlendFunctions) {
    // Backdrop and source channel values chosen to reach both branches of every function.
    const std::vector<uint32_t> base = {PackRGBA(0, 64, 128, 255), PackRGBA(255, 200, 30, 255),
                                        PackRGBA(100, 180, 250, 255), PackRGBA(10, 128, 127, 160)};
    const std::vector<uint32_t> over = {PackRGBA(255, 100, 60, 255), PackRGBA(0, 128, 220, 255),
                                        PackRGBA(180, 20, 127, 128), PackRGBA(200, 200, 90, 255)};
    const int32_t baseImage = Screen(4, 1, base);
    const int32_t overImage = Screen(4, 1, over);
    // The destination has alpha so that the base's alpha of 160 can be read back from it.
    const int32_t out = kit::MakeScreen(4, 1, 1);
    for (int type = 5; type <= 13; ++type) {
        for (int ratio : {255, 128}) {
            ASSERT_EQ(kit::BlendImages(baseImage, overImage, out, 0, 0, 4, 1, 0, 0, 0, 0, ratio, type), 0);
            for (int i = 0; i < 4; ++i) {
                const Colour b = ToColour(base[i]), s = ToColour(over[i]);
                // The ratio and the blend image's alpha together decide how far the result moves
                // from the base: at ratio 128 and alpha 128 that is about 0.5 * 0.5, a quarter of
                // the way.
                const double f = ratio / 255.0 * s.a;
                auto mix = [&](double cb, double cs) {
                    // The base's alpha decides how much of the blend function applies. Where the
                    // base is transparent there is nothing to blend with, so the source colour
                    // itself stands in for the function's result.
                    const double blended = (1 - b.a) * cs + b.a * ReferenceFunction(type, cb, cs);
                    return cb + (blended - cb) * f;
                };
                // The output keeps the base's alpha; the blend image's alpha has only acted
                // through f.
                const uint32_t expected = ToPixel({mix(b.r, s.r), mix(b.g, s.g), mix(b.b, s.b), b.a});
                EXPECT_TRUE(Near(At(out, i, 0), expected, 2))
                    << "type " << type << " ratio " << ratio << " pixel " << i;
            }
        }
    }
}

// Both images are a single grey, so Lighten at full ratio gives max(10, 200) = 200 wherever the
// rectangle lands, and the expected picture depends on placement and clipping alone.
TEST_F(Compositor, BlendImagesPlacesClipsAndWritesIntoItsOwnInputs) {
    // Lighten of a bright blend image over a dark base, moved and clipped on the back buffer.
    const int32_t base = Screen(3, 2, std::vector<uint32_t>(6, PackRGBA(10, 10, 10, 255)), false);
    const int32_t over = Screen(4, 4, std::vector<uint32_t>(16, PackRGBA(200, 200, 200, 255)));
    SurfaceOf(kit::kBackBuffer).Pixels().assign(48, PackRGBA(1, 2, 3, 255));
    ASSERT_EQ(
        kit::BlendImages(base, over, kit::kBackBuffer, 0, 0, 3, 2, 1, 1, 6, 5, 255, kit::kFilterLighten), 0);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const bool inside = x >= 6 && y == 5;  // 3x2 at (6,5) on an 8x6 target: 2x1 remain
            EXPECT_EQ(At(kit::kBackBuffer, x, y),
                      inside ? PackRGBA(200, 200, 200, 255) : PackRGBA(1, 2, 3, 255))
                << x << "," << y;
        }
    }
    // A waiting clear of the destination still shows where the rectangle does not reach, and a
    // destination the rectangle covers takes the blended pixels everywhere.
    kit::SetDrawTarget(kit::kBackBuffer);
    ASSERT_EQ(kit::ClearDrawTarget(), 0);
    ASSERT_EQ(
        kit::BlendImages(base, over, kit::kBackBuffer, 0, 0, 3, 2, 0, 0, 5, 4, 255, kit::kFilterLighten), 0);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const bool inside = x >= 5 && y >= 4;
            EXPECT_EQ(At(kit::kBackBuffer, x, y),
                      inside ? PackRGBA(200, 200, 200, 255) : PackRGBA(0, 0, 0, 255))
                << x << "," << y;
        }
    }
    // Destination and rectangle have the same size here, so neither the old 7s nor the black of
    // the waiting clear may remain.
    const int32_t covered = Screen(3, 2, std::vector<uint32_t>(6, PackRGBA(7, 7, 7, 255)), false);
    kit::SetDrawTarget(covered);
    ASSERT_EQ(kit::ClearDrawTarget(), 0);
    ASSERT_EQ(kit::BlendImages(base, over, covered, 0, 0, 3, 2, 0, 0, 0, 0, 255, kit::kFilterLighten), 0);
    EXPECT_EQ(SurfaceOf(covered).Pixels(), std::vector<uint32_t>(6, PackRGBA(200, 200, 200, 255)));
    kit::SetDrawTarget(kit::kBackBuffer);
    // The base itself as destination, shifted: reads happen before writes.
    const int32_t strip = Screen(
        4, 1,
        {PackRGBA(10, 0, 0, 255), PackRGBA(20, 0, 0, 255), PackRGBA(30, 0, 0, 255), PackRGBA(40, 0, 0, 255)});
    const int32_t black = Screen(4, 1, std::vector<uint32_t>(4, PackRGBA(0, 0, 0, 255)));
    // Screening with black leaves the base unchanged, so this is a pure shift by one pixel. If
    // each pixel were written before the next was read, the 10 would spread to the right and all
    // three results would be 10.
    ASSERT_EQ(kit::BlendImages(strip, black, strip, 0, 0, 3, 1, 0, 0, 1, 0, 255, kit::kFilterScreen), 0);
    EXPECT_EQ(ChR(At(strip, 1, 0)), 10u);
    EXPECT_EQ(ChR(At(strip, 2, 0)), 20u);
    EXPECT_EQ(ChR(At(strip, 3, 0)), 30u);
    // Bad handles, a picture as destination, an unknown type.
    EXPECT_EQ(kit::BlendImages(-1, over, kit::kBackBuffer, 0, 0, 1, 1, 0, 0, 0, 0, 255, 5), -1);
    EXPECT_EQ(kit::BlendImages(base, 999, kit::kBackBuffer, 0, 0, 1, 1, 0, 0, 0, 0, 255, 5), -1);
    EXPECT_EQ(kit::BlendImages(base, over, -1, 0, 0, 1, 1, 0, 0, 0, 0, 255, 5), -1);
    // The type codes accepted run from 5 to 13, so 4 and 14 test both ends just outside the range.
    EXPECT_EQ(kit::BlendImages(base, over, kit::kBackBuffer, 0, 0, 1, 1, 0, 0, 0, 0, 255, 4), -1);
    EXPECT_EQ(kit::BlendImages(base, over, kit::kBackBuffer, 0, 0, 1, 1, 0, 0, 0, 0, 255, 14), -1);
}

//--------------------------------------------------------------------------------------------
// Placement, clipping, mirroring and scaling
//--------------------------------------------------------------------------------------------
// A 3x3 picture of distinct opaque pixels.
std::vector<uint32_t> Numbered(int32_t w, int32_t h) {
    std::vector<uint32_t> p;
    // The channels fit a byte for up to 13 pixels (10 + 20 * 12 = 250), enough for the 3 x 3 used
    // here. A larger picture would need smaller steps. Alpha is 255 so that copies can be compared
    // exactly.
    for (int32_t i = 0; i < w * h; ++i) p.push_back(PackRGBA(10 + 20 * i, 5 * i, 255 - 9 * i, 255));
    return p;
}

TEST_F(Compositor, DrawsAreClippedAtEveryEdgeOfTheTarget) {
    const std::vector<uint32_t> pix = Numbered(3, 3);
    const int32_t picture = Screen(3, 3, pix);
    const uint32_t bg = PackRGBA(0, 0, 0, 255);
    // Unscaled, scaled one to one and scaled 2x (nearest), at positions over each edge and corner.
    const int positions[][2] = {{-1, -1}, {3, -2}, {6, -1}, {-2, 2}, {7, 4},       {-1, 4},        {2, 5},
                                {6, 3},   {-3, 0}, {8, 0},  {0, 6},  {-100000, 3}, {2147483000, 2}};
    for (const auto& pos : positions) {
        const int32_t px = pos[0], py = pos[1];
        // Scale 0 stands for the unscaled DrawImage. Scale 1 gives the same picture through the
        // stretching call, so the two paths are held to one result.
        for (int scale : {0, 1, 2}) {
            SurfaceOf(kit::kBackBuffer).Pixels().assign(48, bg);
            if (scale == 0) {
                ASSERT_EQ(kit::DrawImage(px, py, picture, 0), 0);
            } else {
                // The far corner must still fit in 32 bits: 2147483000 + 6 is below the limit of
                // 2147483647, so the arithmetic of the test itself does not overflow.
                ASSERT_EQ(
                    kit::DrawImagePartScaled(px, py, px + 3 * scale, py + 3 * scale, 0, 0, 3, 3, picture, 0),
                    0);
            }
            const int s = std::max(scale, 1);
            for (int32_t y = 0; y < 6; ++y) {
                for (int32_t x = 0; x < 8; ++x) {
                    const int64_t u = int64_t(x) - px, v = int64_t(y) - py;
                    const bool in = u >= 0 && v >= 0 && u < 3 * s && v < 3 * s;
                    // Integer division turns a position inside the enlarged picture into its
                    // source pixel. At position (-1, -1) and scale 2, screen pixel (2, 0) has u =
                    // 3 and v = 1, which gives column 1 of row 0.
                    const uint32_t expected = in ? pix[(v / s) * 3 + u / s] : bg;
                    ASSERT_EQ(At(kit::kBackBuffer, x, y), expected)
                        << "at " << px << "," << py << " scale " << scale << " pixel " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(Compositor, PartsAreTakenFromTheirRectangleAndMirrored) {
    const std::vector<uint32_t> pix = Numbered(3, 2);  // a b c / d e f
    const int32_t picture = Screen(3, 2, pix);
    auto row = [](int32_t y, int32_t n) {
        std::vector<uint32_t> r;
        for (int32_t x = 0; x < n; ++x) r.push_back(At(kit::kBackBuffer, x, y));
        return r;
    };
    kit::DrawImagePart(0, 0, 1, 0, 2, 2, picture, 0);
    EXPECT_EQ(row(0, 2), (std::vector<uint32_t>{pix[1], pix[2]}));
    kit::DrawImagePart(0, 0, 0, 0, 3, 2, picture, 0, 1, 0);
    EXPECT_EQ(row(0, 3), (std::vector<uint32_t>{pix[2], pix[1], pix[0]}));
    // Mirroring both ways turns the part by half a circle: the first row drawn is f e d and the
    // second c b a.
    kit::DrawImagePart(0, 0, 0, 0, 3, 2, picture, 0, 1, 1);
    EXPECT_EQ(row(0, 3), (std::vector<uint32_t>{pix[5], pix[4], pix[3]}));
    EXPECT_EQ(row(1, 3), (std::vector<uint32_t>{pix[2], pix[1], pix[0]}));
    // Mirrored and clipped on the left: the picture's right end is cut, not its left.
    kit::DrawImagePart(-1, 2, 0, 0, 3, 1, picture, 0, 1, 0);
    // Mirrored, the row reads c b a. Placed at x = -1 it loses c, so b and a are left. Clipping
    // before mirroring would lose the wrong end.
    EXPECT_EQ(row(2, 2), (std::vector<uint32_t>{pix[1], pix[0]}));
    // A part reaching outside the picture draws only the pixels that exist, in place.
    SurfaceOf(kit::kBackBuffer).Pixels().assign(48, 0xFF000000u);
    kit::DrawImagePart(0, 3, 2, 0, 3, 1, picture, 0);
    EXPECT_EQ(row(3, 3), (std::vector<uint32_t>{pix[2], 0xFF000000u, 0xFF000000u}));
    // Corners given right to left mirror the stretched picture.
    kit::DrawImagePartScaled(3, 4, 0, 5, 0, 0, 3, 1, picture, 0);
    EXPECT_EQ(row(4, 3), (std::vector<uint32_t>{pix[2], pix[1], pix[0]}));
    // The floating-point call mirrors in the same way. Three source pixels over six columns give
    // two columns each, taken from the second source row.
    kit::DrawImagePartScaledF(6.0f, 5.0f, 0.0f, 6.0f, 0, 1, 3, 1, picture, 0);
    EXPECT_EQ(row(5, 6), (std::vector<uint32_t>{pix[5], pix[5], pix[4], pix[4], pix[3], pix[3]}));
}

TEST_F(Compositor, NearestAndBilinearScalingWithFractionalCorners) {
    const uint32_t black = PackRGBA(0, 0, 0, 255), white = PackRGBA(255, 255, 255, 255);
    const int32_t pair = Screen(2, 1, {black, white});
    auto row = [](int32_t y, int32_t n) {
        std::vector<uint32_t> r;
        for (int32_t x = 0; x < n; ++x) r.push_back(At(kit::kBackBuffer, x, y));
        return r;
    };
    const uint32_t bg = PackRGBA(9, 9, 9, 255);
    SurfaceOf(kit::kBackBuffer).Pixels().assign(48, bg);
    // Four target pixels over two source pixels have their centres at source 0.25, 0.75, 1.25 and
    // 1.75, which fall in pixels 0, 0, 1 and 1. The fifth pixel read back shows that the right
    // edge is excluded.
    kit::DrawImagePartScaled(0, 0, 4, 1, 0, 0, 2, 1, pair, 0);
    EXPECT_EQ(row(0, 5), (std::vector<uint32_t>{black, black, white, white, bg}));

    // Bilinear: pixel centres at source 0.25 and 0.75 between the two samples, edges held.
    kit::SetScaleFilter(kit::kFilterBilinear);
    // Sample centres sit at 0.5 and 1.5. Target pixel 1 has its centre at source 0.75, a quarter
    // of the way between them: 255 * 0.25 rounds to 64. Target pixel 0 lies before the first
    // sample and takes it unchanged.
    kit::DrawImagePartScaled(0, 1, 4, 2, 0, 0, 2, 1, pair, 0);
    const std::vector<uint32_t> r1 = row(1, 5);
    EXPECT_EQ(r1[0], black);
    EXPECT_TRUE(Near(r1[1], PackRGBA(64, 64, 64, 255)));
    EXPECT_TRUE(Near(r1[2], PackRGBA(191, 191, 191, 255)));
    EXPECT_EQ(r1[3], white);
    EXPECT_EQ(r1[4], bg);
    // Bilinear vertically as well: a 1x2 column stretched to 1x4.
    const int32_t column = Screen(1, 2, {black, white});
    kit::DrawImagePartScaled(7, 0, 8, 4, 0, 0, 1, 2, column, 0);
    EXPECT_EQ(At(kit::kBackBuffer, 7, 0), black);
    EXPECT_TRUE(Near(At(kit::kBackBuffer, 7, 1), PackRGBA(64, 64, 64, 255)));
    EXPECT_TRUE(Near(At(kit::kBackBuffer, 7, 2), PackRGBA(191, 191, 191, 255)));
    EXPECT_EQ(At(kit::kBackBuffer, 7, 3), white);

    // Fractional corners: exactly the pixels whose centres lie inside are drawn.
    kit::SetScaleFilter(kit::kFilterNearest);
    const int32_t dot = Screen(1, 1, {white});
    SurfaceOf(kit::kBackBuffer).Pixels().assign(48, bg);
    // Across, 0.6 to 2.6 holds the centres 1.5 and 2.5. Down, 2.4 to 4.5 holds 2.5 and 3.5, while
    // the centre at 4.5 lies exactly on the end and is left out.
    kit::DrawImagePartScaledF(0.6f, 2.4f, 2.6f, 4.5f, 0, 0, 1, 1, dot, 0);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const bool in = (x == 1 || x == 2) && (y == 2 || y == 3);
            EXPECT_EQ(At(kit::kBackBuffer, x, y), in ? white : bg) << x << "," << y;
        }
    }
    // Shrinking: 4 source columns into 2 take every other one.
    const int32_t four = Screen(4, 1, Numbered(4, 1));
    // Each target pixel spans two source pixels, so the centres fall at source 1.0 and 3.0 and
    // pick columns 1 and 3.
    kit::DrawImagePartScaled(0, 5, 2, 6, 0, 0, 4, 1, four, 0);
    EXPECT_EQ(At(kit::kBackBuffer, 0, 5), SurfaceOf(four).Pixels()[1]);
    EXPECT_EQ(At(kit::kBackBuffer, 1, 5), SurfaceOf(four).Pixels()[3]);
}

TEST_F(Compositor, DrawingAScreenOntoItselfReadsTheOldPixels) {
    const std::vector<uint32_t> pix = Numbered(4, 1);
    for (int scaled : {0, 1}) {
        // A new screen for each pass, because the draw changes the picture it reads from.
        const int32_t screen = Screen(4, 1, pix);
        kit::SetDrawTarget(screen);
        if (scaled) {
            kit::DrawImagePartScaledF(1.0f, 0.0f, 4.0f, 1.0f, 0, 0, 3, 1, screen, 0);
        } else {
            kit::DrawImage(1, 0, screen, 0);
        }
        // The whole row moves right by one and its last pixel drops off. Reading pixels already
        // written in this draw would instead repeat pix[0] along the row.
        EXPECT_EQ(SurfaceOf(screen).Pixels(), (std::vector<uint32_t>{pix[0], pix[0], pix[1], pix[2]}));
    }
}

//--------------------------------------------------------------------------------------------
// Screens, targets, rectangles, lines, masks and bad handles
//--------------------------------------------------------------------------------------------
TEST_F(Compositor, ScreensStartClearedAndClearWholeOrInPart) {
    const int32_t alpha = kit::MakeScreen(3, 2, 1);
    const int32_t opaque = kit::MakeScreen(3, 2, 0);
    EXPECT_EQ(SurfaceOf(alpha).Pixels(), std::vector<uint32_t>(6, 0u));
    EXPECT_EQ(SurfaceOf(opaque).Pixels(), std::vector<uint32_t>(6, PackRGBA(0, 0, 0, 255)));
    int32_t w = 0, h = 0;
    EXPECT_EQ(kit::GetImageSize(alpha, &w, &h), 0);
    // Packs both sizes into one number for a single comparison: 3 x 2 gives 32, and the 8 x 6 back
    // buffer gives 86 below.
    EXPECT_EQ(w * 10 + h, 32);
    EXPECT_EQ(kit::GetImageSize(kit::kBackBuffer, &w, &h), 0);
    EXPECT_EQ(w * 10 + h, 86);

    EXPECT_EQ(kit::SetDrawTarget(alpha), 0);
    EXPECT_EQ(kit::GetDrawTarget(), alpha);
    // Colours for rectangles and lines are written as 0xRRGGBB, so 0x33 is red, as the checks
    // below show. They carry no alpha, and the pixels drawn become opaque.
    kit::DrawRectangle(0, 0, 3, 2, 0x336699, 1);
    EXPECT_EQ(kit::ClearDrawTarget(-5, 1, 2, 9), 0);  // clipped to (0,1)-(2,2)
    EXPECT_EQ(At(alpha, 0, 1), 0u);
    EXPECT_EQ(At(alpha, 1, 1), 0u);
    EXPECT_EQ(At(alpha, 2, 1), PackRGBA(0x33, 0x66, 0x99, 255));
    EXPECT_EQ(At(alpha, 0, 0), PackRGBA(0x33, 0x66, 0x99, 255));
    kit::ClearDrawTarget();
    EXPECT_EQ(SurfaceOf(alpha).Pixels(), std::vector<uint32_t>(6, 0u));
    kit::SetDrawTarget(opaque);
    kit::DrawRectangle(0, 0, 3, 2, 0xFFFFFF, 1);
    kit::ClearDrawTarget();
    EXPECT_EQ(SurfaceOf(opaque).Pixels(), std::vector<uint32_t>(6, PackRGBA(0, 0, 0, 255)));
    EXPECT_EQ(kit::SetDrawTarget(kit::kBackBuffer), 0);
    EXPECT_EQ(kit::GetDrawTarget(), kit::kBackBuffer);
}

TEST_F(Compositor, RectanglesAndLinesUseTheBlendStateAndExcludeTheirEnd) {
    const uint32_t bg = PackRGBA(0, 0, 0, 255);
    // Turns the back buffer into text, a dot for opaque black and a # for anything else, so shapes
    // can be checked at a glance. It needs a black background, which is why the buffer is refilled
    // between shapes.
    auto picture = [] {
        std::string s;
        for (int32_t y = 0; y < 6; ++y) {
            for (int32_t x = 0; x < 8; ++x)
                s += At(kit::kBackBuffer, x, y) == PackRGBA(0, 0, 0, 255) ? '.' : '#';
            s += '\n';
        }
        return s;
    };
    kit::DrawRectangle(1, 1, 5, 4, 0xFFFFFF, 0);
    EXPECT_EQ(picture(), "........\n.####...\n.#..#...\n.####...\n........\n........\n");
    SurfaceOf(kit::kBackBuffer).Pixels().assign(48, bg);
    kit::DrawLine(0, 0, 8, 0, 0xFFFFFF);
    // The end point is left out in whichever direction a line runs. This diagonal stops at (3, 4),
    // and the upward line below covers rows 5, 4 and 3 but not row 2.
    kit::DrawLine(0, 1, 4, 5, 0xFFFFFF);
    kit::DrawLine(7, 5, 7, 2, 0xFFFFFF, 1);
    EXPECT_EQ(picture(), "########\n#.......\n.#......\n..#....#\n...#...#\n.......#\n");
    SurfaceOf(kit::kBackBuffer).Pixels().assign(48, bg);
    // A width of 3 is centred on the line, so a line at y = 2 fills rows 1 to 3.
    kit::DrawLine(1, 2, 6, 2, 0xFFFFFF, 3);
    EXPECT_EQ(picture(), "........\n.#####..\n.#####..\n.#####..\n........\n........\n");
    // A far-away line, a huge rectangle: clipped, no hang.
    kit::DrawLine(-2000000000, 3, 2000000000, 3, 0xFFFFFF);
    // The black rectangle hides the white line drawn just before, so the empty picture also shows
    // that the rectangle reached the entire back buffer.
    kit::DrawRectangle(-2000000000, -2000000000, 2000000000, 2000000000, 0x000000, 1);
    EXPECT_EQ(picture(), "........\n........\n........\n........\n........\n........\n");

    // Alpha blend with brightness, each outline pixel blended once (corners too).
    SurfaceOf(kit::kBackBuffer).Pixels().assign(48, PackRGBA(100, 100, 100, 255));
    kit::SetBlendMode(kit::kBlendAlpha, 128);
    kit::SetDrawBrightness(255, 0, 255);
    kit::DrawRectangle(0, 0, 3, 3, 0xFFFFFF, 0);
    // Brightness turns white into (255, 0, 255). One blend at 128 gives 100 * 127 / 255 + 128 =
    // 178 in red and 50 in green; a corner blended twice would reach about 217.
    const uint32_t once = PackRGBA(178, 50, 178, 255);
    EXPECT_TRUE(Near(At(kit::kBackBuffer, 0, 0), once));
    EXPECT_TRUE(Near(At(kit::kBackBuffer, 2, 2), once));
    EXPECT_TRUE(Near(At(kit::kBackBuffer, 0, 1), once));
    EXPECT_EQ(At(kit::kBackBuffer, 1, 1), PackRGBA(100, 100, 100, 255));
}

TEST_F(Compositor, CoverageMaskIsTheSourceAlpha) {
    const uint8_t mask[2 * 3] = {0, 128, 255, 255, 64, 0};  // pitch 3, 2 used
    SurfaceOf(kit::kBackBuffer).Pixels().assign(48, PackRGBA(0, 0, 200, 255));
    // Starting at x = -1 cuts off the mask's first column, so its second and third columns land on
    // x = 0 and 1. Blend kind none is still set from SetUp, yet coverage mixes colour and target.
    kit::detail::DrawCoverageMask(*kit::detail::CurrentTarget(), -1, 4, mask, 3, 2, 3, 0xFF0000);
    // Coverage 128 gives 128 of red and leaves 200 * 127 / 255 = 100 of the blue beneath.
    EXPECT_EQ(At(kit::kBackBuffer, 0, 4), PackRGBA(128, 0, 100, 255));
    EXPECT_EQ(At(kit::kBackBuffer, 1, 4), PackRGBA(255, 0, 0, 255));
    EXPECT_TRUE(Near(At(kit::kBackBuffer, 0, 5), PackRGBA(64, 0, 150, 255)));
    EXPECT_EQ(At(kit::kBackBuffer, 1, 5), PackRGBA(0, 0, 200, 255));
    // In an alpha screen with the premultiplied kind: colour x coverage, alpha = coverage.
    const int32_t layer = kit::MakeScreen(3, 1, 1);
    kit::SetBlendMode(kit::kBlendPmaAlpha, 255);
    kit::detail::DrawCoverageMask(SurfaceOf(layer), 0, 0, mask, 3, 1, 3, 0xFF8000);
    EXPECT_EQ(At(layer, 0, 0), 0u);
    EXPECT_TRUE(Near(At(layer, 1, 0), PackRGBA(128, 64, 0, 128)));
    EXPECT_EQ(At(layer, 2, 0), PackRGBA(255, 128, 0, 255));
}

TEST_F(Compositor, StateSettersClampAndRejectUnknownCodes) {
    EXPECT_EQ(kit::SetBlendMode(kit::kBlendAdd, 300), 0);
    EXPECT_EQ(kit::detail::CurrentDrawState().blendParam, 255);
    EXPECT_EQ(kit::SetBlendMode(kit::kBlendAlpha, -4), 0);
    EXPECT_EQ(kit::detail::CurrentDrawState().blendParam, 0);
    // The codes have gaps, so values between the known groups are tried as well as those at the
    // ends. The next check shows that a rejected code leaves the earlier mode in force.
    for (int code : {-1, 4, 5, 10, 12, 16, 20}) EXPECT_EQ(kit::SetBlendMode(code, 10), -1) << code;
    EXPECT_EQ(kit::detail::CurrentDrawState().blendMode, kit::kBlendAlpha);
    EXPECT_EQ(kit::SetDrawBrightness(-5, 128, 999), 0);
    const kit::detail::DrawState& s = kit::detail::CurrentDrawState();
    // Packs the three channels into one number. Each is at most 255, so steps of 1000 keep them
    // apart and the sum fits in 32 bits.
    EXPECT_EQ(s.brightR + s.brightG * 1000 + s.brightB * 1000000, 0 + 128000 + 255000000);
    EXPECT_EQ(kit::SetScaleFilter(2), -1);
}

TEST_F(Compositor, BadHandlesAndReleasedTargetsFailWithoutHarm) {
    const int32_t picture = Screen(1, 1, {PackRGBA(1, 2, 3, 255)});
    int32_t w = 7;
    EXPECT_EQ(kit::MakeScreen(0, 5, 0), -1);
    EXPECT_EQ(kit::MakeScreen(5, -1, 1), -1);
    for (int32_t bad : {-1, 0, 12345, 0x7FFFFFFF}) {
        EXPECT_EQ(kit::SetDrawTarget(bad), -1) << bad;
        // Both outputs point at the same variable, whose 7 is checked after the loop: a failed
        // call must not write a size.
        EXPECT_EQ(kit::GetImageSize(bad, &w, &w), -1) << bad;
        EXPECT_EQ(kit::DrawImage(0, 0, bad, 0), -1) << bad;
        EXPECT_EQ(kit::DrawImagePart(0, 0, 0, 0, 1, 1, bad, 0), -1) << bad;
        EXPECT_EQ(kit::DrawImagePartScaled(0, 0, 2, 2, 0, 0, 1, 1, bad, 0), -1) << bad;
        EXPECT_EQ(kit::DrawImagePartScaledF(0, 0, 2, 2, 0, 0, 1, 1, bad, 0), -1) << bad;
    }
    EXPECT_EQ(w, 7);
    EXPECT_EQ(kit::GetDrawTarget(), kit::kBackBuffer);

    // Released: the handle is bad for drawing, and a released current target takes no draws.
    const int32_t screen = kit::MakeScreen(2, 2, 1);
    ASSERT_EQ(kit::SetDrawTarget(screen), 0);
    ASSERT_EQ(kit::ReleaseHandle(screen), 0);
    // The picture's handle is still good, so this failure comes from the released target.
    // Releasing it does not fall back to the back buffer by itself; a target must be chosen again.
    EXPECT_EQ(kit::DrawImage(0, 0, picture, 0), -1);
    EXPECT_EQ(kit::ClearDrawTarget(), -1);
    EXPECT_EQ(kit::DrawRectangle(0, 0, 1, 1, 0, 1), -1);
    EXPECT_NE(kit::detail::CurrentTarget(), nullptr);  // text still has somewhere harmless to draw
    EXPECT_EQ(kit::SetDrawTarget(screen), -1);
    EXPECT_EQ(kit::DrawImage(0, 0, screen, 0), -1);
    EXPECT_EQ(kit::SetDrawTarget(kit::kBackBuffer), 0);
    EXPECT_EQ(kit::DrawImage(0, 0, picture, 0), 0);
    EXPECT_EQ(At(kit::kBackBuffer, 0, 0), PackRGBA(1, 2, 3, 255));
    // Empty and negative sizes draw nothing.
    EXPECT_EQ(kit::DrawImagePart(0, 0, 0, 0, -1, 1, picture, 0), 0);
    EXPECT_EQ(kit::DrawImagePartScaledF(0, 0, 0, 0, 0, 0, 1, 1, picture, 0), 0);
    // Unusable corners count as an empty rectangle. Like the sizes above they return 0, because -1
    // is reported for bad handles and not for having nothing to draw.
    EXPECT_EQ(kit::DrawImagePartScaledF(NAN, 0, 1e30f, 2, 0, 0, 1, 1, picture, 0), 0);
}

TEST_F(Compositor, ExtremeCoordinatesAreClippedWithoutOverflow) {
    const int32_t picture = Screen(3, 3, Numbered(3, 3));
    const int32_t lo = INT32_MIN, hi = INT32_MAX;
    const int32_t values[] = {lo, lo + 1, -1, 0, 2, hi - 1, hi};
    kit::SetBlendMode(kit::kBlendAlpha, 200);
    // All 49 pairs of the extreme values go through every kind of draw. Differences and sums of
    // such values do not fit in 32 bits, and signed overflow is undefined in C++. Only the return
    // codes are checked here, so the pixels drawn are not covered by this test.
    for (int32_t a : values) {
        for (int32_t b : values) {
            EXPECT_EQ(kit::DrawImagePart(a, b, a, b, hi, hi, picture, 1, 1, 1), 0);
            EXPECT_EQ(kit::DrawImagePart(b, a, 1, 1, b, a, picture, 0, 1, 0), 0);
            EXPECT_EQ(kit::DrawImagePartScaled(a, b, b, a, a, 0, hi, 3, picture, 0), 0);
            // The largest int32_t rounds up to 2147483648 as a float, so these corners can lie
            // just outside the range of the integer calls.
            EXPECT_EQ(kit::DrawImagePartScaledF(float(a), 0.0f, float(b), 5.0f, 0, b, 3, hi, picture, 0), 0);
            EXPECT_EQ(kit::BlendImages(picture, picture, kit::kBackBuffer, a, b, b, a, a, a, b, b, 255, 5),
                      0);
            EXPECT_EQ(kit::DrawRectangle(a, b, b, a, 0xFFFFFF, 0), 0);
            EXPECT_EQ(kit::DrawLine(a, b, b, a, 0xFFFFFF, 1), 0);
            EXPECT_EQ(kit::DrawLine(a, 0, b, 5, 0xFFFFFF, 4), 0);
            EXPECT_EQ(kit::ClearDrawTarget(a, b, b, a), 0);
        }
    }
    kit::SetScaleFilter(kit::kFilterBilinear);
    EXPECT_EQ(kit::DrawImagePartScaled(lo, lo, hi, hi, lo, lo, hi, hi, picture, 0), 0);
    // Corners of this size fit no integer type, and converting such a float to an integer is
    // undefined, so they have to be limited before any conversion.
    EXPECT_EQ(kit::DrawImagePartScaledF(-1e30f, -1e30f, 1e30f, 1e30f, 0, 0, 3, 3, picture, 0), 0);
}

TEST(CompositorWithoutKit, DrawingBeforeTheBackBufferExistsFails) {
    // Uses no fixture, so no back buffer is made for it. The release makes the result independent
    // of what ran before, and it may follow the one in the fixture's TearDown, so releasing twice
    // in a row has to work.
    kit::detail::ReleaseBackBuffer();
    EXPECT_EQ(kit::ClearDrawTarget(), -1);
    EXPECT_EQ(kit::DrawRectangle(0, 0, 1, 1, 0, 1), -1);
    EXPECT_EQ(kit::DrawLine(0, 0, 1, 1, 0), -1);
}

//--------------------------------------------------------------------------------------------
// Clears that wait, and kept stretches
//--------------------------------------------------------------------------------------------
// A clear is written only when the pixels are next touched, so every way of touching them must
// see it: a partial draw over it, a draw reading the cleared screen, a copy covering it all.
TEST_F(Compositor, AClearIsSeenByEveryDrawAfterIt) {
    const uint32_t under = PackRGBA(90, 120, 150, 255);
    const int32_t dot = Screen(1, 1, {PackRGBA(255, 0, 0, 128)});
    SurfaceOf(kit::kBackBuffer).Pixels().assign(48, under);
    kit::ClearDrawTarget();
    kit::SetBlendMode(kit::kBlendAlpha, 255);
    kit::DrawImage(2, 2, dot, 0);
    // This pixel lies outside the dot and no draw touches it, so it is black only if the waiting
    // clear was written before the partial draw.
    EXPECT_EQ(At(kit::kBackBuffer, 0, 0), PackRGBA(0, 0, 0, 255));
    EXPECT_EQ(At(kit::kBackBuffer, 2, 2), PackRGBA(128, 0, 0, 255));

    // A cleared alpha screen is (0, 0, 0, 0) everywhere: only kind 0 without the transparent
    // flag changes the target with it.
    const int32_t empty = Screen(8, 6, std::vector<uint32_t>(48, PackRGBA(9, 9, 9, 9)));
    kit::SetDrawTarget(empty);
    kit::ClearDrawTarget();
    kit::SetDrawTarget(kit::kBackBuffer);
    struct Case {
        int32_t mode, trans;
        uint32_t expected;
    };
    for (const Case& c :
         {Case{kit::kBlendAlpha, 0, under}, Case{kit::kBlendAdd, 0, under}, Case{kit::kBlendSub, 0, under},
          Case{kit::kBlendMula, 0, under}, Case{kit::kBlendPmaAlpha, 0, under},
          Case{kit::kBlendPmaAdd, 0, under}, Case{kit::kBlendPmaSub, 0, under},
          Case{kit::kBlendNone, 1, under}, Case{kit::kBlendNone, 0, PackRGBA(0, 0, 0, 255)}}) {
        SCOPED_TRACE(c.mode);
        SurfaceOf(kit::kBackBuffer).Pixels().assign(48, under);
        kit::SetBlendMode(c.mode, 200);
        kit::DrawImagePartScaled(0, 0, 8, 6, 0, 0, 4, 3, empty, c.trans);
        EXPECT_EQ(At(kit::kBackBuffer, 5, 4), c.expected);
    }
    // Drawing from the cleared screen must not use up its clear: the 9s it was filled with have to
    // be gone when its own pixels are read.
    EXPECT_EQ(SurfaceOf(empty).Pixels(), std::vector<uint32_t>(48, 0u));

    // A copy over the whole cleared target leaves exactly the copied pixels.
    std::vector<uint32_t> picture(48);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = PackRGBA(uint32_t(i), 7, 200, 255);
    const int32_t full = Screen(8, 6, picture, false);
    kit::ClearDrawTarget();
    kit::SetBlendMode(kit::kBlendNone, 255);
    kit::DrawImage(0, 0, full, 0);
    EXPECT_EQ(SurfaceOf(kit::kBackBuffer).Pixels(), picture);

    // Copies of whole rows drop the clear of those rows only: the rows above and below, and the
    // rest of a row a narrower copy covers, still show it.
    const uint32_t black = PackRGBA(0, 0, 0, 255);
    kit::ClearDrawTarget();
    kit::DrawImagePart(0, 2, 0, 0, 8, 2, full, 0);  // rows 2 and 3
    kit::DrawImagePart(0, 4, 0, 0, 3, 1, full, 0);  // three pixels of row 4
    std::vector<uint32_t> expected(48, black);
    // Row 2 of the 8-pixel-wide target starts at index 16 and row 4 at index 32. Both copies begin
    // at the picture's first row, so the source index starts from 0 each time.
    for (int32_t i = 0; i < 16; ++i) expected[16 + size_t(i)] = picture[size_t(i)];
    for (int32_t i = 0; i < 3; ++i) expected[32 + size_t(i)] = picture[size_t(i)];
    EXPECT_EQ(SurfaceOf(kit::kBackBuffer).Pixels(), expected);

    // A cleared screen with one row drawn is no longer all clear: drawn from, it adds that row.
    kit::SetDrawTarget(empty);
    kit::ClearDrawTarget();
    kit::DrawImagePart(0, 0, 0, 0, 8, 1, full, 0);
    kit::SetDrawTarget(kit::kBackBuffer);
    SurfaceOf(kit::kBackBuffer).Pixels().assign(48, PackRGBA(0, 0, 0, 255));
    kit::SetBlendMode(kit::kBlendAdd, 255);
    // The drawn row is opaque and adds its colours to black, which gives the picture's own pixels.
    // The other rows still have alpha 0 and add nothing, so row 1 stays black. Treating the whole
    // screen as still clear would lose the first row.
    kit::DrawImage(0, 0, empty, 0);
    EXPECT_EQ(At(kit::kBackBuffer, 5, 0), picture[5]);
    EXPECT_EQ(At(kit::kBackBuffer, 5, 1), black);
}

// A picture's stretch is kept from its second draw on; the kept pixels must be those a fresh
// stretch gives, for each destination and filter, also when destinations alternate.
TEST_F(Compositor, AKeptStretchDrawsWhatAFreshStretchDraws) {
    std::vector<uint32_t> pixels(12);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = PackRGBA(uint32_t(20 * i), uint32_t(255 - 20 * i), 99, uint32_t(40 + 15 * i));
    // Two images with equal pixels: only the first gets a picture id below, so the second supplies
    // the expected result for each draw.
    const int32_t picture = Screen(4, 3, pixels);
    const int32_t fresh = Screen(4, 3, pixels);
    SurfaceOf(picture).pictureId = 0x7E57;  // drawn like a decoded picture, which never changes
    struct Draw {
        float x1, y1, x2, y2;
        int32_t filter;
    };
    // b moved by whole pixels (movedB) reuses b's stretch; clippedB has b's size but hangs off the
    // target.
    const Draw a{0.5f, 0.0f, 7.5f, 6.0f, kit::kFilterBilinear},
        b{1.0f, 1.0f, 6.0f, 5.0f, kit::kFilterBilinear}, c{8.0f, 0.0f, 0.0f, 6.0f, kit::kFilterNearest},
        movedB{3.0f, 2.0f, 8.0f, 6.0f, kit::kFilterBilinear},
        clippedB{4.0f, 3.0f, 9.0f, 7.0f, kit::kFilterBilinear};
    kit::SetBlendMode(kit::kBlendAlpha, 180);
    // The order matters. Repeats let a stretch be kept and then used, and returning to a or b
    // after another destination shows that a stretch kept for one is not drawn for the other.
    for (const Draw& d : {a, a, a, b, b, a, c, c, c, b, movedB, movedB, clippedB, clippedB, b}) {
        kit::SetScaleFilter(d.filter);
        // Both draws blend over the target, so each must start from the same cleared pixels for
        // the exact comparison to be fair.
        kit::ClearDrawTarget();
        kit::DrawImagePartScaledF(d.x1, d.y1, d.x2, d.y2, 0, 0, 4, 3, fresh, 0);
        const std::vector<uint32_t> expected = SurfaceOf(kit::kBackBuffer).Pixels();
        kit::ClearDrawTarget();
        kit::DrawImagePartScaledF(d.x1, d.y1, d.x2, d.y2, 0, 0, 4, 3, picture, 0);
        EXPECT_EQ(SurfaceOf(kit::kBackBuffer).Pixels(), expected)
            << d.x1 << "," << d.y1 << " filter " << d.filter;
    }
}

}  // namespace
