// The decoder of the pictures that the PNG readers of images.cpp decline (JPEG, BMP, TGA and the
// unusual PNGs): SDL2_image, converted to RGBA8 with the channel values of the file.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <mutex>

#include "platform/kit_internal.h"
#include "platform/picture_decode.h"

namespace kit::detail {
namespace {

// The decoded pixels as RGBA8, appended row by row to a vector that was never zero-filled (a
// picture is written once, not cleared and then written). RGBA and RGB files, the usual PNGs,
// are read as they are; other formats go through SDL's conversion first.
bool AppendRgba(SDL_Surface* decoded, std::vector<uint32_t>& pixels) {
    const Uint32 format = decoded->format->format;
    if (format != SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_RGB24) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) return false;
        const bool ok = AppendRgba(rgba, pixels);
        SDL_FreeSurface(rgba);
        return ok;
    }
    if (SDL_MUSTLOCK(decoded)) SDL_LockSurface(decoded);
    const auto* src = static_cast<const uint8_t*>(decoded->pixels);
    const size_t width = size_t(decoded->w);
    ReserveToFill(pixels, width * size_t(decoded->h));
    std::vector<uint32_t> line(format == SDL_PIXELFORMAT_RGB24 ? width : 0);
    for (int32_t y = 0; y < decoded->h; ++y) {
        const uint8_t* row = src + size_t(y) * size_t(decoded->pitch);
        if (format == SDL_PIXELFORMAT_RGBA32) {
            const auto* p = reinterpret_cast<const uint32_t*>(row);
            pixels.insert(pixels.end(), p, p + width);
        } else {
            for (size_t x = 0; x < width; ++x)
                line[x] = PackRGBA(row[3 * x], row[3 * x + 1], row[3 * x + 2], 255);
            pixels.insert(pixels.end(), line.begin(), line.end());
        }
    }
    if (SDL_MUSTLOCK(decoded)) SDL_UnlockSurface(decoded);
    return true;
}

}  // namespace

// SDL_image initialises its codecs lazily inside IMG_Load, which is not safe when two threads
// load at once; initialising them once up front removes that race.
void InitPictureCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// The decoder of each format the kit accepts; SDL_image's own guess would also take formats
// whose size this file does not check.
static SDL_Surface* DecodeAs(PictureFormat format, SDL_RWops* rw) {
    switch (format) {
        case PictureFormat::Png:
            return IMG_LoadPNG_RW(rw);
        case PictureFormat::Jpeg:
            return IMG_LoadJPG_RW(rw);
        case PictureFormat::Bmp:
            return IMG_LoadBMP_RW(rw);
        case PictureFormat::Tga:
            return IMG_LoadTGA_RW(rw);
        case PictureFormat::Unknown:
            break;
    }
    return nullptr;
}

// SDL_image's decode of the picture in `bytes`, as RGBA8 pixels.
bool DecodeOtherPicture(const std::vector<uint8_t>& bytes, PictureFormat format, std::vector<uint32_t>& pixels,
                        int32_t& width, int32_t& height) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    SDL_Surface* decoded = DecodeAs(format, rw);
    SDL_RWclose(rw);
    if (!decoded) return false;
    width = decoded->w;
    height = decoded->h;
    const bool ok = FitsAScreen(width, height) && AppendRgba(decoded, pixels);
    SDL_FreeSurface(decoded);
    return ok;
}

// SDL keeps per-thread data (its error text) that it frees only for threads it made itself.
void EndPictureDecoderThread() { SDL_TLSCleanup(); }

}  // namespace kit::detail
