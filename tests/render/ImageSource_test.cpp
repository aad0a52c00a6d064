// Image sources: keyframes and looping, cells of a sheet, number layouts, the reel source and
// the line checks of "#imgSrc", "#numSrc" and "#reelSrc".
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "render/ImageSourceDefault.h"
#include "render/ImageSourceNumber.h"
#include "render/ImageSourceReel.h"

namespace {

using render_test::Cols;
using render_test::LoggedBy;

struct Rect {
    int picture, x, y, width, height;
    bool operator==(const Rect&) const = default;
};
const Rect kEmpty = {-1, 0, 0, 0, 0};

Rect Of(const ImageSourceRect& r) { return {r.picture, r.x, r.y, r.width, r.height}; }

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "{" << r.picture << ", " << r.x << ", " << r.y << ", " << r.width << ", " << r.height
               << "}";
}

class Sources : public render_test::EffectStores {
protected:
    template <class Source>
    std::unique_ptr<Source> Make(const std::vector<std::string>& lines) {
        auto source = std::make_unique<Source>(vars);
        for (const std::string& line : lines) EXPECT_TRUE(source->Parse(Cols(line), timings)) << line;
        return source;
    }

    // The source as drawn t ms into the payout.
    Rect At(IImageSourceManager& source, int64_t t, int i = 0, int n = 1) {
        PayoutAt(t);
        source.RefreshTiming(timings);
        return Of(source.GetRect(i, n));
    }
};

// Four 64 x 64 cells of picture 5 from 100 to 500 ms of the payout, then a last keyframe (picture
// 6, two cells) that marks the end, or that a loop time of 500 keeps on screen.
TEST_F(Sources, KeyframesStepsAndLoops) {
    struct Case {
        const char* loop;
        int64_t t;
        Rect expected;
    };
    const std::vector<Case> cases = {
        {"-1", 50, kEmpty},  // before the first keyframe
        {"-1", 100, {5, 0, 0, 64, 64}},
        {"-1", 199, {5, 0, 0, 64, 64}},
        {"-1", 200, {5, 64, 0, 64, 64}},
        {"-1", 499, {5, 192, 0, 64, 64}},
        {"-1", 500, kEmpty},               // after the last keyframe time, without loop
        {"500", 500, {6, 0, 64, 64, 64}},  // loop time = last keyframe time: its cell 0 for good
        {"500", 100000, {6, 0, 64, 64, 64}},
        {"300", 300, {5, 128, 0, 64, 64}},
        {"300", 600, {5, 192, 0, 64, 64}},  // 300 + (300 rem 200) = 400: step 3
        {"300", 700, {5, 128, 0, 64, 64}},  // 300 + (400 rem 200) = 300: step 2
        {"700", 650, {6, 64, 64, 64, 64}},  // loop after the last keyframe: its cells over 500 .. 700
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("loop ") + c.loop + ", t " + std::to_string(c.t));
        auto source =
            Make<CImageSourceDefault>({std::string("#imgSrc,100,5,0,0,256,64,4,1,N,@payout,") + c.loop + ",-",
                                       "#imgSrc,500,6,0,64,128,64,2,1,N"});
        const ImageSourceRect rect = source->GetRect(0, 1);
        EXPECT_EQ(Of(rect), kEmpty) << "not refreshed yet";
        EXPECT_EQ(At(*source, c.t), c.expected);
        EXPECT_EQ(At(*source, c.t, 3, 5), c.expected) << "every item shows the same cell";
    }
}

TEST_F(Sources, AnswersFullBrightnessAndNothingWhenNotRefreshedOrNotRunning) {
    auto source = Make<CImageSourceDefault>({"#imgSrc,0,5,0,0,64,64,1,1,N,@payout,0,-"});
    PayoutAt(10);
    source->RefreshTiming(timings);
    const ImageSourceRect rect = source->GetRect(0, 1);
    EXPECT_EQ(Of(rect), (Rect{5, 0, 0, 64, 64}));
    EXPECT_EQ(rect.red, 255);
    EXPECT_EQ(rect.green, 255);
    EXPECT_EQ(rect.blue, 255);
    EXPECT_FALSE(rect.isScreen);

    source->ClearFrameFlags();  // drawn: nothing more until the next refresh
    EXPECT_EQ(Of(source->GetRect(0, 1)), kEmpty);

    timings.clear(kTimingPayout);
    source->RefreshTiming(timings);
    EXPECT_TRUE(source->mUpdated);
    EXPECT_FALSE(source->mRunning);
    EXPECT_EQ(source->mTime, 10);  // kept from the last refresh while running
    EXPECT_EQ(Of(source->GetRect(0, 1)), kEmpty);
}

// Keyframe values are read when drawn, so a keyframe column naming a variable follows it.
TEST_F(Sources, ValuesFollowTheirVariables) {
    vars.makeVariable("px", 0);
    vars.makeVariable("pic", 5);
    auto source = Make<CImageSourceDefault>({"#imgSrc,0,$pic,$px,0,64,64,1,1,N,@payout,0,-"});
    EXPECT_EQ(At(*source, 0), (Rect{5, 0, 0, 64, 64}));
    vars.setVariable("px", 300);
    vars.setVariable("pic", 8);
    EXPECT_EQ(At(*source, 0), (Rect{8, 300, 0, 64, 64}));
}

TEST_F(Sources, LoopedTime) {
    struct Case {
        const char* loop;
        int64_t t, expected;
    };
    const std::vector<Case> cases = {
        {"-1", 12345, 12345}, {"200", 150, 150}, {"400", 9000, 400}, {"200", 500, 300},
        {"200", 650, 250},    {"500", 550, 550}, {"500", 600, 500},  {"0", 1000, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("loop ") + c.loop + ", t " + std::to_string(c.t));
        auto source =
            Make<CImageSourceDefault>({std::string("#imgSrc,0,5,0,0,64,64,1,1,N,@payout,") + c.loop + ",-",
                                       "#imgSrc,400,5,0,0,64,64,1,1,N"});
        EXPECT_EQ(source->GetLoopedTime(c.t), c.expected);
    }
}

// Grids: cells along the rows or down the columns, mirrored by negative counts, moved left or up
// by negative sizes. The reel source answers cell i, which shows the cell numbering directly.
TEST_F(Sources, CellsOfMirroredGrids) {
    struct Case {
        const char* grid;  // width,height,columns,rows,columnFirst of a sheet area at (10, 20)
        int cell;
        Rect expected;
    };
    const std::vector<Case> cases = {
        {"90,40,3,2,N", 1, {7, 40, 20, 30, 20}},
        {"90,40,3,2,N", 4, {7, 40, 40, 30, 20}},
        {"90,40,3,2,Y", 1, {7, 10, 40, 30, 20}},  // down the columns first
        {"90,40,3,2,Y", 4, {7, 70, 20, 30, 20}},
        {"90,40,-3,2,N", 0, {7, 70, 20, 30, 20}},  // columns counted from the right
        {"90,40,3,-2,N", 0, {7, 10, 40, 30, 20}},  // rows counted from the bottom
        {"90,40,-3,-2,Y", 2, {7, 40, 40, 30, 20}},
        {"-90,40,3,2,N", 1, {7, -20, 20, -30, 20}},  // a negative width moves cells to the left
        {"90,41,3,2,N", 3, {7, 10, 40, 30, 20}},     // cell sizes truncate
        {"90,40,3,2,N", -1, kEmpty},
        {"90,40,0,2,N", 0, kEmpty},  // no columns: no cells
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grid) + " cell " + std::to_string(c.cell));
        auto source = Make<CImageSourceReel>({std::string("#reelSrc,0,7,10,20,") + c.grid + ",@general,0,-"});
        source->RefreshTiming(timings);
        EXPECT_EQ(Of(source->GetRect(c.cell, 0)), c.expected);
    }
}

TEST_F(Sources, AReelSourceSwapsItsSymbolSetByKeyframe) {
    auto source =
        Make<CImageSourceReel>({"#reelSrc,0,7,0,0,100,300,1,3,N,@payout,-1,-",
                                "#reelSrc,1000,8,0,0,100,300,1,3,N", "#reelSrc,2000,8,0,0,1,1,1,1,N"});
    EXPECT_EQ(At(*source, 999, 2), (Rect{7, 0, 200, 100, 100}));
    EXPECT_EQ(At(*source, 1000, 2), (Rect{8, 0, 200, 100, 100}));
    EXPECT_EQ(At(*source, 1999, 1), (Rect{8, 0, 100, 100, 100}));
    EXPECT_EQ(At(*source, 2000, 1), kEmpty);
}

TEST_F(Sources, ScreensAsPictures) {
    ASSERT_TRUE(vars.parseMakeScreen(Cols("#makeScr,*fx,64,64,T")));
    auto fx = Make<CImageSourceDefault>({"#imgSrc,0,*fx,0,0,64,64,1,1,N,@general,0,-"});
    auto mainScreen = Make<CImageSourceDefault>({"#imgSrc,0,*mainScr,0,0,64,64,1,1,N,@general,0,-"});
    fx->RefreshTiming(timings);
    mainScreen->RefreshTiming(timings);
    const ImageSourceRect a = fx->GetRect(0, 1);
    EXPECT_TRUE(a.isScreen);
    EXPECT_EQ(a.picture, vars.findScreen("*fx"));
    const ImageSourceRect b = mainScreen->GetRect(0, 1);
    EXPECT_TRUE(b.isScreen);
    EXPECT_EQ(b.picture, CEffectVarManager::kMainScreen);
}

//--------------------------------------------------------------------------------------------
// Number layouts
//--------------------------------------------------------------------------------------------

// A number sheet of 10 px cells in one row, `steps` animation steps of the glyphs, over 0-100 ms
// of the payout; the answer is read at 50 ms. A slot's cell is its x / 10, -1 for a blank slot.
TEST_F(Sources, NumberLayouts) {
    constexpr int B = -1;  // blank
    struct Case {
        int value, slots;
        const char* options;  // align, fill, sign
        std::vector<int> cells;
        int steps = 1;
    };
    const std::vector<Case> cases = {
        {42, 4, "R,F,F", {B, B, 4, 2}},
        {42, 4, "R,T,F", {10, 10, 4, 2}},    // pad glyph 10
        {-42, 4, "R,F,T", {B, 21, 15, 13}},  // negative half from 11: sign 21
        {42, 4, "R,F,T", {B, 10, 4, 2}},     // the sign glyph of the positive half
        {7, 4, "R,T,T", {11, 10, 10, 7}},    // sign 11, pad 10
        {-7, 4, "R,T,T", {23, 22, 22, 19}},  // negative half from 12
        {123, 2, "R,F,F", {2, 3}},           // the hundreds do not fit
        {123, 2, "R,F,T", {10, 3}},          // the sign takes the top digit's slot
        {0, 3, "R,F,F", {B, B, 0}},          // 0 has one digit
        {-5, 3, "R,F,F", {B, B, B}},         // negative without sign: nothing
        {42, 4, "L,F,F", {4, 2, B, B}},      // left: from slot 0, blanks on the right
        {-42, 4, "L,F,T", {21, 15, 13, B}},
        {0, 3, "L,F,T", {10, 0, B}},
        {123, 2, "L,F,F", {2, 3}},  // too long: the lowest digits, as on the right
        {123, 2, "L,F,T", {10, 3}},
        {42, 4, "L,T,F", {10, 10, 4, 2}},  // with fill every slot is used
        {2147483647, 10, "R,F,F", {2, 1, 4, 7, 4, 8, 3, 6, 4, 7}},
        {-2147483647 - 1, 11, "R,F,T", {21, 13, 12, 15, 18, 15, 19, 14, 17, 15, 19}},
        {42, 3, "R,F,F", {B, 14, 12}, 2},  // second animation step: cells 10 on
    };
    vars.makeVariable("v", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.slots) + " slots, " + c.options);
        vars.setVariable("v", c.value);
        const bool fill = c.options[2] == 'T';
        const bool sign = c.options[4] == 'T';
        const int glyphs = sign ? (10 + fill) * 2 + 2 : 10 + fill;
        const int columns = glyphs * c.steps;  // exactly `steps` steps
        const std::string sheet =
            "0,0," + std::to_string(10 * columns) + ",10," + std::to_string(columns) + ",1,N";
        auto source = Make<CImageSourceNumber>(
            {"#numSrc,0,9," + sheet + ",@payout,-1,-,$v," + c.options, "#numSrc,100,9," + sheet});
        PayoutAt(50);
        source->RefreshTiming(timings);
        std::vector<int> cells;
        for (int i = 0; i < c.slots; ++i) {
            const ImageSourceRect r = source->GetRect(i, c.slots);
            cells.push_back(r.picture == -1 ? B : r.x / 10);
            if (r.picture != -1) {
                EXPECT_EQ(r.picture, 9);
            }
        }
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(Of(source->GetRect(c.slots, c.slots)), kEmpty);
        EXPECT_EQ(Of(source->GetRect(-1, c.slots)), kEmpty);
    }
}

TEST_F(Sources, NumberFirstLineColumns) {
    struct Case {
        const char* options;
        int glyphs, align;
        bool fill, sign;
    };
    const std::vector<Case> cases = {
        {"R,F,F", 10, CImageSourceNumber::kAlignRight, false, false},
        {"L,T,F", 11, CImageSourceNumber::kAlignLeft, true, false},
        {"l,F,T", 22, CImageSourceNumber::kAlignRight, false, true},
        {",T,T", 24, CImageSourceNumber::kAlignRight, true, true},
    };
    vars.makeVariable("v", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        auto source = Make<CImageSourceNumber>(
            {std::string("#numSrc,0,9,0,0,480,20,48,1,N,@payout,-1,-,$v,") + c.options});
        EXPECT_EQ(source->mGlyphCount, c.glyphs);
        EXPECT_EQ(source->mAlign, c.align);
        EXPECT_EQ(source->mFill, c.fill);
        EXPECT_EQ(source->mSigned, c.sign);
        EXPECT_EQ(source->mValue, vars.findVariable("$v"));
        EXPECT_EQ(source->GetCellCount(0), 48 / c.glyphs);
        EXPECT_EQ(source->GetCellCount(1), -1);
    }
}

//--------------------------------------------------------------------------------------------
// Lines and errors
//--------------------------------------------------------------------------------------------
TEST_F(Sources, IllegalLinesAreReportedAndChangeNothing) {
    struct Case {
        const char* first;  // a good first line, or "" to test the first line itself
        std::string line;
        std::string log;
    };
    const std::string good = "#imgSrc,0,5,0,0,64,64,1,1,N,@payout,0,-";
    const std::string goodNumber = "#numSrc,0,5,0,0,64,64,1,1,N,@payout,0,-,$v,R,F,F";
    const std::string undeclared = "Invalid Effect Variable name: \"$nosuch\" has called.\n";
    const std::vector<Case> cases = {
        {"", "#imgSrc,0,5,0,0,64,64,1,1,N,@payout,0",
         "Less CSV definition - num:12 / required:13\nLineData: #imgSrc, 0, 5, 0, 0, 64, 64, 1, 1, N, "
         "@payout, 0, \n"},
        {"", "#imgSrc,0,5,0,0,64,64,1,1",
         "Less CSV definition - num:9 / required:10\nLineData: #imgSrc, 0, 5, 0, 0, 64, 64, 1, 1, \n"},
        {"", "#reelSrc,0,5,0,0,64,64,1,1,N,@payout,0",
         "Less CSV definition - num:12 / required:13\nLineData: #reelSrc, 0, 5, 0, 0, 64, 64, 1, 1, N, "
         "@payout, 0, \n"},
        {"", "#numSrc,0,5,0,0,64,64,1,1,N,@payout,0,-,$v,R,F",
         "Less CSV definition - num:16 / required:17\nLineData: #numSrc, 0, 5, 0, 0, 64, 64, 1, 1, N, "
         "@payout, 0, -, "
         "$v, R, F, \n"},
        {"img", "#imgSrc,0,5,0,0,64,64,1,1",
         "Less CSV definition - num:9 / required:10\nLineData: #imgSrc, 0, 5, 0, 0, "
         "64, 64, 1, 1, \n"},
        {"", "#imgSrc,0,5,$nosuch,0,64,64,1,1,N,@payout,0,-", undeclared},
        {"", "#imgSrc,0,5,0,0,64,64,1,1,N,@nosuch,0,-",
         "Invalid Effect Variable name: \"Time: @nosuch\" has called.\n"},
        {"", "#imgSrc,0,*nosuch,0,0,64,64,1,1,N,@payout,0,-",
         "Invalid Effect Variable name: \"Screen: *nosuch\" has called.\n"},
        {"", "#imgSrc,0,5,0,0,64,64,1,1,N,@payout,,-",
         "Invalid Effect Variable name: \"Name: <Empty>\" has called.\n"},
        {"img", "#imgSrc,,5,0,0,64,64,1,1,N",
         "Invalid Effect Variable name: \"Name: <Empty>\" has called.\n"},
        {"", "#numSrc,0,5,0,0,64,64,1,1,N,@payout,0,-,$nosuch,R,F,F", undeclared},
        {"num", "#numSrc,0,5,0,0,64,64,1,$nosuch,N", undeclared},
    };
    vars.makeVariable("v", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string kind = Cols(c.line)[0];
        std::unique_ptr<IImageSourceManager> source;
        if (kind == "#imgSrc") source = std::make_unique<CImageSourceDefault>(vars);
        if (kind == "#reelSrc") source = std::make_unique<CImageSourceReel>(vars);
        if (kind == "#numSrc") source = std::make_unique<CImageSourceNumber>(vars);
        const std::string first = c.first;
        if (!first.empty()) {
            ASSERT_TRUE(source->Parse(Cols(kind == "#numSrc" ? goodNumber : good), timings));
        }
        const size_t keys = source->mCommonData.size();
        const int timing = source->mTimingId;
        bool ok = true;
        EXPECT_EQ(LoggedBy([&] { ok = source->Parse(Cols(c.line), timings); }), c.log);
        EXPECT_FALSE(ok);
        EXPECT_EQ(source->mCommonData.size(), keys);
        EXPECT_EQ(source->mTimingId, timing);
        if (auto* number = dynamic_cast<CImageSourceNumber*>(source.get()); number && first.empty()) {
            EXPECT_EQ(number->mValue, -1);
        }
    }
}

TEST_F(Sources, TheFirstLineSetsTimingLoopAndActionAndLaterLinesOnlyAddKeyframes) {
    auto source = Make<CImageSourceDefault>({"#imgSrc,0,5,0,0,64,64,1,1,N,payout,250,glow",
                                             "#imgSrc,100,6,1,2,3,4,5,6,Y,@betWait,-1,other,extra"});
    EXPECT_EQ(source->mTimingId, kTimingPayout);
    EXPECT_EQ(vars.getValue(source->mLoopTime), 250);
    EXPECT_EQ(source->mActionName, "glow");
    ASSERT_EQ(source->mCommonData.size(), 2u);
    const ImageSourceKey& key = source->mCommonData[1];
    EXPECT_EQ(vars.getValue(key.time), 100);
    EXPECT_EQ(vars.getValue(key.rows), 6);
    EXPECT_TRUE(key.columnFirst);
    EXPECT_FALSE(source->mCommonData[0].columnFirst);
}

TEST_F(Sources, ANumberColumnThatIsNotADecimalGoesToTheReader) {
    CImageSourceDefault source(vars);
    EXPECT_EQ(LoggedBy([&] {
                  EXPECT_THROW(source.Parse(Cols("#imgSrc,0,5,abc,0,64,64,1,1,N,@payout,0,-"), timings),
                               std::logic_error);
              }),
              "");
    EXPECT_TRUE(source.mCommonData.empty());
}

// Errors met while drawing are reported and the item is not drawn; the game goes on.
TEST_F(Sources, DrawTimeErrorsAnswerEmpty) {
    vars.makeVariable("v", 5);
    auto image = Make<CImageSourceDefault>({"#imgSrc,0,5,0,0,64,64,1,1,N,@payout,0,-"});
    auto number = Make<CImageSourceNumber>({"#numSrc,0,5,0,0,640,64,10,1,N,@payout,0,-,$v,R,F,F"});
    auto reel = Make<CImageSourceReel>({"#reelSrc,0,5,0,0,640,64,10,1,N,@payout,0,-"});
    image->mCommonData[0].x = 9999;
    number->mValue = 9999;
    reel->mLoopTime = -7;
    const std::string badSlot = "Invalid Effect Variable name: \"id: 9999\" has called.\n";
    EXPECT_EQ(LoggedBy([&] { EXPECT_EQ(At(*image, 10), kEmpty); }), badSlot);
    EXPECT_EQ(LoggedBy([&] { EXPECT_EQ(At(*number, 10), kEmpty); }), badSlot);
    EXPECT_EQ(LoggedBy([&] { EXPECT_EQ(At(*reel, 10), kEmpty); }),
              "Invalid Effect Variable name: \"id: -7\" has called.\n");

    // Looping over an empty keyframe list.
    CImageSourceDefault empty(vars);
    empty.mLoopTime = vars.resolveValue("0");
    EXPECT_THROW(empty.GetLoopedTime(5), ErrInternalVarUndeclared);
    EXPECT_EQ(empty.GetCurrentStep(0), -1);
}

}  // namespace
