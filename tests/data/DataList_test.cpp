/*
 * Checks how CDataList turns the #MainFile lines of a launch list into a table of handles. A test
 * writes small resource files and a list, loads the list through Table, and waits for background
 * loads where the list asks for them. CheckLoaded then settles failed background loads and gives
 * Copy entries their handles, so handles of copies are compared after it. Log text is part of the
 * expected result, which makes the moment a LogWatch is constructed matter: it decides which
 * messages a test sees.
 */
#include "data/DataList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/TestWorkDir.h"
#include "platform/kit.h"

namespace {

using LogWatch = testsupport::Diagnostics;
using testsupport::WriteFile;

// A tiny 16-bit mono PCM WAV file of `frames` silent frames.
std::string WavBytes(uint32_t frames) {
    std::string b;
    auto u32 = [&b](uint32_t v) {
        // Low byte first, as RIFF stores its numbers: 996 (0x3E4) becomes E4 03 00 00.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&b](uint16_t v) {
        for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
    };
    const uint32_t dataSize = frames * 2;
    b += "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of
    // data header, then the samples. For 480 frames dataSize is 960 and this is 996.
    u32(36 + dataSize);
    b += "WAVEfmt ";
    u32(16);
    u16(1);      // PCM
    u16(1);      // mono
    u32(48000);  // rate
    // Rate times block align, 48000 * 2, so it has to change along with either of them.
    u32(96000);  // bytes per second
    u16(2);      // block align
    u16(16);     // bits
    b += "data";
    u32(dataSize);
    b.append(dataSize, '\0');
    return b;
}

// A 1 x 1 24-bit BMP picture of one colour.
std::string BmpBytes(uint8_t r, uint8_t g, uint8_t b) {
    std::string bytes;
    auto u32 = [&bytes](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&bytes](uint16_t v) {
        for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    bytes += "BM";
    // 14 bytes of file header and 40 of info header make the pixel offset 54; the single 4-byte
    // row brings the file to 58.
    u32(58);  // file size
    u32(0);
    u32(54);  // pixel offset
    u32(40);  // info header
    u32(1);   // width
    u32(1);   // height
    u16(1);   // planes
    u16(24);  // bits
    u32(0);   // no compression
    u32(4);   // image size (one row padded to 4 bytes)
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // BMP keeps a 24-bit pixel as blue, green, red. The zero after them pads the 3-byte row to the
    // multiple of 4 the format requires.
    bytes.push_back(static_cast<char>(b));
    bytes.push_back(static_cast<char>(g));
    bytes.push_back(static_cast<char>(r));
    bytes.push_back('\0');
    return bytes;
}

// Polls until no load is pending, for 10 seconds at most. Running out of time is not reported
// here; the function simply returns and leaves the verdict to the caller's checks.
void WaitForBackgroundLoads() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (kit::GetPendingLoadCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A table filled from a launch list, released when the test ends.
struct Table {
    CDataList list;
    // Runs even when a failed ASSERT leaves the test early, so the handles do not stay open for
    // later tests. Where a test has already called ReleaseAll, this second call finds an empty
    // table.
    ~Table() { list.ReleaseAll(); }
    // Overwrites launch.act on each call, so one list at a time exists on disk. The result is that
    // of LoadLaunchList alone; CheckLoaded stays a separate step for the test.
    bool Load(const std::string& launchList) {
        return list.LoadLaunchList(WriteFile("launch.act", launchList));
    }
};

class DataListTest : public ::testing::Test {
protected:
    // Runs before each test, so a test may rely on these contents. The exact bytes matter: the
    // first test expects a fileSize of 13 for a.csv and the text of b.csv.
    void SetUp() override {
        WriteFile("res/a.csv", "#sysData,x,1\n");
        WriteFile("res/b.csv", "b\n");
        WriteFile("res/empty.csv", "");
    }
};

TEST_F(DataListTest, EntriesLoadNowOrInTheBackgroundAndAreAddressedByIndexNo) {
    Table t;
    LogWatch log;
    ASSERT_TRUE(
        t.Load("// resources\n"
               "#MainFile,3,0,res/a.csv\n"
               "#mainfile,3,0,res/b.csv\n"  // not the keyword: skipped
               "#MainFile,4,1,res/b.csv,extra,fields\n"
               "\n"
               "#MainFile,3,0,res/missing.csv\n"
               "#MainFile,4,1,res/empty.csv\n"));
    WaitForBackgroundLoads();
    // True although missing.csv failed, because a failed immediate load does not fail the check.
    ASSERT_TRUE(t.list.CheckLoaded());
    ASSERT_EQ(t.list.GetCount(), 4u);
    EXPECT_GT(t.list.GetHandle(0), 0);
    EXPECT_GT(t.list.GetHandle(1), 0);
    EXPECT_EQ(t.list.GetEntry(1).asyncLoad, 1);
    EXPECT_EQ(t.list.GetHandle(2), -1);  // a failed synchronous load: no handle, a log line
    // An empty file still gets a valid handle; it only adds the second log line below.
    EXPECT_GT(t.list.GetHandle(3), 0);
    EXPECT_EQ(t.list.GetEntry(0).fileSize, 13);
    // A failed load leaves -1 as the size, which keeps it apart from an empty file.
    EXPECT_EQ(t.list.GetEntry(2).fileSize, -1);
    EXPECT_EQ(t.list.GetHandle(4), -1);
    // The index is unsigned, so -1 arrives as 4294967295 and has to be answered like any index
    // past the end.
    EXPECT_EQ(t.list.GetHandle(static_cast<uint32_t>(-1)), -1);
    EXPECT_EQ(log.Text(),
              "IndexNo.2,ファイル名\"res/missing.csv\"の読み込みに失敗しました。\n"
              "IndexNo: 3, Name: \"res/empty.csv\"が空か見つかりません。\n");

    IReadCSVBase reader;  // a data file can be read through its handle
    reader.LoadFromHandle(t.list.GetHandle(1));
    EXPECT_EQ(reader.text, "b\n");

    // Taken before ReleaseAll, since the emptied table can no longer return it.
    const int32_t handle = t.list.GetHandle(0);
    t.list.ReleaseAll();
    EXPECT_EQ(t.list.GetCount(), 0u);
    EXPECT_EQ(kit::ReleaseHandle(handle), -1);  // already released
}

TEST_F(DataListTest, NamesAreUsedAsWritten) {
    WriteFile("res/with space.csv", "x\n");
    WriteFile("res/cr.csv\r", "x\n");
    Table t;
    ASSERT_TRUE(
        t.Load("#MainFile,3,0,res/with space.csv\n#MainFile,3,0, res/a.csv\n#MainFile,3,0,res/cr.csv\r\n"));
    ASSERT_TRUE(t.list.CheckLoaded());
    EXPECT_GT(t.list.GetHandle(0), 0);
    // The space after the comma belongs to the name, so the path does not match res/a.csv and the
    // load fails.
    EXPECT_EQ(t.list.GetEntry(1).name, " res/a.csv");
    EXPECT_EQ(t.list.GetHandle(1), -1);
    // A list read by path keeps the CR of a CR LF line end in its last field. The load succeeds
    // only because a file whose name ends in CR was written above.
    EXPECT_EQ(t.list.GetEntry(2).name, "res/cr.csv\r");
    EXPECT_GT(t.list.GetHandle(2), 0);
}

// Unlike a failed immediate load, a failed background load makes CheckLoaded return false. The
// entry after the failed one still gets its handle.
TEST_F(DataListTest, AFailedBackgroundLoadIsReportedByTheCheck) {
    Table t;
    LogWatch log;
    ASSERT_TRUE(t.Load("#MainFile,3,0,res/a.csv\n#MainFile,3,1,res/gone.csv\n#MainFile,3,1,res/b.csv\n"));
    WaitForBackgroundLoads();
    EXPECT_FALSE(t.list.CheckLoaded());
    EXPECT_EQ(t.list.GetHandle(1), -1);
    EXPECT_GT(t.list.GetHandle(2), 0);
    EXPECT_EQ(log.Text(), "IndexNo.1,ファイル名\"res/gone.csv\"の読み込みに失敗しました。\n");
}

// A symbol picture that is missing must show in the log even when it loads at once, or the game
// plays with invisible symbols and no word of why; the table still loads.
TEST_F(DataListTest, AFailedImmediateLoadIsLoggedButDoesNotFailTheTable) {
    WriteFile("res/pixel.bmp", BmpBytes(1, 2, 3));
    Table t;
    LogWatch log;
    ASSERT_TRUE(
        t.Load("#MainFile,0,0,res/symbols.png\n#MainFile,0,0,res/pixel.bmp\n#MainFile,6,0,res/cm.png\n"));
    EXPECT_TRUE(t.list.CheckLoaded());
    EXPECT_EQ(t.list.GetHandle(0), -1);
    EXPECT_GT(t.list.GetHandle(1), 0);
    EXPECT_EQ(t.list.GetHandle(2), -1);
    EXPECT_EQ(log.Text(),
              "IndexNo.0,ファイル名\"res/symbols.png\"の読み込みに失敗しました。\n"
              "IndexNo.2,ファイル名\"res/cm.png\"の読み込みに失敗しました。\n");
}

// A list without a #MainFile line is valid: loading and checking succeed, and index 0 is already
// past the end.
TEST_F(DataListTest, EmptyListGivesAnEmptyTable) {
    for (const char* text : {"", "// nothing here\n#sysData,a,0\n"}) {
        Table t;
        ASSERT_TRUE(t.Load(text));
        EXPECT_TRUE(t.list.CheckLoaded());
        EXPECT_EQ(t.list.GetCount(), 0u);
        EXPECT_EQ(t.list.GetHandle(0), -1);
    }
}

// A type of 8, -1 or an empty field is reported and makes the load return false, yet the entry
// stays in the table. Dropping it would shift later IndexNos: b.csv has to remain 3.
TEST_F(DataListTest, BadTypesFailTheLoadButKeepTheirPlace) {
    Table t;
    LogWatch log;
    EXPECT_FALSE(
        t.Load("#MainFile,8,0,res/a.csv\n#MainFile,-1,0,res/a.csv\n#MainFile,,0,res/a.csv\n"
               "#MainFile,3,0,res/b.csv\n"));
    EXPECT_EQ(
        log.Text(),
        "IndexNo.0のType値が異常です。\nIndexNo.1のType値が異常です。\nIndexNo.2のType値が異常です。\n");
    // Each at its own line of the launch list.
    EXPECT_EQ(log.Placed(),
              "launch.act:1: IndexNo.0のType値が異常です。\nlaunch.act:2: IndexNo.1のType値が異常です。\n"
              "launch.act:3: IndexNo.2のType値が異常です。\n");
    ASSERT_EQ(t.list.GetCount(), 4u);
    EXPECT_EQ(t.list.GetHandle(0), -1);
    EXPECT_GT(t.list.GetHandle(3), 0);  // the rest still loads
}

TEST_F(DataListTest, MalformedMainFileLinesRejectTheList) {
    struct Case {
        const char* list;
        const char* message;
    };
    const Case cases[] = {
        {"#MainFile,3,0,res/a.csv\n#MainFile,3,0\n",
         "IndexNo.1の#MainFile行の項目が足りません。(3項目、必要な項目数は4)\n"},
        {"#MainFile\n", "IndexNo.0の#MainFile行の項目が足りません。(1項目、必要な項目数は4)\n"},
        {"#MainFile,1,0,res/a.wav\n", "IndexNo.0の#MainFile行の項目が足りません。(4項目、必要な項目数は5)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Table t;
        LogWatch log;
        EXPECT_FALSE(t.Load(c.list));
        EXPECT_EQ(t.list.GetCount(), 0u);  // nothing was started
        EXPECT_EQ(log.Text(), c.message);
    }
}

TEST_F(DataListTest, MissingLaunchList) {
    CDataList list;
    LogWatch log;
    EXPECT_FALSE(list.LoadLaunchList("data/launchData/none.act"));
    EXPECT_EQ(log.Text(), "CSVファイル\"data/launchData/none.act\"が読み込めませんでした。\n");
}

// The name field of a type 5 line holds the IndexNo of its source: entry 2 copies 0 and entry 3
// copies 1. Data files of type 3 and 4 are not duplicated, and the warning does not fail the
// check.
TEST_F(DataListTest, CopiesOfDataFilesShareTheHandleWithAWarning) {
    Table t;
    LogWatch log;
    ASSERT_TRUE(
        t.Load("#MainFile,3,0,res/a.csv\n#MainFile,4,1,res/b.csv\n#MainFile,5,0,0\n#MainFile,5,0,1\n"));
    WaitForBackgroundLoads();
    EXPECT_TRUE(t.list.CheckLoaded());
    EXPECT_EQ(t.list.GetHandle(2), t.list.GetHandle(0));
    EXPECT_EQ(t.list.GetHandle(3), t.list.GetHandle(1));
    // The entry keeps its Copy type even though it now holds its source's handle.
    EXPECT_EQ(t.list.GetEntry(2).type, kDataCopy);
    EXPECT_EQ(log.Text(),
              "IndexNo.2のCopyが無効です。同じハンドルを渡します。\n"
              "IndexNo.3のCopyが無効です。同じハンドルを渡します。\n");
}

TEST_F(DataListTest, ACopyOfASoundGetsItsOwnHandle) {
    WriteFile("res/beep.wav", WavBytes(480));
    Table t;
    ASSERT_TRUE(
        t.Load("#MainFile,1,1,res/beep.wav,2\n#MainFile,1,0,res/none.wav,0\n"
               "#MainFile,5,0,0\n#MainFile,5,0,1\n"));
    EXPECT_EQ(t.list.GetEntry(0).soundKeepMode, 2);
    WaitForBackgroundLoads();
    // Started after the load, so that only messages of CheckLoaded are compared and nothing the
    // load says about res/none.wav gets in.
    LogWatch log;
    EXPECT_TRUE(t.list.CheckLoaded());
    const int32_t sound = t.list.GetHandle(0);
    const int32_t copy = t.list.GetHandle(2);
    ASSERT_GT(sound, 0);
    ASSERT_GT(copy, 0);
    EXPECT_NE(copy, sound);
    // Only the copy is started. If both entries shared a sound, the source would report playing as
    // well.
    EXPECT_EQ(kit::PlaySound(copy, kit::kPlayOnce), 0);
    EXPECT_EQ(kit::IsSoundPlaying(sound), 0);  // its own voices
    EXPECT_EQ(t.list.GetHandle(3), -1);        // copying a failed sound fails: the (bad) handle is shared
    EXPECT_EQ(log.Text(), "IndexNo.3のCopyに失敗しました。同じハンドルを渡します。\n");

    t.list.ReleaseAll();  // the copy is released as a sound
    EXPECT_EQ(kit::IsSoundPlaying(copy), -1);
    EXPECT_EQ(kit::IsSoundPlaying(sound), -1);
}

// Entries 3, 4 and 5 copy 0, 1 and 2. Both picture types (0 and 6) hand out the source's handle
// with a warning, while the model (type 2) gets a new handle and logs nothing.
TEST_F(DataListTest, CopiesOfPicturesShareTheHandleAndModelsAreCopied) {
    WriteFile("res/red.bmp", BmpBytes(255, 0, 0));
    WriteFile("res/box.mdl", "model bytes");
    Table t;
    ASSERT_TRUE(
        t.Load("#MainFile,0,1,res/red.bmp\n#MainFile,6,0,res/red.bmp\n#MainFile,2,0,res/box.mdl\n"
               "#MainFile,5,0,0\n#MainFile,5,0,1\n#MainFile,5,0,2\n"));
    WaitForBackgroundLoads();
    LogWatch log;
    EXPECT_TRUE(t.list.CheckLoaded());
    ASSERT_GT(t.list.GetHandle(0), 0);
    ASSERT_GT(t.list.GetHandle(1), 0);
    ASSERT_GT(t.list.GetHandle(2), 0);
    EXPECT_EQ(t.list.GetHandle(3), t.list.GetHandle(0));
    EXPECT_EQ(t.list.GetHandle(4), t.list.GetHandle(1));
    EXPECT_GT(t.list.GetHandle(5), 0);
    EXPECT_NE(t.list.GetHandle(5), t.list.GetHandle(2));
    EXPECT_EQ(log.Text(),
              "IndexNo.3のCopyが無効です。同じハンドルを渡します。\n"
              "IndexNo.4のCopyが無効です。同じハンドルを渡します。\n");
    int32_t r = 0, g = 0, b = 0, a = 0;
    EXPECT_EQ(kit::GetPixel(t.list.GetHandle(4), 0, 0, &r, &g, &b, &a), 0);
    EXPECT_EQ(r, 255);

    // Both handles are saved first because ReleaseAll empties the table; the -1 answers then show
    // that they were really released.
    const int32_t pixels = t.list.GetHandle(1);
    const int32_t modelCopy = t.list.GetHandle(5);
    t.list.ReleaseAll();  // pixel images and models are released by their own operations
    EXPECT_EQ(kit::GetPixel(pixels, 0, 0, &r, &g, &b, &a), -1);
    EXPECT_EQ(kit::CopyModel(modelCopy), -1);
}

// A source must be an earlier entry that is not itself a Copy. Entry 1 naming itself, a later
// entry, -1 or nothing ends the check, which is why the bad 9 behind it is never logged.
TEST_F(DataListTest, BadCopySources) {
    struct Case {
        const char* list;
        const char* log;
    };
    const Case cases[] = {
        // A source that is not an earlier entry stops the check at once (entry 3 is not checked).
        {"#MainFile,3,0,res/a.csv\n#MainFile,5,0,1\n#MainFile,5,0,0\n#MainFile,5,0,9\n",
         "IndexNo.1のCopy元IDが異常です。\n"},
        {"#MainFile,3,0,res/a.csv\n#MainFile,5,0,2\n#MainFile,5,0,9\n", "IndexNo.1のCopy元IDが異常です。\n"},
        {"#MainFile,3,0,res/a.csv\n#MainFile,5,0,-1\n", "IndexNo.1のCopy元IDが異常です。\n"},
        {"#MainFile,3,0,res/a.csv\n#MainFile,5,0,\n", "IndexNo.1のCopy元IDが異常です。\n"},
        // A Copy of a Copy fails, but the rest is still checked.
        {"#MainFile,3,0,res/a.csv\n#MainFile,5,0,0\n#MainFile,5,0,1\n#MainFile,5,0,0\n",
         "IndexNo.1のCopyが無効です。同じハンドルを渡します。\nIndexNo.2のCopy元IDが異常です。\n"
         "IndexNo.3のCopyが無効です。同じハンドルを渡します。\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Table t;
        // The load accepts these lists; sources are judged in CheckLoaded.
        ASSERT_TRUE(t.Load(c.list));
        LogWatch log;
        EXPECT_FALSE(t.list.CheckLoaded());
        EXPECT_EQ(log.Text(), c.log);
    }
}

// The table holds a file at 0, a Copy at 1 and the unknown type 9 at 2. Index 3 is just past the
// end. Deleting entry 2 with its own type succeeds silently, so three messages are expected for
// four calls.
TEST_F(DataListTest, ReleaseMessages) {
    Table t;
    EXPECT_FALSE(t.Load("#MainFile,3,0,res/a.csv\n#MainFile,5,0,0\n#MainFile,9,0,res/a.csv\n"));
    LogWatch log;
    EXPECT_FALSE(t.list.DeleteData(3, kDataFile));
    EXPECT_FALSE(t.list.DeleteData(static_cast<uint32_t>(-1), kDataFile));
    EXPECT_FALSE(t.list.DeleteData(1, kDataCopy));
    EXPECT_TRUE(t.list.DeleteData(2, 9));
    EXPECT_EQ(
        log.Text(),
        "ファイル解放時に不正なハンドルを受け取りました。\nファイル解放時に不正なハンドルを受け取りました。\n"
        "CopyフラグはDeleteDataでは解放できません。\n");
}

// Entry 1 shares the handle of entry 0, so ReleaseAll meets the same handle twice and must stay
// silent about it.
TEST_F(DataListTest, ReleaseAllReleasesCopiesAsTheirSourceKind) {
    Table t;
    ASSERT_TRUE(t.Load("#MainFile,3,0,res/a.csv\n#MainFile,5,0,0\n#MainFile,5,0,7\n"));
    EXPECT_FALSE(t.list.CheckLoaded());  // entry 2 names no earlier entry
    const int32_t handle = t.list.GetHandle(0);
    LogWatch log;
    t.list.ReleaseAll();  // the shared handle is released once more (answered -1), entry 2 skipped
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(kit::FileAtEnd(handle), -1);
}

}  // namespace
