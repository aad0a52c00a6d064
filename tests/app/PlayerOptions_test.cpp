// The player's options file: a round trip of every field, the cases of a bad file, the atomic
// write and where the file lives.
#include "app/PlayerOptions.h"
#include "app/HomeFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;

// Every field differs from its default and from every other field.
PlayerOptions Distinct() {
    PlayerOptions o;
    o.masterVolume = 37;
    o.mute = true;
    // The negative position makes a lost minus sign show up in the round trip, and unequal widths,
    // heights and positions reveal two fields that were swapped.
    o.windowX = -41;
    o.windowY = 53;
    o.windowWidth = 1279;
    o.windowHeight = 719;
    o.fullscreen = true;
    o.autoPlayStopOrder = 1;
    o.autoPlayStopAtBonus = true;
    o.fastForward = 4;
    o.practiceShowFlag = true;
    o.practiceReelSpeed = 75;
    return o;
}

TEST(PlayerOptions, EveryFieldSurvivesAWriteAndARead) {
    const std::string path = testsupport::WorkDir() + "/config/pachislot/options.csv";
    // Without the folder, the write has to create both levels itself, and the read cannot succeed
    // on a file left by an earlier run.
    fs::remove_all(testsupport::WorkDir() + "/config");
    const PlayerOptions written = Distinct();
    // If this value equalled the defaults, a reader that ignored the file would still pass the
    // comparison below.
    ASSERT_NE(written, PlayerOptions{});
    ASSERT_TRUE(WritePlayerOptions(written, path));  // the folders are made
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    const PlayerOptionsRead read = ReadPlayerOptions(path);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.options, written);
}

TEST(PlayerOptions, ABadFileGivesTheDefaultsOfItsBadFieldsAndOneProblem) {
    struct Case {
        const char* name;
        std::string text;
        PlayerOptions expected;
        bool problem;
    };
    // Each expected value is off its default in one field, so comparing whole structs also proves
    // that the other fields stayed at theirs.
    PlayerOptions volume40;
    volume40.masterVolume = 40;
    PlayerOptions speed50;
    speed50.practiceReelSpeed = 50;
    // A bad line costs only its own field: with volume 101 and speed 50, the volume falls back to
    // 100 and the speed stays 50. A value out of range is not clamped, as -1 gives 100 and not 0.
    // After a line without a value, a later good line for the same key still counts. The binary
    // case passes its length, 13, because a string built from the bare literal would end at the
    // first zero byte.
    const Case cases[] = {
        {"empty", "", {}, false},
        {"comments, blanks, unknown keys", "// c\n\nfutureKey,9\nmasterVolume , 40 \r\n", volume40, false},
        {"out of range", "masterVolume,101\npracticeReelSpeed,50\n", speed50, true},
        {"not a number", "masterVolume,loud\nmute,yes\npracticeReelSpeed,50\n", speed50, true},
        {"trailing text", "masterVolume,40x\n", {}, true},
        {"negative volume", "masterVolume,-1\n", {}, true},
        {"a line without a value", "masterVolume\nmasterVolume,40\n", volume40, true},
        {"too many fields", "masterVolume,40,1\n", {}, true},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\xff,\xfe", 13), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayerOptionsRead read = ParsePlayerOptions(c.text, "options.csv");
        EXPECT_EQ(read.options, c.expected);
        EXPECT_EQ(!read.problem.empty(), c.problem) << read.problem;
        // Several bad fields, such as both the volume and the mute of "not a number", must still
        // share one line of text.
        EXPECT_EQ(read.problem.find('\n'), std::string::npos);
    }
}

TEST(PlayerOptions, AMissingOrUnreadableFileGivesTheDefaults) {
    const std::string dir = testsupport::WorkDir() + "/unreadable";
    // A folder bearing a file's name exists but cannot be read as text, unlike none.csv, which is
    // simply absent.
    fs::create_directories(dir + "/folder.csv");
    for (const std::string& path : {dir + "/none.csv", dir + "/folder.csv"}) {
        const PlayerOptionsRead read = ReadPlayerOptions(path);
        EXPECT_EQ(read.options, PlayerOptions{});
        EXPECT_NE(read.problem.find(path), std::string::npos) << read.problem;
    }
    // A folder that cannot be made: the write fails with a log line and leaves no file.
    testsupport::WriteFile("unreadable/plain", "x");
    // Since plain is a regular file, no folder can be created at that path, and the failure must
    // come back as false.
    EXPECT_FALSE(WritePlayerOptions(Distinct(), dir + "/plain/options.csv"));
}

TEST(PlayerOptions, TheFileLivesInTheXdgConfigFolderElseInHome) {
    const char* oldXdg = getenv("XDG_CONFIG_HOME");
    const char* oldHome = getenv("HOME");
    // The values are copied now because later setenv and unsetenv calls may invalidate the
    // pointers from getenv; afterwards the pointers only tell whether a variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/p", 1);
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(PlayerOptionsPath(), "/cfg/pachislot/options.csv");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(PlayerOptionsPath(), "/home/p/.config/pachislot/options.csv");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(PlayerOptionsPath(), "/home/p/.config/pachislot/options.csv");
    unsetenv("HOME");  // the home folder of the password database, never the working directory
    // An empty home folder would make the expected path below start at the root.
    ASSERT_NE(HomeFolderFrom(nullptr), "");
    EXPECT_EQ(PlayerOptionsPath(), HomeFolderFrom(nullptr) + "/.config/pachislot/options.csv");
    // Both variables are unset by now, so only one that had a value at the start needs setting
    // again.
    if (oldXdg) setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
