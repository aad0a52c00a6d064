// picture_decode.h: the decoder of the pictures that are not PNG (JPEG, BMP, TGA): images.cpp
// reads every PNG itself, and one it declines is never handed on. Each build links one:
// SDL2_image in the native program (picture_decode_sdl.cpp), stb_image in the browser
// (web/picture_decode_stb.cpp). Safe on the
// loader thread once InitPictureCodecs has run.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/kit.h"
#include "platform/picture_header.h"

namespace kit::detail {

// Whether a picture of this size can be held (each side 1 to kMaxImageSide pixels).
inline bool FitsAScreen(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// Prepares the decoder once, before the first decode on any thread.
void InitPictureCodecs();
// Decodes `bytes` (a picture of `format`) into RGBA8 pixels with the channel values of the file
// (straight alpha), appended to `pixels`. False when it cannot, or when the picture does not fit.
bool DecodeOtherPicture(const std::vector<uint8_t>& bytes, PictureFormat format, std::vector<uint32_t>& pixels,
                        int32_t& width, int32_t& height);
// Frees what the decoder keeps for a thread that is not the frame loop's, after its decodes.
void EndPictureDecoderThread();

}  // namespace kit::detail
