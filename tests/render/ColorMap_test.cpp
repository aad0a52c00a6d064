// Colour maps: pixel lookup in a grid of cells, stepping and cross-fading over time, actions and
// "#applyCM", and the lookups of the colour store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "data/DataList.h"
#include "render/ColorDataStore.h"
#include "render/ImageColorManager.h"

namespace {

using render_test::Cols;
using render_test::LoggedBy;

// The colour map picture, 8 x 4 pixels, every pixel a different colour:
// red 25x, green 200 - 25x, blue 10 + 50y.
struct Colour {
    int red, green, blue;
    bool operator==(const Colour&) const = default;
};
Colour Pixel(int x, int y) { return {25 * x, 200 - 25 * x, 10 + 50 * y}; }
std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

Colour Of(const ImageSourceRect& r) { return {r.red, r.green, r.blue}; }

ImageSourceRect FullBrightness() {
    ImageSourceRect rect;
    rect.picture = 3;
    rect.red = rect.green = rect.blue = 255;
    return rect;
}

class ColorMaps : public render_test::EffectStores {
protected:
    void SetUp() override {
        const std::string path = render_test::WriteTga("colormaps/map.tga", 8, 4, [](int x, int y) {
            const Colour c = Pixel(x, y);
            return static_cast<uint32_t>(c.red << 16 | c.green << 8 | c.blue);
        });
        ASSERT_TRUE(table.LoadAll({{6, path, 0, -1, 0, 0}}));  // IndexNo 0, a pixel image
        ASSERT_NE(table.GetHandle(0), -1);
    }
    void TearDown() override { table.ReleaseAll(); }

    CImageColorManager Make(const std::vector<std::string>& lines) {
        CImageColorManager map(vars);
        for (const std::string& line : lines) EXPECT_TRUE(map.Parse(Cols(line), timings)) << line;
        return map;
    }

    // The colour that `map` gives item `item` t ms into the payout; black-on-failure shown as
    // the rect's colour after the call, with `applied` telling whether it applied.
    Colour At(CImageColorManager& map, int64_t t, int item, bool* applied = nullptr) {
        PayoutAt(t);
        map.RefreshTiming(timings);
        ImageSourceRect rect = FullBrightness();
        const bool ok = map.ApplyColor(table, rect, item);
        if (applied) *applied = ok;
        return Of(rect);
    }

    CDataList table;
};

// Cells of a grid and items of a cell: along the rows or down the columns, mirrored by negative
// counts and sizes, wrapped by the cell count.
TEST_F(ColorMaps, PixelOfAnItemInACell) {
    struct Case {
        const char* grid;  // x,y,width,height,columns,rows,cellsColumnFirst,pixelsColumnFirst
        int cell, item;
        Colour expected;
    };
    const std::vector<Case> cases = {
        {"0,0,8,4,2,2,N,N", 0, 0, Pixel(0, 0)},
        {"0,0,8,4,2,2,N,N", 1, 0, Pixel(4, 0)},  // cells are 4 x 2
        {"0,0,8,4,2,2,N,N", 1, 5, Pixel(5, 1)},  // items along the pixel rows
        {"0,0,8,4,2,2,N,N", 2, 7, Pixel(3, 3)},
        {"0,0,8,4,2,2,Y,N", 1, 0, Pixel(0, 2)},  // cells down the columns
        {"0,0,8,4,2,2,N,Y", 0, 5, Pixel(2, 1)},  // items down the pixel columns
        {"0,0,8,4,-2,2,N,N", 0, 0, Pixel(4, 0)},
        {"0,0,8,4,2,-2,N,N", 0, 0, Pixel(0, 2)},
        {"4,0,-8,4,2,2,N,N", 0, 0, Pixel(7, 0)},  // negative width: the cell runs to the left
        {"4,0,-8,4,2,2,N,N", 1, 1, Pixel(2, 0)},
        {"0,0,8,4,2,2,N,N", 5, 0, Pixel(4, 0)},  // cell 5 of 4 wraps to cell 1
        {"2,1,5,1,1,1,N,N", 0, 4, Pixel(6, 1)},  // a 5 x 1 cell colours items 0 to 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grid) + " cell " + std::to_string(c.cell) + " item " +
                     std::to_string(c.item));
        CImageColorManager map = Make({std::string("#imgColorMap,0,0,") + c.grid + ",F,1,@payout,0,m"});
        ImageSourceRect rect = FullBrightness();
        EXPECT_TRUE(map.PixelColor(table, 0, c.cell, c.item, rect));
        EXPECT_EQ(Of(rect), c.expected);
    }
}

TEST_F(ColorMaps, AnItemOutsideTheCellTurnsBlackAndDoesNotApply) {
    CImageColorManager map = Make({"#imgColorMap,0,0,2,1,5,1,1,1,N,N,F,1,@payout,0,m"});
    for (int item : {5, 100, -1}) {
        SCOPED_TRACE(item);
        bool applied = true;
        EXPECT_EQ(At(map, 10, item, &applied), (Colour{0, 0, 0}));
        EXPECT_FALSE(applied);
    }
    bool applied = false;
    EXPECT_EQ(At(map, 10, 4, &applied), Pixel(6, 1));
    EXPECT_TRUE(applied);
}

// Four 1-pixel cells of row 0 over 0-400 ms; a second keyframe at 400 (row 1) ends it.
TEST_F(ColorMaps, StepsThroughTheCellsOverTheKeyframe) {
    struct Case {
        const char* repeat;
        const char* interpolate;
        int64_t t;
        Colour expected;
    };
    const std::vector<Case> cases = {
        {"1", "F", 0, Pixel(0, 0)},
        {"1", "F", 150, Pixel(1, 0)},
        {"1", "F", 399, Pixel(3, 0)},
        {"2", "F", 50, Pixel(1, 0)},  // repeat 2: the sequence twice within the keyframe
        {"2", "F", 200, Pixel(0, 0)},
        {"2", "F", 350, Pixel(3, 0)},
        {"1", "T", 200, Pixel(2, 0)},  // step 2.0: no fade yet
        // Step 2.5: half way from step 2 (50, 150, 10) to step 3 (75, 125, 10), truncated
        // per channel: 50 + 12, 150 - 12.
        {"1", "T", 250, {62, 138, 10}},
        // Step 3.5: towards the next keyframe's first cell, (0, 200, 60).
        {"1", "T", 350, {38, 162, 35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("repeat ") + c.repeat + ", interpolate " + c.interpolate + ", t " +
                     std::to_string(c.t));
        CImageColorManager map = Make({std::string("#imgColorMap,0,0,0,0,4,1,4,1,N,N,") + c.interpolate +
                                           "," + c.repeat + ",@payout,-1,m",
                                       "#imgColorMap,400,0,0,1,4,1,4,1,N,N,F,1"});
        bool applied = false;
        EXPECT_EQ(At(map, c.t, 0, &applied), c.expected);
        EXPECT_TRUE(applied);
    }
}

TEST_F(ColorMaps, NextStep) {
    CImageColorManager looping =
        Make({"#imgColorMap,0,0,0,0,4,1,2,1,N,N,T,1,@payout,350,m", "#imgColorMap,200,0,0,1,4,1,2,1,N,N,T,1",
              "#imgColorMap,400,0,0,2,4,1,2,1,N,N,T,1"});
    EXPECT_EQ(looping.NextStep(0, 0), (std::pair{0, 1}));
    EXPECT_EQ(looping.NextStep(0, 1), (std::pair{1, 0}));
    EXPECT_EQ(looping.NextStep(2, 1), (std::pair{1, 0}));  // the keyframe holding the loop time
    CImageColorManager once = Make({"#imgColorMap,0,0,0,0,4,1,2,1,N,N,T,1,@payout,-1,m"});
    EXPECT_EQ(once.NextStep(0, 1), (std::pair{-1, -1}));
    CImageColorManager late = Make({"#imgColorMap,0,0,0,0,4,1,2,1,N,N,T,1,@payout,900,m"});
    EXPECT_EQ(late.NextStep(0, 1), (std::pair{0, 0}));
}

TEST_F(ColorMaps, NoCurrentKeyframeLeavesTheColourAsItWas) {
    CImageColorManager map = Make(
        {"#imgColorMap,100,0,0,0,4,1,4,1,N,N,F,1,@payout,-1,m", "#imgColorMap,500,0,0,0,4,1,4,1,N,N,F,1"});
    bool applied = true;
    EXPECT_EQ(At(map, 50, 0, &applied), (Colour{255, 255, 255}));  // before the first keyframe
    EXPECT_FALSE(applied);
    EXPECT_EQ(At(map, 500, 0, &applied), (Colour{255, 255, 255}));  // after the end
    EXPECT_FALSE(applied);
    timings.clear(kTimingPayout);
    map.RefreshTiming(timings);
    ImageSourceRect rect = FullBrightness();
    EXPECT_FALSE(map.ApplyColor(table, rect, 0));
    EXPECT_EQ(Of(rect), (Colour{255, 255, 255}));
}

TEST_F(ColorMaps, APictureTheKitCannotReadDoesNotApply) {
    for (const char* picture : {"1", "-1"}) {  // no such entry in the resource table
        SCOPED_TRACE(picture);
        CImageColorManager map =
            Make({std::string("#imgColorMap,0,") + picture + ",0,0,4,1,4,1,N,N,F,1,@payout,0,m"});
        bool applied = true;
        EXPECT_EQ(At(map, 0, 0, &applied), (Colour{255, 255, 255}));
        EXPECT_FALSE(applied);
    }
    CImageColorManager outside =
        Make({"#imgColorMap,0,0,6,0,4,1,1,1,N,N,F,1,@payout,0,m"});  // runs off the picture
    bool applied = true;
    At(outside, 0, 3, &applied);
    EXPECT_FALSE(applied);
}

TEST_F(ColorMaps, DrawTimeErrorsAreReportedAndDoNotApply) {
    CImageColorManager map = Make({"#imgColorMap,0,0,0,0,4,1,4,1,N,N,F,1,@payout,0,m"});
    map.mCommonData[0].y = 9999;
    bool applied = true;
    EXPECT_EQ(LoggedBy([&] { At(map, 0, 0, &applied); }),
              "Invalid Effect Variable name: \"id: 9999\" has called.\n");
    EXPECT_FALSE(applied);
}

TEST_F(ColorMaps, IllegalLinesAreReportedAndChangeNothing) {
    struct Case {
        bool afterFirst;
        std::string line;
        std::string log;
    };
    const std::vector<Case> cases = {
        {false, "#imgColorMap,0,0,0,0,4,1,4,1,N,N,F,1,@payout,0",
         "Less CSV definition - num:15 / required:16\nLineData: #imgColorMap, 0, 0, 0, 0, 4, 1, 4, 1, N, N, "
         "F, 1, "
         "@payout, 0, \n"},
        {false, "#imgColorMap,0,0,0,0,4,1,4,1,N,N,F",
         "Less CSV definition - num:12 / required:13\nLineData: #imgColorMap, 0, 0, 0, 0, 4, 1, 4, 1, N, N, "
         "F, \n"},
        {true, "#imgColorMap,0,0,0,0,4,1,4,1,N,N,F",
         "Less CSV definition - num:12 / required:13\nLineData: #imgColorMap, 0, 0, 0, 0, 4, 1, 4, 1, N, N, "
         "F, \n"},
        {false, "#imgColorMap,0,0,0,0,4,1,4,1,N,N,F,1,@nosuch,0,m",
         "Invalid Effect Variable name: \"Time: @nosuch\" has called.\n"},
        {true, "#imgColorMap,0,0,0,0,4,1,4,1,N,N,F,$nosuch",
         "Invalid Effect Variable name: \"$nosuch\" has called.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CImageColorManager map(vars);
        if (c.afterFirst) {
            ASSERT_TRUE(map.Parse(Cols("#imgColorMap,0,0,0,0,4,1,4,1,N,N,F,1,@payout,0,m"), timings));
        }
        const size_t keys = map.mCommonData.size();
        bool ok = true;
        EXPECT_EQ(LoggedBy([&] { ok = map.Parse(Cols(c.line), timings); }), c.log);
        EXPECT_FALSE(ok);
        EXPECT_EQ(map.mCommonData.size(), keys);
        EXPECT_EQ(map.mName, c.afterFirst ? "m" : "");
    }
    CImageColorManager map(vars);
    EXPECT_THROW(map.Parse(Cols("#imgColorMap,0,0,x,0,4,1,4,1,N,N,F,1,@payout,0,m"), timings),
                 std::logic_error);
}

TEST_F(ColorMaps, FirstLineColumnsAndCellCount) {
    CImageColorManager map = Make({"#imgColorMap,0,0,0,0,4,1,-4,2,Y,Y,T,3,payout,250,glow",
                                   "#imgColorMap,100,0,0,0,4,1,4,1,N,N,F,1,@betWait,0,other"});
    EXPECT_EQ(map.mTimingId, kTimingPayout);
    EXPECT_EQ(vars.getValue(map.mLoopTime), 250);
    EXPECT_EQ(map.mName, "glow");
    const ColorMapKey& key = map.mCommonData[0];
    EXPECT_TRUE(key.cellsColumnFirst);
    EXPECT_TRUE(key.pixelsColumnFirst);
    EXPECT_TRUE(key.interpolate);
    EXPECT_FALSE(map.mCommonData[1].interpolate);
    EXPECT_EQ(map.GetCellCount(0), 24);
    EXPECT_EQ(map.GetCellCount(1), 4);
    EXPECT_EQ(map.GetCellCount(2), -1);
}

//--------------------------------------------------------------------------------------------
// The colour store: actions and "#applyCM"
//--------------------------------------------------------------------------------------------

// Maps "red" (row 0), "blue" (row 1, items 0 to 1 only) and "idle" (row 2, on a timing that
// is not running) in a store with the action "glow".
class ColorStore : public ColorMaps {
protected:
    void SetUp() override {
        ColorMaps::SetUp();
        store.AddColorMap(Make({"#imgColorMap,0,0,0,0,8,1,1,1,N,N,F,1,@payout,0,red"}));
        store.AddColorMap(Make({"#imgColorMap,0,0,0,1,2,1,1,1,N,N,F,1,@payout,0,blue"}));
        store.AddColorMap(Make({"#imgColorMap,0,0,0,2,8,1,1,1,N,N,F,1,@betWait,0,idle"}));
        store.CreateAction("glow");
        PayoutAt(0);
        store.RefreshTiming(timings);
    }

    // The names of the maps of an action, in order.
    std::vector<std::string> Maps(const std::string& action) {
        std::vector<std::string> names;
        for (size_t i : store.findAction(action).maps) names.push_back(store.colorData[i].mName);
        return names;
    }

    bool Apply(const std::string& line) {
        ApplyColorMapCommand command;
        EXPECT_TRUE(command.parse(Cols(line))) << line;
        return store.RunApplyColorMap(command);
    }

    // The colour of an item drawn with the action's maps.
    Colour Draw(const std::string& action, int item) {
        ImageSourceRect rect = FullBrightness();
        store.ApplyActionColor(action, table, rect, item);
        return Of(rect);
    }

    CColorDataStore store;
};

TEST_F(ColorStore, ApplyCMReplacesOrAppends) {
    using Names = std::vector<std::string>;
    EXPECT_TRUE(Apply("#applyCM,glow,F,2,red,blue"));
    EXPECT_EQ(Maps("glow"), (Names{"red", "blue"}));
    EXPECT_TRUE(Apply("#applyCM,glow,T,1,red"));
    EXPECT_EQ(Maps("glow"), (Names{"red", "blue", "red"}));
    EXPECT_TRUE(Apply("#applyCM,glow,T,1,red"));  // the same command again appends again
    EXPECT_EQ(Maps("glow"), (Names{"red", "blue", "red", "red"}));
    EXPECT_TRUE(Apply("#applyCM,glow,F,1,blue,red"));  // names past the count are ignored
    EXPECT_EQ(Maps("glow"), (Names{"blue"}));
    EXPECT_TRUE(Apply("#applyCM,glow,F,0"));
    EXPECT_EQ(Maps("glow"), Names{});
}

TEST_F(ColorStore, ApplyCMErrorsAreReportedAndKeepWhatWasAppended) {
    struct Case {
        std::string line;
        std::string log;
        std::vector<std::string> maps;
    };
    const std::vector<Case> cases = {
        {"#applyCM,glow,F,3,blue,nosuch,red",
         "Invalid Effect Variable name: \"colorDataName: nosuch\" has called.\n",
         {"blue"}},
        {"#applyCM,glow,F,2,red,-",
         "Invalid Effect Variable name: \"(No ColorData Name)\" has called.\n",
         {"red"}},
        {"#applyCM,nope,F,1,red",
         "Invalid Effect Variable name: \"actionDataName: nope\" has called.\n",
         {"red"}},
        {"#applyCM,-,F,1,red",
         "Invalid Effect Variable name: \"(No ActionData Name)\" has called.\n",
         {"red"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        bool ok = true;
        EXPECT_EQ(LoggedBy([&] { ok = Apply(c.line); }), c.log);
        EXPECT_FALSE(ok);
        EXPECT_EQ(Maps("glow"), c.maps);
    }
}

TEST_F(ColorStore, ApplyCMLinesThatDoNotParse) {
    for (const char* line :
         {"#applyCM,glow,F", "#applyCM,glow,F,2,red", "#applyCM,glow,F,x,red", "#applyCM,glow,F,,red"}) {
        SCOPED_TRACE(line);
        ApplyColorMapCommand command;
        EXPECT_EQ(LoggedBy([&] { EXPECT_FALSE(command.parse(Cols(line))); }), "");
    }
    ApplyColorMapCommand command;
    ASSERT_TRUE(command.parse(Cols("#applyCM,glow,T,2,red,blue")));
    EXPECT_EQ(command.actionName, "glow");
    EXPECT_TRUE(command.keep);
    EXPECT_EQ(command.names, (std::vector<std::string>{"red", "blue"}));
}

// The maps of an action are tried in order until one applies.
TEST_F(ColorStore, TheFirstMapThatAppliesDecides) {
    struct Case {
        const char* apply;
        int item;
        Colour expected;
    };
    const std::vector<Case> cases = {
        {"#applyCM,glow,F,2,red,blue", 3, Pixel(3, 0)},
        {"#applyCM,glow,F,2,idle,blue", 1, Pixel(1, 1)},  // the first has no current keyframe
        {"#applyCM,glow,F,2,blue,red", 3, Pixel(3, 0)},   // item 3 is outside the first's cell
        {"#applyCM,glow,F,1,blue", 3, {0, 0, 0}},         // ... and no later map applies: black
        {"#applyCM,glow,F,1,idle", 3, {255, 255, 255}},   // nothing applies: full brightness
        {"#applyCM,glow,F,0", 3, {255, 255, 255}},        // an action without maps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apply);
        ASSERT_TRUE(Apply(c.apply));
        EXPECT_EQ(Draw("glow", c.item), c.expected);
    }
}

TEST_F(ColorStore, ItemsOfSourcesWithoutActionKeepFullBrightness) {
    EXPECT_EQ(LoggedBy([&] {
                  EXPECT_EQ(Draw("-", 0), (Colour{255, 255, 255}));
                  EXPECT_EQ(Draw("", 0), (Colour{255, 255, 255}));
              }),
              "");
    // An action name that was never created is reported when drawn.
    EXPECT_EQ(LoggedBy([&] {
                  EXPECT_EQ(Draw("nope", 0), (Colour{255, 255, 255}));
              }),
              "Invalid Effect Variable name: \"actionDataName: nope\" has called.\n");
}

TEST_F(ColorStore, LookupsAndActions) {
    store.CreateAction("-");
    store.CreateAction("");
    store.CreateAction("glow");  // a second source with the same action: the first is found
    ASSERT_EQ(store.actionData.size(), 2u);
    ASSERT_TRUE(Apply("#applyCM,glow,F,1,blue"));
    EXPECT_EQ(store.actionData[0].maps.size(), 1u);
    EXPECT_TRUE(store.actionData[1].maps.empty());

    EXPECT_EQ(&store.findColorMap("blue"), &store.colorData[1]);
    EXPECT_EQ(store.mapOfAction("glow", 0), &store.colorData[1]);
    EXPECT_EQ(store.mapOfAction("glow", 1), nullptr);
    EXPECT_EQ(store.mapOfAction("glow", -1), nullptr);
    EXPECT_EQ(LoggedBy([&] { EXPECT_EQ(store.mapOfAction("-", 0), nullptr); }), "");

    // Maps added later do not disturb the actions' references.
    for (int i = 0; i < 20; ++i)
        store.AddColorMap(Make({"#imgColorMap,0,0,0,3,8,1,1,1,N,N,F,1,@payout,0,x"}));
    store.RefreshTiming(timings);
    EXPECT_EQ(store.mapOfAction("glow", 0)->mName, "blue");
    EXPECT_EQ(Draw("glow", 1), Pixel(1, 1));

    store.ClearFrameFlags();  // after the frame's run: nothing applies until the next refresh
    EXPECT_EQ(Draw("glow", 1), (Colour{255, 255, 255}));
}

}  // namespace
