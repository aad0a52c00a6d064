/*
 * Collects control tables in memory and turns them into the bytes of a control file. Each added
 * word, with or without a key, goes to the newest table. Keys are not checked while adding: Bytes
 * compares them with what the table type needs, and Save writes only when that succeeds. The
 * static helpers pack slips and stop positions into the words and keys that callers add.
 */
#include "slot/ControlFileWriter.h"

#include <fstream>

namespace {

void PutLE(std::vector<uint8_t>& out, uint64_t value, int32_t bytes) {
    for (int32_t b = 0; b < bytes; ++b) out.push_back(static_cast<uint8_t>(value >> (8 * b)));
}

bool Fail(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
    return false;
}

}  // namespace

void CControlFileWriter::BeginTable(int8_t flag, int8_t bonus, uint8_t type) {
    tables_.push_back({flag, bonus, type, {}});
}

void CControlFileWriter::AddWord(uint64_t word) {
    // A word added before any table opens one with flag 0, any bonus and type 0.
    if (tables_.empty()) BeginTable(0, -1, 0);
    tables_.back().body.words.push_back(word);
}

void CControlFileWriter::AddKeyedWord(uint16_t key, uint64_t word) {
    if (tables_.empty()) BeginTable(0, -1, 0);
    ControlRecordBody& body = tables_.back().body;
    // The size is taken before the word is pushed, so it is the index of the word this key
    // precedes.
    body.keys.push_back({key, static_cast<int32_t>(body.words.size())});
    body.words.push_back(word);
}

void CControlFileWriter::AddTable(const ControlTable& table) { tables_.push_back(table); }

bool CControlFileWriter::Bytes(std::vector<uint8_t>& out, std::string* error) const {
    out.clear();
    for (size_t t = 0; t < tables_.size(); ++t) {
        const ControlTable& table = tables_[t];
        const ControlRecordBody& body = table.body;
        const std::string where = "table " + std::to_string(t + 1) + " (flag " + std::to_string(table.flag) +
                                  ", type " + std::to_string(table.type) + "): ";
        std::vector<uint8_t> record;
        PutLE(record, static_cast<uint8_t>(table.flag), 1);
        PutLE(record, static_cast<uint8_t>(table.bonus), 1);
        PutLE(record, table.type, 1);
        PutLE(record, 0, 2);  // the length, filled in below

        // One cursor walks the keys alongside the words, so keys must be stored in rising word
        // order; a key out of turn blocks those behind it and makes the table fail.
        size_t nextKey = 0;
        for (size_t k = 0; k < body.words.size(); ++k) {
            const int32_t keySize = ControlKeySize(table.type, k);
            const bool hasKey =
                nextKey < body.keys.size() && body.keys[nextKey].wordIndex == static_cast<int32_t>(k);
            if (keySize > 0 && !hasKey)
                return Fail(error, where + "word " + std::to_string(k) + " needs a key");
            if (keySize == 0 && hasKey)
                return Fail(error, where + "word " + std::to_string(k) + " cannot have a key");
            if (hasKey) {
                const uint16_t key = body.keys[nextKey++].key;
                if (keySize == 1 && key > 0xFF) {
                    return Fail(error,
                                where + "the key of word " + std::to_string(k) + " does not fit in one byte");
                }
                PutLE(record, key, keySize);
            }
            PutLE(record, body.words[k], 8);
        }
        if (nextKey != body.keys.size()) return Fail(error, where + "a key is out of order or has no word");
        if (record.size() > 0xFFFF) return Fail(error, where + "longer than 65535 bytes");
        // The length includes the 5 header bytes: three words without keys give 5 + 24 = 29,
        // stored as 29, 0.
        record[3] = static_cast<uint8_t>(record.size());
        record[4] = static_cast<uint8_t>(record.size() >> 8);
        out.insert(out.end(), record.begin(), record.end());
    }
    return true;
}

bool CControlFileWriter::Save(const std::string& path, std::string* error) const {
    std::vector<uint8_t> bytes;
    // The bytes are built before the file is opened, so a rejected table leaves an existing file
    // untouched.
    if (!Bytes(bytes, error)) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers both.
    if (!file.flush()) return Fail(error, "cannot write " + path);
    return true;
}

uint64_t CControlFileWriter::SlipWord(const std::array<uint8_t, 21>& slips) {
    uint64_t word = 0;
    // Position 0 lands in bits 60 to 62 and position 20 in bits 0 to 2, with bit 63 left at 0.
    // Slip 1 everywhere gives 0x1249249249249249.
    for (int32_t p = 0; p < 21; ++p) word |= uint64_t{slips[static_cast<size_t>(p)] & 7u} << (60 - 3 * p);
    return word;
}

uint64_t CControlFileWriter::UniformSlipWord(int32_t slip) {
    std::array<uint8_t, 21> slips;
    slips.fill(static_cast<uint8_t>(slip));
    return SlipWord(slips);
}

uint16_t CControlFileWriter::Key2(bool forSecondStop, int32_t code, int32_t firstStop, int32_t secondStop) {
    // Key2(true, 2, kAny, 0) gives 0x8000 | 0x800 | 0x3E0 = 0x8BE0.
    return static_cast<uint16_t>((forSecondStop ? 0x8000 : 0) | (code & 7) << 10 | (firstStop & 31) << 5 |
                                 (secondStop & 31));
}

uint16_t CControlFileWriter::Key1(int32_t firstReel, int32_t firstStop) {
    // The largest result is 7 << 5 | 31 = 255, so the key passes the one-byte check in Bytes.
    return static_cast<uint16_t>((firstReel & 7) << 5 | (firstStop & 31));
}
