// The example machines of the authoring manual's chapters play as the chapters say: the animation
// example (docs/authoring/animation.md) runs with an empty log, and the timing example
// (docs/authoring/game-timing.md), played by its own input script of `wait bet` lines, fires its
// timings in the frames the chapter gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "machinecheck/MachineCheck.h"
#include "platform/kit.h"
#include "support/Spawn.h"
#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(PACHISLOT_SOURCE_DIR) / "examples";
const std::string kHeadless = std::string(PACHISLOT_BINARY_DIR) + "/apps/pachislot-headless";

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A copy of the example alone (it holds all it needs), so that runs leave their log and save
// outside the source tree.
fs::path CopyExample(const std::string& name) {
    const fs::path root = fs::path(testsupport::WorkDir()) / "authoring_examples";
    fs::create_directories(root);
    fs::remove_all(root / name);
    fs::copy(kExamples / name, root / name, fs::copy_options::recursive);
    return root / name;
}

void ExpectNoCheckErrors(const fs::path& machine) {
    kit::SelectBackend(kit::Backend::Headless);
    ASSERT_EQ(kit::KitInit(), 0);
    const MachineCheckReport report = CheckMachine(machine.string());
    kit::KitEnd();
    for (const CheckProblem& p : report.problems) EXPECT_NE(p.severity, CheckSeverity::kError) << FormatProblem(p);
}

TEST(AuthoringExamples, TheAnimationExamplePlaysWithAnEmptyLog) {
    const fs::path machine = CopyExample("animation-banner");
    ExpectNoCheckErrors(machine);
    const fs::path shot = machine / "banner.png";
    EXPECT_EQ(testsupport::RunProgram({kHeadless, "--machine", machine.string(), "--frames", "200", "--seed", "1",
                                       "--screenshot", "167:" + shot.string()}),
              0);
    EXPECT_EQ(Read(machine / "log.txt"), "");
    EXPECT_TRUE(fs::exists(shot));
}

// The frame in which each timing of the example's effect script fired, game by game: the sound
// of IndexNo 11 + k rings when timing k of this list fires.
const char* const kTimings[] = {"betWait",      "betInput",     "leverAvailable",       "waitStart",
                                "waitEnd",      "allReelStart", "reelStart[0]",         "reelStopAvailable[0]",
                                "reelStopAvailable[2]", "reelPush[0]", "reelStop[0]", "reelStop[2]",
                                "allReelStop",  "payout"};

using Game = std::map<std::string, int64_t>;

// Splits the sound log's plays into games, each starting at a "betWait".
std::vector<Game> GamesOf(const std::string& soundLog) {
    std::vector<Game> games;
    std::istringstream lines(soundLog);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        int64_t frame = 0, timeMs = 0;
        std::string op, handle, index;
        words >> frame >> timeMs >> op >> handle >> index;
        if (op != "play") continue;
        const int k = std::stoi(index) - 11;
        if (k < 0 || k >= int(std::size(kTimings))) continue;
        if (std::string(kTimings[k]) == "betWait") games.emplace_back();
        if (!games.empty()) games.back()[kTimings[k]] = frame;  // the last firing: reelStop fires at start too
    }
    return games;
}

int64_t FirstFrameAtOrAfterMs(int64_t ms) { return (ms * 60 + 999) / 1000; }

TEST(AuthoringExamples, TheTimingExampleFiresItsTimingsInTheFramesTheChapterGives) {
    const fs::path machine = CopyExample("game-timing");
    ExpectNoCheckErrors(machine);
    const fs::path log = machine / "sounds.txt";
    ASSERT_EQ(testsupport::RunProgram({kHeadless, "--machine", machine.string(), "--frames", "3000", "--seed", "1",
                                       "--input", (machine / "games.txt").string(), "--sound-log", log.string()}),
              0);
    EXPECT_EQ(Read(machine / "log.txt"), "");
    const std::vector<Game> games = GamesOf(Read(log));
    // Eight games and the bet phase after them; the script's close ends the run there.
    ASSERT_EQ(games.size(), 9u);

    // The script: the bet 3 when the wait ends, the lever 20 frames later, the stops 40, 50, 60.
    std::map<std::string, int> payoutKinds;
    for (size_t g = 0; g + 1 < games.size(); ++g) {
        SCOPED_TRACE("game " + std::to_string(g + 1));
        Game game = games[g];
        const Game& next = games[g + 1];
        ASSERT_EQ(game.size(), std::size(kTimings)) << "a timing did not fire";
        const int64_t bet = game["betInput"];
        const bool replay = bet == game["betWait"];  // the automatic bet starts with the phase
        if (replay) {
            // The replay's bet of 3: 170 ms a medal, the lever 3 x 170 ms after the phase began.
            EXPECT_EQ(game["leverAvailable"], FirstFrameAtOrAfterMs(game["betWait"] * 1000 / 60 + 510));
        } else {
            // betFreeze (50 ms, 3 frames) and a frame for the report: the wait ends 4 frames in.
            EXPECT_EQ(bet, game["betWait"] + 4);
            // Three medals 65 ms apart; the bet is complete when a fourth would be due.
            EXPECT_EQ(game["leverAvailable"], bet + 12);
        }
        const int64_t lever = game["waitStart"];
        EXPECT_EQ(game["waitEnd"], lever + 1);
        EXPECT_EQ(game["allReelStart"], lever + 1);
        EXPECT_EQ(game["reelStart[0]"], lever + 1);
        // 300 ms of acceleration: stoppable 19 frames after the start.
        EXPECT_EQ(game["reelStopAvailable[0]"], lever + 20);
        EXPECT_EQ(game["reelStopAvailable[2]"], lever + 20);
        // The stop is accepted in the frame of the key; the reel rests within a slip of 4 symbols.
        EXPECT_EQ(game["reelPush[0]"], lever + 40);
        EXPECT_GE(game["reelStop[0]"], lever + 40);
        EXPECT_LE(game["reelStop[0]"], lever + 40 + 11);
        // The payout begins in the frame after the last reel comes to rest.
        EXPECT_EQ(game["allReelStop"], game["reelStop[2]"] + 1);
        EXPECT_EQ(game["payout"], game["allReelStop"]);
        const int64_t payoutMs = game["payout"] * 1000 / 60;
        const int64_t gap = next.at("betWait") - game["payout"];
        if (gap == 1) {
            ++payoutKinds["nothing"];
        } else if (next.at("betWait") == FirstFrameAtOrAfterMs(payoutMs + 800)) {
            ++payoutKinds["replay"];
        } else {
            // The bell: 15 medals, 115 ms each.
            EXPECT_EQ(next.at("betWait"), FirstFrameAtOrAfterMs(payoutMs + 15 * 115));
            ++payoutKinds["15 medals"];
        }
    }
    // The seed gives all three kinds of payout among the eight games.
    EXPECT_EQ(payoutKinds.size(), 3u);
}

}  // namespace
