// The fast PNG decoder. Each chunk's CRC is made right before decoding, so that the fuzzer's
// changes reach the header checks, the image stream and the row filters instead of stopping at
// the first CRC; a decoded picture must have exactly its pixels.
#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/plain_png.h"

namespace {

uint32_t ReadBE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void FixCrcs(std::vector<uint8_t>& f) {
    for (size_t at = 8; f.size() >= at + 12;) {
        const uint32_t length = ReadBE32(f.data() + at);
        if (length > f.size() - at - 12) return;
        const uint32_t crc = libdeflate_crc32(0, f.data() + at + 4, size_t(length) + 4);
        for (int i = 0; i < 4; ++i) f[at + 8 + length + i] = uint8_t(crc >> (24 - 8 * i));
        at += 12 + size_t(length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    FixCrcs(file);
    std::vector<uint32_t> pixels;
    int32_t width = 0, height = 0;
    if (kit::detail::DecodePlainPng(file.data(), file.size(), pixels, width, height) &&
        pixels.size() != size_t(width) * size_t(height)) {
        std::abort();
    }
    return 0;
}
