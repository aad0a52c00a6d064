// PlaysAlone.h: a machine folder copied alone into an empty folder must need nothing beside it:
// the checker finds no error in the copy, and two games of it headless leave an empty log.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "machinecheck/MachineCheck.h"
#include "platform/kit.h"
#include "support/Spawn.h"
#include "support/TestWorkDir.h"

namespace toolstest {

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Two games: bet 3, lever, left, centre, right, one every 300 frames.
inline std::string TwoGames() {
    std::string script;
    for (int g = 0; g < 2; ++g) {
        const int f = 30 + 300 * g;
        script += std::to_string(f) + " press 3\n" + std::to_string(f + 30) + " press UP\n" +
                  std::to_string(f + 90) + " press LEFT\n" + std::to_string(f + 110) + " press DOWN\n" +
                  std::to_string(f + 130) + " press RIGHT\n";
    }
    return script;
}

// Every error the checker finds in `machine`, one line each ("" when there is none).
inline std::string CheckErrors(const std::filesystem::path& machine) {
    kit::SelectBackend(kit::Backend::Headless);
    if (kit::KitInit() != 0) return "the kit could not start\n";
    const MachineCheckReport report = CheckMachine(machine.string());
    kit::KitEnd();
    std::string errors;
    for (const CheckProblem& p : report.problems)
        if (p.severity == CheckSeverity::kError) errors += FormatProblem(p) + "\n";
    return errors;
}

// Checks and plays `machine` where it is (its log and save land in it).
inline void ExpectChecksCleanAndPlays(const std::filesystem::path& machine) {
    SCOPED_TRACE(machine.string());
    EXPECT_EQ(CheckErrors(machine), "");
    const std::string input = testsupport::WriteFile("two_games.txt", TwoGames());
    const int code = testsupport::RunProgram(
        {std::string(PACHISLOT_BINARY_DIR) + "/apps/pachislot-headless", "--machine", machine.string(), "--frames",
         "650", "--seed", "1", "--input", (std::filesystem::path(testsupport::WorkDir()) / input).string()});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadText(machine / "log.txt"), "");
    EXPECT_TRUE(std::filesystem::exists(machine / "playData.sav")) << "no game was played";
}

// Copies `machine` alone into an empty folder, checks and plays the copy there, and removes it.
inline void ExpectPlaysAlone(const std::filesystem::path& machine) {
    namespace fs = std::filesystem;
    const fs::path alone = fs::path(testsupport::WorkDir()) / "alone";
    fs::remove_all(alone);
    const fs::path copy = alone / machine.filename();
    fs::create_directories(copy);
    fs::copy(machine, copy, fs::copy_options::recursive);
    for (const char* played : {"log.txt", "playData.sav"}) fs::remove(copy / played);  // a run in the source tree
    ExpectChecksCleanAndPlays(copy);
    fs::remove_all(alone);
}

}  // namespace toolstest
