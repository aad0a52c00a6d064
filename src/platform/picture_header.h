// picture_header.h: the format and size of a picture file, read from its first bytes before
// anything is decoded, so that a small file claiming a huge picture is refused before the
// decoder allocates for it.
//
// Rules callers rely on:
//  - PNG, JPEG and BMP are known by their signatures, TGA (which has none) by a ".tga" file name.
//    Anything else is PictureFormat::Unknown.
//  - width and height are the header's values as written (BMP's negative top-down height made
//    positive); 0 when the header ends before them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kit::detail {

enum class PictureFormat : int32_t { Unknown = 0, Png, Jpeg, Bmp, Tga };

struct PictureHeader {
    PictureFormat format = PictureFormat::Unknown;
    int64_t width = 0;   // pixels
    int64_t height = 0;  // pixels
};

PictureHeader ReadPictureHeader(const uint8_t* bytes, size_t size, const std::string& path);

// True when a JPEG, BMP or TGA file ends before the pixel data its header promises: a TGA or
// uncompressed BMP shorter than its rows (a run-length TGA shorter than its fewest packets), a
// JPEG without scan data or without its end marker after it. A decoder would allocate the whole
// picture and fill what is missing. False for PNG (libpng finds its own ends) and for what
// cannot be told from the header (run-length BMP).
bool PictureDataEndsEarly(const uint8_t* bytes, size_t size, const PictureHeader& header);

}  // namespace kit::detail
