// Screens made by "#makeScr", found by name, cleared by "#clearScr" and released with the store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EffectTestUtil.h"
#include "effect/ClearScreenCommand.h"
#include "effect/EffectVarManager.h"
#include "platform/kit.h"

namespace {

using effect_test::Cols;
using effect_test::LoggedBy;

// The -1 defaults mean "no size", a value that no real screen has.
struct Size {
    int32_t width = -1, height = -1;
};
Size SizeOf(int32_t screen) {
    Size size;
    kit::GetImageSize(screen, &size.width, &size.height);
    return size;
}

TEST(Screens, SizesAreTheOperandValuesWhenTheLineIsRead) {
    CEffectVarManager vars(1u);
    vars.makeVariable("w", 64);
    vars.makeVariable("h", 32);
    ASSERT_TRUE(vars.parseMakeScreen(Cols("#makeScr,*s,$w,$h,F")));
    // Changed between the two lines on purpose: "*s" must stay 64 wide, and only "t", read
    // afterwards, gets 8. If sizes were looked up on use, both would be 8 wide.
    vars.setVariable("w", 8);
    ASSERT_TRUE(vars.parseMakeScreen(Cols("#makeScr,t,$w,16,T")));
    const Size s = SizeOf(vars.findScreen("*s"));
    EXPECT_EQ(s.width, 64);
    EXPECT_EQ(s.height, 32);
    const Size t = SizeOf(vars.findScreen("*t"));
    EXPECT_EQ(t.width, 8);
    EXPECT_EQ(t.height, 16);
}

TEST(Screens, TheFirstOfTwoScreensWithOneNameIsFound) {
    CEffectVarManager vars(1u);
    // The widths differ so that the result tells which entry was found: 10 is the first, 20 the
    // second.
    ASSERT_TRUE(vars.parseMakeScreen(Cols("#makeScr,*fx,10,10,F")));
    ASSERT_TRUE(vars.parseMakeScreen(Cols("#makeScr,*fx,20,20,F")));
    ASSERT_TRUE(vars.parseMakeScreen(Cols("#makeScr,*mainScr,30,30,F")));  // made, but unreachable
    EXPECT_EQ(SizeOf(vars.findScreen("*fx")).width, 10);
    EXPECT_EQ(vars.findScreen("*mainScr"), CEffectVarManager::kMainScreen);
}

TEST(Screens, AScreenTheKitCannotMakeIsEnteredWithItsFailureValue) {
    CEffectVarManager vars(1u);
    // The kit refuses a width of 0, yet the line counts as handled and the name is entered with
    // -1. An undeclared size variable gives handle 0 instead, so a handle is usable only when it
    // is above 0.
    ASSERT_TRUE(vars.parseMakeScreen(Cols("#makeScr,*z,0,10,F")));
    EXPECT_EQ(vars.findScreen("*z"), -1);
}

TEST(Screens, ClearScrClearsTheNamedScreen) {
    CEffectVarManager vars(1u);
    ASSERT_TRUE(vars.parseMakeScreen(Cols("#makeScr,*fx,4,4,T")));
    const int32_t fx = vars.findScreen("*fx");
    const int32_t mainScreen = kit::MakeScreen(8, 8, 0);
    ASSERT_GT(mainScreen, 0);

    ClearScreenCommand clearFx;
    ASSERT_TRUE(clearFx.parse(Cols("#clearScr,*fx")));
    ClearScreenCommand clearMain;
    ASSERT_TRUE(clearMain.parse(Cols("#clearScr,*mainScr")));

    // The cleared screen stays the draw target; "*mainScr" means the main screen given to run.
    kit::SetDrawTarget(mainScreen);
    // The target starts as the main screen, so finding fx afterwards proves that run switched it;
    // clearMain must then switch it back.
    EXPECT_TRUE(clearFx.run(vars, mainScreen));
    EXPECT_EQ(kit::GetDrawTarget(), fx);
    EXPECT_TRUE(clearMain.run(vars, mainScreen));
    EXPECT_EQ(kit::GetDrawTarget(), mainScreen);
    // This screen was made directly through the kit and does not belong to the store, so the test
    // releases it.
    kit::ReleaseHandle(mainScreen);
}

TEST(Screens, ClearScrWithABadNameDoesNothing) {
    CEffectVarManager vars(1u);
    vars.makeVariable("w", 4);
    ASSERT_TRUE(vars.parseMakeScreen(Cols("#makeScr,*fx,4,4,F")));
    LoggedBy([&] { vars.parseMakeScreen(Cols("#makeScr,*broken,$nosuch,4,F")); });  // handle 0
    const int32_t fx = vars.findScreen("*fx");

    ClearScreenCommand command;
    // The name column is required, but parse does not check the name in it. The lookup happens in
    // run, which is why the bad names below parse successfully.
    EXPECT_FALSE(command.parse(Cols("#clearScr")));
    struct Case {
        const char* line;
        const char* logged;
    };
    const Case cases[] = {
        {"#clearScr,fx", "Invalid Effect Variable name: \"Screen: fx\" has called.\n"},
        {"#clearScr,*", "Invalid Effect Variable name: \"Screen: <Empty>\" has called.\n"},
        {"#clearScr,", "Invalid Effect Variable name: \"Screen: <Empty>\" has called.\n"},
        {"#clearScr,*nosuch", "Invalid Effect Variable name: \"Screen: *nosuch\" has called.\n"},
        {"#clearScr,*broken", ""},  // not a screen: neither it nor the current target is cleared
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(command.parse(Cols(c.line))) << c.line;
        // Set again for each row, so that a failed run that moved the target would be noticed.
        kit::SetDrawTarget(fx);
        EXPECT_EQ(LoggedBy([&] { EXPECT_FALSE(command.run(vars, 0)); }), c.logged) << c.line;
        EXPECT_EQ(kit::GetDrawTarget(), fx) << c.line;
    }
}

TEST(Screens, AreReleasedWithTheStore) {
    // Held by pointer so the store can be destroyed in mid-test while its handles are still known.
    auto vars = std::make_unique<CEffectVarManager>(1u);
    ASSERT_TRUE(vars->parseMakeScreen(Cols("#makeScr,*a,4,4,F")));
    ASSERT_TRUE(vars->parseMakeScreen(Cols("#makeScr,*b,4,4,T")));
    const int32_t a = vars->findScreen("*a");
    const int32_t b = vars->findScreen("*b");
    // Shows that the handle was live before; without this, the -1 after the reset would prove
    // nothing.
    ASSERT_EQ(SizeOf(a).width, 4);
    vars.reset();
    EXPECT_EQ(SizeOf(a).width, -1);
    // Releasing a handle that is already gone returns -1, so this confirms that destroying the
    // store released it.
    EXPECT_EQ(kit::ReleaseHandle(a), -1);
    EXPECT_EQ(kit::ReleaseHandle(b), -1);
}

}  // namespace
