// The programs speak the player's language: under LANGUAGE=ja the help, the usage errors and the
// checker's own messages and glosses come out in Japanese, while the game's Japanese log lines,
// the option names and the "file:line: error:" keywords stay as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HandMachines.h"
#include "support/Spawn.h"
#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kBin = PACHISLOT_BINARY_DIR;

using Output = testsupport::ShellRun;  // standard output and standard error together

// `command` run under `language` (a locale that every system has, so that only the language of
// the messages changes).
Output InLanguage(const std::string& language, const std::string& command) {
    return testsupport::RunShell("env LANGUAGE=" + language + " LC_ALL=C.UTF-8 " + command + " 2>&1");
}

TEST(ToolLanguage, HelpAndUsageErrorsAreInTheChosenLanguage) {
    struct Case {
        const char* command;
        int code;
        const char* japanese;  // a line of the Japanese output
        const char* english;   // the same line in English, which must be gone
    };
    const Case cases[] = {
        {"tools/pachislot-check --help", 0, "  --json              問題ごとに JSON オブジェクトを",
         "one JSON object per problem"},
        {"tools/pachislot-par --help", 0, "  --machine DIR             機種フォルダ（既定: machine）\n",
         "the machine's folder"},
        {"apps/pachislot --help", 0, "使い方: pachislot [オプション]... [その他の引数]\n", "usage: "},
        {"tools/pachislot-check", 2, "pachislot-check: エラー: どの機種フォルダですか？\n", "which machine folder?"},
        {"tools/pachislot-par --threads 0", 2, "pachislot-par: エラー: --threads は 0 より大きくなければなりません\n",
         "must be above 0"},
        {"tools/pachislot-new", 2, "pachislot-new: エラー: どのフォルダですか？ (pachislot-new DIR [NAME])\n",
         "which folder?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const Output ja = InLanguage("ja", kBin + "/" + c.command);
        EXPECT_EQ(ja.code, c.code);
        EXPECT_NE(ja.out.find(c.japanese), std::string::npos) << ja.out;
        EXPECT_EQ(ja.out.find(c.english), std::string::npos) << ja.out;
        // A language without a translation gets the English.
        const Output fr = InLanguage("fr", kBin + "/" + c.command);
        EXPECT_EQ(fr.code, c.code);
        EXPECT_NE(fr.out.find(c.english), std::string::npos) << fr.out;
    }
}

TEST(ToolLanguage, TheCheckerGlossesTheGamesLogLineInTheChosenLanguage) {
    const std::string dir = testsupport::WorkDir() + "/language_machine";
    fs::remove_all(dir);
    fs::copy(std::string(PACHISLOT_SOURCE_DIR) + "/tests/fixtures/game", dir, fs::copy_options::recursive);
    fs::remove(dir + "/data/slot/cast.csv");
    const Output ja = InLanguage("ja", kBin + "/tools/pachislot-check " + dir);
    EXPECT_EQ(ja.code, 1);
    // The game's line word for word, its meaning and the checker's own texts in Japanese, the
    // severity keywords as tools parse them.
    EXPECT_NE(ja.out.find(dir + "/data/slot/cast.csv: error: \"cast\"の役ファイルが空か読み込めません。（役ファイルがないか空です）\n"),
              std::string::npos)
        << ja.out;
    EXPECT_NE(ja.out.find(dir + "/data/launchData/gameMain.act:10: error: IndexNo 3: \"data/slot/cast.csv\" がありません\n"),
              std::string::npos)
        << ja.out;
    EXPECT_NE(ja.out.find("エラー 2 件、警告 2 件\n"), std::string::npos) << ja.out;
    EXPECT_EQ(ja.out.find("the cast file is missing or empty"), std::string::npos) << ja.out;
    fs::remove_all(dir);
}

// The analysis tools' refusals put together from their parts in the translation's order: the
// bet rule and the slot state of pachislot-par, the uncovered flag of the control compiler. The
// severity keyword, the file names and the machine's own names stay as they are.
TEST(ToolLanguage, TheAnalysisToolsRefusalsAreInTheChosenLanguage) {
    toolstest::MachineFixture m = toolstest::AimPaysMachine();
    m.dir = testsupport::WorkDir() + "/language_refused";
    m.lottery = "F,0,0,0,1,Miss\nT,0,-1,-1,-1,-1,1,1\nB,0,4\n";  // the BIG mode has no bet rule
    m.controlTable = "#table,7,0,,,Spare\n";                     // a table for no flag, none for flag 0
    fs::remove_all(m.dir);
    m.Write();
    struct Case {
        std::string command;
        const char* japanese;
        const char* english;
    };
    const Case cases[] = {
        {"tools/pachislot-par --settings 1 --machine " + m.dir,
         "error: 設定 1: ゲームモード 1 にベット 1 を許すベットルールがありません: "
         "ゲームはそこで止まってしまいます"
         "（ゲームモード 1、上限 303（ゲーム数）、RT モード 0）\n",
         "has no bet rule"},
        {"tools/pachislot-control-compiler --machine " + m.dir + " --table " + m.TablePath(),
         "/data/flags.csv:1: 持ち越しボーナス 0 のフラグ 0（\"Miss\"、ゲームモード 0 で抽選）の \"#table\" "
         "が ",
         "has no \"#table\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const Output ja = InLanguage("ja", kBin + "/" + c.command);
        EXPECT_EQ(ja.code, 1);
        EXPECT_NE(ja.out.find(c.japanese), std::string::npos) << ja.out;
        EXPECT_EQ(ja.out.find(c.english), std::string::npos) << ja.out;
    }
    fs::remove_all(m.dir);
}

}  // namespace
