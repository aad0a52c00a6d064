/*
 * Checks the kit's file calls against small files written into the temp folder. A path goes into
 * FileOpen, which gives an integer handle; that handle goes through the line, byte, block, seek
 * and tell calls and is given back with ReleaseHandle. Bad handles answer -1, while a refused open
 * answers 0. Async loading is a switch shared by the whole process, so the loader test turns it
 * off again before it looks at its handles.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/TestTemp.h"
#include "platform/kit.h"

namespace {

std::string WriteTemp(const std::string& name, const std::string& bytes) {
    const std::string path = TestTemp() + name;
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before a caller opens the path. Binary mode keeps \r\n as written.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::vector<std::string> ReadLines(int32_t file, int32_t size) {
    std::vector<std::string> lines;
    std::vector<char> buf(size);
    // FileAtEnd gives -1 for a bad handle, which ends the loop just as the 1 at the end does.
    while (kit::FileAtEnd(file) == 0) {
        const int32_t n = kit::FileReadLine(buf.data(), size, file);
        if (n < 0) break;
        // Built from the returned length, so an empty line becomes an empty string and no
        // terminator is relied on.
        lines.emplace_back(buf.data(), n);
    }
    return lines;
}

TEST(Files, LinesEndWithCrLfOrLfAndLongLinesAreSplitAtTheBuffer) {
    const std::string path = WriteTemp("lines.csv", "ab,c\r\n\r\nlong line here\nlast");
    const int32_t f = kit::FileOpen(path.c_str(), 0);
    ASSERT_GT(f, 0);
    EXPECT_EQ(ReadLines(f, 64), (std::vector<std::string>{"ab,c", "", "long line here", "last"}));
    ASSERT_EQ(kit::FileSeek(f, 0), 0);
    // A buffer of 6 holds 5 bytes: the rest of a longer line comes with the next read.
    EXPECT_EQ(ReadLines(f, 6), (std::vector<std::string>{"ab,c", "", "long ", "line ", "here", "last"}));
    // Past the end a byte read also gives 255, so FileAtEnd is what tells the end from data.
    EXPECT_EQ(kit::FileReadByte(f), 255);
    EXPECT_EQ(kit::FileAtEnd(f), 1);
    EXPECT_EQ(kit::ReleaseHandle(f), 0);
    EXPECT_EQ(kit::ReleaseHandle(f), -1);
    EXPECT_EQ(kit::FileAtEnd(f), -1);
}

TEST(Files, BlockReadsSeekTellAndSize) {
    const std::string path = WriteTemp("block.bin", std::string("\x01\x02\x03\xff\x05", 5));
    EXPECT_EQ(kit::FileSize(path.c_str()), 5);
    EXPECT_EQ(kit::FileSize((path + ".missing").c_str()), -1);
    EXPECT_EQ(kit::FileSize(TestTemp().c_str()), -1);  // a directory is no file
    const int32_t f = kit::FileOpen(path.c_str(), 0);
    ASSERT_GT(f, 0);
    uint8_t buf[8] = {};
    EXPECT_EQ(kit::FileRead(buf, 3, f), 3);
    EXPECT_EQ(buf[2], 3);
    EXPECT_EQ(kit::FileTell(f), 3);
    EXPECT_EQ(kit::FileReadByte(f), 255);  // a real 0xFF byte reads as 255 too
    // Four bytes are consumed by now, 3 by the block and 1 by the byte read, so one of the 8 asked
    // for is left. At the end the count is 0, not -1.
    EXPECT_EQ(kit::FileRead(buf, 8, f), 1);
    EXPECT_EQ(kit::FileRead(buf, 8, f), 0);
    EXPECT_EQ(kit::FileSeek(f, 1), 0);
    EXPECT_EQ(kit::FileReadByte(f), 2);
    kit::ReleaseHandle(f);
}

TEST(Files, SyncTakesWrittenFilesAndFoldersAndRefusesMissingOnes) {
    EXPECT_EQ(kit::FileSync(WriteTemp("sync.bin", "saved").c_str()), 0);
    EXPECT_EQ(kit::FileSync(TestTemp().c_str()), 0);
    EXPECT_EQ(kit::FileSync((TestTemp() + "missing.bin").c_str()), -1);
    EXPECT_EQ(kit::FileSync(nullptr), -1);
}

TEST(Files, BadPathsAndHandles) {
    EXPECT_EQ(kit::FileOpen("/nonexistent/file.csv", 0), 0);
    EXPECT_EQ(kit::FileOpen(nullptr, 0), 0);
    // Not regular files: a device that never ends must not be read into memory, nor a folder.
    EXPECT_EQ(kit::FileOpen("/dev/zero", 0), 0);
    EXPECT_EQ(kit::FileOpen(TestTemp().c_str(), 0), 0);
    EXPECT_EQ(kit::LoadImage("/dev/zero", 0), -1);
    char buf[4];
    for (int32_t bad : {-1, 0, 12345, 0x7FFFFFFF}) {
        EXPECT_EQ(kit::FileAtEnd(bad), -1);
        EXPECT_EQ(kit::FileReadLine(buf, 4, bad), -1);
        EXPECT_EQ(kit::FileRead(buf, 4, bad), -1);
        EXPECT_EQ(kit::FileSeek(bad, 0), -1);
        EXPECT_EQ(kit::FileTell(bad), -1);
        EXPECT_EQ(kit::ReleaseHandle(bad), -1);
        EXPECT_EQ(kit::IsHandleLoading(bad), -1);
    }
}

TEST(Loader, BackgroundOpensFinishAndMissingFilesReportFailure) {
    const std::string good = WriteTemp("async.txt", "hello\n");
    kit::SetAsyncLoading(1);
    std::vector<int32_t> handles;
    for (int i = 0; i < 20; ++i) handles.push_back(kit::FileOpen(good.c_str(), 0));
    const int32_t missing = kit::FileOpen("/nonexistent/async.txt", 0);
    kit::SetAsyncLoading(0);
    EXPECT_GT(missing, 0);  // a background open hands out its handle at once
    // The checks below need settled handles: a load still pending would have no final state to
    // test.
    while (kit::GetPendingLoadCount() > 0) {
    }
    EXPECT_EQ(kit::IsHandleLoading(missing), -1);
    char buf[16];
    for (int32_t h : handles) {
        EXPECT_EQ(kit::IsHandleLoading(h), 0);
        EXPECT_EQ(kit::FileReadLine(buf, 16, h), 5);
        kit::ReleaseHandle(h);
    }
    EXPECT_EQ(kit::FileReadLine(buf, 16, missing), -1);
    // A failed background open still occupies its handle, which has to be released like a good
    // one.
    EXPECT_EQ(kit::ReleaseHandle(missing), 0);
}

}  // namespace
