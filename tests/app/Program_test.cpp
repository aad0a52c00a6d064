// The whole program run as a process: the headless driver (and the window program where the
// kit cannot start) on small machine folders made here and on a copy of the bundled machine.
// Each run's exit code, log.txt and presented frames are checked.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/LaunchLists.h"

#include "support/TestWorkDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kHeadless = std::string(PACHISLOT_BINARY_DIR) + "/apps/pachislot-headless";
const std::string kWindowProgram = std::string(PACHISLOT_BINARY_DIR) + "/apps/pachislot";

// Runs `argv` in `dir` with the environment `env` and returns its exit status (0-255), or -1 when
// it could not be run.
int RunProcess(const std::vector<std::string>& argv, const fs::path& dir,
               const std::vector<std::string>& env) {
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0].c_str(), nullptr, nullptr, args.data(), envp.data());
    fs::current_path(previous);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::vector<std::string> CurrentEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    return env;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Packs every file below `folder` into the zip archive `zip`, named relative to the folder.
void PackFolder(const fs::path& folder, const fs::path& zip) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    ASSERT_EQ(archive_write_open_filename(a, zip.c_str()), ARCHIVE_OK);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const std::string bytes = ReadText(e.path());
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path().lexically_relative(folder).c_str());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, la_int64_t(bytes.size()));
        ASSERT_EQ(archive_write_header(a, entry), ARCHIVE_OK);
        archive_write_data(a, bytes.data(), bytes.size());
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
}

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(testsupport::WorkDir()) / info->name();
        fs::remove_all(root);
        machine = root / "machine";
        fs::create_directories(machine);
    }

    // A machine whose system data names a font for the loading screen, plus `entries` (launch
    // list lines after the system data and the font, which are entries 0 and 1). It has no
    // rules: only the loading state can run on it.
    void MakeMachine(const std::string& entries) {
        Write(machine / "data/sysData.csv", "#sysData,systemFont,1\n");
        Write(machine / "data/system.font", "font,IPAGothic\nsize,32\n");
        Write(machine / launchlist::kGameMainList,
              "#MainFile,3,0,data/sysData.csv\n#MainFile,7,0,data/system.font\n" + entries);
    }

    // The fixture machine (tests/fixtures/game): the slot game with everything loaded at once,
    // so that the loading state hands over in frame 0.
    void MakeGameMachine() {
        fs::remove_all(machine);
        fs::copy(fs::path(PACHISLOT_SOURCE_DIR) / "tests/fixtures/game", machine, fs::copy_options::recursive);
    }

    // Runs the headless driver on `machine` with `options`; `script` becomes its input.
    int RunHeadless(std::vector<std::string> options, const std::string& script = "") {
        std::vector<std::string> argv = {kHeadless, "--machine", machine.string()};
        if (!script.empty()) {
            Write(root / "input.txt", script);
            argv.insert(argv.end(), {"--input", (root / "input.txt").string()});
        }
        argv.insert(argv.end(), options.begin(), options.end());
        return RunProcess(argv, root, CurrentEnvironment());
    }

    std::string Shot(int frame) { return std::to_string(frame) + ":" + (root / Name(frame)).string(); }
    bool Presented(int frame) { return fs::exists(root / Name(frame)); }
    std::string Log() { return ReadText(machine / "log.txt"); }

    fs::path root, machine;

private:
    static std::string Name(int frame) { return "frame" + std::to_string(frame) + ".png"; }
};

TEST_F(ProgramRun, TheBundledMachineLoadsAndQuitsOnEscape) {
    fs::remove_all(machine);
    fs::copy(fs::path(PACHISLOT_SOURCE_DIR) / "machine", machine, fs::copy_options::recursive);
    fs::remove(machine / "log.txt");
    // How many frames the background loads take depends on the machine: Escape is pressed every
    // few frames until the game screen quits on one of them, long before the frame limit.
    std::string script;
    for (int frame = 5; frame < 6000; frame += 5) script += std::to_string(frame) + " press ESCAPE\n";
    EXPECT_EQ(RunHeadless({"--frames", "6000", "--screenshot", Shot(5999)}, script), 0);
    EXPECT_FALSE(Presented(5999));
    EXPECT_EQ(Log(), "");
}

TEST_F(ProgramRun, EscapeQuitsNormallyAfterPresentingThatFrame) {
    MakeGameMachine();  // frame 5 is the game's
    EXPECT_EQ(RunHeadless({"--frames", "100", "--screenshot", Shot(5), "--screenshot", Shot(6)},
                          "5 press ESCAPE\n"),
              0);
    EXPECT_TRUE(Presented(5));
    EXPECT_FALSE(Presented(6));
    EXPECT_EQ(Log(), "");
}

TEST_F(ProgramRun, WindowCloseEndsNormallyWithoutPresentingFurther) {
    MakeGameMachine();
    EXPECT_EQ(RunHeadless({"--frames", "5", "--screenshot", Shot(4), "--screenshot", Shot(5)}), 0);
    EXPECT_TRUE(Presented(4));
    EXPECT_FALSE(Presented(5));
    EXPECT_EQ(Log(), "");

    EXPECT_EQ(RunHeadless({"--screenshot", Shot(2), "--screenshot", Shot(3)}, "3 close\n"), 0);
    EXPECT_TRUE(Presented(2));
    EXPECT_FALSE(Presented(3));
}

TEST_F(ProgramRun, ErrorsEndWithMinusOneAfterPresentingTheLastFrame) {
    struct Case {
        const char* name;
        std::string entries;  // launch-list lines; "none" for no launch list at all
        std::string log;
    };
    const std::string quit = "ソフトが強制終了しました。\n";
    const Case cases[] = {
        {"no launch list", "none",
         "CSVファイル\"data/launchData/gameMain.act\"が読み込めませんでした。\n"
         "ゲーム本体の初期化中にエラーが発生しました。\n" +
             quit},
        {"a background load fails", "#MainFile,0,1,data/missing.png\n",
         "data/launchData/gameMain.act:3: IndexNo.2,ファイル名\"data/missing.png\"の読み込みに失敗しました。\n"
         "ゲーム本体の処理中にエラーが発生しました。\n" +
             quit},
        {"a bad type", "#MainFile,8,0,data/sysData.csv\n",
         "data/launchData/gameMain.act:3: IndexNo.2のType値が異常です。\nゲーム本体の初期化中にエラーが発生しました。\n" + quit},
        {"a copy of a later entry", "#MainFile,5,0,3\n#MainFile,3,0,data/sysData.csv\n",
         "data/launchData/gameMain.act:3: IndexNo.2のCopy元IDが異常です。\nゲーム本体の処理中にエラーが発生しました。\n" + quit},
        {"a short line", "#MainFile,3,0\n",
         "data/launchData/gameMain.act:3: IndexNo.2の#MainFile行の項目が足りません。(3項目、必要な項目数は4)\n"
         "ゲーム本体の初期化中にエラーが発生しました。\n" +
             quit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(machine);
        fs::create_directories(machine);
        if (c.entries != "none") MakeMachine(c.entries);
        fs::remove(root / "frame0.png");
        EXPECT_EQ(RunHeadless({"--frames", "100", "--screenshot", Shot(0)}), 255);
        EXPECT_TRUE(Presented(0));
        EXPECT_EQ(Log(), c.log);
    }
}

TEST_F(ProgramRun, TheControlTestModeOnAMachineWithoutReelsStopsCleanly) {
    MakeMachine("");
    Write(machine / launchlist::kControlTestList, "#MainFile,3,0,data/sysData.csv\n");
    EXPECT_EQ(RunHeadless({"--control-test", "--frames", "100"}), 255);
    EXPECT_EQ(Log(),
              "\"reelCha\"のリールファイルが空か読み込めません。\n"
              "制御テスト本体の初期化中にエラーが発生しました。\n"
              "ソフトが強制終了しました。\n");
}

// The volume keys change the player's options file at once; a file with a bad value starts with
// the defaults and one log line, and is written back clean.
TEST_F(ProgramRun, VolumeKeysAreRememberedAndABadOptionsFileGivesTheDefaults) {
    MakeGameMachine();
    const fs::path options = root / "config/options.csv";
    Write(options, "masterVolume,loud\nmute,0\nsomeFutureKey,3\n");
    EXPECT_EQ(RunHeadless({"--frames", "40", "--options", options.string()},
                          "5 press MINUS\n+2 press MINUS\n+2 press SUBTRACT\n+2 press EQUALS\n+2 press 0\n"),
              0);
    const std::string log = Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(options.string()), std::string::npos) << log;
    const std::string written = ReadText(options);
    EXPECT_NE(written.find("masterVolume,80\n"), std::string::npos) << written;
    EXPECT_NE(written.find("mute,1\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("someFutureKey"), std::string::npos) << written;

    // The next run starts from what was kept, muted, and logs nothing.
    EXPECT_EQ(RunHeadless({"--frames", "20", "--options", options.string()}, "5 press 0\n+2 press EQUALS\n"),
              0);
    EXPECT_EQ(Log(), "");
    EXPECT_NE(ReadText(options).find("masterVolume,90\nmute,0\n"), std::string::npos) << ReadText(options);
}

// A game of the fixture machine started with --data-dir, then the same machine packed as a zip
// archive: the play data goes to <data folder>/<machine name>/, never beside the machine's data.
TEST_F(ProgramRun, PlayDataGoesToTheDataFolderWithDataDirAndForAnArchive) {
    MakeGameMachine();
    const std::string game = "10 press 3\n30 press UP\n70 press LEFT\n85 press DOWN\n100 press RIGHT\n";
    const fs::path data = root / "data";
    EXPECT_EQ(RunHeadless({"--frames", "260", "--data-dir", data.string()}, game), 0);
    EXPECT_TRUE(fs::exists(data / "machine/playData.sav"));
    EXPECT_TRUE(fs::exists(data / "machine/log.txt"));
    EXPECT_EQ(ReadText(data / "machine/log.txt"), "");
    EXPECT_FALSE(fs::exists(machine / "playData.sav"));
    EXPECT_FALSE(fs::exists(machine / "log.txt"));

    const fs::path zip = root / "tide.zip";
    PackFolder(machine, zip);
    fs::remove_all(machine);
    std::vector<std::string> argv = {kHeadless, "--machine", zip.string(), "--frames", "260", "--data-dir",
                                     data.string(), "--input", (root / "game.txt").string()};
    Write(root / "game.txt", game);
    EXPECT_EQ(RunProcess(argv, root, CurrentEnvironment()), 0);
    EXPECT_TRUE(fs::exists(data / "tide/playData.sav"));
    EXPECT_EQ(ReadText(data / "tide/log.txt"), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(data / "archives"), fs::directory_iterator()), 1);
}

TEST_F(ProgramRun, AKitThatCannotStartEndsWithMinusOneAndNoLog) {
    std::vector<std::string> env;
    for (const std::string& e : CurrentEnvironment()) {
        if (e.rfind("DISPLAY=", 0) != 0 && e.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
            e.rfind("SDL_VIDEODRIVER=", 0) != 0) {
            env.push_back(e);
        }
    }
    env.push_back("SDL_VIDEODRIVER=none-such");
    MakeMachine("");
    EXPECT_EQ(RunProcess({kWindowProgram}, machine, env), 255);
    EXPECT_FALSE(fs::exists(machine / "log.txt"));
}

}  // namespace
