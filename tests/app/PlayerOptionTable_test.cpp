// The table of the player's options: the table of keys in docs/playing.md agrees with it, the file it
// writes keeps its bytes, the options screen shows and walks its rows, and the game takes the
// options by its rules.
#include "app/PlayerOptionTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayAids.h"

namespace {

// The keys of the "The player's options" table of docs/playing.md: every `key` in the first
// column of its rows.
std::set<std::string> DocumentedKeys() {
    std::ifstream in(std::filesystem::path(PACHISLOT_SOURCE_DIR) / "docs/playing.md");
    std::set<std::string> keys;
    std::string line;
    bool inSection = false, inTable = false;
    while (std::getline(in, line)) {
        if (line.rfind("#", 0) == 0) {
            if (inTable) break;
            inSection = line == "## The player's options";
            continue;
        }
        if (!inSection) continue;
        if (line.rfind("|", 0) != 0) {
            if (inTable) break;
            continue;
        }
        inTable = true;
        const std::string first = line.substr(1, line.find('|', 1) - 1);
        for (size_t open = first.find('`'); open != std::string::npos; open = first.find('`', open)) {
            const size_t close = first.find('`', open + 1);
            if (close == std::string::npos) break;
            keys.insert(first.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
    return keys;
}

TEST(PlayerOptionTable, TheDocumentedTableNamesEveryKeyOfTheTableAndNoOther) {
    std::set<std::string> tableKeys;
    for (const PlayerOptionRow& row : kPlayerOptionRows) tableKeys.insert(row.key);
    const std::set<std::string> documented = DocumentedKeys();
    ASSERT_FALSE(documented.empty()) << "docs/playing.md has no table under \"## The player's options\"";
    for (const std::string& key : tableKeys)
        EXPECT_TRUE(documented.count(key)) << key << " is not in the table of docs/playing.md";
    for (const std::string& key : documented)
        EXPECT_TRUE(tableKeys.count(key)) << key << " of docs/playing.md is no option";
}

// The bytes of the file, for the defaults and for a value of every field off its default.
TEST(PlayerOptionTable, TheFileKeepsItsBytes) {
    const std::string header = "// pachislot: the player's options (key,value); unknown keys are ignored\n";
    EXPECT_EQ(FormatPlayerOptions(PlayerOptions{}),
              header +
                  "masterVolume,100\nmute,0\nwindowX,0\nwindowY,0\nwindowWidth,0\nwindowHeight,0\nfullscreen,0\n"
                  "autoPlayStopOrder,0\nautoPlayStopAtBonus,0\nfastForward,4\npracticeShowFlag,0\n"
                  "practiceReelSpeed,100\n");
    PlayerOptions o;
    o.masterVolume = 37;
    o.mute = true;
    o.windowX = -41;
    o.windowY = 53;
    o.windowWidth = 1279;
    o.windowHeight = 719;
    o.fullscreen = true;
    o.autoPlayStopOrder = 1;
    o.autoPlayStopAtBonus = true;
    o.fastForward = 8;
    o.practiceShowFlag = true;
    o.practiceReelSpeed = 75;
    EXPECT_EQ(FormatPlayerOptions(o),
              header +
                  "masterVolume,37\nmute,1\nwindowX,-41\nwindowY,53\nwindowWidth,1279\nwindowHeight,719\n"
                  "fullscreen,1\nautoPlayStopOrder,1\nautoPlayStopAtBonus,1\nfastForward,8\npracticeShowFlag,1\n"
                  "practiceReelSpeed,75\n");
}

// The rows of the options screen, in order, with the words of their values.
TEST(PlayerOptionTable, TheScreenRowsShowTheirValues) {
    std::vector<std::string> labels;
    for (const PlayerOption id : ScreenOptions()) labels.push_back(OptionRow(id).label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Auto-play (A): stop order", "Auto-play stops", "Fast-forward (F)",
                                                "Practice: name the flag", "Practice: reel speed"}));
    struct Case {
        PlayerOption id;
        int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {PlayerOption::kAutoPlayStopOrder, 0, "left first"}, {PlayerOption::kAutoPlayStopOrder, 1, "random"},
        {PlayerOption::kAutoPlayStopAtBonus, 0, "never"},    {PlayerOption::kAutoPlayStopAtBonus, 1, "at a bonus"},
        {PlayerOption::kFastForward, 8, "8x"},               {PlayerOption::kPracticeShowFlag, 0, "off"},
        {PlayerOption::kPracticeShowFlag, 1, "on"},          {PlayerOption::kPracticeReelSpeed, 75, "75 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(OptionRow(c.id).key);
        PlayerOptions o;
        OptionRow(c.id).Set(o, c.value);
        EXPECT_EQ(OptionRow(c.id).ValueText(o), c.text);
    }
}

// The game takes the options in range: a fast-forward factor that is not offered reads as the
// default, a reel speed between the offered ones stays; storing copies the screen's rows only.
TEST(PlayerOptionTable, TheGameTakesTheOptionsByTheirRows) {
    struct Case {
        const char* what;
        int32_t fastForward, reelSpeed;
        int32_t takenFastForward, takenReelSpeed;
    };
    const Case cases[] = {
        {"offered", 8, 50, 8, 50},
        {"not offered", 3, 60, 4, 60},
        {"out of range", 9, 10, 4, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerOptions o;
        o.fastForward = c.fastForward;
        o.practiceReelSpeed = c.reelSpeed;
        const PlayerOptions taken = ChoicesFrom(o);
        EXPECT_EQ(taken.fastForward, c.takenFastForward);
        EXPECT_EQ(taken.practiceReelSpeed, c.takenReelSpeed);
    }

    PlayerOptions choices;
    choices.autoPlayStopOrder = 1;
    choices.autoPlayStopAtBonus = true;
    choices.fastForward = 2;
    choices.practiceShowFlag = true;
    choices.practiceReelSpeed = 50;
    choices.windowX = 99;
    choices.masterVolume = 10;
    PlayerOptions stored;
    stored.windowX = -5;
    StoreChoices(choices, stored);
    PlayerOptions expected = choices;
    expected.windowX = -5;
    expected.masterVolume = 100;
    EXPECT_EQ(stored, expected) << "the window and the volume are not rows of the screen";
}

}  // namespace
