// StripFileWriter.h: writes the binary strip file that the reels read.
//
// The file is little-endian int32 symbol numbers in rows of three, one column per reel number
// (0 left, 1 centre, 2 right): strip index j of reel c is the int32 at byte (c + 3j) x 4. Rows
// run to the longest strip; the columns of shorter or missing strips are filled with 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CStripFileWriter {
public:
    static constexpr int32_t kColumns = 3;

    // Sets the strip of reel column c (0 to 2). False for another column.
    bool SetStrip(int32_t column, std::vector<int32_t> strip);

    std::vector<uint8_t> Bytes() const;

    // Writes the file, replacing any file at `path`. False when it cannot be written.
    bool Save(const std::string& path) const;

private:
    std::vector<int32_t> strips_[kColumns];
};
