// Reading a picture's format and size from its header (see picture_header.h).
#include "platform/picture_header.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace kit::detail {
namespace {

uint32_t Be16(const uint8_t* p) { return uint32_t{p[0]} << 8 | p[1]; }
uint32_t Be32(const uint8_t* p) { return Be16(p) << 16 | Be16(p + 2); }
uint32_t Le16(const uint8_t* p) { return uint32_t{p[1]} << 8 | p[0]; }
uint32_t Le32(const uint8_t* p) { return Le16(p + 2) << 16 | Le16(p); }

bool StartsWith(const uint8_t* bytes, size_t size, const char* magic, size_t length) {
    return size >= length && std::memcmp(bytes, magic, length) == 0;
}

bool HasTgaName(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".tga";
}

// PNG: the signature, then the IHDR chunk whose data starts with width and height (big-endian).
void ReadPngSize(const uint8_t* bytes, size_t size, PictureHeader& out) {
    if (size < 24) return;
    out.width = Be32(bytes + 16);
    out.height = Be32(bytes + 20);
}

// JPEG: walks the marker segments up to the first start-of-frame, which holds height and width.
void ReadJpegSize(const uint8_t* bytes, size_t size, PictureHeader& out) {
    size_t at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF) return;
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
            at += 2;
            continue;
        }
        const size_t length = Be16(bytes + at + 2);
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (at + 9 > size) return;
            out.height = Be16(bytes + at + 5);
            out.width = Be16(bytes + at + 7);
            return;
        }
        if (marker == 0xD9 || marker == 0xDA || length < 2) return;  // no frame before the data
        at += 2 + length;
    }
}

// BMP: a 12-byte core header holds 16-bit sizes, every later header 32-bit signed ones.
void ReadBmpSize(const uint8_t* bytes, size_t size, PictureHeader& out) {
    if (size < 18) return;
    const uint32_t infoSize = Le32(bytes + 14);
    if (infoSize == 12) {
        if (size < 22) return;
        out.width = Le16(bytes + 18);
        out.height = Le16(bytes + 20);
        return;
    }
    if (size < 26) return;
    const int64_t width = static_cast<int32_t>(Le32(bytes + 18));
    const int64_t height = static_cast<int32_t>(Le32(bytes + 22));
    out.width = width < 0 ? -width : width;
    out.height = height < 0 ? -height : height;  // negative: rows stored top-down
}

// TGA: width and height are 16-bit little-endian at bytes 12 and 14 of the 18-byte header.
void ReadTgaSize(const uint8_t* bytes, size_t size, PictureHeader& out) {
    if (size < 18) return;
    out.width = Le16(bytes + 12);
    out.height = Le16(bytes + 14);
}

// TGA: after the header, the image id and the colour map, width x height pixels, or for the
// run-length kinds (9-11) at least one packet (a count byte and one pixel) per 128 pixels.
bool TgaEndsEarly(const uint8_t* bytes, size_t size, const PictureHeader& header) {
    if (size < 18) return true;
    const uint64_t mapBytes = bytes[1] != 0 ? uint64_t(Le16(bytes + 5)) * ((bytes[7] + 7u) / 8u) : 0;
    const uint64_t pixelBytes = (bytes[16] + 7u) / 8u;
    const uint64_t pixels = uint64_t(header.width) * uint64_t(header.height);
    const uint8_t kind = bytes[2];
    const uint64_t data = kind >= 9 ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes;
    return 18 + uint64_t(bytes[0]) + mapBytes + data > size;
}

// BMP without compression (0) or with bit fields (3): rows padded to 4 bytes from the pixel
// data's offset.
bool BmpEndsEarly(const uint8_t* bytes, size_t size, const PictureHeader& header) {
    if (size < 30) return true;
    const uint32_t infoSize = Le32(bytes + 14);
    const uint32_t offset = Le32(bytes + 10);
    const uint32_t bits = infoSize == 12 ? Le16(bytes + 24) : Le16(bytes + 28);
    const uint32_t compression = infoSize >= 40 && size >= 34 ? Le32(bytes + 30) : 0;
    if (compression != 0 && compression != 3) return false;
    const uint64_t rowBytes = (uint64_t(header.width) * bits + 31) / 32 * 4;
    return uint64_t(offset) + rowBytes * uint64_t(header.height) > size;
}

// JPEG: a start-of-scan segment must follow the frame, and an end-of-image marker its data.
bool JpegEndsEarly(const uint8_t* bytes, size_t size) {
    size_t at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF) return true;
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9) return true;  // the end before any scan
        const size_t length = Be16(bytes + at + 2);
        if (length < 2) return true;
        if (marker == 0xDA) {
            const size_t data = at + 2 + length;
            for (size_t i = size; i >= data + 2; --i)
                if (bytes[i - 2] == 0xFF && bytes[i - 1] == 0xD9) return i - 2 == data;  // no scan data
            return true;
        }
        at += 2 + length;
    }
    return true;
}

}  // namespace

bool PictureDataEndsEarly(const uint8_t* bytes, size_t size, const PictureHeader& header) {
    switch (header.format) {
        case PictureFormat::Tga:
            return TgaEndsEarly(bytes, size, header);
        case PictureFormat::Bmp:
            return BmpEndsEarly(bytes, size, header);
        case PictureFormat::Jpeg:
            return JpegEndsEarly(bytes, size);
        case PictureFormat::Png:
        case PictureFormat::Unknown:
            break;
    }
    return false;
}

PictureHeader ReadPictureHeader(const uint8_t* bytes, size_t size, const std::string& path) {
    PictureHeader out;
    if (StartsWith(bytes, size, "\x89PNG\r\n\x1a\n", 8)) {
        out.format = PictureFormat::Png;
        ReadPngSize(bytes, size, out);
    } else if (StartsWith(bytes, size, "\xFF\xD8", 2)) {
        out.format = PictureFormat::Jpeg;
        ReadJpegSize(bytes, size, out);
    } else if (StartsWith(bytes, size, "BM", 2)) {
        out.format = PictureFormat::Bmp;
        ReadBmpSize(bytes, size, out);
    } else if (HasTgaName(path)) {
        out.format = PictureFormat::Tga;
        ReadTgaSize(bytes, size, out);
    }
    return out;
}

}  // namespace kit::detail
