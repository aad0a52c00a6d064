// plain_png.h: the fast decoder of the usual pictures: PNG files of 8-bit RGB or RGBA, not
// interlaced, without a transparent colour. Their image data is inflated with libdeflate (about
// six times zlib's speed on pictures like the bundled machine's) straight into the picture's
// pixel buffer and unfiltered there, one row at a time.
//
// It decodes or declines, never half: any other kind of PNG, and any file it finds damaged (a
// chunk whose CRC does not match, a short or overlong image stream, a bad filter byte, missing
// IEND), is declined with `pixels` left empty, so that libpng reads it exactly as it did before
// this decoder existed and reports what it finds. A decoded picture has the pixels libpng gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::detail {

// True with `pixels` (RGBA8, width x height, row after row) when `data` is a plain PNG that
// decodes cleanly and fits a screen; false, with `pixels` empty, for anything else.
bool DecodePlainPng(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels, int32_t& width,
                    int32_t& height);

}  // namespace kit::detail
