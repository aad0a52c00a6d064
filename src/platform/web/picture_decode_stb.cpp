// The decoder of the pictures that the PNG readers of images.cpp decline, in the browser build:
// stb_image (Debian's libstb-dev), whose pixels come out as RGBA8 with the file's channel values.
// BMP, TGA and the unusual PNGs (palette, grey, 16-bit) decode to the same pixels as SDL2_image's;
// JPEG pictures may differ from libjpeg's by the rounding of its colour conversion and upsampling.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#include <stb_image.h>

#include <cstring>
#include <limits>

#include "platform/kit_internal.h"
#include "platform/picture_decode.h"

namespace kit::detail {

void InitPictureCodecs() {}

bool DecodeOtherPicture(const std::vector<uint8_t>& bytes, PictureFormat format, std::vector<uint32_t>& pixels,
                        int32_t& width, int32_t& height) {
    if (format == PictureFormat::Unknown || bytes.size() > size_t{std::numeric_limits<int>::max()}) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!decoded) return false;
    const bool fits = FitsAScreen(w, h);
    if (fits) {
        width = w;
        height = h;
        ReserveToFill(pixels, size_t(w) * size_t(h));
        pixels.resize(size_t(w) * size_t(h));
        std::memcpy(pixels.data(), decoded, pixels.size() * 4);
    }
    stbi_image_free(decoded);
    return fits;
}

void EndPictureDecoderThread() {}

}  // namespace kit::detail
