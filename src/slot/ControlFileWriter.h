// ControlFileWriter.h: writes the binary control file that CReelController reads (the record
// layout, key rules and word meanings are described in ReelController.h).
//
// Typical use:
//     CControlFileWriter writer;
//     writer.BeginTable(flag, -1, 2);                 // flag, any bonus, type 2
//     for (int reel = 0; reel < 3; ++reel) writer.AddWord(CControlFileWriter::UniformSlipWord(0));
//     writer.AddKeyedWord(CControlFileWriter::Key2(true, code, CControlFileWriter::kAny, 0), word);
//     std::string error;
//     if (!writer.Save("control.bin", &error)) ...
// A table's words are numbered from 0 in the order they are added; a word that the table type
// reads with a key must be added with AddKeyedWord, every other word with AddWord.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "slot/ReelController.h"

struct ControlTable {
    int8_t flag = 0;
    int8_t bonus = -1;  // -1 = any
    uint8_t type = 0;
    ControlRecordBody body;  // keys with the index of the word they precede, and the words
};

class CControlFileWriter {
public:
    static constexpr int32_t kAny = 31;  // a key's stop position that matches any position

    // Starts a new table; the words added next belong to it.
    void BeginTable(int8_t flag, int8_t bonus, uint8_t type);
    void AddWord(uint64_t word);
    void AddKeyedWord(uint16_t key, uint64_t word);
    // Adds a whole table, as CReelController::Bodies() holds them.
    void AddTable(const ControlTable& table);

    const std::vector<ControlTable>& Tables() const { return tables_; }

    // The file's bytes. False, with the reason in `error`, when a word lacks the key its table
    // type reads or has one it does not, a 1-byte key is above 255, or a record is longer than
    // 65535 bytes.
    bool Bytes(std::vector<uint8_t>& out, std::string* error = nullptr) const;
    // Writes the file, replacing any file at `path`.
    bool Save(const std::string& path, std::string* error = nullptr) const;

    // A slip word from the slips (0 to 7) of press positions 0 to 20.
    static uint64_t SlipWord(const std::array<uint8_t, 21>& slips);
    // A slip word with the same slip at every press position.
    static uint64_t UniformSlipWord(int32_t slip);
    // 2-byte key: for the 2nd stop (else the 3rd), the stop-order code, the stop positions of
    // the first- and second-stopped reels (kAny for any).
    static uint16_t Key2(bool forSecondStop, int32_t code, int32_t firstStop, int32_t secondStop);
    // 1-byte key: the first-stopped reel and its stop position (kAny for any).
    static uint16_t Key1(int32_t firstReel, int32_t firstStop);

private:
    std::vector<ControlTable> tables_;
};
