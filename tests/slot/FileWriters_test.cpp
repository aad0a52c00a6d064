// The strip and control file writers write exactly what the readers read.
#include <gtest/gtest.h>

#include "data/DataList.h"
#include "platform/kit.h"
#include "slot/ControlFileWriter.h"
#include "slot/ReelController.h"
#include "slot/SlotMachine.h"
#include "slot/SlotTestSupport.h"
#include "slot/StripFileWriter.h"

namespace {

using W = CControlFileWriter;

// Writes one table of each type 0 to 4 and expects the reader to return the same headers and
// bodies in the same order. Flags -128 and 127 as well as bonus -1 and 127 test the sign and
// limits of the one-byte header fields.
TEST(ControlFileWriter, EveryTableTypeRoundTripsThroughTheReader) {
    W w;
    w.BeginTable(0, -1, 0);
    // The multiplier gives each word a different value, so a swapped, skipped or shifted word
    // cannot compare equal.
    for (size_t k = 0; k < CReelController::kType0Words; ++k) w.AddWord(k * 0x0123456789ull);
    w.BeginTable(1, 2, 1);
    for (size_t k = 0; k < CReelController::kType1Words; ++k) w.AddWord(~k);
    w.AddKeyedWord(0x1234, 1);
    w.AddKeyedWord(0xFFFF, 0xFFFFFFFFFFFFFFFFull);
    w.BeginTable(-128, 127, 2);
    for (int32_t k = 0; k < 3; ++k) w.AddWord(W::UniformSlipWord(k));
    w.AddKeyedWord(W::Key2(true, 5, W::kAny, 0), 7);
    w.BeginTable(3, -1, 3);
    for (int32_t k = 0; k < 3; ++k) w.AddWord(0);
    // Type 3 takes its words after the first three in pairs: a keyed word followed by one without
    // a key. The key must fit in one byte, so 0xFF is the largest one possible.
    w.AddKeyedWord(W::Key1(2, 20), 8);
    w.AddWord(9);
    w.AddKeyedWord(0xFF, 10);
    w.AddWord(11);
    w.BeginTable(4, -1, 4);
    // Twenty-one slips of three bits fill bits 0 to 62. Setting only bit 63 shows that the unused
    // top bit is carried through as well.
    for (int32_t k = 0; k < 3; ++k) w.AddWord(1ull << 63);

    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(w.Bytes(bytes, &error)) << error;
    CReelController control;
    ASSERT_TRUE(control.LoadFromBytes(bytes.data(), bytes.size(), 3));
    ASSERT_EQ(control.Headers().size(), w.Tables().size());
    size_t offset = 0;
    for (size_t i = 0; i < w.Tables().size(); ++i) {
        const ControlTable& written = w.Tables()[i];
        const ControlRecordHeader& read = control.Headers()[i];
        EXPECT_EQ(read.flag, written.flag);
        EXPECT_EQ(read.bonus, written.bonus);
        EXPECT_EQ(read.type, written.type);
        EXPECT_EQ(control.Bodies()[i], written.body) << "table " << i;
        // Adding up the lengths catches a length that is too long or too short even when the
        // bodies happen to compare equal.
        offset += read.length;
    }
    EXPECT_EQ(offset, bytes.size());  // each length covers its record exactly
}

TEST(ControlFileWriter, WordsAndKeysMustSitWhereTheTypeReadsThem) {
    // Each table: its type, then its words in order, a key written as a word's "key" (-1 = none).
    struct Case {
        const char* what;
        uint8_t type;
        std::vector<int32_t> keys;
    };
    // The first three words of a table take no key, so the faulty word in the short cases is word
    // 3 or later. The long case has 8192 words of 8 bytes, 65536 bytes before the header is
    // counted, which a 16-bit length cannot hold.
    const std::vector<int32_t> three(3, -1);
    auto plus = [](std::vector<int32_t> v, std::initializer_list<int32_t> more) {
        v.insert(v.end(), more);
        return v;
    };
    const Case cases[] = {
        {"type 2 word 3 without a key", 2, plus(three, {-1})},
        {"type 0 word with a key", 0, plus(three, {1})},
        {"type 3 even word with a key", 3, plus(three, {1, 1})},
        {"type 3 key above one byte", 3, plus(three, {0x100, -1})},
        {"record longer than 65535 bytes", 4, std::vector<int32_t>(8192, -1)},
    };
    for (const Case& c : cases) {
        W w;
        w.BeginTable(1, -1, c.type);
        for (int32_t key : c.keys) {
            // A negative entry stands for a plain word. The cast below is therefore reached only
            // by real keys, and 0x100 arrives there unchanged.
            if (key < 0) {
                w.AddWord(0);
            } else {
                w.AddKeyedWord(static_cast<uint16_t>(key), 0);
            }
        }
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(w.Bytes(bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(ControlFileWriter, SlipWordsAndKeysUseTheDocumentedBits) {
    // Position p sits at bit 60 - 3p: position 0 at bits 60 to 62, position 20 at bits 0 to 2.
    // With 5 at position 0 the word is 5 shifted left by 60.
    std::array<uint8_t, 21> slips{};
    slips[0] = 5;
    EXPECT_EQ(W::SlipWord(slips), 5ull << 60);
    slips[0] = 0;
    slips[20] = 3;
    EXPECT_EQ(W::SlipWord(slips), 3ull);
    for (int32_t p = 0; p < 21; ++p) EXPECT_EQ(SlipOfWord(W::UniformSlipWord(6), p), 6);
    // The two-byte key holds the second-stop mark in bit 15, the order code from bit 10, the first
    // stop from bit 5 and the second stop in the low bits. This one is 0x93E2.
    EXPECT_EQ(W::Key2(true, 4, 31, 2), 0x8000 | 4 << 10 | 31 << 5 | 2);
    EXPECT_EQ(W::Key1(2, 17), 2 << 5 | 17);
}

TEST(StripFileWriter, StripsRoundTripThroughTheReelLoader) {
    CStripFileWriter strips;
    const std::vector<int32_t> left = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    std::vector<int32_t> centre(21), right(21);
    for (int32_t j = 0; j < 21; ++j) {
        centre[static_cast<size_t>(j)] = 20 - j;
        right[static_cast<size_t>(j)] = j == 3 ? -1 : 0x7FFFFFFF - j;  // the full int32 range survives
    }
    ASSERT_TRUE(strips.SetStrip(0, left));
    ASSERT_TRUE(strips.SetStrip(1, centre));
    ASSERT_TRUE(strips.SetStrip(2, right));
    // Only reels 0 to 2 exist. The refused strip must add no bytes, so the size stays at 3 strips
    // of 21 four-byte symbols, 252 bytes.
    EXPECT_FALSE(strips.SetStrip(3, left));
    EXPECT_EQ(strips.Bytes().size(), 21u * 3 * 4);

    W control;
    // The reels are loaded together with a control file, so a minimal one is supplied: a type 4
    // table needs just one word per reel.
    control.BeginTable(0, -1, 4);
    for (int32_t r = 0; r < 3; ++r) control.AddWord(0);
    std::vector<uint8_t> controlBytes;
    ASSERT_TRUE(control.Bytes(controlBytes));

    slottest::MachineFiles files("roundtrip");
    // The three reel rows below name this same file by its index, so the loader has to give each
    // reel its own run of 21 symbols, in reel order.
    const int32_t stripIndex = files.Add("", "strip.bin", strips.Bytes());
    const std::string n = std::to_string(stripIndex);
    files.Add("reelCha", "reel.csv",
              "#C,0,1,0,0,120,100\n"
              "#O,0," +
                  n +
                  ",21,80,300\n"
                  "#O,1," +
                  n +
                  ",21,80,300\n"
                  "#O,2," +
                  n + ",21,80,300\n");
    files.Add("control", "control.bin", controlBytes);
    files.Load();

    CSlotMachine core;
    ASSERT_TRUE(core.LoadReels(files.table, files.sysData));
    ASSERT_EQ(core.reels.size(), 3u);
    EXPECT_EQ(core.reels[0].Strip(), left);
    EXPECT_EQ(core.reels[1].Strip(), centre);
    EXPECT_EQ(core.reels[2].Strip(), right);
}

}  // namespace
