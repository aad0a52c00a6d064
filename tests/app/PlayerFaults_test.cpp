// What a player meets when the play data goes wrong: a second program on the same play data, a
// damaged save, a save that cannot be written, links in a machine folder played in place. Each
// test builds the fault and runs the headless driver on a copy of the fixture machine.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/HomeFolder.h"
#include "app/PlayDataLock.h"
#include "app/Program.h"
#include "platform/headless.h"
#include "app/HeadlessRun.h"
#include "platform/kit.h"

namespace {

namespace fs = std::filesystem;
using headlessrun::ReadText;
using headlessrun::Write;

// One game: bet, lever, three stops; the game saves once it is paid (by frame 260).
const char* const kOneGame = "10 press 3\n30 press UP\n70 press LEFT\n85 press DOWN\n100 press RIGHT\n";

class PlayerFaults : public headlessrun::MachineRun {
protected:
    // Starts the driver on the machine with its standard error in `stderrFile`; its pid.
    pid_t Start(int frames, const std::string& script, const std::vector<std::string>& extra = {}) {
        Write(root / "input.txt", script);
        std::vector<std::string> argv = {headlessrun::kDriver, "--machine", machine.string(), "--frames",
                                         std::to_string(frames), "--seed", "1", "--input",
                                         (root / "input.txt").string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, stderrFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return spawned == 0 ? pid : -1;
    }
    static int Wait(pid_t pid) {
        int status = 0;
        if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    int RunWith(int frames, const std::string& script, const std::vector<std::string>& extra = {}) {
        return Wait(Start(frames, script, extra));
    }
    std::string Stderr() const { return ReadText(stderrFile()); }
    fs::path stderrFile() const { return root / "stderr.txt"; }
    std::vector<fs::path> Named(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(machine))
            if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
        return found;
    }
};

// A second program on play data another one holds plays nothing: it says so in its window and
// on stderr, leaves the first one's log alone and ends with the start-up error's code.
TEST_F(PlayerFaults, ASecondProgramOnHeldPlayDataIsToldAndEnds) {
    Write(machine / "log.txt", "the first program's log\n");
    {
        CPlayDataLock held;
        ASSERT_EQ(held.Acquire(machine.string()), CPlayDataLock::Result::kHeld);
        const fs::path shot = root / "in-use.png";
        EXPECT_EQ(RunWith(40, "", {"--screenshot", "30:" + shot.string()}), 255);
        EXPECT_NE(Stderr().find("This machine's play is open in another window"), std::string::npos) << Stderr();
        EXPECT_EQ(ReadText(machine / "log.txt"), "the first program's log\n");
        EXPECT_FALSE(fs::exists(machine / "playData.sav"));
        const headlessrun::Shot picture(shot);
        ASSERT_TRUE(picture.Exists());
    }
    // Released (the first program ended): the game plays and saves.
    EXPECT_EQ(RunWith(260, kOneGame), 0);
    EXPECT_TRUE(fs::exists(machine / "playData.sav"));
}

// Two real programs on one folder: the one started second is refused while the first plays, and
// the first one's games are saved whole.
TEST_F(PlayerFaults, TwoProgramsOnOneFolderNeverShareTheSave) {
    const pid_t first = Start(3000, kOneGame);
    ASSERT_GT(first, 0);
    // The first holds the folder once its log exists (the lock comes before the log).
    for (int i = 0; i < 500 && !fs::exists(machine / "log.txt"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> argv = {headlessrun::kDriver, "--machine", machine.string(), "--frames", "5"};
    const int second = testsupport::RunProgram(argv);
    EXPECT_EQ(Wait(first), 0);
    EXPECT_EQ(second, 255);
    EXPECT_TRUE(Named("playData.sav.").empty()) << "a temporary was left";
    EXPECT_TRUE(fs::exists(machine / "playData.sav"));
}

// A save that fails its byte sum gives a fresh start, but the file is first kept aside under a
// dated name, the log says where, and the first save of the new start does not touch it.
TEST_F(PlayerFaults, ADamagedSaveIsKeptAsideBeforeTheFreshStart) {
    const std::string damaged = std::string("\x02\0\0\0", 4) + std::string(300, '\x17');
    Write(machine / "playData.sav", damaged);
    const fs::path shot = root / "damaged.png";
    ASSERT_EQ(RunWith(260, kOneGame, {"--screenshot", "30:" + shot.string()}), 0);
    const std::vector<fs::path> aside = Named("playData.sav.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    const std::string name = aside[0].filename().string();
    EXPECT_EQ(name.size(), std::string("playData.sav.damaged-YYYYMMDD-HHMMSS").size()) << name;
    EXPECT_EQ(ReadText(aside[0]), damaged);
    EXPECT_NE(Log().find("is damaged: it was moved to"), std::string::npos) << Log();
    EXPECT_NE(ReadText(machine / "playData.sav"), damaged);  // the fresh start saved its game
    // The note is drawn at the top left over the game's picture.
    const headlessrun::Shot picture(shot);
    ASSERT_TRUE(picture.Exists());
}

// A save that cannot be written ends the game (the game cannot go on without it), but the window
// first says why, with the cause, until the frames run out; the exit code is the start-up error's.
// The play data folder is a full file system of its own (a mount namespace of the test's own).
TEST_F(PlayerFaults, ASaveOnAFullDiskIsShownWithItsCause) {
    if (testsupport::RunProgram({"/usr/bin/unshare", "-m", "/bin/true"}) != 0)
        GTEST_SKIP() << "no mount namespace here";
    const fs::path data = root / "data";
    fs::create_directories(data);
    const fs::path before = root / "before.png", after = root / "fatal.png";
    Write(root / "input.txt", kOneGame);
    const std::string driver = headlessrun::kDriver + " --machine " + machine.string() + " --data-dir " +
                               data.string() + " --frames 400 --seed 1 --input " + (root / "input.txt").string() +
                               " --screenshot 100:" + before.string() + " --screenshot 399:" + after.string();
    const std::string script = "mount -t tmpfs -o size=64k tmpfs " + data.string() + " && mkdir " + data.string() +
                               "/machine && (cat /dev/zero > " + data.string() + "/filler 2>/dev/null; true) && " +
                               driver + " 2> " + stderrFile().string();
    EXPECT_EQ(testsupport::RunProgram({"/usr/bin/unshare", "-m", "/bin/sh", "-c", script}), 255);
    EXPECT_NE(Stderr().find("セーブデータ"), std::string::npos) << Stderr();
    EXPECT_NE(Stderr().find("(No space left on device)"), std::string::npos) << Stderr();
    const headlessrun::Shot game(before), fatal(after);
    ASSERT_TRUE(game.Exists());
    ASSERT_TRUE(fatal.Exists());
    EXPECT_FALSE(game.SameRegion(fatal, 0, 0, 1920, 1080));
    EXPECT_EQ(fatal.At(1900, 1060), 0x000000u);  // the error screen is black around its words
    EXPECT_TRUE(fs::is_empty(data));                // the mount went with its namespace
}

// Links in a machine folder played in place are replaced, never written through; a setting.csv
// that is a link is not read.
TEST_F(PlayerFaults, LinksInTheFolderAreNeverWrittenThrough) {
    const fs::path outside = root / "outside.txt";
    Write(outside, "precious\n");
    fs::create_symlink(outside, machine / "log.txt");
    fs::create_symlink(outside, machine / "setting.csv");
    ASSERT_EQ(RunWith(260, kOneGame), 0);
    EXPECT_EQ(ReadText(outside), "precious\n");
    EXPECT_FALSE(fs::is_symlink(machine / "log.txt"));
    EXPECT_NE(Log().find("setting.csv\" cannot be read (Too many levels of symbolic links)"), std::string::npos)
        << Log();
    EXPECT_TRUE(fs::is_symlink(machine / "setting.csv"));
}

// The helper every play-data file is written with, at the places a link or a stale file can be.
TEST(PlayDataFiles, WritesReplaceLinksAndRefuseWhatIsNotARegularFile) {
    const fs::path dir = fs::path(testsupport::WorkDir()) / "PlayDataFiles";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "setting.csv").string();
    const fs::path outside = dir / "outside";
    Write(outside, "precious");
    fs::create_symlink(outside, kit::PlayDataTemporary(file));  // a link where the temporary goes
    int error = -1;
    ASSERT_TRUE(kit::PlayDataWriteAtomically(file, "new", &error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ReadText(file), "new");
    EXPECT_EQ(ReadText(outside), "precious");
    EXPECT_FALSE(fs::exists(kit::PlayDataTemporary(file)));

    struct Case {
        const char* what;
        void (*make)(const fs::path& at, const fs::path& outside);
        int readErrno;
    };
    const Case cases[] = {
        {"a link", [](const fs::path& at, const fs::path& o) { fs::create_symlink(o, at); }, ELOOP},
        {"a fifo", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, EINVAL},
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, EINVAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path at = dir / "playData.sav";
        fs::remove_all(at);
        c.make(at, outside);
        std::string bytes;
        EXPECT_FALSE(kit::PlayDataReadAll(at.string(), &bytes, &error));
        EXPECT_EQ(error, c.readErrno);
        EXPECT_FALSE(kit::PlayDataWriteAtomically(at.string(), "x", &error));
        EXPECT_NE(error, 0);
        EXPECT_FALSE(fs::exists(kit::PlayDataTemporary(at.string())));
        EXPECT_EQ(ReadText(outside), "precious");
        fs::remove_all(at);
    }
    fs::remove_all(dir);
}

TEST(HomeFolder, WithoutHomeItIsThePasswordDatabases) {
    EXPECT_EQ(HomeFolderFrom("/home/p"), "/home/p");
    const std::string fromDatabase = HomeFolderFrom(nullptr);
    EXPECT_FALSE(fromDatabase.empty());
    EXPECT_EQ(fromDatabase[0], '/');
    EXPECT_EQ(HomeFolderFrom("relative"), fromDatabase);
}

}  // namespace

namespace {

// A minimised window plays on without composing: the games it played show in the first frame
// after it is shown again exactly as if it had been visible, and it presented none of its frames.
TEST_F(PlayerFaults, AHiddenWindowPlaysOnWithoutComposing) {
    const fs::path previous = fs::current_path();
    fs::current_path(machine);
    int64_t presented[2] = {};
    for (int hidden = 0; hidden < 2; ++hidden) {
        fs::remove(machine / "playData.sav");
        kit::headless::ResetOptions();
        kit::headless::SetSeed(1);
        kit::headless::SetFrameLimit(300);
        if (hidden) kit::headless::SetHiddenFrames(5, 280);
        std::string error;
        ASSERT_TRUE(kit::headless::SetInputScript(kOneGame, &error)) << error;
        kit::headless::AddScreenshot(290, (root / ("shown" + std::to_string(hidden) + ".png")).string());
        kit::SelectBackend(kit::Backend::Headless);
        const int64_t before = kit::GetPresentedFrameCount();
        EXPECT_EQ(RunProgram(ProgramOptions{}), 0);
        presented[hidden] = kit::GetPresentedFrameCount() - before;
    }
    fs::current_path(previous);
    kit::headless::ResetOptions();
    EXPECT_EQ(presented[0] - presented[1], 276);
    const headlessrun::Shot visible(root / "shown0.png"), wasHidden(root / "shown1.png");
    ASSERT_TRUE(visible.Exists());
    EXPECT_TRUE(visible.SameRegion(wasHidden, 0, 0, 1920, 1080));
}

}  // namespace
