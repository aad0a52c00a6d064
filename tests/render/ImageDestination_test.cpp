// Image destinations: the grid of items, when a destination is shown, the blend kinds and the
// colour of each item, checked on the pixels of the headless back buffer; and the line checks of
// "#imgDst" and "#reelDst".
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DrawTestUtil.h"
#include "data/DataList.h"
#include "render/ColorDataStore.h"
#include "render/ImageDestinationDefault.h"
#include "render/ImageDestinationReel.h"
#include "render/ImageSourceDefault.h"
#include "render/ImageSourceNumber.h"
#include "slot/Reel.h"

namespace {

using render_test::Cols;
using render_test::LoggedBy;

// The colour of a pixel nothing was drawn on, since every picture here is drawn over a cleared
// target unless the test paints a background first.
constexpr uint32_t kBlack = 0x000000;

// Cells of the sheet (picture 0): four 10 x 10 cells in a row.
constexpr uint32_t kSheet[4] = {0xC80000, 0x00C800, 0x0000C8, 0xFFFFFF};
// Digit d of the digit sheet (picture 1): ten 10 x 10 cells.
uint32_t DigitColour(int d) { return uint32_t(10 + 20 * d) << 16 | 0x6432; }
// Item j of the colour map (picture 2, 5 x 1).
uint32_t ItemColour(int j) { return uint32_t(40 + 50 * j) << 16 | uint32_t(20 * j) << 8 | 0xC8; }

// Channels within 1 of each other (the compositor rounds its 8-bit arithmetic).
::testing::AssertionResult Near(uint32_t actual, uint32_t expected) {
    // Channels are compared one by one because a difference of 1 in red is 65536 in the whole
    // number: 0xC80000 and 0xC70000 pass, 0xC80000 and 0xC60000 do not. The top byte is left out
    // of the comparison but still shows in the failure text.
    for (int shift : {16, 8, 0}) {
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 1) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%06X, expected 0x%06X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// The tests write script lines, turn them into a source and a destination with Make, run one frame
// with Draw and then read pixels. Value names and screens go through `vars` and running times
// through `timings`, so a variable or timing changed between two draws reaches objects that were
// parsed earlier.
class Destinations : public render_test::HeadlessDrawing {
protected:
    // The kit is started by the base class before the pictures are loaded.
    void SetUp() override {
        HeadlessDrawing::SetUp();
        const std::string sheet =
            render_test::WriteTga("dst/sheet.tga", 40, 10, [](int x, int) { return kSheet[x / 10]; });
        const std::string digits =
            render_test::WriteTga("dst/digits.tga", 100, 10, [](int x, int) { return DigitColour(x / 10); });
        const std::string map =
            render_test::WriteTga("dst/map.tga", 5, 1, [](int x, int) { return ItemColour(x); });
        // The position in this list is the picture number that the script lines use in their third
        // column: 0 is the sheet, 1 the digits, 2 the colour map. Inserting a picture before the
        // end would shift the numbers in every test below.
        ASSERT_TRUE(
            table.LoadAll({{0, sheet, 0, -1, 0, 0}, {0, digits, 0, -1, 0, 0}, {6, map, 0, -1, 0, 0}}));
        // The number that the "#numSrc" line prints through $v.
        vars.makeVariable("v", 7);
    }
    // The pictures are released before the base class ends the kit, because that end releases
    // every handle and the table would otherwise be left holding dead ones.
    void TearDown() override {
        table.ReleaseAll();
        HeadlessDrawing::TearDown();
    }

    // Builds one object from its script lines, parsed in order: the first line also sets the
    // timing, item count and steps, the later ones add keyframes. A rejected line fails the test
    // but the object is still returned, because gtest's ASSERT macros can't be used in a function
    // that returns a value.
    template <class T>
    std::unique_ptr<T> Make(const std::vector<std::string>& lines) {
        auto object = std::make_unique<T>(vars);
        for (const std::string& line : lines) EXPECT_TRUE(object->Parse(Cols(line), timings)) << line;
        return object;
    }

    // One frame of the pair: refresh both, then draw onto the back buffer as the main screen.
    void Draw(IImageSourceManager& source, IImageDestinationManager& destination) {
        // The refreshes come before the draw because a destination draws nothing until it has been
        // refreshed. Each call of Draw refreshes again, so the same pair can be drawn several
        // times in one test.
        source.RefreshTiming(timings);
        destination.RefreshTiming(timings);
        colours.RefreshTiming(timings);
        destination.DrawItems(source, colours, table, kit::kBackBuffer);
    }

    // Holds the pictures that DrawItems looks up by the number in the source.
    CDataList table;
    // Stays empty except in the colour map test, so everywhere else the items keep the colours of
    // their picture.
    CColorDataStore colours;
};

// A number source showing 7 in three slots without fill: slots 0 and 1 are empty, slot 2 holds
// the digit, at 40 pixels per column and 30 per row.
TEST_F(Destinations, ItemsLieOnAGridAndEmptyItemsKeepTheirPlaces) {
    struct Case {
        const char* perRow;
        int x, y;  // where item 2 lands
    };
    // With n items per row, item i lands at (10 + 40 * (i % n), 10 + 30 * (i / n)). Item 2 with n
    // = 2 is in column 0 of row 1, so at (10, 40); with n = 1 it is in row 2, at (10, 70). In a
    // single row it is in column 2, at (90, 10).
    const std::vector<Case> cases = {
        {"", 90, 10},                   // empty column: all items in one row
        {"2", 10, 40},                  // two per row: item 2 starts the second row
        {"1", 10, 70},  {"0", 90, 10},  // 0 or less: one row
        {"-3", 90, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("perRow '") + c.perRow + "'");
        // Several cases expect the digit at the same place, so without clearing, the digit of the
        // case before could make a case pass that drew nothing.
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::ClearDrawTarget();
        auto source = Make<CImageSourceNumber>({"#numSrc,0,1,0,0,100,10,10,1,N,@general,0,-,$v,R,F,F"});
        auto destination = Make<CImageDestinationDefault>(
            {std::string("#imgDst,*mainScr,-,10,10,10,10,255,Nearest,None,@payout,-1,3,40,30,") + c.perRow});
        Draw(*source, *destination);
        // Making a shot presents a frame and goes through a picture file, so one shot serves all
        // checks of a case. Pixel() makes a new one at each call and suits single checks.
        render_test::BackBufferShot shot;
        EXPECT_EQ(shot.At(c.x + 5, c.y + 5), DigitColour(7));
        // The first corner and the pixel just past the opposite one fix both position and size: a
        // digit at (90, 10) covers x 90 to 99 and y 10 to 19, so (100, 20) must be black.
        EXPECT_EQ(shot.At(c.x, c.y), DigitColour(7));
        EXPECT_EQ(shot.At(c.x + 10, c.y + 10), kBlack) << "stretched to 10 x 10";
        EXPECT_EQ(shot.At(15, 15), kBlack) << "slot 0 is empty";
        EXPECT_EQ(shot.At(55, 15), kBlack) << "slot 1 is empty";
    }
}

// A static destination (time "-") shows its first keyframe while its own timing is NOT running;
// a timed one only while it runs, and then the keyframe of its time.
TEST_F(Destinations, WhenADestinationIsShown) {
    struct Case {
        const char* lines[2];
        bool payoutRunning;
        int x;  // -1: nothing drawn
    };
    // The two keyframes differ in x, 20 against 60, so the place of the cell tells which one was
    // used. At 150 ms the timed pair is past the second key's 100 and still below the loop time of
    // 1000.
    const char* staticFirst = "#imgDst,*mainScr,-,20,0,10,10,255,Nearest,None,@payout,-1,1,0,0,";
    const char* timedFirst = "#imgDst,*mainScr,0,20,0,10,10,255,Nearest,None,@payout,1000,1,0,0,";
    const char* second = "#imgDst,*mainScr,100,60,0,10,10,255,Nearest,None";
    const std::vector<Case> cases = {
        {{staticFirst, second}, false, 20},
        {{staticFirst, second}, true, -1},  // disappears while its timing runs
        {{timedFirst, second}, false, -1},  // not drawn while its timing is not running
        {{timedFirst, second}, true, 60},   // 150 ms in: the second keyframe
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lines[0]) + (c.payoutRunning ? ", payout running" : ", payout off"));
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::ClearDrawTarget();
        if (c.payoutRunning) {
            PayoutAt(150);
        } else {
            // Needed because the timings outlive a case: the third case follows one that started
            // the payout timing.
            timings.clear(kTimingPayout);
        }
        auto source = Make<CImageSourceDefault>({"#imgSrc,0,0,0,0,10,10,1,1,N,@general,0,-"});
        auto destination = Make<CImageDestinationDefault>({c.lines[0], c.lines[1]});
        Draw(*source, *destination);
        render_test::BackBufferShot shot;
        // Both places are checked in every case, so a destination that draws the wrong keyframe,
        // or draws when x is -1, fails as well.
        EXPECT_EQ(shot.At(25, 5), c.x == 20 ? kSheet[0] : kBlack);
        EXPECT_EQ(shot.At(65, 5), c.x == 60 ? kSheet[0] : kBlack);
    }
}

// The destination is static and its timing is off, so by its keyframes it would be shown; the
// missing refresh is all that holds it back. The source is refreshed, so it can't be the cause.
TEST_F(Destinations, NothingIsDrawnUntilTheDestinationIsRefreshedAgain) {
    auto source = Make<CImageSourceDefault>({"#imgSrc,0,0,0,0,10,10,1,1,N,@general,0,-"});
    auto destination =
        Make<CImageDestinationDefault>({"#imgDst,*mainScr,-,0,0,10,10,255,Nearest,None,@payout,-1,1,0,0,"});
    source->RefreshTiming(timings);
    destination->DrawItems(*source, colours, table, kit::kBackBuffer);
    EXPECT_EQ(Pixel(5, 5), kBlack);
}

TEST_F(Destinations, BlendWordsAndTheirKitCodes) {
    // The first 17 rows stand in the order of the BlendKind values, so a kind added to the
    // enumeration needs its row at the same position. Rows 8 to 16 are the image-filter kinds. The
    // last three are words that are not blend kinds, through case, emptiness or being a filter
    // word, and they get the code of "None".
    const std::vector<std::pair<const char*, int32_t>> words = {
        {"None", 0},       {"Alpha", 1},      {"Add", 2},     {"Sub", 3},      {"Mula", 11},
        {"PMAAlpha", 17},  {"PMAAdd", 18},    {"PMASub", 19}, {"Screen", 5},   {"Overlay", 6},
        {"Dodge", 7},      {"Burn", 8},       {"Darken", 9},  {"Lighten", 10}, {"Softlight", 11},
        {"Hardlight", 12}, {"Exclusion", 13}, {"alpha", 0},   {"", 0},         {"Bilinear", 0},
    };
    for (size_t i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(words[i].first);
        const BlendKind kind = BlendKindOfWord(words[i].first);
        // The kit code alone does not identify a kind: "Mula" and "Softlight" both give 11.
        // Callers must ask IsImageFilterKind too in order to know which set of codes it belongs
        // to.
        EXPECT_EQ(KitCodeOfBlendKind(kind), words[i].second);
        EXPECT_EQ(IsImageFilterKind(kind), i >= 8 && i <= 16);
        if (i < 17) {
            EXPECT_EQ(int(kind), int(i));
        }
    }
}

// Cell 0, (200, 0, 0), drawn over a (100, 100, 100) background.
TEST_F(Destinations, BlendModesOfOrdinaryDrawing) {
    struct Case {
        const char* word;
        const char* param;
        uint32_t expected;
    };
    // Worked for red 200 over 100 and green 0 over 100. Alpha 128: 200 * 128/255 + 100 * 127/255
    // is about 150 (0x96), green about 50 (0x32). Add 128: 100 + 100 = 200 (0xC8), green stays
    // 100. Sub 255: 100 - 200 stops at 0. Mula 255: 100 * 200/255 is about 78 (0x4E), green 0.
    const std::vector<Case> cases = {
        {"None", "128", 0xC80000},         // the parameter is ignored
        {"NoSuchBlend", "128", 0xC80000},  // an unknown word draws without blending
        {"Alpha", "128", 0x963232},       {"Add", "128", 0xC86464},
        {"Sub", "255", 0x006464},         {"Mula", "255", 0x4E0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        kit::SetDrawTarget(kit::kBackBuffer);
        // Set before the fill so that the background is exactly 0x646464 whatever blend mode was
        // current.
        kit::SetBlendMode(kit::kBlendNone, 255);
        kit::DrawRectangle(0, 0, kWidth, kHeight, 0x646464, 1);
        auto source = Make<CImageSourceDefault>({"#imgSrc,0,0,0,0,10,10,1,1,N,@general,0,-"});
        auto destination =
            Make<CImageDestinationDefault>({std::string("#imgDst,*mainScr,-,0,0,20,20,") + c.param +
                                            ",Nearest," + c.word + ",@payout,-1,1,0,0,"});
        Draw(*source, *destination);
        render_test::BackBufferShot shot;
        EXPECT_TRUE(Near(shot.At(15, 15), c.expected)) << "stretched to 20 x 20";
        // Just outside the 20 x 20 rectangle, the background must be untouched.
        EXPECT_EQ(shot.At(25, 5), 0x646464u);
    }
}

// The image-filter kinds combine the item's picture with the blend base into the target; without
// a blend base (a 16-field first line) they draw nothing.
TEST_F(Destinations, ImageFilterKindsNeedABlendBase) {
    // The blend base is painted once and only read by the cases after that.
    vars.parseMakeScreen(Cols("#makeScr,*base,40,40,F"));
    const int32_t base = vars.findScreen("*base");
    kit::SetDrawTarget(base);
    kit::SetBlendMode(kit::kBlendNone, 255);
    kit::DrawRectangle(0, 0, 40, 40, 0x646464, 1);
    struct Case {
        const char* word;
        const char* baseColumn;
        uint32_t expected;
    };
    // Screen gives 255 - (255 - 200) * (255 - 100) / 255, about 222 (0xDE), for red, and 100 where
    // the item has 0. Darken keeps the smaller value of each channel: 100 for red, 0 for green and
    // blue.
    const std::vector<Case> cases = {
        {"Screen", ",*base", 0xDE6464},
        {"Darken", ",*base", 0x640000},
        {"Screen", "", kBlack},
        {"Screen", ",", kBlack},  // an empty column: no blend base either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + c.baseColumn);
        // The draw target is still *base on the first pass, so clearing before switching would
        // wipe the blend base.
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::ClearDrawTarget();
        auto source = Make<CImageSourceDefault>({"#imgSrc,0,0,0,0,10,10,1,1,N,@general,0,-"});
        // The line ends in an empty 16th field (items per row). An empty `baseColumn` leaves it at
        // 16 fields, "," adds an empty 17th, and ",*base" names the screen there.
        auto destination =
            Make<CImageDestinationDefault>({std::string("#imgDst,*mainScr,-,30,20,99,99,255,Nearest,") +
                                            c.word + ",@payout,-1,1,0,0," + c.baseColumn});
        Draw(*source, *destination);
        render_test::BackBufferShot shot;
        EXPECT_TRUE(Near(shot.At(35, 25), c.expected));
        // The cell is 10 x 10 at (30, 20), so x ends at 39 although the key asks for 99.
        EXPECT_EQ(shot.At(45, 25), kBlack) << "the rectangle's own size, not the key's";
    }
}

// White items of one cell, each tinted by the colour map of its item number.
TEST_F(Destinations, EachItemTakesTheColourOfItsNumber) {
    // The link between map and items runs over names: the map is called "tint", the action "glow"
    // applies "tint", and the source names "glow" in its last column.
    CImageColorManager map(vars);
    ASSERT_TRUE(map.Parse(Cols("#imgColorMap,0,2,0,0,5,1,1,1,N,N,F,1,@general,0,tint"), timings));
    colours.AddColorMap(map);
    colours.CreateAction("glow");
    ASSERT_TRUE(colours.RunApplyColorMap({"glow", false, {"tint"}}));
    // The cell at x = 30 is the white one, so a tinted item shows the map's colour itself. Item 1,
    // at x = 40, must come out as (90, 20, 200).
    auto source = Make<CImageSourceDefault>({"#imgSrc,0,0,30,0,10,10,1,1,N,@general,0,glow"});
    auto destination =
        Make<CImageDestinationDefault>({"#imgDst,*mainScr,-,0,0,10,10,255,Nearest,None,@payout,-1,3,40,0,"});
    Draw(*source, *destination);
    render_test::BackBufferShot shot;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(shot.At(40 * i + 5, 5), ItemColour(i))) << "item " << i;
}

TEST_F(Destinations, APictureThatIsNotLoadedEndsTheDestinationForTheFrame) {
    vars.makeVariable("picture", 0);
    auto source = Make<CImageSourceDefault>({"#imgSrc,0,$picture,0,0,10,10,1,1,N,@general,0,-"});
    auto destination =
        Make<CImageDestinationDefault>({"#imgDst,*mainScr,-,0,0,10,10,255,Nearest,None,@payout,-1,2,40,0,"});
    // The table has pictures 0 to 2, so 7 lies past its end and -5 before its start. Both must be
    // skipped silently, without a log line. The picture number is a variable read while drawing,
    // so the same source serves both.
    for (int32_t picture : {7, -5}) {
        SCOPED_TRACE(picture);
        vars.setVariable("picture", picture);
        EXPECT_EQ(LoggedBy([&] { Draw(*source, *destination); }), "");
        EXPECT_EQ(Pixel(5, 5), kBlack);
    }
}

TEST_F(Destinations, DrawTimeErrorsAreReportedAndSkipTheDestination) {
    auto source = Make<CImageSourceDefault>({"#imgSrc,0,0,0,0,10,10,1,1,N,@general,0,-"});
    // A "-" time on a later keyframe of a timed destination is the value slot -1.
    auto timed =
        Make<CImageDestinationDefault>({"#imgDst,*mainScr,0,0,0,10,10,255,Nearest,None,@general,-1,1,0,0,",
                                        "#imgDst,*mainScr,-,0,0,10,10,255,Nearest,None"});
    // In a first keyframe -1 marks a static destination and is never looked up. Here the first key
    // is timed, so choosing a keyframe reads the second key's time as a variable, and slot -1 does
    // not exist.
    EXPECT_EQ(LoggedBy([&] { Draw(*source, *timed); }),
              "Invalid Effect Variable name: \"id: -1\" has called.\n");
    auto broken =
        Make<CImageDestinationDefault>({"#imgDst,*mainScr,-,0,0,10,10,255,Nearest,None,@payout,-1,2,40,0,"});
    // Keyframe fields hold variable slots, not pixel values. Parse would refuse an unknown name,
    // so a bad slot has to be put in afterwards. The destination has two items but the log has one
    // message, since the error ends the whole draw.
    broken->mCommonData[0].x = 9999;
    EXPECT_EQ(LoggedBy([&] { Draw(*source, *broken); }),
              "Invalid Effect Variable name: \"id: 9999\" has called.\n");
    EXPECT_EQ(Pixel(5, 5), kBlack);
}

TEST_F(Destinations, IllegalLinesAreReportedAndChangeNothing) {
    // `afterGoodLine` tells whether the bad line comes second. A first line needs 16 fields for an
    // image and 24 for a reel, a later one only 10, and `log` is the complete expected output.
    struct Case {
        bool afterGoodLine;
        std::string line;
        std::string log;
    };
    const std::string goodImage = "#imgDst,*mainScr,-,0,0,10,10,255,Nearest,None,@payout,-1,1,0,0,";
    const std::string goodReel =
        "#reelDst,*mainScr,-,0,0,10,10,255,Nearest,None,@payout,-1,*work,0,0,0,0,1,1,0,1,0,-1,0";
    // The echoed line has ", " after every field, the last included, which is why each ends in ",
    // \n". Apart from the short lines, each case has a single bad name, so its message can come
    // from that column alone.
    const std::vector<Case> cases = {
        {false, "#imgDst,*mainScr,-,0,0,10,10,255,Nearest",
         "Less CSV definition - num:9 / required:10\nLineData: #imgDst, *mainScr, -, 0, 0, 10, 10, 255, "
         "Nearest, \n"},
        {true, "#imgDst,*mainScr,-,0,0,10,10,255,Nearest",
         "Less CSV definition - num:9 / required:10\nLineData: #imgDst, *mainScr, -, 0, 0, 10, 10, 255, "
         "Nearest, \n"},
        {false, "#imgDst,*mainScr,-,0,0,10,10,255,Nearest,None,@payout,-1,1,0,0",
         "Less CSV definition - num:15 / required:16\nLineData: #imgDst, *mainScr, -, 0, 0, 10, 10, 255, "
         "Nearest, "
         "None, @payout, -1, 1, 0, 0, \n"},
        {false, "#reelDst,*mainScr,-,0,0,10,10,255,Nearest,None,@payout,-1,*work,0,0,0,0,1,1,0,1,0,-1",
         "Less CSV definition - num:23 / required:24\nLineData: #reelDst, *mainScr, -, 0, 0, 10, 10, 255, "
         "Nearest, "
         "None, @payout, -1, *work, 0, 0, 0, 0, 1, 1, 0, 1, 0, -1, \n"},
        {false, "#imgDst,*nosuch,-,0,0,10,10,255,Nearest,None,@payout,-1,1,0,0,",
         "Invalid Effect Variable name: \"Screen: *nosuch\" has called.\n"},
        {false, "#imgDst,mainScr,-,0,0,10,10,255,Nearest,None,@payout,-1,1,0,0,",
         "Invalid Effect Variable name: \"Screen: mainScr\" has called.\n"},
        {false, "#imgDst,*mainScr,-,0,0,10,10,255,Nearest,None,@nosuch,-1,1,0,0,",
         "Invalid Effect Variable name: \"Time: @nosuch\" has called.\n"},
        {false, "#imgDst,*mainScr,-,$nosuch,0,10,10,255,Nearest,None,@payout,-1,1,0,0,",
         "Invalid Effect Variable name: \"$nosuch\" has called.\n"},
        {false, "#imgDst,*mainScr,-,0,0,10,10,255,Nearest,None,@payout,-1,1,0,0,,*nosuch",
         "Invalid Effect Variable name: \"Screen: *nosuch\" has called.\n"},
        {true, "#imgDst,*mainScr,,0,0,10,10,255,Nearest,None",
         "Invalid Effect Variable name: \"Name: <Empty>\" has called.\n"},
        {false, "#reelDst,*mainScr,-,0,0,10,10,255,Nearest,None,@payout,-1,*nosuch,0,0,0,0,1,1,0,1,0,-1,0",
         "Invalid Effect Variable name: \"Screen: *nosuch\" has called.\n"},
    };
    // Makes *work a known screen, so that the short "#reelDst" line fails for its field count
    // only.
    vars.parseMakeScreen(Cols("#makeScr,*work,10,70,T"));
    // Can stay empty because the lines are only parsed here, never drawn.
    std::vector<CReel> reels;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::unique_ptr<IImageDestinationManager> destination;
        const bool reel = Cols(c.line)[0] == "#reelDst";
        if (reel) {
            destination = std::make_unique<CImageDestinationReel>(vars, reels);
        } else {
            destination = std::make_unique<CImageDestinationDefault>(vars);
        }
        if (c.afterGoodLine) {
            ASSERT_TRUE(destination->Parse(Cols(reel ? goodReel : goodImage), timings));
        }
        // Taken after the good line, if there is one, so the comparison covers both an untouched
        // object and one that already has a keyframe and a timing.
        const size_t keys = destination->mCommonData.size();
        const int timing = destination->mTimingId;
        bool ok = true;
        EXPECT_EQ(LoggedBy([&] { ok = destination->Parse(Cols(c.line), timings); }), c.log);
        EXPECT_FALSE(ok);
        EXPECT_EQ(destination->mCommonData.size(), keys);
        EXPECT_EQ(destination->mTimingId, timing);
    }
}

TEST_F(Destinations, FirstLineColumns) {
    vars.parseMakeScreen(Cols("#makeScr,*base,10,10,F"));
    // The numbers differ from column to column, so two swapped columns would show. The second line
    // carries other values, even an unknown screen, in the columns after the tenth; Make expects
    // it to parse, which shows that later lines don't read those columns.
    auto destination = Make<CImageDestinationDefault>(
        {"#imgDst,*base,-,1,2,3,4,5,Bilinear,Screen,@payout,250,6,7,8,,*base",
         "#imgDst,*mainScr,100,9,9,9,9,9,bilinear,Exclusion,@betWait,-1,60,70,80,90,*nosuch"});
    ASSERT_EQ(destination->mCommonData.size(), 2u);
    const ImageDestinationKey& first = destination->mCommonData[0];
    EXPECT_EQ(first.screen, vars.findScreen("*base"));
    // The "-" is stored as -1 itself, whereas x and the other numeric columns store a slot that
    // getValue must resolve.
    EXPECT_EQ(first.time, -1);
    EXPECT_EQ(vars.getValue(first.x), 1);
    EXPECT_EQ(vars.getValue(first.blendParam), 5);
    EXPECT_EQ(first.filter, 1);
    EXPECT_EQ(first.blendKind, kBlendKindScreen);
    const ImageDestinationKey& second = destination->mCommonData[1];
    EXPECT_EQ(second.screen, CEffectVarManager::kMainScreen);
    EXPECT_EQ(vars.getValue(second.time), 100);
    EXPECT_EQ(second.filter, 0) << "only \"Bilinear\" filters";
    EXPECT_EQ(second.blendKind, kBlendKindExclusion);
    // Later lines add keyframes only.
    EXPECT_EQ(destination->mTimingId, kTimingPayout);
    EXPECT_EQ(vars.getValue(destination->mLoopTime), 250);
    EXPECT_EQ(vars.getValue(destination->mItemCount), 6);
    EXPECT_EQ(vars.getValue(destination->mStepX), 7);
    EXPECT_EQ(vars.getValue(destination->mStepY), 8);
    // Six items with six per row make a single row, which is how an empty column gives one row in
    // the grid test.
    EXPECT_EQ(destination->mPerRow, destination->mItemCount)
        << "an empty column shares the item count's slot";
    EXPECT_EQ(destination->mBlendBase, vars.findScreen("*base"));
    // Text in a numeric column that is neither a number nor a variable is raised as an exception,
    // unlike an unknown name, which is logged and makes Parse return false. Callers of Parse have
    // to allow for both.
    EXPECT_THROW(destination->Parse(Cols("#imgDst,*mainScr,100,abc,9,9,9,9,None,None"), timings),
                 std::logic_error);
}

}  // namespace
