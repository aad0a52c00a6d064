// Which machine a start plays and where its play data goes, on an installation, a player's data
// folder and a machine under development made here.
#include "app/MachinePaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/LaunchLists.h"
#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;
namespace mp = machinepaths;

// Builds a small tree of machine folders under the test work directory and checks how machinepaths
// picks a machine and its play data folder there. SetUp lays out an installation, a player's data
// folder, a development folder and an empty one, then derives `roots` from them. The tests pass
// those roots, or others built from the same tree, with a request and a working directory to
// Resolve, and compare the paths it fills in. A folder made here counts as a machine because of
// the launch list written into it. The listing tests read the same tree through List and
// FormatList.
void MakeMachine(const fs::path& folder) {
    fs::create_directories(folder / "data/launchData");
    std::ofstream(folder / launchlist::kGameMainList) << "#MainFile,3,0,data/sysData.csv\n";
}

class MachinePaths : public ::testing::Test {
protected:
    void SetUp() override {
        // weakly_canonical accepts a path that does not exist yet, and remove_all then clears what
        // an earlier run left, so List finds just the folders made below.
        root = fs::weakly_canonical(fs::path(testsupport::WorkDir()) / "machine_paths");
        fs::remove_all(root);
        program = root / "prefix/bin/pachislot";
        fs::create_directories(program.parent_path());
        std::ofstream(program) << "";
        installed = root / "prefix/share/pachislot/machines";
        MakeMachine(installed / mp::kBundledMachine);
        MakeMachine(installed / "other");
        // The name "both" exists here and in the player's folder, so a lookup by name has to
        // choose between them.
        MakeMachine(installed / "both");
        home = root / "home";
        data = home / ".local/share/pachislot";
        MakeMachine(data / "machines/mine");
        MakeMachine(data / "machines/both");
        // A folder without a launch list: Resolve must refuse it and List must leave it out.
        fs::create_directories(data / "machines/not-a-machine");
        dev = root / "work/dev";
        MakeMachine(dev);
        empty = root / "empty";
        fs::create_directories(empty);
        roots = mp::RootsFrom(program, nullptr, home.c_str(), "");
    }

    fs::path root, program, installed, home, data, dev, empty;
    mp::Roots roots;
};

TEST_F(MachinePaths, RootsComeFromTheProgramsFolderAndTheEnvironment) {
    EXPECT_EQ(roots.installed, installed);
    EXPECT_EQ(roots.data, data);
    const std::string xdg = (root / "xdg").string();
    // The environment's data folder gets "pachislot" appended, while the explicit folder two lines
    // below is used as given and wins over it.
    EXPECT_EQ(mp::RootsFrom(program, xdg.c_str(), home.c_str(), "").data, root / "xdg/pachislot");
    EXPECT_EQ(mp::RootsFrom(program, "relative/xdg", home.c_str(), "").data, data);  // not absolute: ignored
    EXPECT_EQ(mp::RootsFrom(program, xdg.c_str(), home.c_str(), (root / "d").string()).data, root / "d");
    // With neither variable nor an explicit folder there is nothing to build on, and the data root
    // is an empty path.
    EXPECT_EQ(mp::RootsFrom(program, nullptr, nullptr, "").data, fs::path());
    // A program outside an installation (the build tree) has no installed machines.
    EXPECT_EQ(mp::RootsFrom(root / "build/apps/pachislot", nullptr, home.c_str(), "").installed, fs::path());
}

TEST_F(MachinePaths, ChoosesTheMachineAndItsPlayDataFolder) {
    // dataDir stands for --data-dir; an empty string means it was not given, and an empty machine
    // means none was named.
    struct Case {
        const char* what;
        std::string machine, dataDir;
        fs::path workingDir, expectedMachine, expectedPlayData;
    };
    const fs::path bundled = installed / mp::kBundledMachine;
    const std::vector<Case> cases = {
        {"nothing named, no machine here: the bundled one", "", "", empty, bundled,
         data / mp::kBundledMachine},
        {"nothing named, a machine here: it, saving beside it", "", "", dev, dev, dev},
        {"a folder under development", "dev", "", dev.parent_path(), dev, dev},
        {"a folder under development with --data-dir", dev.string(), (root / "d").string(), empty, dev,
         root / "d/dev"},
        {"an installed machine by its folder", (installed / "other/").string(), "", empty,
         installed / "other", data / "other"},
        {"an installed machine by name", "other", "", empty, installed / "other", data / "other"},
        {"a player's machine by name, before an installed one", "both", "", empty, data / "machines/both",
         data / "both"},
        {"the bundled machine, --data-dir", mp::kBundledMachine, (root / "d").string(), empty, bundled,
         root / "d" / mp::kBundledMachine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mp::Location location;
        std::string error;
        // The data folder goes in twice, through the roots and through the request. For "dev" with
        // root/d the play data is root/d/dev, but without it the folder itself.
        ASSERT_TRUE(mp::Resolve(mp::RootsFrom(program, nullptr, home.c_str(), c.dataDir),
                                {c.machine, c.dataDir}, c.workingDir, &location, &error))
            << error;
        EXPECT_EQ(location.machine, c.expectedMachine);
        EXPECT_EQ(location.playData, c.expectedPlayData);
        // The name is the last part of the folder, even for "other/", whose trailing slash must be
        // dropped first or filename() would be empty.
        EXPECT_EQ(location.name, c.expectedMachine.filename().string());
    }
}

TEST_F(MachinePaths, WithoutAnInstallationTheWorkingDirectoryIsPlayedAsBefore) {
    const mp::Roots buildTree = mp::RootsFrom(root / "build/apps/pachislot", nullptr, home.c_str(), "");
    mp::Location location;
    std::string error;
    // `empty` holds no launch list and is still accepted. The same request with installed machines
    // present gives the bundled one.
    ASSERT_TRUE(mp::Resolve(buildTree, {}, empty, &location, &error)) << error;
    EXPECT_EQ(location.machine, empty);
    EXPECT_EQ(location.playData, empty);
}

TEST_F(MachinePaths, AnUnknownMachineIsALineSayingSo) {
    // A bare name found nowhere, a relative path that does not exist, and a folder that exists but
    // is no machine.
    for (const std::string& name :
         {std::string("nowhere"), std::string("sub/nowhere"), std::string("not-a-machine")}) {
        mp::Location location;
        std::string error;
        EXPECT_FALSE(mp::Resolve(roots, {name, ""}, empty, &location, &error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

// A machine folder whose name is one of the data folder's own folders would put its play data
// into that folder: refused when its play data goes to the data folder, played beside itself
// otherwise.
TEST_F(MachinePaths, AMachineNamedLikeADataFolderFolderIsRefusedItsPlayDataThere) {
    // A complete machine, so that its name alone can be the reason for the refusal.
    MakeMachine(root / "work/archives");
    mp::Location location;
    std::string error;
    EXPECT_FALSE(mp::Resolve(roots, {(root / "work/archives").string(), (root / "d").string()}, empty, &location,
                             &error));
    EXPECT_NE(error.find("is the name of a folder of the player's data folder"), std::string::npos) << error;
    EXPECT_TRUE(mp::Resolve(roots, {(root / "work/archives").string(), ""}, empty, &location, &error)) << error;
    EXPECT_EQ(location.playData, root / "work/archives");
}

// Each group is sorted by name, not by the order in which SetUp made the folders. "both" appears
// twice, although Resolve would take the player's.
TEST_F(MachinePaths, ListsThePlayersMachinesThenTheInstalledOnes) {
    std::vector<std::string> shown;
    for (const mp::Listed& m : mp::List(roots)) shown.push_back(m.name + " " + m.folder.string());
    const std::vector<std::string> expected = {
        "both " + (data / "machines/both").string(), "mine " + (data / "machines/mine").string(),
        "both " + (installed / "both").string(),     "lantern-tide " + (installed / "lantern-tide").string(),
        "other " + (installed / "other").string(),
    };
    EXPECT_EQ(shown, expected);
    const std::string text = mp::FormatList(mp::List(roots));
    // The name column is 14 wide here: "lantern-tide" has 12 characters, so "mine" is followed by
    // ten spaces.
    EXPECT_NE(text.find("mine          player's  " + (data / "machines/mine").string() + "\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(mp::FormatList({}), "no machines installed\n");
}

}  // namespace
