// screenshot_png.h: the headless backend's screenshots, written as opaque 8-bit RGB PNG files
// (the alpha of the back buffer is dropped). Each build links one writer: SDL2_image natively
// (screenshot_png_sdl.cpp), libpng in the browser (web/screenshot_png_libpng.cpp); the pixels of
// the file are the same.
#pragma once

#include <string>

#include "platform/kit_internal.h"

namespace kit::detail {

// False when the file cannot be written, with the reason in *why.
bool WriteScreenshotPng(const Surface& surface, const std::string& path, std::string* why);

}  // namespace kit::detail
