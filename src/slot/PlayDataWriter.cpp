/*
 * Encodes values into little-endian bytes and passes them all through WriteBytes, which keeps the
 * running checksum and the failure flag. A save is Open, the items, then Close, which adds the
 * check byte and reports whether everything reached the stream.
 */
#include "slot/PlayDataWriter.h"

#include <cstring>

bool CPlayDataWriter::Open(const std::string& filePath) {
    if (stream.is_open()) stream.close();
    stream.clear();
    stream.open(filePath, std::ios::binary | std::ios::out | std::ios::trunc);
    checksum = 0;
    good_ = stream.is_open() && stream.good();
    return good_;
}

bool CPlayDataWriter::Close() {
    // A checksum of 250 gives 6, and 0 gives 256, which the cast turns into 0. WriteBytes adds
    // this byte too, so checksum must end at 0.
    const uint8_t check = static_cast<uint8_t>(256 - checksum);  // modulo 256
    WriteBytes(&check, 1);
    bool ok = good_ && checksum == 0;
    if (stream.is_open()) {
        stream.close();
        // Buffered bytes may be written out only by close, so its failure has to be tested as
        // well.
        ok = ok && !stream.fail();
    }
    stream.clear();
    good_ = false;
    return ok;
}

void CPlayDataWriter::WriteBytes(const uint8_t* bytes, size_t n) {
    if (!good_) return;
    stream.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(n));
    if (!stream) {
        good_ = false;
        return;
    }
    for (size_t i = 0; i < n; ++i) checksum = static_cast<uint8_t>(checksum + bytes[i]);
}

void CPlayDataWriter::WriteInt32(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    WriteBytes(b, 4);
}

void CPlayDataWriter::WriteInt64(int64_t v) {
    const uint64_t u = static_cast<uint64_t>(v);
    // Low half first gives the same eight bytes as WriteU64 would for the same bits.
    WriteInt32(static_cast<int32_t>(static_cast<uint32_t>(u)));
    WriteInt32(static_cast<int32_t>(static_cast<uint32_t>(u >> 32)));
}

void CPlayDataWriter::WriteU64(uint64_t v) {
    uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    WriteBytes(b, 8);
}

void CPlayDataWriter::WriteFloat(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    WriteInt32(static_cast<int32_t>(bits));
}

void CPlayDataWriter::WriteBool(bool v) {
    const uint8_t b = v ? 1 : 0;
    WriteBytes(&b, 1);
}

void CPlayDataWriter::WriteString(const std::string& s) {
    WriteU64(s.size());
    WriteBytes(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}
