// Reel drawing on a small fixture reel: the composition on the work screen, the sub-symbol
// offset, the motion trail, the colour items of the symbols, and the still strip window of the
// reel-control test mode; checked on the pixels of the headless back buffer.
#include "render/ReelDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DrawTestUtil.h"
#include "data/DataList.h"
#include "render/ColorDataStore.h"
#include "render/ImageSourceReel.h"
#include "slot/Reel.h"
#include "support/ReelTestAccess.h"

namespace {

using render_test::Cols;

constexpr int kSymbolHeight = 10;
constexpr int kSymbolWidth = 8;
// Symbol k of the sheet (picture 0), one 8 x 10 cell each, one below the other.
constexpr uint32_t kSymbol[5] = {0x500000, 0x005000, 0x000050, 0x303000, 0x003030};
// The strip: strip index j holds symbol kStrip[j].
const std::vector<int32_t> kStrip = {2, 0, 4, 1, 3};
// Item j of the colour map (picture 2, 5 x 1).
uint32_t ItemColour(int j) { return uint32_t(40 + 50 * j) << 16 | uint32_t(20 * j) << 8 | 0xC8; }

int Channel(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }

::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 2) {
    // The channels are compared one by one, because a difference of the whole numbers would weigh
    // one step of red as 65536 steps of blue. The tolerance covers rounding, as CopiesAtRow rounds
    // down for each copy.
    for (int shift : {16, 8, 0}) {
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%06X, expected 0x%06X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

class ReelDrawing : public render_test::HeadlessDrawing {
protected:
    void SetUp() override {
        HeadlessDrawing::SetUp();
        const std::string sheet =
            render_test::WriteTga("reel/symbols.tga", kSymbolWidth, 5 * kSymbolHeight,
                                  [](int, int y) { return kSymbol[y / kSymbolHeight]; });
        const std::string white = render_test::WriteTga("reel/white.tga", kSymbolWidth, 5 * kSymbolHeight,
                                                        [](int, int) { return 0xFFFFFFu; });
        const std::string map =
            render_test::WriteTga("reel/map.tga", 5, 1, [](int x, int) { return ItemColour(x); });
        // The position in this list is the number by which the source lines and the colour map
        // name a picture: 0 is the coloured sheet, 1 the white one, 2 the map. A fatal failure
        // here keeps the test body from running, but TearDown still runs.
        ASSERT_TRUE(table.LoadAll({{0, sheet, 0, -1, 0, 0}, {0, white, 0, -1, 0, 0}, {6, map, 0, -1, 0, 0}}));

        ReelDefinition definition;
        for (int k = 0; k < 5; ++k)
            definition.art.push_back({k, 0, 0, k * kSymbolHeight, kSymbolWidth, kSymbolHeight});
        definition.reelId = 1;
        definition.revolutions = 60;
        definition.accelerationTime = 0;
        definition.strip = kStrip;
        ASSERT_TRUE(reel.Init(definition));

        workScreen = kit::MakeScreen(kSymbolWidth, 8 * kSymbolHeight, 1);
        source = MakeSource("#reelSrc,0,0,0,0,8,50,1,5,N,@general,0,-");

        params.windowX = 0;
        // Two symbols, 20 rows, are composed above the top one, so the window opens exactly on the
        // top symbol. This value and symbolsAbove belong together: with only one symbol above, row
        // 20 would already be the second visible symbol.
        params.windowY = 2 * kSymbolHeight;
        params.windowWidth = kSymbolWidth;
        params.windowHeight = 3 * kSymbolHeight;
        params.x = 20;
        params.y = 10;
        params.width = kSymbolWidth;
        params.height = 3 * kSymbolHeight;
        params.blendParam = 255;
        params.blendCode = kit::kBlendAdd;  // copies add up, so each one shows in the sum
        params.target = kit::kBackBuffer;
        params.workScreen = workScreen;
        params.trailCount = 0;
        params.trailStep = 0;
        params.reelNumber = 1;
        // Eight symbols of 10 rows fill the 80 rows of the work screen. The lowest row the trail
        // cases read is 23 + 29 + 20 = 72, so the furthest copy still finds composed symbols.
        params.symbolCount = 8;
        params.symbolsAbove = 2;
        params.fixedTop = -1;
        params.colourItemLimit = 0;
    }
    void TearDown() override {
        table.ReleaseAll();
        HeadlessDrawing::TearDown();
    }

    std::unique_ptr<CImageSourceReel> MakeSource(const std::string& line) {
        auto reelSource = std::make_unique<CImageSourceReel>(vars);
        EXPECT_TRUE(reelSource->Parse(Cols(line), timings));
        return reelSource;
    }

    void Draw() {
        source->RefreshTiming(timings);
        colours.RefreshTiming(timings);
        DrawReel(reel, table, *source, colours, params);
    }

    // The reel at strip index `index` plus `sub` pixels, turning at full speed or at rest.
    void PlaceReel(int32_t index, int sub, bool spinning) {
        // The position is in pixels along the strip: index 1 with sub 3 gives 13. The index is
        // passed as well, so the two have to agree.
        CReelTestAccess::Place(reel, static_cast<float>(index * kSymbolHeight + sub), index,
                               spinning ? CReel::kFullSpeed : CReel::kAtRest);
    }

    CDataList table;
    CColorDataStore colours;
    CReel reel;
    int32_t workScreen = -1;
    std::unique_ptr<CImageSourceReel> source;
    ReelDrawParams params;
};

// The colour of row w of the work screen, composed from strip index top - symbolsAbove on.
uint32_t ComposedRow(int top, int symbolsAbove, int w) {
    const int n = static_cast<int>(kStrip.size());
    // The remainder of a negative number is negative in C++, so n is added before the second
    // remainder. Top 0 with 2 symbols above starts at -2, which becomes strip index 3, symbol 1.
    const int index = ((top - symbolsAbove + w / kSymbolHeight) % n + n) % n;
    return kSymbol[kStrip[static_cast<size_t>(index)]];
}

// The sum of copies on a black target: copy i shows work row (offset + windowY + r + shift_i) at
// target row r, at parameter p_i.
uint32_t CopiesAtRow(int top, int symbolsAbove, int sourceY, const std::vector<int>& shifts,
                     const std::vector<int>& params, int r) {
    int sum[3] = {0, 0, 0};
    for (size_t i = 0; i < shifts.size(); ++i) {
        const uint32_t c = ComposedRow(top, symbolsAbove, sourceY + r + shifts[i]);
        // Each copy is scaled by its parameter and rounded down before it is added: a channel of
        // 0x50 is 80, and at parameter 102 it adds 80 * 102 / 255 = 32.
        for (int ch = 0; ch < 3; ++ch) sum[ch] += Channel(c, 16 - 8 * ch) * params[i] / 255;
    }
    for (int& s : sum) s = std::min(s, 255);
    return uint32_t(sum[0]) << 16 | uint32_t(sum[1]) << 8 | uint32_t(sum[2]);
}

// Each case gives the reel state and the draw parameters, then the expected picture. The expected
// parameters fall to 0.4 of the one before, rounded down: 255, 102, 40. Without acceleration the
// reel moves 1 pixel per unit of time, so a trailStep of 10 sets the copies 10 pixels apart.
TEST_F(ReelDrawing, CopiesOffsetsAndTrail) {
    struct Case {
        const char* what;
        bool spinning;
        int64_t elapsed;
        int32_t index;
        int sub;  // pixels past the top symbol
        int32_t fixedTop;
        int32_t trailCount, trailStep;
        int32_t accelerationTime;
        float acceleration;
        int32_t windowY;
        // sourceY is windowY plus the pixel offset, 20 + 3 = 23, unless a fixed top drops the
        // offset and leaves 20.
        int top, sourceY;             // what the copies show: strip index at the top, first work row
        // The travel cannot reach back before the start: at 15 with a step of 10 the copies lie 0,
        // 10 and 15 pixels back, not 20. Under an acceleration of 0.01 the way between 40 and 50
        // is 0.01 / 2 * (2500 - 1600) = 4.5, of which 4 whole pixels count.
        std::vector<int> shifts;      // travel of each copy, in whole pixels
        std::vector<int> copyParams;  // parameter of each copy
    };
    const std::vector<Case> cases = {
        {"a stopped reel is drawn once at full parameter",
         false,
         500,
         1,
         0,
         -1,
         3,
         10,
         0,
         0,
         20,
         1,
         20,
         {0},
         {255}},
        {"a spinning reel leaves copies along its travel",
         true,
         1000,
         1,
         3,
         -1,
         2,
         10,
         0,
         0,
         20,
         1,
         23,
         {0, 10, 20},
         {255, 102, 40}},
        {"a reel that has not started gets no trail distance",
         true,
         -1,
         1,
         3,
         -1,
         2,
         10,
         0,
         0,
         20,
         1,
         23,
         {0, 0, 0},
         {255, 102, 40}},
        {"the trail ends at the reel's start",
         true,
         15,
         1,
         3,
         -1,
         2,
         10,
         0,
         0,
         20,
         1,
         23,
         {0, 10, 15},
         {255, 102, 40}},
        {"the trail follows the acceleration",
         true,
         50,
         1,
         3,
         -1,
         1,
         10,
         100,
         0.01f,
         20,
         1,
         23,
         {0, 4},
         {255, 102}},
        {"trail count 0: one copy", true, 1000, 1, 3, -1, 0, 10, 0, 0, 20, 1, 23, {0}, {255}},
        {"a fixed top shows that index without offset",
         true,
         1000,
         1,
         3,
         3,
         0,
         10,
         0,
         0,
         20,
         3,
         20,
         {0},
         {255}},
        {"strip positions wrap at the strip start", false, 500, 0, 0, -1, 0, 10, 0, 0, 0, 0, 0, {0}, {255}},
        {"a stopped reel between symbols keeps its offset",
         false,
         500,
         4,
         6,
         -1,
         0,
         10,
         0,
         0,
         20,
         4,
         26,
         {0},
         {255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The copies are added to what is already on the target, so it has to be black before each
        // case, or the previous case would show in the sum.
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::ClearDrawTarget();
        PlaceReel(c.index, c.sub, c.spinning);
        CReelTestAccess::SetMotion(reel, c.elapsed, 1.0f, c.accelerationTime, c.acceleration);
        params.fixedTop = c.fixedTop;
        params.trailCount = c.trailCount;
        params.trailStep = c.trailStep;
        params.windowY = c.windowY;
        Draw();
        render_test::BackBufferShot shot;
        // These rows sit at the edges of symbols. Without an offset one symbol ends at row 9 and
        // the next begins at 10; with an offset of 3, row 6 reads work row 29, the last of a
        // symbol, and row 17 reads 40, the first of another. Rows 0 and 29 are the ends of the
        // target.
        for (int r : {0, 6, 9, 10, 17, 29}) {
            EXPECT_TRUE(Near(shot.At(params.x + 3, params.y + r),
                             CopiesAtRow(c.top, params.symbolsAbove, c.sourceY, c.shifts, c.copyParams, r)))
                << "target row " << r;
        }
        EXPECT_EQ(shot.At(params.x + 3, params.y + 30), 0u) << "nothing below the target rectangle";
        EXPECT_EQ(shot.At(params.x + kSymbolWidth, params.y), 0u) << "nothing right of it";
    }
}

TEST_F(ReelDrawing, ATrailCountBelowZeroComposesOnly) {
    PlaceReel(1, 3, true);
    // A count of 0 still draws the one plain copy; with -1 no copy reaches the back buffer, yet
    // the work screen is composed.
    params.trailCount = -1;
    Draw();
    EXPECT_EQ(Pixel(params.x + 3, params.y + 5), 0u);
    ShowScreen(workScreen);
    render_test::BackBufferShot shot;
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(shot.At(3, j * kSymbolHeight + 5), ComposedRow(1, 2, j * kSymbolHeight));
}

// Five white symbols, one above the top: the colour items are 0, 0, 1, 2, 2.
TEST_F(ReelDrawing, ColourItemsOfTheComposedSymbols) {
    // The names have to match: the map line ends in tint, the apply call ties tint to the action
    // symbols, and the source line names symbols in its last column.
    CImageColorManager map(vars);
    ASSERT_TRUE(map.Parse(Cols("#imgColorMap,0,2,0,0,5,1,1,1,N,N,F,1,@general,0,tint"), timings));
    colours.AddColorMap(map);
    colours.CreateAction("symbols");
    ASSERT_TRUE(colours.RunApplyColorMap({"symbols", false, {"tint"}}));
    source = MakeSource("#reelSrc,0,1,0,0,8,50,1,5,N,@general,0,symbols");
    PlaceReel(2, 0, false);
    params.symbolCount = 5;
    params.symbolsAbove = 1;
    params.colourItemLimit = 2;
    params.windowY = 0;
    params.windowHeight = params.height = 5 * kSymbolHeight;
    Draw();
    render_test::BackBufferShot shot;
    // The item is the distance from the top symbol, held between 0 and colourItemLimit: the symbol
    // above would be -1 and gets 0, the last would be 3 and gets 2.
    const int items[5] = {0, 0, 1, 2, 2};
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(Near(shot.At(params.x + 3, params.y + k * kSymbolHeight + 5), ItemColour(items[k]), 1))
            << "symbol " << k;
    }
}

TEST_F(ReelDrawing, NothingComposedLeavesTheWindowUnshifted) {
    PlaceReel(1, 3, true);
    // The reel stands 3 pixels past a symbol, but with no symbol composed there is no symbol
    // height to work the offset out from, and the target stays black.
    params.symbolCount = 0;
    params.blendCode = kit::kBlendNone;
    Draw();  // no division by the missing symbol height
    EXPECT_EQ(Pixel(params.x + 3, params.y + 5), 0u);
}

// count 3 from strip index 0 with 5-pixel margins, at scale 1 and 2: the margins show the
// neighbouring symbols (strip indexes 4 and 3).
TEST_F(ReelDrawing, StripWindow) {
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::ClearDrawTarget();
        kit::SetScaleFilter(kit::kFilterNearest);
        StripWindow window;
        window.x = 100;
        window.y = 5;
        window.width = kSymbolWidth;
        window.symbolHeight = kSymbolHeight * scale;
        window.topMargin = 5 * scale;
        window.bottomMargin = 5 * scale;
        window.count = 3;
        DrawStripWindow(reel, table, window, workScreen, 0);
        render_test::BackBufferShot shot;
        // Aims at the middle of a source row after scaling: row 5 is read at y 10 (from 10.5) at
        // scale 1, and at 5 + 10 + 1 = 16 at scale 2.
        const auto at = [&](int sourceRow) {
            return shot.At(103,
                           static_cast<int>(window.y + scale * static_cast<float>(sourceRow) + scale / 2));
        };
        // The 40 source rows are 5 of margin, 30 of symbols and 5 of margin. The checks sit on
        // both sides of the edges at 5, 15 and 35, and need the nearest filter to find unmixed
        // colours there.
        EXPECT_EQ(at(0), kSymbol[kStrip[4]]) << "top margin: the symbol above";
        EXPECT_EQ(at(4), kSymbol[kStrip[4]]);
        EXPECT_EQ(at(5), kSymbol[kStrip[0]]) << "the first symbol shown";
        EXPECT_EQ(at(14), kSymbol[kStrip[0]]);
        EXPECT_EQ(at(15), kSymbol[kStrip[1]]);
        EXPECT_EQ(at(34), kSymbol[kStrip[2]]);
        EXPECT_EQ(at(35), kSymbol[kStrip[3]]) << "bottom margin: the symbol below";
        EXPECT_EQ(at(39), kSymbol[kStrip[3]]);
        EXPECT_EQ(shot.At(103, static_cast<int>(window.y + 40 * scale)), 0u);
    }
}

}  // namespace
