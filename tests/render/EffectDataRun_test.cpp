// The frame's run of the effect data: commands in script order, so a value set before an image
// is seen in the same frame and one set after it only in the next; a condition error stops the
// rest of the run, every frame; an image is drawn at most once per refresh.
#include <gtest/gtest.h>

#include <string>

#include "DrawTestUtil.h"
#include "data/DataList.h"
#include "render/EffectData.h"
#include "slot/SlotMachine.h"

namespace {

using render_test::LoggedBy;

constexpr uint32_t kRed = 0xC80000;

// An 8 x 8 red picture (IndexNo 0), drawn by the script lines below at (10, 10) on the main
// screen, the back buffer here.
const std::string kRedImage =
    "#imgSrc,0,0,0,0,8,8,1,1,N,@general,0,-\n"
    "#imgDst,*mainScr,0,10,10,8,8,255,Nearest,None,@general,0,1,0,0,\n";

class EffectRun : public render_test::HeadlessDrawing {
protected:
    void SetUp() override {
        HeadlessDrawing::SetUp();
        core.timings = CEffectTimingManager([this] { return counter; });
        core.timings.init(3);
        core.timings.tick();
        picture = render_test::WriteTga("run/red.tga", 8, 8, [](int, int) { return kRed; });
    }

    // Reads `script` into the effect data.
    void Load(const std::string& script) {
        testsupport::WriteFile("run/effect.csv", script);
        ASSERT_TRUE(table.LoadAll({{0, picture, 0, -1, 0, 0}, {3, "run/effect.csv", 0, -1, 0, 0}}));
        ASSERT_TRUE(data.load(table, 1, core.timings, core));
    }

    // One frame as the slot game makes it: the update's refresh, a cleared main screen, the run.
    // True when the red picture was drawn.
    bool Frame(bool refresh = true) {
        counter += 16;
        core.timings.tick();
        if (refresh) data.RefreshTiming(core.timings);
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::ClearDrawTarget();
        lastResult = data.run(table, core.timings, kit::kBackBuffer);
        return Pixel(12, 12) == kRed;
    }

    int32_t Var(const std::string& name) const {
        return core.variables.getValue(core.variables.findVariable(name));
    }

    std::string picture;
    CDataList table;
    CSlotMachine core;
    CEffectData data{core.variables};
    bool lastResult = false;
};

TEST_F(EffectRun, AValueSetBeforeAnImageIsSeenInTheSameFrame) {
    Load("#makeVar,$a,0\n#setVal,$a,1,\n#IF,1,$a,1,1,F\n" + kRedImage + "#ENDIF\n");
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(lastResult);
}

TEST_F(EffectRun, AValueSetAfterAnImageIsSeenInTheNextFrame) {
    Load("#makeVar,$a,0\n#IF,1,$a,1,1,F\n" + kRedImage + "#ENDIF\n#setVal,$a,1,\n");
    EXPECT_FALSE(Frame());
    EXPECT_EQ(Var("$a"), 1);
    EXPECT_TRUE(Frame());
}

TEST_F(EffectRun, AnUnknownTimingStopsTheCommandsAfterItInEveryFrame) {
    Load(
        "#makeVar,$before,0\n#makeVar,$after,0\n"
        "#setVal,$before,$before,+,1,\n"
        "#TIMING,@nosuch,0\n#setVal,$after,1,\n#TIMINGCLR\n" +
        kRedImage + "#setVal,$after,2,\n");
    data.scriptFile = "data/effect/effect.csv";
    for (int frame = 1; frame <= 3; ++frame) {
        bool drawn = true;
        const std::string log = LoggedBy([&] { drawn = Frame(); });
        EXPECT_FALSE(lastResult);
        EXPECT_FALSE(drawn);
        // At the line of the command whose condition names it.
        EXPECT_EQ(log, "data/effect/effect.csv:5: Invalid Effect Variable name: \"Time: @nosuch\" has called.\n");
        EXPECT_EQ(Var("$before"), frame);
        EXPECT_EQ(Var("$after"), 0);
    }
}

TEST_F(EffectRun, AScriptWithoutCommandsDrawsNothing) {
    Load("; only a comment\nnoCommand,1,2\n");
    EXPECT_TRUE(data.commands.empty());
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(lastResult);
}

TEST_F(EffectRun, AnImageIsDrawnOncePerRefresh) {
    Load(kRedImage);
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame(/*refresh=*/false));
    EXPECT_TRUE(Frame());
}

TEST_F(EffectRun, AnErrorInsideOneCommandSkipsOnlyThatCommand) {
    Load("#makeVar,$zero,0\n#makeVar,$x,5\n#makeVar,$y,0\n#setVal,$x,1,/,$zero,\n#setVal,$y,7,\n" +
         kRedImage);
    const std::string log = LoggedBy([&] { EXPECT_TRUE(Frame()); });
    EXPECT_TRUE(lastResult);
    EXPECT_EQ(Var("$x"), 5);
    EXPECT_EQ(Var("$y"), 7);
    EXPECT_FALSE(log.empty());
}

TEST_F(EffectRun, ColourMapsLoseTheirFrameFlagsAfterTheRun) {
    Load("#makeVar,$a,0\n");
    data.colors.AddColorMap(CImageColorManager(core.variables));
    data.RefreshTiming(core.timings);
    ASSERT_TRUE(data.colors.colorData[0].mUpdated);
    EXPECT_TRUE(data.run(table, core.timings, kit::kBackBuffer));
    EXPECT_FALSE(data.colors.colorData[0].mUpdated);
    EXPECT_FALSE(data.colors.colorData[0].mRunning);
}

}  // namespace
