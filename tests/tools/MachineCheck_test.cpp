// The machine checker: the fixture machine checks clean; a copy broken in several places at once
// reports every break at its file and line; the program's exit codes, --json and --help.
#include "machinecheck/MachineCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "data/LaunchLists.h"
#include "platform/kit.h"
#include "support/Spawn.h"
#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(PACHISLOT_SOURCE_DIR) + "/tests/fixtures/game";

class MachineCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SelectBackend(kit::Backend::Headless);
        ASSERT_EQ(kit::KitInit(), 0);
    }
    void TearDown() override { kit::KitEnd(); }

    // A fresh copy of the fixture machine in the work directory.
    static std::string CopyFixture(const std::string& name) {
        const std::string dir = testsupport::WorkDir() + "/" + name;
        fs::remove_all(dir);
        fs::copy(kFixture, dir, fs::copy_options::recursive);
        return dir;
    }

    // Replaces the first `from` in a file of the copy.
    static void Edit(const std::string& path, const std::string& from, const std::string& to) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << path;
        text.replace(at, from.size(), to);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    static std::string Listing(const MachineCheckReport& report) {
        std::string text;
        for (const CheckProblem& p : report.problems) text += FormatProblem(p) + "\n";
        return text;
    }
};

TEST_F(MachineCheckTest, FixtureMachineHasNoErrors) {
    const MachineCheckReport report = CheckMachine(kFixture);
    EXPECT_TRUE(report.Clean()) << Listing(report);
    // The names the fixture leaves out are optional: warnings that say so, never errors.
    const std::string listing = Listing(report);
    EXPECT_NE(listing.find("warning: optional names the system data leaves out (the menu does without them): "
                           "\"license\" (the licence text of the Credits / Licenses page), \"howtoList\""),
              std::string::npos)
        << listing;
}

// One machine broken in several places: each break is reported, at its own file and line.
TEST_F(MachineCheckTest, ReportsEveryProblemOfABrokenMachineAtItsLine) {
    const std::string dir = CopyFixture("broken");
    // launch list line 22 (IndexNo 12): a sound that is not there
    Edit(dir + "/" + launchlist::kGameMainList, "data/sound/stop.wav", "data/sound/stpo.wav");
    // system data line 14: the menu's title font names a picture
    Edit(dir + "/data/sysData.csv", "#sysData,menuTitleFont,17", "#sysData,menuTitleFont,14");
    // reel file line 4: reel 1 says 20 symbols where the strip file holds 21 rows
    Edit(dir + "/data/slot/reel.csv", "#O,1,5,21,80,300", "#O,1,5,20,80,300");
    // effect script line 22: a misspelt command word, which leaves the background's source without
    // its destination, so the game finds the reel source of line 26 illegal
    Edit(dir + "/data/effect/effect.csv", "#imgDst,*mainScr,0,0,0,1920,1080",
         "#imgDts,*mainScr,0,0,0,1920,1080");
    // the collection speaks of two reels, and its placeholder (line 7) is a sound
    Edit(dir + "/data/effect/collection.csv", "#reelNum,3", "#reelNum,2");
    Edit(dir + "/data/effect/collection.csv", "#secretImg,21,", "#secretImg,13,");

    const MachineCheckReport report = CheckMachine(dir);
    const std::string listing = Listing(report);
    const std::string at = dir + "/data/";
    const std::vector<std::string> expected = {
        at + "launchData/gameMain.act:22: error: IndexNo 12: \"data/sound/stpo.wav\" does not exist",
        at + "sysData.csv:14: error: \"menuTitleFont\" (the font of the menu's page titles): IndexNo 14 "
             "(data/picture/menuBase.png) is a picture, not a font",
        at + "slot/reel.csv:4: warning: reel 1 has 20 symbols, but its strip file",
        at + "effect/effect.csv:22: warning: unknown command word \"#imgDts\" (the line is skipped); did you "
             "mean \"#imgDst\"?",
        at + "effect/effect.csv:26: error: Illegal CSV definition(Line:26) : #reelSrc",
        at + "effect/collection.csv:5: error: \"collection\"の#reelNum 2がリール数3と違います。 (the "
             "collection's #reelNum is not the machine's number of reels)",
        at + "effect/collection.csv:7: error: #secretImg picture (column 1): IndexNo 13 (data/sound/win.wav) "
             "is a "
             "sound, not a picture",
    };
    for (const std::string& line : expected)
        EXPECT_NE(listing.find(line), std::string::npos) << line << "\n" << listing;
    EXPECT_FALSE(report.Clean());
}

// A copy (type 5) names an earlier entry that is no copy itself; the names of the system data
// may point at a copy, which then counts as the kind it copies. Each case appends type-5 entries
// to the fixture's launch list (IndexNo 22 on, at the lines after its last) and may point the
// menu's panel ("menuBase", a picture) at one of them.
TEST_F(MachineCheckTest, ACopyMustNameAnEarlierEntryThatIsNoCopy) {
    struct Case {
        const char* what;
        std::vector<std::string> copies;  // the names of the appended entries
        const char* menuBase;             // the IndexNo "menuBase" names ("14": the fixture's own)
        std::string expected;             // "" for a machine that checks clean
    };
    const Case cases[] = {
        {"a copy of an earlier entry", {"9"}, "14", ""},
        {"the system data names a copy of a picture", {"14"}, "22", ""},
        {"a copy of itself", {"22"}, "14",
         "+0: error: IndexNo 22: a copy must name an earlier IndexNo, not \"22\""},
        {"a copy of a later entry", {"23", "9"}, "14",
         "+0: error: IndexNo 22: a copy must name an earlier IndexNo, not \"23\""},
        {"a negative IndexNo", {"-1"}, "14",
         "+0: error: IndexNo 22: a copy must name an earlier IndexNo, not \"-1\""},
        {"a copy of a copy", {"9", "22"}, "14", "+1: error: IndexNo 23: a copy of a copy (IndexNo 22)"},
        {"the system data names a copy of a copy", {"14", "22"}, "23",
         "data/sysData.csv:11: error: \"menuBase\" (the menu's panel picture): IndexNo 23 is no entry of the "
         "launch list (it has 24 entries, 0 to 23)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = CopyFixture("copies");
        const std::string list = dir + "/" + launchlist::kGameMainList;
        std::ifstream in(list, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string before = text.str();
        const int64_t firstLine = std::count(before.begin(), before.end(), '\n') + 1;
        std::string appended;
        for (const std::string& copy : c.copies) appended += "#MainFile,5,0," + copy + "\n";
        std::ofstream(list, std::ios::binary | std::ios::app) << appended;
        Edit(dir + "/data/sysData.csv", "#sysData,menuBase,14",
             std::string("#sysData,menuBase,") + c.menuBase);

        const MachineCheckReport report = CheckMachine(dir);
        const std::string listing = Listing(report);
        if (c.expected.empty()) {
            EXPECT_TRUE(report.Clean()) << listing;
            continue;
        }
        std::string line = c.expected;
        if (line[0] == '+')
            line = list + ":" + std::to_string(firstLine + (line[1] - '0')) + line.substr(2);
        else
            line = dir + "/" + line;
        EXPECT_NE(listing.find(line + "\n"), std::string::npos) << line << "\n" << listing;
    }
}

// What the game only meets while it runs, each at its file and line: one small mistake per
// machine, on a copy of the fixture (which checks clean, its reel-control test list included).
TEST_F(MachineCheckTest, FindsWhatTheGameMeetsWhileItRuns) {
    const std::string src = "#imgSrc,0,$resBackground,0,0,960,540,1,1,N,@general,0,-";
    const std::string srcKey = "#imgSrc,%,$resBackground,0,0,960,540,1,1,N";
    const std::string dst = "#imgDst,*mainScr,0,0,0,1920,1080,255,Bilinear,None,@general,0,1,0,0,";
    const std::string dstKey = "#imgDst,*mainScr,%,0,0,1920,1080,255,Bilinear,None";
    const auto key = [](std::string line, const std::string& time) {
        return line.replace(line.find('%'), 1, time);
    };
    const std::string staticDst = "#imgDst,*mainScr,-,0,0,1920,1080,255,Bilinear,None,@general,0,1,0,0,";
    const std::string loopOnce = "#imgSrc,0,$resBackground,0,0,960,540,1,1,N,@general,-1,-";
    struct Change {
        std::string file, from, to;  // from empty: the file is removed
    };
    const struct {
        const char* name;
        std::vector<Change> edits;
        std::string expected;  // a line of the listing; empty: no error and no warning of this kind
    } kCases[] = {
        {"clean", {}, ""},
        // a timed destination's second key "-": the key search cannot read its time
        {"dash_timed",
         {{"effect/effect.csv", dst, dst + "\n" + key(dstKey, "-")}},
         "effect/effect.csv:23: error: the time \"-\" on a destination key after the first: never drawn; "
         "once "
         "the destination's time reaches the key before it, the game logs Invalid Effect Variable name: "
         "\"id: -1\" has called. every frame and draws nothing"},
        // a static destination shows its first key only, whatever the later keys say
        {"dash_static",
         {{"effect/effect.csv", dst, staticDst + "\n" + key(dstKey, "-")}},
         "effect/effect.csv:23: error: the time \"-\" on a destination key after the first: never drawn, "
         "since "
         "a static destination (first time \"-\") only ever shows its first key"},
        {"static_later",
         {{"effect/effect.csv", dst, staticDst + "\n" + key(dstKey, "500")}},
         "effect/effect.csv:23: warning: this key is never drawn: the destination is static (its first time "
         "is \"-\") and only ever shows its first key"},
        // playing once: key 2 lasts from 500 to 500; the last key only marks the end
        {"once_empty_key",
         {{"effect/effect.csv", src, loopOnce + "\n" + key(srcKey, "500") + "\n" + key(srcKey, "500")}},
         "effect/effect.csv:22: warning: key 2 of the \"#imgSrc\" of line 21 can never show: the next key's "
         "time 500 is not after 500 (this key's)"},
        {"once_backwards",
         {{"effect/effect.csv", src,
           loopOnce + "\n" + key(srcKey, "900") + "\n" + key(srcKey, "400") + "\n" + key(srcKey, "1000")}},
         "effect/effect.csv:22: warning: key 2 of the \"#imgSrc\" of line 21 can never show: the next key's "
         "time 400 is not after 900 (this key's)"},
        {"once_one_key",
         {{"effect/effect.csv", src, loopOnce}},
         "effect/effect.csv:21: warning: this \"#imgSrc\" of line 21 has one key and a negative loop time, "
         "so "
         "it is never drawn"},
        // looping at 0 back from 600: the key at 800 is never reached
        {"loop_before_key",
         {{"effect/effect.csv", src, src + "\n" + key(srcKey, "800") + "\n" + key(srcKey, "600")}},
         "effect/effect.csv:22: warning: key 2 of the \"#imgSrc\" of line 21 can never show: the next key's "
         "time 600 is not after 800 (this key's)"},
        // the bet rule allows 1 to 3, the cast file has no group for 2
        {"bet_without_line",
         {{"slot/cast.csv", "L,2,15,111,-\n", ""}},
         "slot/flags.csv:8: error: \"cast\"に掛け数2のラインがありません。 (a bet the bet rules allow has no "
         "L "
         "row (pay-line group) in the cast file: the game stops at the first game with that bet)"},
        {"collection_reels",
         {{"effect/collection.csv", "#reelNum,3", "#reelNum,4"}},
         "effect/collection.csv:5: error: \"collection\"の#reelNum 4がリール数3と違います。"},
        // the reel-control test's list: its own entries, and what the test needs to start
        {"test_list_missing_file",
         {{"launchData/controlTest.act", "data/slot/control.bin", "data/slot/control.bni"}},
         "launchData/controlTest.act:13: error: IndexNo 6: \"data/slot/control.bni\" does not exist"},
        {"test_no_marked_flag",
         {{"slot/flags.csv", "F,0,0,0,1,Miss", "F,0,0,0,0,Miss"},
          {"slot/flags.csv", "F,1,0,0,2,Bell", "F,1,0,0,0,Bell"}},
         "slot/flags.csv: error: "
         "制御テストの対象フラグがありません（\"flags\"のF行の5列目に1以上の値を書いたフラグが"
         "試されます）。 (no flag is marked for the reel-control test: mark flags with column 4 of their F "
         "row)"},
        {"test_list_absent",
         {{"launchData/controlTest.act", "", ""}},
         "launchData/controlTest.act: warning: the machine has no launch list for the reel-control test: "
         "--control-test cannot start"},
    };
    for (const auto& c : kCases) {
        const std::string dir = CopyFixture(std::string("run_") + c.name);
        const std::string list = dir + "/" + launchlist::kControlTestList;
        fs::copy_file(dir + "/" + launchlist::kGameMainList, list);
        for (const Change& e : c.edits) {
            if (e.from.empty())
                fs::remove(dir + "/data/" + e.file);
            else
                Edit(dir + "/data/" + e.file, e.from, e.to);
        }
        const MachineCheckReport report = CheckMachine(dir);
        const std::string listing = Listing(report);
        if (c.expected.empty()) {
            EXPECT_TRUE(report.Clean()) << c.name << "\n" << listing;
            EXPECT_EQ(report.Count(CheckSeverity::kWarning), 1u) << c.name << " (the optional names only)\n"
                                                                 << listing;
        } else {
            EXPECT_NE(listing.find(dir + "/data/" + c.expected), std::string::npos) << c.name << "\n"
                                                                                    << c.expected << "\n"
                                                                                    << listing;
            EXPECT_EQ(report.Clean(), c.expected.find(": error: ") == std::string::npos) << c.name << "\n"
                                                                                         << listing;
        }
        fs::remove_all(dir);
    }
}

// A stranger's machine: a file that reads but holds nothing the game can use is an error at the
// file; a picture or sound that takes more than 256 MB once decoded is a warning at its
// launch-list line, and a picture whose data ends early an error there. One small file each.
TEST_F(MachineCheckTest, FilesThatHoldNothingAndFilesThatDecodeLarge) {
    const auto le16 = [](int v) { return std::string{char(v & 0xFF), char(v >> 8 & 0xFF)}; };
    const auto le32 = [&](int v) { return le16(v & 0xFFFF) + le16(v >> 16 & 0xFFFF); };
    std::string tga(18, '\0');  // 16384 x 16384 true colour, 100 bytes of pixels: 1 GB
    tga[2] = 2;
    tga.replace(12, 4, le16(16384) + le16(16384));
    tga[16] = 24;
    tga += std::string(100, '\x7f');
    // A PNG signature and header of 9000 x 9000 RGBA, nothing after it: 324 000 000 bytes.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x23\x28\0\0\x23\x28\x08\x06\0\0\0", 29) +
                            std::string(4, '\0');
    // 720 frames at 1 Hz, mono 16-bit (1.5 kB): 34 560 000 frames at 48 kHz, 276 480 000 bytes.
    const std::string wav = "RIFF" + le32(36 + 1440) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(1) +
                            le32(2) + le16(2) + le16(16) + "data" + le32(1440) + std::string(1440, '\x10');
    const std::string list = "launchData/gameMain.act:19: ";  // IndexNo 9, the background
    const struct {
        const char* name;
        std::string file, from, to;  // `to` replaces `from` in data/<file>
        std::string writeName, writeBytes;  // a file written into data/ as well
        std::vector<std::string> expected;  // lines of the listing
    } kCases[] = {
        {"lottery_without_tables", "slot/flags.csv", "T,1,-1,-1,-1,-1,65536,0,65536", "", "", "",
         {"slot/flags.csv: error: \"flags\"に\"T\"行（抽選テーブル）がありません。どのゲームでも抽選が行われず、フラグは変わりません。 (the "
          "lottery file has no T row"}},
        {"lottery_cr_only", "slot/flags.csv", "\n", "\r", "", "",
         {"slot/flags.csv: error: このファイルの改行はCRだけなので",
          "slot/flags.csv: error: \"flags\"に\"T\"行（抽選テーブル）がありません。"}},
        {"effect_without_commands", "launchData/gameMain.act", "data/effect/effect.csv", "data/effect/quiet.csv",
         "effect/quiet.csv", "; nothing drawn yet\n#makeVar,$x,0\n",
         {"effect/quiet.csv: error: 演出スクリプトからコマンドがひとつも読み込まれませんでした。画面には何も描かれません。 (the effect "
          "script holds no command"}},
        {"picture_claims_1_GB", "launchData/gameMain.act", "data/picture/background.png", "data/picture/big.tga",
         "picture/big.tga", tga,
         {list + "warning: IndexNo 9: \"data/picture/big.tga\" takes 1024 MB once decoded (more than 256 MB; the "
                 "decoded pictures and sounds of a whole machine may take 2048 MB)",
          list + "error: IndexNo 9: 画像\""}},
        {"png_header_only", "launchData/gameMain.act", "data/picture/background.png", "data/picture/big.png",
         "picture/big.png", png,
         {list + "warning: IndexNo 9: \"data/picture/big.png\" takes 309 MB once decoded",
          list + "error: IndexNo 9: \"data/picture/big.png\" cannot be loaded as a picture"}},
        {"sound_at_1_hz", "launchData/gameMain.act", "data/sound/lever.wav", "data/sound/slow.wav", "sound/slow.wav",
         wav, {"launchData/gameMain.act:21: warning: IndexNo 11: \"data/sound/slow.wav\" takes 264 MB once decoded"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string dir = CopyFixture(std::string("quiet_") + c.name);
        if (!c.writeName.empty()) testsupport::WriteFile(dir + "/data/" + c.writeName, c.writeBytes);
        if (c.from == "\n") {  // every line end
            std::ifstream in(dir + "/data/" + c.file, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::replace(text.begin(), text.end(), '\n', '\r');
            std::ofstream(dir + "/data/" + c.file, std::ios::binary | std::ios::trunc) << text;
        } else {
            Edit(dir + "/data/" + c.file, c.from, c.to);
        }
        const MachineCheckReport report = CheckMachine(dir);
        const std::string listing = Listing(report);
        for (const std::string& line : c.expected)
            EXPECT_NE(listing.find(dir + "/data/" + line), std::string::npos) << line << "\n" << listing;
        if (std::string(c.name) == "sound_at_1_hz") {
            EXPECT_TRUE(report.Clean()) << "a warning only\n" << listing;
        }
        fs::remove_all(dir);
    }
}

// The first illegal line of the effect script is given with exactly the game's log lines, at
// that line; the lines the game would never read are still searched for misspelt words.
TEST_F(MachineCheckTest, IllegalEffectLineIsReportedAsTheGameReportsIt) {
    const std::string dir = CopyFixture("illegal");
    const std::string script = dir + "/data/effect/effect.csv";
    Edit(script, "#makeScr,*reelWork,320,900,T", "#IF,2,$credit,0,1,F\n#makeScr,*reelWork,320,900,T");
    Edit(script, "#reelDst,*mainScr,0,642", "#relDst,*mainScr,0,642");

    const std::string listing = Listing(CheckMachine(dir));
    const std::string at = script + ":18: error: ";
    EXPECT_NE(listing.find(at + "Less CSV definition - num:6 / required:10\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find(at + "LineData: #IF, 2, $credit, 0, 1, F, \n"), std::string::npos) << listing;
    EXPECT_NE(listing.find(at + "Illegal CSV definition(Line:18) : #IF\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("did you mean \"#reelDst\"?"), std::string::npos) << listing;
}

TEST(ClosestWordTest, NearMissesAndNonWords) {
    const std::vector<std::string> words = {"#imgDst", "#imgSrc", "#reelDst", "#setVal", "#IF"};
    const struct {
        const char* word;
        const char* closest;
    } kCases[] = {
        {"#imgDts", "#imgDst"},  // two letters swapped
        {"#imgdst", "#imgDst"},  // case
        {"#setVa", "#setVal"},   // a letter missing
        {"#reeelDst", "#reelDst"},
        {"#imgDst", ""},  // a known word
        {"//", ""},       // too short to guess
        {"#something", ""},
        {"#IFF", "#IF"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(ClosestWord(c.word, words), c.closest) << c.word;
    }
}

TEST(ProblemFormatTest, CompilerLinesAndJson) {
    const std::vector<CheckProblem> problems = {
        {"m/effect.csv", 12, CheckSeverity::kError, "Illegal CSV definition(Line:12) : #imgDst"},
        {"m/sys.csv", 0, CheckSeverity::kWarning, "a \"quoted\" name\\"},
    };
    EXPECT_EQ(FormatProblem(problems[0]),
              "m/effect.csv:12: error: Illegal CSV definition(Line:12) : #imgDst");
    EXPECT_EQ(FormatProblem(problems[1]), "m/sys.csv: warning: a \"quoted\" name\\");
    EXPECT_EQ(FormatProblemsJson(problems),
              "[\n  {\"file\": \"m/effect.csv\", \"line\": 12, \"severity\": \"error\", \"message\": "
              "\"Illegal CSV definition(Line:12) : #imgDst\"},\n"
              "  {\"file\": \"m/sys.csv\", \"line\": 0, \"severity\": \"warning\", \"message\": "
              "\"a \\\"quoted\\\" name\\\\\"}\n]\n");
    EXPECT_EQ(FormatProblemsJson({}), "[]\n");
    // One of the game's Japanese lines is followed by its English meaning; other text is not.
    EXPECT_EQ(
        FormatProblem({"m/cast.csv", 0, CheckSeverity::kError, "\"cast\"に掛け数2のラインがありません。"}),
        "m/cast.csv: error: \"cast\"に掛け数2のラインがありません。 (a bet the bet rules allow has no L row "
        "(pay-line group) in the cast file: the game stops at the first game with that bet)");
    EXPECT_EQ(
        FormatProblem({"m/cast.csv", 0, CheckSeverity::kError, "x: \"cast\"に掛け数2のラインがありません。"}),
        "m/cast.csv: error: x: \"cast\"に掛け数2のラインがありません。");
}

// What a program prints on standard output, and its exit code.
std::pair<int, std::string> RunCaptured(const std::string& command) {
    const testsupport::ShellRun run = testsupport::RunShell(command + " 2>/dev/null");
    return {run.code, run.out};
}

const std::string kBin = std::string(PACHISLOT_BINARY_DIR);

TEST(CheckProgramTest, ExitCodesAndJson) {
    const std::string check = kBin + "/tools/pachislot-check";
    EXPECT_EQ(RunCaptured(check + " " + kFixture).first, 0);
    EXPECT_EQ(RunCaptured(check).first, 2);
    EXPECT_EQ(RunCaptured(check + " --frobnicate " + kFixture).first, 2);
    EXPECT_EQ(RunCaptured(check + " /nonexistent/machine").first, 2);

    const std::string dir = testsupport::WorkDir() + "/json_machine";
    fs::remove_all(dir);
    fs::copy(kFixture, dir, fs::copy_options::recursive);
    fs::remove(dir + "/data/slot/cast.csv");
    const auto [code, out] = RunCaptured(check + " --json " + dir);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("{\"file\": \"" + dir +
                       "/data/launchData/gameMain.act\", \"line\": 10, \"severity\": "
                       "\"error\", \"message\": \"IndexNo 3: \\\"data/slot/cast.csv\\\" does not exist\"}"),
              std::string::npos)
        << out;
    EXPECT_FALSE(fs::exists(dir + "/log.txt"));  // the checker leaves no log behind
}

TEST(CheckProgramTest, EveryProgramAnswersHelpOnStandardOutput) {
    const char* kPrograms[] = {"apps/pachislot",
                               "apps/pachislot-headless",
                               "tools/pachislot-check",
                               "tools/pachislot-strip-writer",
                               "tools/pachislot-control-compiler",
                               "tools/pachislot-payout-sim",
                               "tools/pachislot-par"};
    for (const char* program : kPrograms) {
        const auto [code, out] = RunCaptured(kBin + "/" + program + " --help");
        EXPECT_EQ(code, 0) << program;
        EXPECT_EQ(out.rfind("usage: ", 0), 0u) << program << ": " << out;
    }
}

TEST(StripWriterTest, SaysWhichStripItPads) {
    const std::string in = testsupport::WriteFile(testsupport::WorkDir() + "/pad/strips.csv",
                                                  "#strip,0,1,2,3\n#strip,1,1,2\n#strip,2,3,2,1\n");
    const auto [code, out] = RunCaptured(kBin + "/tools/pachislot-strip-writer " + in + " " + in + ".bin");
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("warning: " + in +
                       ":2: the strip of reel 1 has 2 symbols, the longest 3: its column is "
                       "padded with symbol 0 to 3 rows; give reel 1 2 symbols in the reel file"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("reel 0"), std::string::npos) << out;
}

}  // namespace
