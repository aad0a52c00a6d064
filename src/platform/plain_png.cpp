// The fast decoder of plain PNGs (see plain_png.h).
//
// The image data of a PNG is one zlib stream, split over IDAT chunks, of "filtered" rows: each
// row is a filter byte followed by the row's bytes, each byte stored as the difference from a
// prediction out of its left, upper and upper-left neighbours. The stream is inflated in one
// call into the picture's own buffer, placed so that writing the RGBA rows from the top never
// overwrites a row not yet read:
//   RGBA: rows of 1 + 4w bytes from the start; row y starts at y (1 + 4w), past its output 4wy.
//   RGB:  rows of 1 + 3w bytes ending at the buffer's end; the input of row y + 1 starts at
//         B - h (1 + 3w) + (y + 1)(1 + 3w) >= 4w (y + 1) for a buffer of B >= 4wh bytes.
// Each row is unfiltered into a small row buffer first (the filters read the row above, kept in
// a second buffer), then written out as RGBA.
#include "platform/plain_png.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/kit_internal.h"

namespace kit::detail {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Deflate cannot expand by more than about 1032 times; a header claiming more rows than its data
// can hold is left to libpng, which reads row by row and stops where the data ends.
constexpr uint64_t kMaxInflateRatio = 1032;

uint32_t ReadBE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool IsType(const uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

struct PlainPng {
    uint32_t width = 0, height = 0;
    uint32_t bytesPerPixel = 0;       // 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> joined;      // the IDAT data when it is split over several chunks
    const uint8_t* stream = nullptr;  // the zlib stream
    size_t streamSize = 0;
};

// The header's fields, for the plain kind only.
bool ReadHeader(const uint8_t* d, uint32_t length, PlainPng& png) {
    if (length != 13) return false;
    png.width = ReadBE32(d);
    png.height = ReadBE32(d + 4);
    const uint8_t depth = d[8], colour = d[9], compression = d[10], filter = d[11], interlace = d[12];
    if (depth != 8 || (colour != 2 && colour != 6) || compression != 0 || filter != 0 || interlace != 0) {
        return false;
    }
    png.bytesPerPixel = colour == 6 ? 4 : 3;
    return png.width > 0 && png.height > 0 && png.width <= uint32_t(kMaxImageSide) &&
           png.height <= uint32_t(kMaxImageSide);
}

// Walks the chunks: a header first, the image data in consecutive IDAT chunks, IEND last, every
// CRC right; no transparent colour and no critical chunk this decoder does not know.
bool ReadChunks(const uint8_t* data, size_t size, PlainPng& png) {
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return false;
    std::vector<std::pair<const uint8_t*, size_t>> parts;
    bool dataEnded = false;
    for (size_t at = sizeof kSignature;;) {
        if (size - at < 12) return false;  // no IEND
        const uint32_t length = ReadBE32(data + at);
        if (length > size - at - 12) return false;
        const uint8_t* type = data + at + 4;
        const uint8_t* body = type + 4;
        if (libdeflate_crc32(0, type, length + 4) != ReadBE32(body + length)) return false;
        const bool first = at == sizeof kSignature;
        at += 12 + size_t(length);
        if (first != IsType(type, "IHDR")) return false;
        if (first) {
            if (!ReadHeader(body, length, png)) return false;
        } else if (IsType(type, "IDAT")) {
            if (dataEnded) return false;
            parts.emplace_back(body, length);
        } else if (IsType(type, "IEND")) {
            break;
        } else if (IsType(type, "tRNS") || ((type[0] & 0x20) == 0 && !IsType(type, "PLTE"))) {
            return false;
        } else {
            dataEnded = !parts.empty();
        }
    }
    if (parts.empty()) return false;
    if (parts.size() == 1) {
        png.stream = parts[0].first;
        png.streamSize = parts[0].second;
        return true;
    }
    for (const auto& [part, length] : parts) png.joined.insert(png.joined.end(), part, part + length);
    png.stream = png.joined.data();
    png.streamSize = png.joined.size();
    return true;
}

// Inflates the whole stream into out[0, expected); false unless it is exactly that long.
bool Inflate(const PlainPng& png, uint8_t* out, size_t expected) {
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) return false;
    size_t read = 0, written = 0;
    const libdeflate_result result = libdeflate_zlib_decompress_ex(inflater.get(), png.stream, png.streamSize,
                                                                   out, expected, &read, &written);
    return result == LIBDEFLATE_SUCCESS && written == expected && read == png.streamSize;
}

// The Paeth predictor: of left, up and upper-left, the one nearest to left + up - upper-left.
uint8_t Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// cur = the unfiltered bytes of a row (n bytes, bpp per pixel) from its filter byte and raw
// bytes; prev is the unfiltered row above (zeros above the first row).
bool Unfilter(uint8_t filter, const uint8_t* raw, const uint8_t* prev, uint8_t* cur, size_t n, size_t bpp) {
    switch (filter) {
        case 0:
            std::memcpy(cur, raw, n);
            return true;
        case 1:
            for (size_t i = 0; i < bpp; ++i) cur[i] = raw[i];
            for (size_t i = bpp; i < n; ++i) cur[i] = uint8_t(raw[i] + cur[i - bpp]);
            return true;
        case 2:
            for (size_t i = 0; i < n; ++i) cur[i] = uint8_t(raw[i] + prev[i]);
            return true;
        case 3:
            for (size_t i = 0; i < bpp; ++i) cur[i] = uint8_t(raw[i] + (prev[i] >> 1));
            for (size_t i = bpp; i < n; ++i) cur[i] = uint8_t(raw[i] + ((cur[i - bpp] + prev[i]) >> 1));
            return true;
        case 4:
            for (size_t i = 0; i < bpp; ++i) cur[i] = uint8_t(raw[i] + prev[i]);
            for (size_t i = bpp; i < n; ++i)
                cur[i] = uint8_t(raw[i] + Paeth(cur[i - bpp], prev[i], prev[i - bpp]));
            return true;
        default:
            return false;
    }
}

// Unfilters the inflated rows at `in` into RGBA pixels at `out` (see the layout above).
bool UnfilterRows(const PlainPng& png, const uint8_t* in, uint32_t* out) {
    const size_t w = png.width, bpp = png.bytesPerPixel, rowBytes = w * bpp;
    std::vector<uint8_t> rows(2 * rowBytes, 0);
    uint8_t* prev = rows.data();
    uint8_t* cur = prev + rowBytes;
    for (size_t y = 0; y < png.height; ++y, in += 1 + rowBytes) {
        if (!Unfilter(in[0], in + 1, prev, cur, rowBytes, bpp)) return false;
        uint32_t* line = out + y * w;
        if (bpp == 4) {
            std::memcpy(line, cur, rowBytes);
        } else {
            for (size_t x = 0; x < w; ++x)
                line[x] = PackRGBA(cur[3 * x], cur[3 * x + 1], cur[3 * x + 2], 255);
        }
        std::swap(prev, cur);
    }
    return true;
}

}  // namespace

bool DecodePlainPng(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels, int32_t& width,
                    int32_t& height) {
    pixels.clear();
    PlainPng png;
    if (!ReadChunks(data, size, png)) return false;
    const uint64_t filtered = uint64_t(png.height) * (1 + uint64_t(png.width) * png.bytesPerPixel);
    if (filtered > uint64_t(png.streamSize) * kMaxInflateRatio + 1024) return false;

    // Room for the pixels and for the RGBA stream's one filter byte a row.
    const size_t count = size_t(png.width) * png.height;
    ReserveToFill(pixels, count + (png.height + 3) / 4);
    pixels.resize(count + (png.height + 3) / 4);
    uint8_t* buffer = reinterpret_cast<uint8_t*>(pixels.data());
    uint8_t* in = buffer + (png.bytesPerPixel == 4 ? 0 : pixels.size() * 4 - filtered);
    if (!Inflate(png, in, size_t(filtered)) || !UnfilterRows(png, in, pixels.data())) {
        std::vector<uint32_t>().swap(pixels);
        return false;
    }
    pixels.resize(count);
    width = int32_t(png.width);
    height = int32_t(png.height);
    return true;
}

}  // namespace kit::detail
