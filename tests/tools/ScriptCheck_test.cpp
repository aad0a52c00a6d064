// The checker's names of the effect script: one small machine per kind of mistake (the fixture
// machine with a few lines added to its script), each reported at its line naming the column;
// names the game resolves only in the frame may be declared after their use; the machines the
// game plays check clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "machinecheck/MachineCheck.h"
#include "platform/kit.h"
#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = PACHISLOT_SOURCE_DIR;
constexpr int32_t kScriptLines = 60;  // the fixture's effect script; added lines follow

class ScriptCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SelectBackend(kit::Backend::Headless);
        ASSERT_EQ(kit::KitInit(), 0);
    }
    void TearDown() override { kit::KitEnd(); }

    // The fixture machine with `lines` appended to its effect script; the listing of its check.
    static std::string CheckWithLines(const std::string& lines) {
        const std::string dir = testsupport::WorkDir() + "/script";
        fs::remove_all(dir);
        fs::copy(kSource + "/tests/fixtures/game", dir, fs::copy_options::recursive);
        std::ofstream(dir + "/data/effect/effect.csv", std::ios::binary | std::ios::app) << lines;
        std::string listing;
        for (const CheckProblem& p : CheckMachine(dir).problems)
            if (p.severity == CheckSeverity::kError) listing += FormatProblem(p) + "\n";
        fs::remove_all(dir);
        return listing;
    }
};

struct MistakeCase {
    const char* what;
    const char* lines;  // appended to the script
    int32_t line;       // of the error, counted in the appended lines from 1
    const char* message;
};

const MistakeCase kMistakes[] = {
    {"an #IF bound", "#IF,1,$credit,$nosuch,,F\n#ENDIF\n", 1,
     "\"#IF\" column 3 (lower bound): \"$nosuch\" is no variable: no \"#makeVar\" declares it"},
    {"an #IF variable of the second item", "#IF,2,$credit,0,1,F,$nope,0,1,F\n#ENDIF\n", 1,
     "\"#IF\" column 6 (variable): \"$nope\" is no variable"},
    {"an expression", "#setVal,$credit,$credit,+,$nosuch,\n", 1,
     "\"#setVal\" column 4 (operand): \"$nosuch\" is no variable"},
    {"an expression before the declaration", "#setVal,$late,1,\n#makeVar,late,0\n", 1,
     "\"#setVal\" column 1 (target): \"$late\" is used before its \"#makeVar\" on line 62: the game looks it "
     "up while it reads this line"},
    {"a #makeScr size", "#makeScr,*big,$nosuch,10,F\n", 1, "\"#makeScr\" column 2 (width): \"$nosuch\" is no variable"},
    {"a #TIMING name", "#TIMING,@nosuch,0\n#TIMINGCLR\n", 1,
     "\"#TIMING\" column 1 (timing): \"@nosuch\" is no timing: neither a built-in timing nor a timer made by "
     "\"#makeTimer\""},
    {"a #sndRing timing", "#sndRing,$resWin,@reelStop[3],0,0,F\n", 1,
     "\"#sndRing\" column 2 (timing): \"@reelStop[3]\" is no timing"},
    {"an image timing before its #makeTimer",
     "#imgSrc,0,$resBackground,0,0,960,540,1,1,N,@later,0,-\n#imgDst,*mainScr,0,0,0,1,1,255,Nearest,None,@general,0,1,"
     "0,0,\n#makeTimer,@later\n",
     1, "\"#imgSrc\" column 10 (timing): \"@later\" is used before its \"#makeTimer\" on line 63"},
    {"an #actionTimer name", "#actionTimer,@nosuch,0\n", 1,
     "\"#actionTimer\" column 1 (timer): \"@nosuch\" is no timer made by \"#makeTimer\""},
    {"a built-in timing in #resetTimer", "#resetTimer,@payout\n", 1,
     "\"#resetTimer\" column 1 (timer): \"@payout\" is a built-in timing; \"#resetTimer\" acts only on timers "
     "made by \"#makeTimer\", so the line never does anything"},
    {"a #clearScr name without *", "#clearScr,reelWork\n", 1,
     "\"#clearScr\" column 1 (screen): \"reelWork\" is no screen: a screen is named with \"*\""},
    {"#clearScr with * alone", "#clearScr,*\n", 1, "\"#clearScr\" column 1 (screen): names no screen"},
    {"a screen never made", "#clearScr,*nosuch\n", 1,
     "\"#clearScr\" column 1 (screen): \"*nosuch\" is no screen made by \"#makeScr\""},
    {"a destination screen before its #makeScr",
     "#imgSrc,0,$resBackground,0,0,960,540,1,1,N,@general,0,-\n#imgDst,*fx,0,0,0,1,1,255,Nearest,None,@general,0,1,0,"
     "0,\n#makeScr,*fx,8,8,F\n",
     2, "\"#imgDst\" column 1 (screen): \"*fx\" is used before its \"#makeScr\" on line 63"},
    {"a colour map never defined",
     "#imgSrc,0,$resBackground,0,0,960,540,1,1,N,@general,0,glow\n#imgDst,*mainScr,0,0,0,1,1,255,Nearest,None,@general,"
     "0,1,0,0,\n#applyCM,glow,F,1,nosuch\n",
     3, "\"#applyCM\" column 4 (colour map): \"nosuch\" is no colour map"},
    {"a colour action never defined", "#applyCM,nosuch,F,0\n", 1,
     "\"#applyCM\" column 1 (action): \"nosuch\" is no colour action"},
    {"a picture where a sound is wanted", "#sndRing,$resBackground,@payout,0,0,F\n", 1,
     "\"#sndRing\" column 1 (sound) $resBackground: IndexNo 9 (data/picture/background.png) is a picture, not a "
     "sound"},
    {"a sound where a picture is wanted",
     "#imgSrc,0,13,0,0,960,540,1,1,N,@general,0,-\n#imgDst,*mainScr,0,0,0,1,1,255,Nearest,None,@general,0,1,0,0,\n", 1,
     "\"#imgSrc\" column 2 (picture): IndexNo 13 (data/sound/win.wav) is a sound, not a picture"},
    {"a font where a picture is wanted", "#sndStop,1\n", 1,
     "\"#sndStop\" column 1 (sound): IndexNo 1 (data/font/systemFont.font) is a font, not a sound"},
    {"a picture where a pixel picture is wanted",
     "#imgColorMap,0,9,0,0,4,4,1,1,N,N,F,1,@general,0,pulse\n#setColorMap\n", 1,
     "\"#imgColorMap\" column 2 (picture): IndexNo 9 (data/picture/background.png) is a picture, not a pixel "
     "picture"},
};

TEST_F(ScriptCheckTest, EachMistakeIsReportedAtItsLineNamingTheColumn) {
    for (const MistakeCase& c : kMistakes) {
        const std::string listing = CheckWithLines(c.lines);
        const std::string expected =
            "/data/effect/effect.csv:" + std::to_string(kScriptLines + c.line) + ": error: " + c.message;
        EXPECT_NE(listing.find(expected), std::string::npos) << c.what << ": " << expected << "\n" << listing;
    }
}

// The game looks these names up in the frame, after the whole script was read: a declaration
// after the use is no mistake, and nor are the game screen, a pixel picture for a colour map, a
// user timer, the "-" of a static destination, a variable IndexNo that a script line changes.
TEST_F(ScriptCheckTest, NamesTheGameFindsAreClean) {
    const std::string listing = CheckWithLines(
        "#IF,1,$laterVar,0,$laterBound,F\n#TIMING,@laterTimer,0\n#actionTimer,@laterTimer,0\n#resetTimer,laterTimer\n"
        "#clearScr,*laterScreen\n#clearScr,*mainScr\n#TIMINGCLR\n#ENDIF\n"
        "#makeVar,laterVar,0\n#makeVar,laterBound,1\n#makeTimer,@laterTimer\n#makeScr,*laterScreen,8,8,T\n"
        "#makeVar,pic,13\n#setVal,$pic,9,\n#imgSrc,0,$pic,0,0,960,540,1,1,N,laterTimer,0,act\n"
        "#imgDst,*laterScreen,-,0,0,1,1,255,Nearest,Mula,@general,0,1,0,0,,*mainScr\n"
        "#applyCM,act,T,0\n#sndRing,$resWin,@payout,0,0,T,$resWin\n#setVal,$credit,$credit,+,\n");
    EXPECT_EQ(listing, "");
}

TEST_F(ScriptCheckTest, MachinesTheGamePlaysCheckClean) {
    for (const char* dir : {"machine", "examples/blend-kinds", "examples/tutorial/step1", "examples/tutorial/step4",
                            "tests/fixtures/game"}) {
        const MachineCheckReport report = CheckMachine(kSource + "/" + dir);
        std::string listing;
        for (const CheckProblem& p : report.problems) listing += FormatProblem(p) + "\n";
        EXPECT_TRUE(report.Clean()) << dir << "\n" << listing;
    }
}

}  // namespace
