/*
 * Pins down the CSV dialect of IReadCSVBase: how text is cut into lines and fields, how a field
 * becomes a number, and what is reported for files that cannot be read or are badly encoded. Text
 * enters either by path or from an open kit handle, and the two differ in their treatment of CR.
 * After loading, SplitLine is called until IsEnd, each call yielding the fields of one line.
 */
#include "data/ReadCSVBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorkDir.h"
#include "platform/kit.h"

namespace {

using Lines = std::vector<std::vector<std::string>>;

// The guard stops after 1000 lines, so a reader that never reaches its end fails the comparison
// instead of hanging the test.
Lines SplitAll(IReadCSVBase& reader) {
    Lines lines;
    for (int guard = 0; !reader.IsEnd() && guard < 1000; ++guard) {
        std::vector<std::string> fields;
        reader.SplitLine(fields);
        lines.push_back(fields);
    }
    return lines;
}

// An empty file must also load successfully; it then gives no lines at all, not one empty line.
Lines SplitFile(const std::string& bytes) {
    const std::string path = testsupport::WriteFile("split.csv", bytes);
    IReadCSVBase reader;
    EXPECT_TRUE(reader.LoadFromFile(path));
    return SplitAll(reader);
}

struct SplitCase {
    const char* name;
    std::string file;
    Lines lines;
};

// Two slashes end the line's content, including commas behind them: "a,b//c,d" gives a and b. A
// line is never without fields, so a blank or comment-only line gives one empty field.
TEST(CsvDialect, LinesAndFieldsOfAFileReadByPath) {
    const SplitCase cases[] = {
        {"comment ends the line", "a,b//c,d\nx\n", {{"a", "b"}, {"x"}}},
        {"comment-only line is one empty field", "//note\n", {{""}}},
        {"single slash is text", "a/b\n", {{"a/b"}}},
        {"slash before comma", "a/,b\n", {{"a/", "b"}}},
        {"slash at line end", "x/\ny\n", {{"x/"}, {"y"}}},
        {"slash at end of file", "x/", {{"x/"}}},
        {"three slashes", "a///b\n", {{"a"}}},
        {"trailing comma", "a,b,\n", {{"a", "b", ""}}},
        {"empty line", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"no trimming", " 3 ,\t4\n", {{" 3 ", "\t4"}}},
        {"CR LF keeps the CR", "#MainFile,0,0,a.png\r\nb\r\n", {{"#MainFile", "0", "0", "a.png\r"}, {"b\r"}}},
        {"final line without line feed", "a\nlast,1", {{"a"}, {"last", "1"}}},
        {"comment on the final line", "a\nb//c", {{"a"}, {"b"}}},
        {"empty file", "", {}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitFile(c.file), c.lines);
    }
}

// Loading from a handle drops the CR and adds a missing final line feed, whereas loading by path
// keeps the CR in the last field.
TEST(CsvDialect, TextFromAnOpenHandleIsRewoundAndLineFeedTerminated) {
    const std::string path = testsupport::WriteFile("handle.csv", "a,b\r\n//c\nlast");
    const int32_t file = kit::FileOpen(path.c_str(), 0);
    ASSERT_GT(file, 0);
    for (int pass = 0; pass < 2; ++pass) {  // a second reader of the same file sees it whole
        IReadCSVBase reader;
        reader.LoadFromHandle(file);
        EXPECT_EQ(reader.text, "a,b\n//c\nlast\n");
        EXPECT_EQ(SplitAll(reader), (Lines{{"a", "b"}, {""}, {"last"}}));
    }
    kit::ReleaseHandle(file);

    IReadCSVBase bad;
    bad.LoadFromHandle(-1);
    // Loading from an invalid or released handle leaves the reader empty and at its end, so a read
    // loop on it does nothing.
    bad.LoadFromHandle(file);  // released
    EXPECT_TRUE(bad.text.empty());
    EXPECT_TRUE(bad.IsEnd());
}

TEST(CsvDialect, MissingFileIsLogged) {
    testsupport::LogWatch log;
    IReadCSVBase reader;
    EXPECT_FALSE(reader.LoadFromFile("no/such/list.act"));
    EXPECT_EQ(log.Text(), "CSVファイル\"no/such/list.act\"が読み込めませんでした。\n");
}

// A blank field, a lone CR included, leaves the target untouched, so callers can preset a default.
// Other text without leading digits gives 0, digits stop at the first other character ("0x1F"
// gives 0), and values out of range are clamped: 2147483648 becomes 2147483647.
TEST(CsvDialect, StringToInt) {
    struct Case {
        const char* field;
        int32_t expected;  // the target starts at 55
    };
    const Case cases[] = {
        {"", 55},
        {"  \t", 55},
        {"\r", 55},
        {"12", 12},
        {" -7x", -7},
        {"+8", 8},
        {"12abc", 12},
        {"12\r", 12},
        {"abc", 0},
        {"-", 0},
        {"- 5", 0},
        {"0x1F", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"99999999999999999999999", 2147483647},
        {"007", 7},
    };
    for (const Case& c : cases) {
        // 55 differs from 0, which tells an untouched target from a field read as zero.
        int32_t target = 55;
        IReadCSVBase::StringToInt(c.field, target);
        EXPECT_EQ(target, c.expected) << "field '" << c.field << "'";
    }
}

}  // namespace

// A byte-order mark at the start is skipped; a file in UTF-16 or with CR-only line ends is read
// as the dialect reads it, with one diagnostic for the whole file saying how to save it.
TEST(ReadCSVBaseEncoding, SkipsAByteOrderMarkAndReportsUtf16AndCrOnlyFiles) {
    // The UTF-16 bytes hold zeros, so their string needs the explicit length of 6. Its first field
    // ends at the first zero byte, leaving FF FE and '#'.
    const struct {
        const char* what;
        std::string bytes;
        const char* firstField;
        const char* said;  // "" for nothing said
    } cases[] = {
        {"bom", "\xEF\xBB\xBF#MainFile,3,0,a\n", "#MainFile", ""},
        {"cr only", "a,1\rb,2\r", "a", "CRだけ"},
        {"utf-16", std::string("\xFF\xFE#\0M\0", 6), "\xFF\xFE#", "UTF-16"},
        {"plain", "a,1\r\nb,2\n", "a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = testsupport::WorkDir() + "/encoding.csv";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read. Binary mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << c.bytes;
        IReadCSVBase reader;
        // Has to exist before LoadFromFile, which is where the diagnostic is raised.
        kit::DiagnosticCollector log;
        ASSERT_TRUE(reader.LoadFromFile(path));
        std::vector<std::string> fields;
        reader.SplitLine(fields);
        ASSERT_FALSE(fields.empty());
        EXPECT_EQ(fields[0], c.firstField);
        const std::vector<kit::Diagnostic> said = log.Take();
        if (*c.said == '\0') {
            EXPECT_TRUE(said.empty());
        } else {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_NE(said[0].text.find(c.said), std::string::npos) << said[0].text;
            EXPECT_EQ(said[0].file, path);
            EXPECT_EQ(said[0].line, 0);
        }
        std::filesystem::remove(path);
    }
}
