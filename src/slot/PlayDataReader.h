// PlayDataReader.h: the reader of the play-data save file (the encodings are in
// PlayDataWriter.h). Made for the one load when the slot game starts and dropped after it.
//
// Rules callers rely on:
//  - Every Read returns false, leaving its target unchanged, when the file ends before the item
//    or the stream fails; after a failure every later Read fails too.
//  - ReadCount refuses a count whose items could not fit into the rest of the file, so a damaged
//    count never makes the caller reserve or loop over more than the file holds.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

class CPlayDataReader {
public:
    // Opens `filePath` for reading. False when there is no such file or it cannot be read.
    bool Open(const std::string& filePath);
    // Reads every byte and adds them modulo 256; true when the sum is 0. Leaves the read
    // position at the start of the file again.
    bool ByteSumIsZero();

    bool ReadInt32(int32_t& v);
    bool ReadInt64(int64_t& v);
    bool ReadU64(uint64_t& v);
    bool ReadFloat(float& v);
    bool ReadBool(bool& v);
    bool ReadBool(uint8_t& v);  // 1 for any non-zero byte
    bool ReadString(std::string& s);
    // A u64 count of items that take at least `minBytesEach` bytes each.
    bool ReadCount(uint64_t& n, uint64_t minBytesEach);
    // Bytes between the read position and the end of the file.
    uint64_t Remaining();

    std::string path = "/playData.sav";  // appended to "." (the working directory)
    std::istringstream stream;  // the whole file, read at Open
    int32_t version = 0;  // the file's first field

private:
    bool ReadBytes(uint8_t* bytes, size_t n);

    uint64_t size_ = 0;
    bool good_ = false;
};
