// Every step of the tutorial (examples/tutorial/stepN) is a machine that plays: the checker finds
// no error in it, and two games headless leave an empty log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "machinecheck/MachineCheck.h"
#include "platform/kit.h"
#include "support/Spawn.h"
#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTutorial = fs::path(PACHISLOT_SOURCE_DIR) / "examples/tutorial";

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Two games: bet 3, lever, left, centre, right, one every 300 frames.
std::string Games() {
    std::string script;
    for (int g = 0; g < 2; ++g) {
        const int f = 30 + 300 * g;
        script += std::to_string(f) + " press 3\n" + std::to_string(f + 30) + " press UP\n" +
                  std::to_string(f + 90) + " press LEFT\n" + std::to_string(f + 110) + " press DOWN\n" +
                  std::to_string(f + 130) + " press RIGHT\n";
    }
    return script;
}

TEST(TutorialSteps, EveryStepChecksCleanAndPlaysWithAnEmptyLog) {
    // A copy, so that the runs' log and save stay out of the source tree; the steps share ../assets.
    const fs::path copy = fs::path(testsupport::WorkDir()) / "tutorial";
    fs::remove_all(copy);
    fs::copy(kTutorial, copy, fs::copy_options::recursive);
    const std::string input = testsupport::WriteFile((copy / "games.txt").string(), Games());

    int steps = 0;
    for (int n = 1; fs::exists(copy / ("step" + std::to_string(n))); ++n, ++steps) {
        const fs::path step = copy / ("step" + std::to_string(n));
        kit::SelectBackend(kit::Backend::Headless);
        ASSERT_EQ(kit::KitInit(), 0);
        const MachineCheckReport report = CheckMachine(step.string());
        kit::KitEnd();
        for (const CheckProblem& p : report.problems)
            EXPECT_NE(p.severity, CheckSeverity::kError) << FormatProblem(p);

        const int code = testsupport::RunProgram(
            {std::string(PACHISLOT_BINARY_DIR) + "/apps/pachislot-headless", "--machine", step.string(),
             "--frames", "650", "--seed", "1", "--input", input});
        EXPECT_EQ(code, 0) << step;
        EXPECT_EQ(Read(step / "log.txt"), "") << step;
        EXPECT_TRUE(fs::exists(step / "playData.sav")) << step << ": no game was played";
    }
    EXPECT_GE(steps, 4);
}

}  // namespace
