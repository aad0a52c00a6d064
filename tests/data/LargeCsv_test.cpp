// Large data files: a table padded with megabytes of comments still reads to its last row, and a
// file beyond what the kit holds in memory is refused with a log line instead of being read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/ReadCSVBase.h"
#include "platform/kit.h"
#include "support/TestWorkDir.h"

namespace {

TEST(LargeInput, MegabytesOfCommentsReadToTheLastRow) {
    std::string text;
    const std::string comment = "// " + std::string(96, 'c') + "\n";
    while (text.size() < (size_t{32} << 20)) text += comment;
    text += "#sysData,last,7\n";
    const std::string path = testsupport::WriteFile("large/comments.csv", text);

    const int32_t file = kit::FileOpen(path.c_str(), 0);
    ASSERT_GT(file, 0);
    IReadCSVBase reader;
    reader.LoadFromHandle(file);
    std::vector<std::string> fields, last;
    size_t lines = 0;
    while (!reader.IsEnd()) {
        fields.clear();
        reader.SplitLine(fields);
        ++lines;
        if (!fields[0].empty()) last = fields;
    }
    EXPECT_EQ(lines, text.size() / comment.size() + 1);
    EXPECT_EQ(last, (std::vector<std::string>{"#sysData", "last", "7"}));
    kit::ReleaseHandle(file);
}

TEST(LargeInput, FilesOverOneGibibyteAreRefusedWithALogLine) {
    const std::string path = testsupport::WriteFile("large/huge.csv", "");
    std::filesystem::resize_file(path, (uint64_t{1} << 30) + 1);  // sparse: no disk, no time
    testsupport::LogWatch log;
    EXPECT_EQ(kit::FileOpen(path.c_str(), 0), 0);
    EXPECT_NE(log.Text().find("huge.csv\"は大きすぎます（1073741825バイト"), std::string::npos) << log.Text();
    std::filesystem::remove(path);
}

}  // namespace
