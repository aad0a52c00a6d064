// Small pictures for tests: an uncompressed 32-bit TGA (origin top left) built in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

// The bytes of a w x h TGA whose pixel(x, y) gives 0xAARRGGBB.
inline std::string TgaBytesArgb(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    std::string bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    bytes += {char(w & 0xFF), char(w >> 8), char(h & 0xFF), char(h >> 8), 32, 0x28};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t argb = pixel(x, y);
            bytes +=
                {char(argb & 0xFF), char((argb >> 8) & 0xFF), char((argb >> 16) & 0xFF), char(argb >> 24)};
        }
    }
    return bytes;
}

// The same with every pixel opaque: pixel(x, y) gives 0xRRGGBB.
inline std::string TgaBytes(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    return TgaBytesArgb(w, h, [&pixel](int x, int y) { return 0xFF000000u | pixel(x, y); });
}

}  // namespace testsupport
