// ReachCollection.h: the reach-pattern collection: stop patterns the player is rewarded for
// seeing, each counted with the local date and time of its first and latest achievement.
//
// The collection file (the data file of the system-data key "collection") is CSV; lines are
// recognised by their first field, others are ignored:
//     #reelNum,<reel count>                          before the "#colle" rows
//     #listImg,<IndexNo of the picture holding every entry's picture>
//     #secretImg,<IndexNo of the placeholder picture>,<x>,<y>,<width>,<height>
//     #HazureNG,<flag id>,<flag id>,...              up to the first empty column
//     #colle,<picX>,<picY>,<picWidth>,<picHeight>,<leftFirst T>,<ngAllowed T>,<bet>,<gameMode>,
//            <hint T>, then per reel: <kind>,<mask top>,<mask middle>,<mask bottom>
// Entries are numbered 1, 2, ... in file order. A reel's kind is "R" (still spinning), "H", "?"
// or "A" (stopped anywhere), "*" (stopped, with a 10-bit symbol mask per row: "*" = any symbol,
// v >= 0 = v & 1023, -m = every symbol but those of m) or a number (stopped exactly there).
//
// Rules callers rely on:
//  - Load succeeds only for a non-empty file whose "#reelNum" equals the machine's reel count
//    and whose list and placeholder pictures have handles; then recording is on.
//  - Check runs after every stop press of a game and may add the same entry more than once;
//    Record (at the payout) counts each appearance, then forgets the game's matches.
//  - recent holds at most 12 entries, newest first achievement at the front.
#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "data/ReadCSVBase.h"
#include "slot/SlotCollection.h"

class CDataList;

struct ReachCollectionEntry {
    int32_t picX = -1;  // rectangle of the entry's picture in the list picture
    int32_t picY = -1;
    int32_t picWidth = -1;
    int32_t picHeight = -1;
    bool leftFirst = false;  // counts only when the left reel was stopped first
    bool ngStrict = true;    // not counted in games whose flag is one of the "#HazureNG" flags
    int32_t bet = 0;         // the game's bet must equal this
    int32_t gameMode = 0;    // the game's mode must equal this
    bool hint = false;       // shown dimmed instead of the placeholder while not achieved
    int32_t number = 0;      // 1-based id, in file order
    std::vector<int32_t> patterns;  // one code per reel, see CReachCollection::kSpinning etc.
    int32_t count = 0;              // times achieved
    std::string firstTime;          // "yy-mm-dd hh:mm", local time
    std::string latestTime;
};

class CReachCollection;

// Parses the collection file's text (filled with LoadFromHandle) into a collection.
class CReadReachCollectionFromCSV : public IReadCSVBase {
public:
    // Replaces the entries, pictures, NG flags and reel count of `collection` with the file's.
    void Parse(CReachCollection& collection);

    // The lines the reel count and the pictures were read from (0 when the file has none).
    int32_t reelNumLine = 0;
    int32_t listLine = 0;
    int32_t secretLine = 0;
};

class CReachCollection : public ISlotCollection {
public:
    static constexpr int32_t kRecentSize = 12;
    // Pattern codes of one reel. Positive codes are row masks (top << 20 | middle << 10 |
    // bottom); zero and negative codes -p mean "stopped exactly at strip position p".
    static constexpr int32_t kAnyStop = 0x3FFFFFFF;   // "H", "?", "A"
    static constexpr int32_t kSpinning = 0x40000000;  // "R"
    static constexpr int32_t kAllSymbols = 1023;      // the mask "*"

    using Clock = std::function<std::time_t()>;

    // The clock of the achievement dates is the system's; tests may pass their own.
    CReachCollection();
    explicit CReachCollection(Clock clock);

    // Reads the data file of `indexNo` and finds the two pictures. False, with a log line, for a
    // missing or empty file, a reel count other than `reelCount` or a picture without a handle.
    bool Load(const CDataList& table, int32_t indexNo, int32_t reelCount);

    void Check(const CSlotMachine& core, const CSlotState& state) override;
    void Record(bool countIt) override;
    void SetRecording(bool on) override { recording = on; }

    // The entry with id `number`, or null.
    ReachCollectionEntry* FindByNumber(int32_t number);
    // "yy-mm-dd hh:mm", every number two digits.
    static std::string FormatDate(const std::tm& local);

    std::vector<ReachCollectionEntry> entries;
    int32_t secretX = 0, secretY = 0, secretWidth = 0, secretHeight = 0;
    std::vector<int32_t> ngFlags;
    int32_t reelNum = 0;
    int32_t listPicture = -1;    // IndexNo of "#listImg"
    int32_t secretPicture = -1;  // IndexNo of "#secretImg"
    int32_t listHandle = -1;
    int32_t secretHandle = -1;
    std::vector<size_t> matched;  // this game's matches, as indexes into entries
    std::deque<size_t> recent;    // newest first achievement first, at most 12, indexes into entries
    bool recording = false;       // follows "$collectionFlag" every frame

private:
    bool Matches(const ReachCollectionEntry& entry, const CSlotMachine& core) const;
    std::string Now() const;

    Clock clock_;
};
