// The bundled machine's rules stay consistent: its control file is what the compiler makes of its
// control table file today, it passes the exhaustive check, and its rules play without locking
// up in every mode. (Its payout rates are measured by the simulator, not here.)
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "data/LaunchLists.h"
#include "machinetools/ControlCompiler.h"
#include "machinetools/ControlVerifier.h"
#include "machinetools/MachineFolder.h"
#include "machinetools/PayoutSimulator.h"
#include "slot/ReelController.h"
#include "support/TestWorkDir.h"

namespace {

// Both tests open this folder with the game's launch list. The first loads rules, aims and a
// line-up cache in that order, compiles them in memory and compares the bytes with the control
// file on disk. It then checks the control loaded through the folder, using the same rules, aims
// and cache. The second hands the opened folder to the simulator and judges the run by its counts.
const std::string kMachine = std::string(PACHISLOT_SOURCE_DIR) + "/machine";

// The iterator pair fills the vector with the file's bytes. A file that cannot be opened gives an
// empty vector and no error of its own.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BundledMachine, ControlFileIsCompiledFromItsTableAndPassesTheCheck) {
    testsupport::WorkDir();
    CMachineFolder folder;
    std::string error;
    ASSERT_TRUE(folder.Open(kMachine, launchlist::kGameMainList, error)) << error;
    CMachineRules rules;
    ControlAims controlAims;
    std::vector<std::string> errors, warnings;
    ASSERT_TRUE(rules.Load(folder, 0, errors));
    // Reading the aims needs the cast table, so the rules must be loaded first.
    ASSERT_TRUE(controlAims.Read(kMachine + "/data/slot/controlTable.csv", rules.castTable, errors));
    CLineUpCache lineUps(rules);
    CControlCompiler compiler(rules, lineUps);
    ASSERT_TRUE(compiler.Compile(controlAims, errors, warnings)) << (errors.empty() ? "" : errors[0]);
    // Compile can succeed and still warn; here a warning fails the test too.
    EXPECT_TRUE(warnings.empty());

    std::vector<uint8_t> compiled;
    ASSERT_TRUE(compiler.Bytes(compiled));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both byte arrays, and the test
    // goes on to the check below.
    EXPECT_TRUE(compiled == ReadBytes(folder.PathOf("control")))
        << "machine/data/slot/control.bin is stale: run pachislot-control-compiler (see docs/authoring/tools.md)";

    CReelController control;
    ASSERT_TRUE(control.Load(folder.table, folder.sysData, CMachineRules::kReels));
    const ControlCheckReport report = VerifyControl(control, rules, lineUps, controlAims);
    EXPECT_TRUE(report.Clean()) << report.forbidden << " forbidden line-ups, " << report.uncovered
                                << " uncovered";
}

TEST(BundledMachine, PlaysEveryModeWithoutLockingUp) {
    testsupport::WorkDir();
    CMachineFolder folder;
    std::string error;
    ASSERT_TRUE(folder.Open(kMachine, launchlist::kGameMainList, error)) << error;
    CPayoutSimulator sim;
    std::vector<std::string> errors;
    ASSERT_TRUE(sim.Load(folder, errors));
    SimulationResult r = sim.Run(6, 1, 100000, 100000, 0);
    EXPECT_TRUE(r.error.empty()) << r.error;
    // A run that ends short of its games fails here even if it reports no error.
    EXPECT_EQ(r.games, 100000);
    EXPECT_GT(r.modeEntries[1], 0);  // BIG
    EXPECT_GT(r.modeEntries[2], 0);  // REG
    // Draws and mode entries are counted apart, so a bonus that is drawn but never entered would
    // still fail the test.
    EXPECT_GT(r.bonusesDrawn[1], 0);
    EXPECT_GT(r.bonusesDrawn[2], 0);
}

}  // namespace
