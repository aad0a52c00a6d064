// pachislot-new: the machine it makes is the template under its new name (and nothing else
// changed), checks clean and plays; a folder that holds anything is refused and left as it was.
#include "newmachine/NewMachine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "data/LaunchLists.h"
#include "PlaysAlone.h"
#include "app/GameMode_SlotGameMain.h"
#include "support/Spawn.h"
#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program through a shell and judges it by its exit code, its two output streams
// and the files it leaves, read back byte for byte. The naming and template search rules are also
// called directly, so their edge cases need no process. Tests that write take their paths from
// Fresh, beneath one shared "new" directory, and delete them at the end.
const std::string kProgram = std::string(PACHISLOT_BINARY_DIR) + "/tools/pachislot-new";
const fs::path kTemplate = fs::path(PACHISLOT_SOURCE_DIR) / "examples/tutorial/step4";

struct Outcome {
    int code;
    std::string out, err;
};

// Runs pachislot-new with `args` (shell words) in the test's working directory.
Outcome RunNew(const std::string& args) {
    // The shell splits `args`, so a name with a space must bring its own quotes, as 'Harbour
    // Lights' does. Each run overwrites both files, which is why their text is copied into the
    // Outcome.
    const int code = testsupport::RunProgram({"/bin/sh", "-c", kProgram + " " + args + " >new.out 2>new.err"});
    return {code, toolstest::ReadText("new.out"), toolstest::ReadText("new.err")};
}

// Every file below `dir` by its path relative to `dir`, with its bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> files;
    // Only regular files are recorded, so an empty directory on one side alone does not show in a
    // comparison.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = toolstest::ReadText(e.path());
    return files;
}

// Clears what an earlier run left and makes the parent only: the returned path does not exist yet,
// and a test that wants an empty folder must create it.
fs::path Fresh(const std::string& name) {
    const fs::path dir = fs::path(testsupport::WorkDir()) / "new" / name;
    fs::remove_all(dir);
    fs::create_directories(dir.parent_path());
    return dir;
}

TEST(NewMachine, MakesTheTemplateUnderItsNameAndItPlays) {
    const fs::path dir = Fresh("mine");
    const Outcome run = RunNew(dir.string() + " 'Harbour Lights'");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");

    std::map<std::string, std::string> made = Files(dir), from = Files(kTemplate);
    // Playing the template in the source tree leaves these two files there. They are dropped from
    // the template's side only, so a copy that carries them still fails.
    from.erase("log.txt");
    from.erase("playData.sav");
    const std::string sysData = made["data/sysData.csv"];
    EXPECT_EQ(SlotGameWindowTitle(sysData, "mine"), "Harbour Lights - pachislot");
    // The title check shows that the name can be read back; this one holds every other byte of the
    // file to the template's.
    EXPECT_EQ(sysData, newmachine::WithMachineName(from["data/sysData.csv"], "Harbour Lights"));
    made.erase("data/sysData.csv");
    from.erase("data/sysData.csv");
    EXPECT_TRUE(made == from) << "the copy differs from the template beyond the name";

    // Has to follow the comparison, because playing writes a log and a save into `dir`.
    toolstest::ExpectChecksCleanAndPlays(dir);
    fs::remove_all(dir);
}

TEST(NewMachine, WithoutANameTheFolderNamesTheMachineAndAnEmptyFolderIsTaken) {
    const fs::path dir = Fresh("lantern-two");
    fs::create_directories(dir);
    // With the trailing slash the path's last component is empty, yet the name must still come out
    // as "lantern-two".
    const Outcome run = RunNew(dir.string() + "/");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(SlotGameWindowTitle(toolstest::ReadText(dir / "data/sysData.csv"), ""), "lantern-two - pachislot");
    fs::remove_all(dir);
}

TEST(NewMachine, RefusesWhatItCannotMakeAndLeavesTheFolderAsItWas) {
    const fs::path full = Fresh("full"), file = Fresh("a-file"), unmade = Fresh("unmade");
    testsupport::WriteFile((full / "keep.txt").string(), "mine");
    testsupport::WriteFile(file.string(), "not a folder");
    struct Case {
        std::string args;
        int code;
        std::string message;  // in standard output for code 0, in the error output otherwise
    };
    // Code 1 is for a folder that cannot be used, code 2 for a bad name or command line. The code
    // 2 rows that give a folder all share `unmade`, so one check after the loop shows that none of
    // them created it.
    const Case cases[] = {
        {full.string(), 1, "pachislot-new: error: " + full.string() + " is not empty"},
        {file.string(), 1, "pachislot-new: error: " + file.string() + " exists and is not a folder"},
        {(kTemplate / "data/mine").string(), 1, "lies in the template"},
        {unmade.string() + " 'Bell, Bar'", 2, "it holds a ','"},
        {unmade.string() + " 'Bell // Bar'", 2, "starts a comment"},
        {unmade.string() + " ' Bell'", 2, "blank"},
        {unmade.string() + " ''", 2, "it is empty"},
        {unmade.string() + " Name extra", 2, "one folder and one name only"},
        {"", 2, "pachislot-new: error: which folder?"},
        {"--force " + unmade.string(), 2, "unknown option --force"},
        {"--help", 0, "usage: pachislot-new DIR [NAME]"},
        {"--version", 0, "pachislot-new "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = RunNew(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_NE((c.code == 0 ? run.out : run.err).find(c.message), std::string::npos) << run.out << run.err;
    }
    // Comparing the whole map catches an added file as well as a changed one.
    EXPECT_EQ(Files(full), (std::map<std::string, std::string>{{"keep.txt", "mine"}}));
    EXPECT_EQ(toolstest::ReadText(file), "not a folder");
    EXPECT_FALSE(fs::exists(unmade));
    EXPECT_FALSE(fs::exists(kTemplate / "data/mine"));
    fs::remove_all(fs::path(testsupport::WorkDir()) / "new");
}

TEST(NewMachine, SetsTheFirstNameLineOnly) {
    struct Case {
        const char* sysData;
        const char* named;
    };
    // The name ends at a comma, a comment or the line end, and what follows stays: "Old // note"
    // becomes "New // note", space included. "#machineNames" is a different key, so that file
    // gains a new first line, as does an empty one.
    const Case cases[] = {
        {"// head\n#machineName,Old\n#sysData,flags,1\n", "// head\n#machineName,New\n#sysData,flags,1\n"},
        {"#machineName,Old\r\n#machineName,Second\r\n", "#machineName,New\r\n#machineName,Second\r\n"},
        {"#machineName,Old,kept//note\n", "#machineName,New,kept//note\n"},
        {"#machineName,Old // note\n", "#machineName,New // note\n"},
        {"#machineName,Old", "#machineName,New"},
        {"#machineNames,x\n#sysData,flags,1\n", "#machineName,New\n#machineNames,x\n#sysData,flags,1\n"},
        {"", "#machineName,New\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(newmachine::WithMachineName(c.sysData, "New"), c.named) << c.sysData;
}

// The installed template beside the program wins; the build tree's program has none beside it and
// takes the source tree's.
TEST(NewMachine, FindsTheInstalledTemplateBeforeTheSourceTreeOne) {
    const fs::path root = Fresh("prefix");
    const fs::path installed = root / "share/pachislot/template";
    // `fromBin` is taken from the program's directory: prefix/bin plus
    // "../share/pachislot/template" gives prefix/share/pachislot/template. No file is ever made at
    // `program`.
    const fs::path program = root / "bin/pachislot-new", fromBin = "../share/pachislot/template";
    fs::create_directories(root / "bin");
    EXPECT_EQ(newmachine::FindTemplate(program, fromBin, kTemplate), kTemplate);
    EXPECT_EQ(newmachine::FindTemplate(program, fromBin, root / "none"), fs::path());
    // An empty launch list is enough to make the folder count as a template. The two calls above
    // must come before it, since they expect the fallback and then an empty path.
    testsupport::WriteFile((installed / launchlist::kGameMainList).string(), "");
    // Paths compare by their components, so the result must equal `installed` without a leftover
    // "bin/..".
    EXPECT_EQ(newmachine::FindTemplate(program, fromBin, kTemplate), installed);
    fs::remove_all(root);
}

}  // namespace
