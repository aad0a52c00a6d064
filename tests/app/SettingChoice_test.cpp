// The hidden setting's file beside the save, its reveal rule and how the options show it.
#include "app/SettingChoice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/OptionsScreen.h"
#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;

// The folder is emptied on each call, so a setting.csv left by an earlier run cannot stand in for
// the missing file.
fs::path Folder(const char* name) {
    const fs::path dir = fs::path(testsupport::WorkDir()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(SettingChoice, RoundTripsThroughItsFileAndAMissingFileIsAnOpenChoice) {
    const fs::path dir = Folder("SettingChoiceRoundTrip");
    const SettingChoice missing = LoadSettingChoice(dir.string());
    EXPECT_FALSE(missing.hidden);

    // The two numbers differ, so a mix-up of the columns would show in the checks below.
    const SettingChoice written{true, 300, 41, false};
    ASSERT_TRUE(SaveSettingChoice(written, dir.string()));
    const SettingChoice read = LoadSettingChoice(dir.string());
    EXPECT_EQ(read.hidden, true);
    EXPECT_EQ(read.revealAfter, 300);
    EXPECT_EQ(read.chosenAtGames, 41);
    EXPECT_EQ(read.revealed, false);
    EXPECT_FALSE(fs::exists(dir / "setting.csv.tmp"));
}

TEST(SettingChoice, ABadFileGivesAnOpenChoiceAndOneLogLine) {
    // Three of these texts begin with a valid "hidden,1" and must still load as not hidden: one
    // bad line discards the whole choice, not just its own field. An unknown key counts as bad
    // here too.
    const char* const bad[] = {
        "hidden,2\n", "hidden,1\nrevealAfter,-5\n", "hidden,1\ncolour,red\n", "hidden\n", "hidden,1\nchosenAtGames,x\n",
    };
    const fs::path dir = Folder("SettingChoiceBad");
    for (const char* text : bad) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load.
        std::ofstream(dir / "setting.csv", std::ios::trunc) << text;
        testsupport::LogWatch log;
        const SettingChoice read = LoadSettingChoice(dir.string());
        EXPECT_FALSE(read.hidden) << text;
        EXPECT_NE(log.Text().find("setting.csv"), std::string::npos) << text;
    }
}

TEST(SettingChoice, AHiddenSettingShowsOnRequestOrAfterItsGames) {
    struct Case {
        SettingChoice choice;
        int32_t totalGames;
        bool shown;
        const char* text;  // the options' setting row for setting 4
    };
    // An open choice shows the bare number, and a revealed one keeps the "random: " prefix. With
    // revealAfter at 0 the count of games never reveals it, even after 4990 of them.
    const Case cases[] = {
        {{false, 0, 0, false}, 0, true, "4"},
        {{true, 0, 10, false}, 5000, false, "random, hidden"},     // on request only
        {{true, 0, 10, true}, 10, true, "random: 4"},              // requested
        {{true, 100, 10, false}, 109, false, "random, hidden"},    // 99 games after the choice
        {{true, 100, 10, false}, 110, true, "random: 4"},          // 100 games after it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.choice.IsShown(c.totalGames), c.shown) << c.text << " " << c.totalGames;
        EXPECT_EQ(COptionsScreen::SettingText(4, c.choice, c.totalGames), c.text) << c.totalGames;
    }
}

TEST(SettingChoice, TheOfferedSettingsAreTheLotterysSettings) {
    // The -1 is left out, the repeated 3 appears once and the rest is sorted. When nothing
    // remains, as in the next line, 1 to 6 are offered.
    EXPECT_EQ(OfferedSettings({-1, 3, 1, 3, 2}), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(OfferedSettings({-1}), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
