/*
 * Holds a whole save file in memory and decodes it front to back as little-endian fields. Open
 * comes first, because good_ starts false and each read depends on it. ByteSumIsZero belongs
 * before the first field, since it rewinds the stream. The typed reads all end in ReadBytes, which
 * clears good_ on a short read, and no later read sets it again.
 */
#include "slot/PlayDataReader.h"

#include <cstring>

#include "platform/kit.h"

bool CPlayDataReader::Open(const std::string& filePath) {
    std::string bytes;
    if (!kit::ReadWholeFile(filePath, bytes)) return false;
    stream.str(std::move(bytes));
    stream.seekg(0, std::ios::end);
    const std::streamoff end = stream.tellg();
    stream.seekg(0, std::ios::beg);
    good_ = stream.good() && end >= 0;
    size_ = good_ ? static_cast<uint64_t>(end) : 0;
    return good_;
}

bool CPlayDataReader::ByteSumIsZero() {
    if (!good_) return false;
    // The sum wraps at 256: bytes 200 and 56 give 0.
    uint8_t sum = 0;
    char buffer[65536];
    // The last block is usually short, which fails the read but still leaves gcount bytes to add.
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
        const std::streamsize n = stream.gcount();
        for (std::streamsize i = 0; i < n; ++i) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(buffer[i]));
        if (!stream) break;
    }
    const bool completed = stream.eof() && !stream.bad();
    // Reaching the end left the fail bit set, and seekg does nothing until it is cleared.
    stream.clear();
    stream.seekg(0, std::ios::beg);
    good_ = completed && stream.good();
    return good_ && sum == 0;
}

uint64_t CPlayDataReader::Remaining() {
    const std::streamoff at = stream.tellg();
    if (at < 0 || static_cast<uint64_t>(at) > size_) return 0;
    return size_ - static_cast<uint64_t>(at);
}

bool CPlayDataReader::ReadBytes(uint8_t* bytes, size_t n) {
    if (!good_) return false;
    if (n > 0 && !stream.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(n))) good_ = false;
    return good_;
}

bool CPlayDataReader::ReadInt32(int32_t& v) {
    uint8_t b[4];
    if (!ReadBytes(b, 4)) return false;
    v = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}

bool CPlayDataReader::ReadInt64(int64_t& v) {
    int32_t low = 0, high = 0;
    if (!ReadInt32(low) || !ReadInt32(high)) return false;
    // The low half comes first; it goes through uint32_t so that a negative low does not
    // sign-extend over the high half.
    v = static_cast<int64_t>(uint64_t{static_cast<uint32_t>(high)} << 32 | static_cast<uint32_t>(low));
    return true;
}

bool CPlayDataReader::ReadU64(uint64_t& v) {
    uint8_t b[8];
    if (!ReadBytes(b, 8)) return false;
    v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | b[i];
    return true;
}

bool CPlayDataReader::ReadFloat(float& v) {
    int32_t bits = 0;
    if (!ReadInt32(bits)) return false;
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool CPlayDataReader::ReadBool(bool& v) {
    uint8_t b = 0;
    if (!ReadBytes(&b, 1)) return false;
    v = b != 0;
    return true;
}

bool CPlayDataReader::ReadBool(uint8_t& v) {
    bool b = false;
    if (!ReadBool(b)) return false;
    v = b ? 1 : 0;
    return true;
}

bool CPlayDataReader::ReadCount(uint64_t& n, uint64_t minBytesEach) {
    uint64_t count = 0;
    if (!ReadU64(count)) return false;
    // Dividing avoids the overflow that count * minBytesEach could have: with 10 bytes left and 4
    // each, 2 passes and 3 fails.
    if (minBytesEach > 0 && count > Remaining() / minBytesEach) {
        good_ = false;
        return false;
    }
    n = count;
    return true;
}

bool CPlayDataReader::ReadString(std::string& s) {
    uint64_t n = 0;
    if (!ReadCount(n, 1)) return false;
    // ReadCount has bounded n by the bytes left, so this allocation cannot exceed the file's size.
    std::string text(static_cast<size_t>(n), '\0');
    if (!ReadBytes(reinterpret_cast<uint8_t*>(text.data()), text.size())) return false;
    s = std::move(text);
    return true;
}
