// Reel-stop control: reading the control file, starting the reels and accepting stop presses.
#include "slot/ReelController.h"

#include <algorithm>
#include <cmath>

#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"
#include "platform/kit.h"
#include "slot/Reel.h"

namespace {

constexpr const char* kKey = "control";
constexpr size_t kHeaderSize = 5;
constexpr size_t kWordSize = 8;
constexpr int32_t kAnyPosition = 31;

// Folds the bytes in from the last to the first, so the first byte ends up lowest: bytes 34 12
// (hex) give 0x1234. At most 8 bytes fit the result.
uint64_t ReadLE(const uint8_t* p, int32_t bytes) {
    uint64_t value = 0;
    for (int32_t i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

// The lowest reel number other than `reel`.

bool PositionMatches(int32_t keyPosition, int32_t position) {
    // 31 fits the five bits of a key field but lies outside the real positions 0 to 20, so it
    // cannot be mistaken for one.
    return keyPosition == kAnyPosition || keyPosition == position;
}

}  // namespace

// Keys begin only after the words that are found by plain index: word 129 on for type 1, word 3 on
// for types 2 and 3. In type 3 one key covers two words, so it stands before words 3, 5, 7 and so
// on. The answer depends on k, so the parser has to ask again before each word.
int32_t ControlKeySize(uint8_t type, size_t k) {
    switch (type) {
        case 1:
            return k >= CReelController::kType1Words ? 2 : 0;
        case 2:
            return k >= 3 ? 2 : 0;
        case 3:
            return k >= 3 && k % 2 == 1 ? 1 : 0;
        default:
            return 0;
    }
}

//--------------------------------------------------------------------------------------------
// Reading the control file
//--------------------------------------------------------------------------------------------
bool CReelController::Load(const CDataList& table, CGetSysDataFromCSV& sysData, int32_t reelCount) {
    stopOrderCode_ = kNoStop;
    reelCount_ = reelCount;
    headers_.clear();
    bodies_.clear();
    presses_.clear();

    const uint32_t index = sysData.GetIndex(kKey);
    const int32_t file = table.GetHandle(index);
    if (index >= table.GetCount() || file == -1) {
        kit::LogFormat("\"%s\"の制御ファイルが見つからないか読み込めません。", kKey);
        return false;
    }
    const kit::DiagnosticPlace place(kit::FilePath(file), 0);
    // The whole file, read in blocks up to its end (its size as the table reported it is only
    // a first guess).
    std::vector<uint8_t> bytes;
    const int64_t reported = table.GetEntry(index).fileSize;
    // The reported size only saves reallocations. One that is not positive or reaches 64 MiB
    // reserves nothing, and the vector then grows as blocks arrive.
    bytes.reserve(reported > 0 && reported < (int64_t{1} << 26) ? static_cast<size_t>(reported) : 0);
    kit::FileSeek(file, 0);
    uint8_t block[4096];
    for (;;) {
        const int32_t n = kit::FileRead(block, sizeof(block), file);
        if (n < 0) {
            kit::LogFormat("\"%s\"の制御ファイルが読み込めません。", kKey);
            return false;
        }
        // Only a read of 0 bytes means the end; a block shorter than the buffer is appended and
        // reading goes on.
        if (n == 0) break;
        bytes.insert(bytes.end(), block, block + n);
    }
    return LoadFromBytes(bytes.data(), bytes.size(), reelCount);
}

// The order matters: grouping needs the parsed records, and the check runs last over what was
// kept. Zero bytes load successfully with no records, after which every press gets -1 from
// ComputeStop.
bool CReelController::LoadFromBytes(const uint8_t* data, size_t size, int32_t reelCount) {
    stopOrderCode_ = kNoStop;
    reelCount_ = reelCount;
    presses_.clear();
    ParseRecords(data, size);
    GroupKeys();
    return CheckRecords();
}

// Builds one entry per record, parallel to bodies_, so a record index serves both; types without
// 2-byte keys keep empty groups. Key 0x8C5F has bit 15 set and order code 3, so it goes to group 8
// + 3 = 11. Must run again whenever the records change, as FindKey2 reads only these groups.
void CReelController::GroupKeys() {
    keyGroups_.assign(bodies_.size(), {});
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (headers_[i].type != 1 && headers_[i].type != 2) continue;
        for (const ControlKey& key : bodies_[i].keys)
            keyGroups_[i][static_cast<size_t>((key.key >> 15 & 1) << 3 | (key.key >> 10 & 7))].push_back(key);
    }
}

// Header and body are stored together only once the whole body has been read, so headers_ and
// bodies_ stay the same length and a cut-off record leaves nothing behind.
void CReelController::ParseRecords(const uint8_t* data, size_t size) {
    headers_.clear();
    bodies_.clear();
    size_t pos = 0;
    // pos never exceeds size, so the unsigned subtraction cannot wrap. Fewer than 5 bytes left
    // over are ignored.
    while (size - pos >= kHeaderSize) {
        ControlRecordHeader header;
        header.flag = static_cast<int8_t>(data[pos]);
        header.bonus = static_cast<int8_t>(data[pos + 1]);
        header.type = data[pos + 2];
        header.length = static_cast<uint16_t>(ReadLE(data + pos + 3, 2));
        const size_t end = pos + header.length;
        if (end > size) return;  // a record cut off by the end of the file ends the reading

        ControlRecordBody body;
        size_t read = pos + kHeaderSize;
        // A length of 5 or less gives an empty body, and the next record then starts right after
        // this header, so the loop still advances.
        while (read < end) {
            const int32_t keySize = ControlKeySize(header.type, body.words.size());
            // Tested against the end of the data, not of the record, because the last key and word
            // may run past the record's length.
            if (size - read < static_cast<size_t>(keySize) + kWordSize) return;  // cut off as well
            if (keySize > 0) {
                // The key takes the index of the word about to be added, which is the current word
                // count.
                body.keys.push_back({static_cast<uint16_t>(ReadLE(data + read, keySize)),
                                     static_cast<int32_t>(body.words.size())});
                read += static_cast<size_t>(keySize);
            }
            body.words.push_back(ReadLE(data + read, kWordSize));
            read += kWordSize;
        }
        headers_.push_back(header);
        bodies_.push_back(std::move(body));
        pos = read;  // the next record starts where this body's last word ended
    }
}

// Every word a table's type may look up must exist: a first-stop word per reel, the fixed
// words of types 0 and 1, and the word (type 3: the two words) after every key.
bool CReelController::CheckRecords() const {
    // Reel numbers index the first words directly, and no table has more than three such words.
    const size_t firstStopWords = static_cast<size_t>(std::min(std::max(reelCount_, 0), 3));
    for (size_t i = 0; i < headers_.size(); ++i) {
        const ControlRecordHeader& h = headers_[i];
        const ControlRecordBody& body = bodies_[i];
        if (h.type > 4) {
            kit::LogFormat(
                "\"%s\"の%zu番目のテーブル（フラグ%d、ボーナス%d）: 種類%dは0から4まででなければなりません。",
                kKey, i + 1, h.flag, h.bonus, h.type);
            return false;
        }
        size_t needed = firstStopWords;
        // 2775 = 3 first-stop words + 6 x 21 for the second stop + 6 x 21 x 21 for the third; the
        // 129 of type 1 is the first two parts.
        if (h.type == 0) needed = kType0Words;
        if (h.type == 1) needed = kType1Words;
        if (body.words.size() < needed) {
            kit::LogFormat(
                "\"%s\"の%zu番目のテーブル（フラグ%d、ボーナス%d、種類%d）: "
                "語が%zu個しかありません（%zu個必要です）。",
                kKey, i + 1, h.flag, h.bonus, h.type, body.words.size(), needed);
            return false;
        }
        // The parser adds a word after every key it keeps, so this can fail only for type 3, when
        // the body ends after the first word of a pair.
        const size_t wordsAfterKey = h.type == 3 ? 2 : 1;
        for (const ControlKey& key : body.keys) {
            if (static_cast<size_t>(key.wordIndex) + wordsAfterKey > body.words.size()) {
                kit::LogFormat(
                    "\"%s\"の%zu番目のテーブル（フラグ%d、ボーナス%d、種類%d）: "
                    "キー0x%04xの指す語%dがテーブルの外にあります。",
                    kKey, i + 1, h.flag, h.bonus, h.type, key.key,
                    key.wordIndex + static_cast<int32_t>(wordsAfterKey) - 1);
                return false;
            }
        }
    }
    return true;
}

//--------------------------------------------------------------------------------------------
// The stop computation
//--------------------------------------------------------------------------------------------
int32_t CReelController::FirstStoppedReelOfCode(int32_t code) {
    // Codes 0 to 5 name two reels and the first of the pair is taken; 6 to 8 carry the reel number
    // directly, so 7 gives 1. Code 9, nothing stopped, falls through to -1.
    if (code >= 0 && code < kStopOrderCount) return StopOrderOfCode(code)[0];
    if (code >= kStopOrderFirstOnly && code < kStopOrderFirstOnly + 3) return code - kStopOrderFirstOnly;
    return -1;
}

void CReelController::ResetPresses() {
    presses_.clear();
    stopOrderCode_ = kNoStop;
}

void CReelController::ForgetThirdPress() {
    if (presses_.size() == 3) presses_.pop_back();
}

int32_t CReelController::FindRecord(int32_t flag, int32_t bonus) const {
    // File order decides: a record for any bonus hides a later one for the exact bonus.
    for (size_t i = 0; i < headers_.size(); ++i) {
        if (headers_[i].flag == flag && (headers_[i].bonus == bonus || headers_[i].bonus == -1)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// The stop-order code after a press of `reel`: 6 + reel for the first press, the two-reel code
// for the second (unless a type-4 table keeps the first-stop code), unchanged after that.
int32_t CReelController::NextOrderCode(int32_t reel, bool keepFirstStopCode) const {
    // Counts the presses before this one, so the caller must add the new press only after asking
    // for the code.
    const size_t h = presses_.size();
    if (h == 0) return kStopOrderFirstOnly + reel;
    if (h == 1 && !keepFirstStopCode) {
        const int32_t first = stopOrderCode_ - kStopOrderFirstOnly;
        return ::StopOrderCode(first, reel);
    }
    return stopOrderCode_;
}

int32_t CReelController::FindKey1(const ControlRecordBody& body, int32_t reel) const {
    // Needs a two-reel code: 0 and 1 halve to reel 0, 2 and 3 to reel 1, 4 and 5 to reel 2. The
    // third press keeps that code, so both later presses can use the same key, each reading its
    // own word of the pair.
    const int32_t first = stopOrderCode_ / 2;
    const int32_t firstStop = presses_[0].stopPosition;
    for (const ControlKey& key : body.keys) {
        if ((key.key >> 5 & 7) == first && PositionMatches(key.key & 31, firstStop)) {
            // With reel 1 stopped first, reel 0 reads the word after the key and reel 2 the one
            // following it.
            return key.wordIndex + (reel != LowestOtherReel(first) ? 1 : 0);
        }
    }
    return -1;
}

int32_t CReelController::FindKey2(size_t record) const {
    if (stopOrderCode_ < 0 || stopOrderCode_ > 7) return -1;  // no key holds such a code
    // One recorded press means the second stop is being looked up, which selects the groups with
    // bit 15 set and leaves the key's low five bits unread. The first match in file order wins, so
    // an "any" key placed early hides later exact ones.
    const bool second = presses_.size() == 1;
    for (const ControlKey& key : keyGroups_[record][static_cast<size_t>((second ? 8 : 0) | stopOrderCode_)]) {
        if (!PositionMatches(key.key >> 5 & 31, presses_[0].stopPosition)) continue;
        if (!second && !PositionMatches(key.key & 31, presses_[1].stopPosition)) continue;
        return key.wordIndex;
    }
    return -1;
}

// The index of the word serving a press of `reel` (the stop-order code already updated for
// it), or -1.
int64_t CReelController::FindWordIndex(size_t record, int32_t reel) const {
    const uint8_t type = headers_[record].type;
    const ControlRecordBody& body = bodies_[record];
    const size_t h = presses_.size();
    const int64_t code = stopOrderCode_;
    // Must come before the reads of presses_[0] below, which need at least one recorded press.
    if (h == 0 || type == 4) return reel;
    if (h > 2) return -1;
    // The computed indexes use where the earlier reels were pressed, while the key searches
    // compare where they stopped.
    const int64_t p1 = presses_[0].pressPosition;
    if (type == 3) return FindKey1(body, reel);
    if (type == 0 || (type == 1 && h == 1)) {
        // Code 3 with a first press at 10 gives 3 + 63 + 10 = 76. A second press at 5 then gives
        // 129 + 21 x 73 + 5 = 1667 for the third stop. The largest index, code 5 with both presses
        // at 20, is 2774, the last word of a complete type-0 table.
        if (h == 1) return 3 + 21 * code + p1;
        return 129 + 21 * (21 * code + p1) + presses_[1].pressPosition;
    }
    if (type == 1 || type == 2) return FindKey2(record);
    return -1;
}

int32_t CReelController::ComputeStop(int32_t flag, int32_t bonus, int32_t reel, int32_t p) {
    // Both refusals come before any change, so a refused press leaves the order code and the press
    // record as they were.
    if (presses_.size() >= static_cast<size_t>(std::max(reelCount_, 0))) return -1;
    if (reel < 0 || reel >= reelCount_ || reel > 2) return -1;

    int32_t stop = -1;
    const int32_t record = FindRecord(flag, bonus);
    if (record < 0) {
        stopOrderCode_ = NextOrderCode(reel, false);
    } else {
        // The code is updated before the lookup because FindWordIndex expects it to include this
        // press, while presses_ must still hold only the earlier ones.
        stopOrderCode_ = NextOrderCode(reel, headers_[static_cast<size_t>(record)].type == 4);
        const int64_t w = FindWordIndex(static_cast<size_t>(record), reel);
        const std::vector<uint64_t>& words = bodies_[static_cast<size_t>(record)].words;
        // The range of p is tested before the slip is read, since a p above 20 would make the
        // shift count in SlipOfWord negative.
        if (w >= 0 && static_cast<size_t>(w) < words.size() && p >= 0 && p < kSymbols) {
            // Adding 21 keeps the left side of % from going negative: a press at 2 with slip 4
            // gives (2 - 4 + 21) % 21 = 19.
            stop = (p - SlipOfWord(words[static_cast<size_t>(w)], p) + kSymbols) % kSymbols;
        }
    }
    // Without a table the press is recorded at its own position, so the later presses of the
    // game see a consistent order and first stop.
    const int32_t recorded = stop >= 0 ? stop : p;
    presses_.push_back({static_cast<uint8_t>(p), static_cast<uint8_t>(recorded)});
    return stop;
}

//--------------------------------------------------------------------------------------------
// Starting the reels and accepting a stop
//--------------------------------------------------------------------------------------------
CGameStops CReelController::StartGame(int32_t flagID, int32_t bonusID, int32_t betNum, size_t reelCount) {
    // Without this the presses of the last game would still count, and ComputeStop would refuse
    // new ones once the record is full.
    ResetPresses();
    return CGameStops::Start(flagID, bonusID, betNum, reelCount);
}

void CReelController::ReportMissingTable(int32_t flag, int32_t bonus, int32_t reel) {
    // The insert reports whether the combination is new. Neither loading nor a new game empties
    // this set, so the once holds for the controller's lifetime.
    if (!reportedMissing_.insert({flag, bonus, reel}).second) return;
    kit::LogFormat(
        "\"%s\"にフラグ%d、ボーナス%dでリール%dを止める制御テーブルがありません。押した位置で止めます。",
        kKey, flag, bonus, reel);
}

CReelStop CReelController::AcceptPress(CReel& reel, int32_t r, const CGameStops& game) {
    // The flows run before the reel motion, so this is the index the last motion update left.
    const int32_t pressed = reel.PositionIndex();
    int32_t s = ComputeStop(game.controlFlag, game.controlBonus, r, pressed);
    if (s == -1) {
        ReportMissingTable(game.controlFlag, game.controlBonus, r);
        s = pressed;
    }
    const uint32_t n = static_cast<uint32_t>(reel.SymbolCount());
    // Has to come before the slip is worked out, as PositionAtPress and StopIndex describe this
    // press only once the reel has accepted it.
    reel.AcceptStop(s);

    const int32_t atPress =
        static_cast<int32_t>(std::floor(reel.PositionAtPress() / static_cast<float>(reel.SymbolHeight())));
    // The slip is measured from the reel itself, so it also holds when no table served the press.
    // Crossing strip index 0 makes the difference negative: pressed at 1 and stopping at 19 of 21
    // gives -18, corrected to 3.
    int32_t slip = atPress - reel.StopIndex();
    if (slip < 0) slip += static_cast<int32_t>(n);
    return {r, s, slip, FirstStoppedReelOfCode(stopOrderCode_)};
}
