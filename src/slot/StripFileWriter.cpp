/*
 * Interleaves up to three strips held in memory into one byte image, which Save builds anew on
 * each call and writes out whole.
 */
#include "slot/StripFileWriter.h"

#include <algorithm>
#include <fstream>

bool CStripFileWriter::SetStrip(int32_t column, std::vector<int32_t> strip) {
    if (column < 0 || column >= kColumns) return false;
    strips_[column] = std::move(strip);
    return true;
}

std::vector<uint8_t> CStripFileWriter::Bytes() const {
    size_t rows = 0;
    for (const std::vector<int32_t>& strip : strips_) rows = std::max(rows, strip.size());
    std::vector<uint8_t> bytes;
    bytes.reserve(rows * kColumns * 4);
    for (size_t j = 0; j < rows; ++j) {
        for (const std::vector<int32_t>& strip : strips_) {
            // The cast keeps a negative number's two's-complement bits: -1 is written as FF FF FF
            // FF.
            const uint32_t value = j < strip.size() ? static_cast<uint32_t>(strip[j]) : 0;
            for (int32_t b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(value >> (8 * b)));
        }
    }
    return bytes;
}

bool CStripFileWriter::Save(const std::string& path) const {
    const std::vector<uint8_t> bytes = Bytes();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open makes the write do nothing, so this one result covers open, write and flush.
    return static_cast<bool>(out.flush());
}
