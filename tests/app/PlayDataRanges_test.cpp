// Save files with a valid check byte but values the machine could never have written: each must
// stop the start with a log line naming the field, leave the file as it was, and never reach the
// menu's arithmetic (a stop position of 1073741844 times the symbol height overflowed there).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "HeadlessRun.h"

namespace {

namespace fs = std::filesystem;

// Offsets in a save of the fixture machine after one game: no bonus records, no mode counts,
// three reels, one stop-history record.
constexpr size_t kTotalGamesAt = 4 + 84;
// The counters are nine 4-byte values from offset 88, so the ninth, the countdown, sits at 88 + 32
// = 120.
constexpr size_t kGraphCountdownAt = kTotalGamesAt + 8 * 4;
// One single byte follows the nine counters, which puts the graph's 8-byte length at the odd
// offset 125.
constexpr size_t kGraphAt = 4 + 84 + 9 * 4 + 1;

// Copied with memcpy because the offsets are not aligned for a 64-bit read.
uint64_t U64At(const std::string& b, size_t at) {
    uint64_t v = 0;
    std::memcpy(&v, b.data() + at, 8);
    return v;
}
std::string I32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string U64(uint64_t v) { return std::string(reinterpret_cast<const char*>(&v), 8); }

// The graph is a length and then that many 4-byte points, so everything after it moves with its
// size: an empty graph gives 125 + 8 = 133, two points give 141.
size_t BonusCountAt(const std::string& b) { return kGraphAt + 8 + 4 * U64At(b, kGraphAt); }
// The 16 bytes skipped are the bonus and mode counts. This holds only while both are zero, since
// records would lie in between.
size_t ReelsAt(const std::string& b) { return BonusCountAt(b) + 16; }
// Steps over the reel count and 8 bytes for each of the three reels.
size_t StopHistoryAt(const std::string& b) { return ReelsAt(b) + 4 + 3 * 8; }
size_t FirstStopAt(const std::string& b) { return StopHistoryAt(b) + 8 + 4; }  // record 1, reel 0

// Needed after every edit, otherwise the file would fail its byte sum before any value is looked
// at. If the other bytes add up to 3 modulo 256, the last becomes 253. The string must not be
// empty.
std::string Resealed(std::string bytes) {
    bytes.back() = 0;
    uint8_t sum = 0;
    for (char c : bytes) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    bytes.back() = static_cast<char>(static_cast<uint8_t>(256 - sum));
    return bytes;
}

// One bonus record whose game stopped the left reel at `stop`.
std::string BonusRecord(int32_t stop) {
    // U64(3) is the number of stops that follow, one int32 for each reel.
    std::string r = I32(120) + I32(-50) + I32(300) + I32(8) + I32(0) + U64(3) + I32(stop) + I32(0) + I32(0);
    return r + I32(3) + I32(0) + std::string{1, 1};
}

class PlayDataRanges : public headlessrun::MachineRun {};

TEST_F(PlayDataRanges, ValuesTheMachineCannotWriteStopTheStartAndKeepTheFile) {
    ASSERT_EQ(Run(260, "10 press 3\n30 press UP\n70 press LEFT\n85 press DOWN\n100 press RIGHT\n"), 0);
    const fs::path save = machine / "playData.sav";
    const std::string saved = headlessrun::ReadText(save);
    // The offset helpers and the edits below rely on these two counts.
    ASSERT_EQ(U64At(saved, BonusCountAt(saved)), 0u);
    ASSERT_EQ(U64At(saved, StopHistoryAt(saved)), 1u);

    using Edit = std::function<void(std::string&)>;
    // The place is worked out when the edit runs, on the bytes it is given. In a stop record each
    // reel has a position and then a slip, 4 bytes each, so plus 8 is reel 1's position and plus 3
    // * 8 the bet.
    const auto at = [](size_t (*where)(const std::string&), size_t plus, int32_t v) -> Edit {
        return [=](std::string& b) { b.replace(where(b) + plus, 4, I32(v)); };
    };
    const auto fixed = [](size_t offset, int32_t v) -> Edit {
        return [=](std::string& b) { b.replace(offset, 4, I32(v)); };
    };
    struct Case {
        const char* what;
        Edit edit;
        const char* logged;  // "" when the file loads
    };
    const Case cases[] = {
        {"a stop position far beyond the strip", at(FirstStopAt, 0, 1073741844),
         "停止履歴の1件目のリール0の停止位置（1073741844）"},
        {"a stop position just beyond the strip", at(FirstStopAt, 8, 21), "リール1の停止位置（21）"},
        {"no stop position (-1) is allowed", at(FirstStopAt, 0, -1), ""},
        {"a stop position below -1", at(FirstStopAt, 0, -2), "停止位置（-2）"},
        {"a slip beyond the strip", at(FirstStopAt, 4, 99), "のすべり（99）"},
        {"a first-stopped reel far beyond the reels", at(FirstStopAt, 3 * 8 + 4, 1073741824),
         "第一停止リール（1073741824）"},
        {"a bet of 4", at(FirstStopAt, 3 * 8, 4), "ベット（4）"},
        {"a reel position beyond the strip", at(ReelsAt, 4, 21), "リール0の位置（21）"},
        {"a reel position of -1", at(ReelsAt, 4 + 8, -1), "リール1の位置"},
        {"a stop-button position of 2.3e20 (no int32 or int64 has it)",
         [](std::string& b) {
             // This field is a float, so its bit pattern is carried through an int32 unchanged.
             const float huge = 2.3e20f;
             int32_t bits = 0;
             std::memcpy(&bits, &huge, 4);
             b.replace(ReelsAt(b) + 8, 4, I32(bits));
         },
         "リール0の停止ボタン時の位置（2.3e+20）"},
        {"a total game count with no room for one more", fixed(kTotalGamesAt, INT32_MAX), "総ゲーム数"},
        {"a graph countdown past its interval", fixed(kGraphCountdownAt, 11), "グラフまでのゲーム数（11）"},
        {"a bonus record stopped beyond the strip",
         [](std::string& b) { b.replace(BonusCountAt(b), 8, U64(1) + BonusRecord(1073741844)); },
         "ボーナス履歴の1件目のリール0の停止位置（1073741844）"},
        {"a bonus record within the strip loads",
         [](std::string& b) { b.replace(BonusCountAt(b), 8, U64(1) + BonusRecord(20)); }, ""},
        {"31 stop-history records",
         [](std::string& b) {
             const size_t h = StopHistoryAt(b);
             // A record is 36 bytes: its reel count, three position and slip pairs, the bet and
             // the first-stopped reel.
             const std::string record = b.substr(h + 8, 4 + 3 * 8 + 8);
             std::string more;
             for (int k = 0; k < 30; ++k) more += record;
             b.replace(h, 8, U64(31));
             // Thirty copies go in after the existing record, making 31 so that the count and the
             // data agree.
             b.insert(h + 8 + record.size(), more);
         },
         "停止履歴の件数（31）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the good save, so edits do not add up.
        std::string bytes = saved;
        c.edit(bytes);
        bytes = Resealed(bytes);
        headlessrun::Write(save, bytes);
        const int code = Run(5, "");
        const std::string log = Log();
        if (*c.logged == '\0') {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(log, "");
            continue;
        }
        EXPECT_NE(code, 0);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // The field's name alone could come from another error; this word, "out of range", shows
        // that the range check refused it.
        EXPECT_NE(log.find("範囲外"), std::string::npos) << log;
        EXPECT_EQ(headlessrun::ReadText(save), bytes) << "the player's file must stay as it was";
    }
}

}  // namespace
