// Machine archives made here with libarchive's writer: a good one unpacks (and again only when it
// changes), and each hostile entry is refused with nothing left behind. Zip cannot hold hard
// links, fifos or devices (libarchive reads such a zip entry as a file), so those come in tar
// archives, which the game reads as well.
#include "app/MachineArchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/MachinePaths.h"
#include "data/LaunchLists.h"
#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;

// Selects the header fields MakeArchive fills in. Only kFile gets a size and a body; the two link
// kinds put their target in the header, and the remaining kinds carry no content.
enum class Kind { kFile, kFolder, kSymlink, kHardLink, kFifo, kDevice };

// With kind left out an entry is a plain file, so {"data/a", "1"} is a file of one byte.
struct Entry {
    std::string name;
    std::string content;  // a file's bytes, a link's target
    Kind kind = Kind::kFile;
};

// The entry that makes an archive count as a machine. The hostile cases about a single bad entry
// include it, so their refusal cannot come from a missing launch list.
const Entry kLaunchList{launchlist::kGameMainList, "#MainFile,3,0,data/sysData.csv\n"};

// A zip archive; a tar archive (`tar`) for what zip cannot hold: hard links, fifos, devices.
std::string MakeArchive(const std::vector<Entry>& entries, bool tar = false) {
    // The whole archive has to fit in this 1 MiB, because the memory writer does not grow the
    // buffer. The entries used here are a few kilobytes at most.
    std::vector<char> buffer(1 << 20);
    size_t used = 0;
    archive* a = archive_write_new();
    if (tar) {
        archive_write_set_format_pax_restricted(a);
    } else {
        archive_write_set_format_zip(a);
    }
    EXPECT_EQ(archive_write_open_memory(a, buffer.data(), buffer.size(), &used), ARCHIVE_OK);
    for (const Entry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.c_str());
        archive_entry_set_perm(entry, 0644);
        if (e.kind == Kind::kFolder) {
            archive_entry_set_filetype(entry, AE_IFDIR);
        } else if (e.kind == Kind::kSymlink) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.content.c_str());
        } else if (e.kind == Kind::kHardLink) {
            // In libarchive a hard link is a regular file entry with a link target set, not a file
            // type of its own. No size is set, since no data follows the header.
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink(entry, e.content.c_str());
        } else if (e.kind == Kind::kFifo || e.kind == Kind::kDevice) {
            archive_entry_set_filetype(entry, e.kind == Kind::kFifo ? AE_IFIFO : AE_IFCHR);
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, la_int64_t(e.content.size()));
        }
        EXPECT_EQ(archive_write_header(a, entry), ARCHIVE_OK) << e.name << ": " << archive_error_string(a);
        if (e.kind == Kind::kFile) archive_write_data(a, e.content.data(), e.content.size());
        archive_entry_free(entry);
    }
    // Closing writes the end of the archive, which for a zip is its central directory, so the
    // count in used is complete only after this call.
    archive_write_close(a);
    archive_write_free(a);
    // The length is passed explicitly because archive bytes contain zeros, at which a plain C
    // string would stop.
    return std::string(buffer.data(), used);
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Gives each test its own folder, named after the test. Archives are packed into root, outside the
// archives folder, so whatever Unpacked lists was put there by Unpack. The folder in lies between
// the two to give climbing entries a place to land where the tests can see them.
class MachineArchive : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(testsupport::WorkDir()) /
               ("archive_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "in");
        // Only the path is set; the folder is not created here, so Unpack has to make it, and a
        // test can check that a refusal came before that.
        archives = root / "in" / "archives";
    }

    fs::path Pack(const std::string& file, const std::vector<Entry>& entries, bool tar = false) {
        const fs::path path = root / file;
        // Opening the file truncates it, so packing again under the same name replaces the
        // archive.
        std::ofstream(path, std::ios::binary) << MakeArchive(entries, tar);
        return path;
    }

    // Lists whatever lies directly in the archives folder, including any leftover of a failed
    // unpack. The order is unspecified, which does not matter while the tests expect at most one
    // name.
    std::vector<std::string> Unpacked() const {
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code, a folder that does not exist gives an empty list instead of an
        // exception.
        for (const auto& e : fs::directory_iterator(archives, ec))
            names.push_back(e.path().filename().string());
        return names;
    }

    fs::path root, archives;
};

TEST_F(MachineArchive, UnpacksAMachineAtTheTopOrInItsOnlyFolderAsPlainFiles) {
    const Entry sysData{"data/sysData.csv", "effect,1\n"};
    for (const std::string& top : {std::string(), std::string("tide/")}) {
        SCOPED_TRACE("top " + top);
        // Both rounds pack tide.zip, so the result of the first has to go before the second counts
        // the folders.
        fs::remove_all(archives);
        const fs::path zip = Pack("tide.zip", {{top + "data/", "", Kind::kFolder},
                                               {top + kLaunchList.name, kLaunchList.content},
                                               {top + sysData.name, sysData.content}});
        fs::path machine;
        std::string error;
        ASSERT_TRUE(machinearchive::Unpack(zip, archives, &machine, &error)) << error;
        ASSERT_EQ(Unpacked().size(), 1u);
        // The folder name is the archive's name, a dash and 16 hash digits: 5 + 16 = 21
        // characters.
        EXPECT_EQ(Unpacked()[0].substr(0, 5), "tide-");
        EXPECT_EQ(Unpacked()[0].size(), 5u + 16u);
        // The returned path is the folder that holds the launch list's path, which is one level
        // further down when the archive wraps the machine in tide/.
        EXPECT_EQ(machine, top.empty() ? archives / Unpacked()[0] : archives / Unpacked()[0] / "tide");
        EXPECT_EQ(Read(machine / kLaunchList.name), kLaunchList.content);
        EXPECT_EQ(Read(machine / sysData.name), sysData.content);
        EXPECT_EQ(fs::status(machine / sysData.name).permissions(), fs::perms(0644));
        // No entry in the archive names this folder itself, and MakeArchive gives even folder
        // entries mode 0644, so 0755 has to be set by the unpacking.
        EXPECT_EQ(fs::status(machine).permissions(), fs::perms(0755));
    }
}

TEST_F(MachineArchive, UnpacksAgainOnlyWhenTheArchiveChangesAndDropsTheOldContents) {
    const fs::path zip = Pack("tide.zip", {kLaunchList, {"data/a.csv", "one"}});
    fs::path first, again, changed;
    std::string error;
    ASSERT_TRUE(machinearchive::Unpack(zip, archives, &first, &error)) << error;
    fs::remove(first / "data/a.csv");  // a second unpack would bring it back
    ASSERT_TRUE(machinearchive::Unpack(zip, archives, &again, &error)) << error;
    EXPECT_EQ(again, first);
    EXPECT_FALSE(fs::exists(again / "data/a.csv"));

    // The new content is as long as the old, three bytes, so the change lies in the bytes and not
    // in the size of the file.
    Pack("tide.zip", {kLaunchList, {"data/a.csv", "two"}});
    ASSERT_TRUE(machinearchive::Unpack(zip, archives, &changed, &error)) << error;
    EXPECT_NE(changed, first);
    EXPECT_EQ(Read(changed / "data/a.csv"), "two");
    // Just the new folder remains: the one for the earlier contents of tide.zip has been removed.
    EXPECT_EQ(Unpacked(), std::vector<std::string>{changed.filename().string()});
}

TEST_F(MachineArchive, RefusesHostileArchivesAndLeavesNothingBehind) {
    // One refused archive: message is a part of the expected error, and empty limits stand for the
    // defaults of Limits.
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        machinearchive::Limits limits;
        const char* message;
        bool tar = false;
    };
    const std::string kilobyte(1024, 'x');
    // The limits are bytes, then entries. With {1 << 20, 3} the launch list, a and b use up the
    // three entries, so c is refused. With {1500, 100} the launch list's 31 bytes and the 1024 of
    // a make 1055, and b would bring the total to 2079. The hard link points at a file within the
    // archive and is refused all the same.
    const std::vector<Case> cases = {
        {"parent", {kLaunchList, {"../escaped", "x"}}, {}, "entry \"../escaped\" climbs out"},
        {"inner parent", {kLaunchList, {"data/../../escaped", "x"}}, {}, "climbs out"},
        {"absolute", {kLaunchList, {"/tmp/escaped", "x"}}, {}, "entry \"/tmp/escaped\" is an absolute path"},
        {"symlink", {kLaunchList, {"data/link", "/etc/passwd", Kind::kSymlink}}, {}, "is a symbolic link"},
        {"hard link",
         {kLaunchList, {"data/a", kLaunchList.name, Kind::kHardLink}},
         {},
         "is a hard link",
         true},
        {"fifo", {kLaunchList, {"data/fifo", "", Kind::kFifo}}, {}, "entry \"data/fifo\" is a fifo", true},
        {"device", {kLaunchList, {"data/dev", "", Kind::kDevice}}, {}, "is a device", true},
        {"tar parent", {kLaunchList, {"../escaped", "x"}}, {}, "climbs out", true},
        {"twice", {kLaunchList, {"data/a", "1"}, {"data/a", "2"}}, {}, "entry \"data/a\" appears twice"},
        {"entries",
         {kLaunchList, {"a", ""}, {"b", ""}, {"c", ""}},
         {1 << 20, 3},
         "entry \"c\" is one entry more"},
        {"bytes",
         {kLaunchList, {"a", kilobyte}, {"b", kilobyte}},
         {1500, 100},
         "entry \"b\" takes the unpacked"},
        {"no machine", {{"data/sysData.csv", "x"}}, {}, "holds no machine"},
        {"two folders",
         {{"a/" + kLaunchList.name, "x"}, {"b/" + kLaunchList.name, "x"}},
         {},
         "holds no machine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path zip = Pack(c.tar ? "hostile.tar" : "hostile.zip", c.entries, c.tar);
        fs::path machine;
        std::string error;
        EXPECT_FALSE(machinearchive::Unpack(zip, archives, &machine, &error, c.limits));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find(zip.string()), std::string::npos) << error;
        EXPECT_EQ(Unpacked(), std::vector<std::string>{});
        // An entry that climbs one level out of its unpacked folder would land in archives, where
        // Unpacked sees it. These two checks look one and two levels above archives.
        EXPECT_FALSE(fs::exists(root / "in" / "escaped"));
        EXPECT_FALSE(fs::exists(root / "escaped"));
    }
}

TEST_F(MachineArchive, RefusesWhatIsNotAnArchive) {
    const fs::path text = root / "notes.zip";
    std::ofstream(text) << "not an archive at all\n";
    const std::string zip = MakeArchive({kLaunchList, {"data/a.csv", std::string(4096, 'a')}});
    const fs::path cut = root / "cut.zip";
    // A zip keeps its central directory at the end, so the first half of the file lacks it.
    std::ofstream(cut, std::ios::binary) << zip.substr(0, zip.size() / 2);
    // A damaged zip for which libarchive gives no error text (found by fuzzing: the reader built
    // its message from a null pointer).
    const fs::path damaged = root / "damaged.zip";
    {
        std::ifstream in(fs::path(PACHISLOT_SOURCE_DIR) / "tests/fixtures/archive/no-error-text.zip", std::ios::binary);
        std::ofstream(damaged, std::ios::binary) << in.rdbuf();
    }
    // The last two are a path where no file was written and a folder. The error has to name the
    // file in these cases too.
    for (const fs::path& file : {text, cut, damaged, root / "missing.zip", root}) {
        fs::path machine;
        std::string error;
        EXPECT_FALSE(machinearchive::Unpack(file, archives, &machine, &error)) << file;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_EQ(Unpacked(), std::vector<std::string>{});
    }
}

}  // namespace

// The machine's name comes from the archive's file name, and names the play data folder beside
// archives/ and machines/: a name that would be one of those, climb out or hide is refused
// before anything is unpacked.
TEST_F(MachineArchive, RefusesArchiveNamesThatCannotNameAPlayDataFolder) {
    // Without .zip the first two names leave ".." and "."; machines.tar.gz matches the reserved
    // name only once both endings are dropped. Each file is a good zip with a launch list, so the
    // refusal can come only from its name.
    for (const char* file : {"...zip", "..zip", ".zip.zip", "archives.zip", "machines.tar.gz", ".hidden.zip"}) {
        SCOPED_TRACE(file);
        const fs::path zip = Pack(file, {kLaunchList});
        fs::path machine;
        std::string error;
        EXPECT_FALSE(machinearchive::Unpack(zip, archives, &machine, &error));
        EXPECT_NE(error.find("cannot name a machine"), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(archives));
    }
    // A dot inside a name is allowed, and so is a name that merely starts with a reserved one.
    for (const char* name : {"lantern-tide", "a.b", "machines2"})
        EXPECT_EQ(machinepaths::PlayDataNameProblem(name), "") << name;
}

// An entry's name is copied into the error line with its control characters escaped, so that a
// name cannot write a line of its own into the log.
TEST_F(MachineArchive, EscapesControlCharactersOfTheNamesItReports) {
    const fs::path zip = Pack("hostile.zip", {kLaunchList, {"../x\nFAKE: the archive is fine", "x"}});
    fs::path machine;
    std::string error;
    EXPECT_FALSE(machinearchive::Unpack(zip, archives, &machine, &error));
    // The entry name holds a real line break, which the message must show as a backslash and an n.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find("entry \"../x\\nFAKE: the archive is fine\" climbs out"), std::string::npos) << error;
}

// The unpacked folder's name carries the archive's name and its hash; --list and the removal of
// earlier contents read the name back, and take nothing else for such a folder.
TEST(MachineArchiveFolderName, NamesTheFolderAndReadsTheArchiveNameBack) {
    EXPECT_EQ(machinearchive::UnpackedFolderName("tide", 0xabcull), "tide-0000000000000abc");
    EXPECT_EQ(machinearchive::NameOfUnpackedFolder("tide-0000000000000abc"), "tide");
    // The split is at the last dash, so a machine name may contain dashes itself.
    EXPECT_EQ(machinearchive::NameOfUnpackedFolder("a-b-ffffffffffffffff"), "a-b");
    // Each name breaks one rule: no hash, no machine name, 15 digits, an underscore for the dash,
    // capital digits, 17 digits, and a g that is no hex digit.
    for (const char* other : {"tide", "-0000000000000abc", "tide-000000000000abc", "tide_0000000000000abc",
                              "tide-0000000000000ABC", "tide-00000000000000abc", "tide-0000000000000abg"})
        EXPECT_EQ(machinearchive::NameOfUnpackedFolder(other), "") << other;
}
