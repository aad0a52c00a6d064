// PlayDataWriter.h: the writer of the play-data save file. When to save (once per game) is the
// flow sequence's result gameEnded (SlotFlowManager.h).
//
// The file is binary and little-endian: int32 and float32 (raw IEEE bits) take 4 bytes; int64
// is its low then its high 32 bits, each as an int32; u64 is an unsigned little-endian count;
// bool is one byte 0 or 1; a string is its u64 byte length and its bytes. Every byte written
// since Open is added to checksum; Close ends the file with the check byte that makes the sum of
// all its bytes 0 modulo 256.
//
// Rules callers rely on:
//  - After a failed write every later write does nothing and Good() stays false until the next
//    Open, so a block writer may write all its items and test Good() once at the end.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

class CPlayDataWriter {
public:
    // Opens `filePath` for writing, truncating it, and sets checksum to 0. False when it cannot
    // be opened.
    bool Open(const std::string& filePath);
    // Writes the check byte and closes the file. False when any write since Open failed or the
    // file could not be closed cleanly. The stream is ready for the next Open in every case.
    bool Close();

    void WriteInt32(int32_t v);
    void WriteInt64(int64_t v);
    void WriteU64(uint64_t v);
    void WriteFloat(float v);
    void WriteBool(bool v);
    void WriteString(const std::string& s);
    bool Good() const { return good_; }

    std::string path = "/playData.sav";  // appended to "." (the working directory)
    std::ofstream stream;                // open only while a save is being written
    uint8_t checksum = 0;                // running sum of every byte written since the file was opened

private:
    void WriteBytes(const uint8_t* bytes, size_t n);

    bool good_ = false;
};
