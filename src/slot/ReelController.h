// ReelController.h: reel-stop control. Where a pressed reel comes to rest is looked up in the
// control table of the game's flag and bonus, by the order in which the reels are stopped and
// by where the earlier reels were pressed and stopped.
//
// The control file (the data file of the system-data key "control") is binary, a sequence of
// records:
//     byte 0     flag number (int8)
//     byte 1     bonus number (int8); -1 = any bonus
//     byte 2     table type, 0 to 4
//     bytes 3-4  record length (uint16, little-endian), counted from byte 0
//     bytes 5-   the body: words of 8 bytes (uint64, little-endian), each optionally preceded by
//                a key, as ControlKeySize says; the body ends when the read position reaches or
//                passes the record's end, and the next record starts at the read position.
// A slip word holds the slip (0 to 7 symbols) for press position p (0 to 20) in bits
// 60 - 3p to 62 - 3p. Stop positions are press - slip modulo 21 (the reels turn towards lower
// strip indexes).
//
// Which word a press reads (c = stop-order code after the 2nd stop, p1 and p2 the press positions
// of the 1st and 2nd stopped reels):
//     type  1st stop    2nd stop             3rd stop
//     0     word[reel]  word[3 + 21c + p1]   word[129 + 21(21c + p1) + p2]
//     1     word[reel]  word[3 + 21c + p1]   2-byte key search
//     2     word[reel]  2-byte key search    2-byte key search
//     3     word[reel]  1-byte key search    1-byte key search
//     4     word[reel]  word[reel]           word[reel]
// 2-byte key: bit 15 set = for the 2nd stop, clear = for the 3rd; bits 10-12 the stop-order code;
// bits 5-9 the stop position of the first-stopped reel, 31 = any; bits 0-4 that of the 2nd,
// 31 = any (3rd stop only). 1-byte key: bits 5-7 the first-stopped reel, bits 0-4 its stop
// position, 31 = any; the word after the key serves the lower-numbered of the two other reels,
// the next word the higher-numbered one.
//
// Stop-order codes: 9 nothing stopped; 6, 7, 8 only reel 0, 1, 2 stopped; then 0 left-centre,
// 1 left-right, 2 centre-left, 3 centre-right, 4 right-left, 5 right-centre.
//
// Rules callers rely on:
//  - Load fails, with a log line naming "control", when the key is missing or the file cannot
//    be read, for a table type above 4, and for a table whose words or keys do not reach every
//    word its type may look up. A record cut off by the end of the file ends the reading quietly;
//    the records before it are kept.
//  - ComputeStop answers -1 when no table serves the press (no record for the flag and bonus, a
//    key search that finds nothing, a press position outside 0 to 20). The press is then still
//    recorded, at its own position (slip 0), so the presses after it see a consistent order.
//  - AcceptPress always stops the reel: where no table serves it, the reel stops where it was
//    pressed and the log names the flag, bonus and reel, once per combination.
//  - The controller writes only its own press record and the pressed reel; the game's stops
//    record is answered to the slot core, which keeps it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

#include "slot/GameStops.h"
#include "slot/StopOrder.h"

class CDataList;
class CGetSysDataFromCSV;
class CReel;

struct ControlRecordHeader {
    int8_t flag = 0;
    int8_t bonus = -1;  // -1 = any
    uint8_t type = 0;   // 0 to 4
    uint16_t length = 0;
};

struct ControlKey {
    uint16_t key = 0;
    int32_t wordIndex = 0;  // the word the key precedes
    bool operator==(const ControlKey&) const = default;
};

struct ControlRecordBody {
    std::vector<ControlKey> keys;
    std::vector<uint64_t> words;
    bool operator==(const ControlRecordBody&) const = default;
};

struct ControlPress {
    uint8_t pressPosition = 0;
    uint8_t stopPosition = 0;
};

// Bytes of the key before word k of a table of this type: 0, 1 or 2.
int32_t ControlKeySize(uint8_t type, size_t k);

// Slip of press position p (0 to 20) in a slip word.
inline int32_t SlipOfWord(uint64_t word, int32_t p) {
    return static_cast<int32_t>((word >> (60 - 3 * p)) & 7);
}

class CReelController {
public:
    static constexpr int32_t kSymbols = 21;      // control tables describe reels of 21 symbols
    static constexpr int32_t kNoStop = kStopOrderNone;  // stop-order code before the first stop
    static constexpr size_t kType0Words = 2775;  // words of a complete type-0 table
    static constexpr size_t kType1Words = 129;   // words before the keys of a type-1 table

    // Reads the control file of the system-data key "control" for `reelCount` reels.
    bool Load(const CDataList& table, CGetSysDataFromCSV& sysData, int32_t reelCount);

    // Reads the records from the bytes of a control file, then checks them. Used by Load.
    bool LoadFromBytes(const uint8_t* data, size_t size, int32_t reelCount);

    // Starts the press record of a new game (stop-order code 9) and answers the game's stops
    // record: the control flag and bonus, stop positions -1, slips 0 for `reelCount` reels, the
    // bet, no reel stopped first. The caller keeps the record (CSlotMachine::StartReels).
    CGameStops StartGame(int32_t flagID, int32_t bonusID, int32_t betNum, size_t reelCount);

    // A press of the stop button of `reel`, reel number r, at full speed: the stop for the game's
    // control flag and bonus (the reel's own position where no table serves it, logged once per
    // flag, bonus and reel), which the reel accepts and slides onto. Answers the stop for the
    // caller to add to the game's record.
    CReelStop AcceptPress(CReel& reel, int32_t r, const CGameStops& game);

    // The stop position for a press of `reel` at position p, given the presses of this game so
    // far, or -1 (see above). Records the press. A press beyond the number of reels, or of a reel
    // that does not exist, answers -1 and records nothing.
    int32_t ComputeStop(int32_t flag, int32_t bonus, int32_t reel, int32_t p);

    // The reel stopped first according to a stop-order code, or -1.
    static int32_t FirstStoppedReelOfCode(int32_t code);

    const std::vector<ControlRecordHeader>& Headers() const { return headers_; }
    const std::vector<ControlRecordBody>& Bodies() const { return bodies_; }
    const std::vector<ControlPress>& Presses() const { return presses_; }
    int32_t StopOrderCode() const { return stopOrderCode_; }
    int32_t ReelCount() const { return reelCount_; }

    // Starts a new press record (stop-order code 9), as StartGame does.
    void ResetPresses();
    // Forgets the third press of the record, so that the tools can try every third press after
    // the same two. The stop-order code stays as the second press left it, as the third press
    // never changes it. Does nothing unless the record holds three presses.
    void ForgetThirdPress();

    // The record that serves a game of this flag and held bonus: the first whose flag matches and
    // whose bonus matches or is -1 (any). -1 when none does.
    int32_t FindRecord(int32_t flag, int32_t bonus) const;

private:
    void ParseRecords(const uint8_t* data, size_t size);
    bool CheckRecords() const;
    int32_t NextOrderCode(int32_t reel, bool keepFirstStopCode) const;
    // Index of the word that serves this press, or -1 when no word does.
    int64_t FindWordIndex(size_t record, int32_t reel) const;
    int32_t FindKey1(const ControlRecordBody& body, int32_t reel) const;
    int32_t FindKey2(size_t record) const;
    void GroupKeys();
    void ReportMissingTable(int32_t flag, int32_t bonus, int32_t reel);

    std::vector<ControlRecordHeader> headers_;
    std::vector<ControlRecordBody> bodies_;
    // Per record, its 2-byte keys grouped by bit 15 and the stop-order code (group (bit 15) x 8 +
    // code), each group in file order: a search looks only at the keys that can match.
    std::vector<std::array<std::vector<ControlKey>, 16>> keyGroups_;
    int32_t stopOrderCode_ = kNoStop;
    int32_t reelCount_ = 0;
    std::vector<ControlPress> presses_;
    std::set<std::tuple<int32_t, int32_t, int32_t>> reportedMissing_;  // (flag, bonus, reel) already logged
};
