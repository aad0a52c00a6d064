// The headless backend's screenshots through SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include "platform/screenshot_png.h"

namespace kit::detail {

bool WriteScreenshotPng(const Surface& s, const std::string& path, std::string* why) {
    // The SDL surface borrows the pixels of `s` without copying, so `s` must outlive it; the pitch
    // is in bytes, 2560 for a width of 640.
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(s.Pixels().data()), s.width,
                                                           s.height, 32, s.width * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = false;
    if (rgba) {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0);
        // Freed before `rgb` is checked, so a failed conversion leaks nothing.
        SDL_FreeSurface(rgba);
        if (rgb) {
            ok = IMG_SavePNG(rgb, path.c_str()) == 0;
            SDL_FreeSurface(rgb);
        }
    }
    if (!ok && why) *why = SDL_GetError();
    return ok;
}

}  // namespace kit::detail
