// Files a stranger's machine can name to hang the game or fill its memory: fifos where data
// files are expected, PNGs libpng declines, pictures whose data ends early, decoded sizes past
// the budget, and paths that lead out of the machine folder. Every load runs under a time guard,
// so a regression fails instead of hanging the suite.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <libdeflate.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/decode_budget.h"
#include "platform/kit.h"
#include "support/TestTemp.h"

namespace {

namespace fs = std::filesystem;

// Runs `load` on a thread of its own and fails the test when it takes more than five seconds;
// a hung read of `fifo` is then released by opening the fifo's other end.
bool FinishesInTime(const std::function<bool()>& load, const std::string& fifo = "") {
    std::packaged_task<bool()> task(load);
    std::future<bool> result = task.get_future();
    std::thread thread(std::move(task));
    const bool inTime = result.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!inTime && !fifo.empty()) {
        const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    thread.join();
    EXPECT_TRUE(inTime) << "the load hung";
    return inTime && result.get();
}

std::vector<kit::Diagnostic> Collected(const std::function<void()>& run) {
    kit::DiagnosticCollector log;
    run();
    return log.Take();
}

bool AnyMentions(const std::vector<kit::Diagnostic>& diagnostics, const std::string& text) {
    for (const kit::Diagnostic& d : diagnostics)
        if (d.text.find(text) != std::string::npos) return true;
    return false;
}

std::string Chunk(const char* type, const std::string& body, uint32_t length) {
    std::string out;
    for (int i = 3; i >= 0; --i) out.push_back(char(length >> (8 * i)));
    const std::string typed = std::string(type, 4) + body;
    out += typed;
    const uint32_t crc = libdeflate_crc32(0, typed.data(), typed.size());
    for (int i = 3; i >= 0; --i) out.push_back(char(crc >> (8 * i)));
    return out;
}
std::string Chunk(const char* type, const std::string& body) { return Chunk(type, body, uint32_t(body.size())); }

std::string Deflated(const std::string& bytes) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    std::string out(libdeflate_zlib_compress_bound(c, bytes.size()), '\0');
    out.resize(libdeflate_zlib_compress(c, bytes.data(), bytes.size(), out.data(), out.size()));
    libdeflate_free_compressor(c);
    return out;
}

std::string Header(uint32_t w, uint32_t h, uint8_t depth, uint8_t colour) {
    std::string b;
    for (uint32_t v : {w, h})
        for (int i = 3; i >= 0; --i) b.push_back(char(v >> (8 * i)));
    b += std::string{char(depth), char(colour), 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", b);
}

std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = TestTemp() + "hostile_" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SelectBackend(kit::Backend::Headless);
        ASSERT_EQ(kit::KitInit(), 0);
        kit::SetAsyncLoading(0);
    }
    void TearDown() override { kit::KitEnd(); }
};

// A fifo named as a data file, a picture, a sound, a font data file or a file read whole is
// refused at once with a log line, instead of waiting for a writer for ever.
TEST_F(HostileFiles, AFifoIsRefusedByEveryReaderWithALogLine) {
    const std::string fifo = TestTemp() + "hostile_fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* reader;
        std::function<bool()> load;
    } cases[] = {
        {"FileOpen", [&] { return kit::FileOpen(fifo.c_str(), 0) != 0; }},
        {"LoadImage", [&] { return kit::LoadImage(fifo.c_str(), 0) != -1; }},
        {"LoadPixelImage", [&] { return kit::LoadPixelImage(fifo.c_str()) != -1; }},
        {"LoadSound", [&] { return kit::LoadSound(fifo.c_str(), 1, -1) != -1; }},
        {"LoadFont", [&] { return kit::LoadFont(fifo.c_str(), 0) != -1; }},
        {"LoadModel", [&] { return kit::LoadModel(fifo.c_str()) != -1; }},
        {"ReadWholeFile", [&] {
             std::string text;
             return kit::ReadWholeFile(fifo, text);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        bool loaded = true;
        const auto log = Collected([&] { loaded = FinishesInTime(c.load, fifo); });
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(AnyMentions(log, "通常のファイルではない")) << c.reader;
    }
    // A link is followed unless the caller asks otherwise.
    const std::string link = TestTemp() + "hostile_link";
    const std::string file = Write("target", "x");
    ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
    const int followed = kit::OpenForReading(link.c_str());
    EXPECT_GE(followed, 0);
    if (followed >= 0) ::close(followed);
    EXPECT_EQ(kit::OpenForReading(link.c_str(), kit::kOpenNoFollow), -1);
    fs::remove(fifo);
    fs::remove(link);
    fs::remove(file);
}

// The two PNGs that sent SDL_image into an endless loop: libpng declines them, and the load
// fails without another decoder trying. A palette PNG that is whole still loads through libpng.
TEST_F(HostileFiles, APngLibpngDeclinesFailsItsLoad) {
    const std::string palette = Chunk("PLTE", std::string("\xff\0\0\0\xff\0", 6));
    // 8 + 25 + a tRNS chunk claiming 4096 bytes of which the file holds 16: 57 bytes.
    const std::string trns = Header(2, 2, 8, 3) + palette.substr(0, 0) +
                             std::string("\0\0\x10\0tRNS", 8) + std::string(16, '\x80');
    ASSERT_EQ(trns.size(), 57u);
    std::string rows = std::string("\0\0\1\0\1\0", 6);
    const std::string packed = Deflated(rows);
    const std::string whole = Header(2, 2, 8, 3) + palette + Chunk("IDAT", packed) + Chunk("IEND", "");
    const std::string cut = Header(2, 2, 8, 3) + palette + Chunk("IDAT", packed.substr(0, 4)) + Chunk("IEND", "");
    for (const auto& [name, bytes] : {std::pair{"trns.png", trns}, std::pair{"cut-idat.png", cut}}) {
        SCOPED_TRACE(name);
        const std::string path = Write(name, bytes);
        EXPECT_FALSE(FinishesInTime([&] { return kit::LoadImage(path.c_str(), 0) != -1; }));
        fs::remove(path);
    }
    const std::string path = Write("palette.png", whole);
    int32_t image = -1;
    ASSERT_TRUE(FinishesInTime([&] { return (image = kit::LoadImage(path.c_str(), 0)) != -1; }));
    int32_t w = 0, h = 0;
    kit::GetImageSize(image, &w, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    fs::remove(path);
}

// Headers that promise more pixels than the file holds are refused before anything is decoded.
TEST_F(HostileFiles, PicturesWhoseDataEndsEarlyAreRefusedWithALogLine) {
    std::string tga(18, '\0');
    tga[2] = 2;                      // uncompressed true colour
    tga[12] = 0; tga[13] = 0x40;     // 16384 wide
    tga[14] = 0; tga[15] = 0x40;     // 16384 high
    tga[16] = 24;
    tga += std::string(100, '\x7f');
    std::string jpeg("\xff\xd8\xff\xc0\x00\x11\x08\x40\x00\x40\x00\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 21);
    jpeg += std::string("\xff\xd9", 2);  // a frame, no scan
    std::string bmp = "BM" + std::string(12, '\0');
    bmp[10] = 54;
    std::string info(40, '\0');
    info[0] = 40;
    info[4] = 0; info[5] = 0x10;  // 4096 wide
    info[8] = 0; info[9] = 0x10;  // 4096 high
    info[12] = 1;
    info[14] = 24;
    bmp += info + std::string(64, '\0');
    for (const auto& [name, bytes] :
         {std::pair{"big.tga", tga}, std::pair{"frame.jpg", jpeg}, std::pair{"short.bmp", bmp}}) {
        SCOPED_TRACE(name);
        const std::string path = Write(name, bytes);
        bool loaded = true;
        const auto log = Collected([&] { loaded = FinishesInTime([&] { return kit::LoadImage(path.c_str()) != -1; }); });
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(AnyMentions(log, "データが途中で終わっています")) << name;
        fs::remove(path);
    }
}

// Decoded pictures and sounds share one budget: the load that would pass it is refused with a
// line naming its file, and releasing a picture gives its share back.
TEST_F(HostileFiles, DecodedPicturesShareOneBudget) {
    std::string rows;
    for (int y = 0; y < 64; ++y) rows += '\0' + std::string(64 * 4, '\x55');
    const std::string packed = Deflated(rows);
    const std::string path = Write("64.png", Header(64, 64, 8, 6) + Chunk("IDAT", packed) + Chunk("IEND", ""));
    const int64_t before = kit::detail::DecodedBudgetLeft();
    kit::detail::SetDecodedBudget(int64_t{64} * 64 * 4 * 2 + (int64_t{2} << 30) - before);  // room for two
    const int32_t first = kit::LoadImage(path.c_str());
    const int32_t second = kit::LoadImage(path.c_str());
    int32_t third = 0;
    const auto log = Collected([&] { third = kit::LoadImage(path.c_str()); });
    EXPECT_NE(first, -1);
    EXPECT_NE(second, -1);
    EXPECT_EQ(third, -1);
    EXPECT_TRUE(AnyMentions(log, path)) << "the line names the entry";
    kit::ReleaseHandle(first);
    const int32_t again = kit::LoadImage(path.c_str());
    EXPECT_NE(again, -1) << "a released picture gives its share back";
    kit::ReleaseHandle(second);
    kit::ReleaseHandle(again);
    kit::detail::SetDecodedBudget(kit::detail::kDefaultDecodedBudget);
    EXPECT_EQ(kit::detail::DecodedBudgetLeft(), before);
    fs::remove(path);
}

// Where a path a machine names leads.
TEST(MachinePaths, PathsThatLeaveTheMachineFolderAreKnown) {
    const fs::path machine = fs::path(TestTemp()) / "hostile_machine";
    fs::create_directories(machine / "data");
    fs::create_symlink("/etc", machine / "data/etc");
    fs::create_symlink("/etc/passwd", machine / "data/passwd.txt");
    fs::create_symlink("../data", machine / "data/self");
    const struct {
        const char* name;
        kit::PathEscape expected;
    } cases[] = {
        {"data/picture.png", kit::PathEscape::kInside},
        {"data/../data/picture.png", kit::PathEscape::kInside},
        {"data/self/picture.png", kit::PathEscape::kInside},
        {"/etc/passwd", kit::PathEscape::kAbsolute},
        {"../../../../etc/passwd", kit::PathEscape::kClimbsOut},
        {"data/../../x", kit::PathEscape::kClimbsOut},
        {"data/passwd.txt", kit::PathEscape::kLinkOut},
        {"data/etc/passwd", kit::PathEscape::kLinkOut},
        {"data/etc/not-there", kit::PathEscape::kLinkOut},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::CheckMachinePath(machine.string(), c.name), c.expected) << c.name;
    fs::remove_all(machine);
}

TEST(EscapeControls, WritesControlCharactersAsEscapes) {
    EXPECT_EQ(kit::EscapeControls("../x\nFAKE: fine\r\t\x01\x7f"), "../x\\nFAKE: fine\\r\\t\\x01\\x7F");
    EXPECT_EQ(kit::EscapeControls("画像/絵.png"), "画像/絵.png");
}

}  // namespace
