// The headless backend's screenshots through libpng, in the browser build: the same opaque
// 8-bit RGB pictures as the native writer's.
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/screenshot_png.h"

namespace kit::detail {
namespace {

// What libpng needs to be released, owned outside the function it may jump out of.
struct PngWrite {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> line;
    ~PngWrite() {
        png_destroy_write_struct(&png, &info);
        if (file) std::fclose(file);
    }
};

bool WriteRows(const Surface& s, PngWrite& w) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_init_io(w.png, w.file);
    png_set_IHDR(w.png, w.info, png_uint_32(s.width), png_uint_32(s.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    w.line.resize(size_t(s.width) * 3);
    for (int32_t y = 0; y < s.height; ++y) {
        const uint32_t* row = s.row(y);
        for (int32_t x = 0; x < s.width; ++x) {
            w.line[size_t(x) * 3] = uint8_t(ChR(row[x]));
            w.line[size_t(x) * 3 + 1] = uint8_t(ChG(row[x]));
            w.line[size_t(x) * 3 + 2] = uint8_t(ChB(row[x]));
        }
        png_write_row(w.png, w.line.data());
    }
    png_write_end(w.png, nullptr);
    return true;
}

}  // namespace

bool WriteScreenshotPng(const Surface& s, const std::string& path, std::string* why) {
    PngWrite w;
    w.file = std::fopen(path.c_str(), "wb");
    if (!w.file) {
        if (why) *why = "cannot open the file";
        return false;
    }
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (w.png) w.info = png_create_info_struct(w.png);
    const bool ok = w.png && w.info && WriteRows(s, w) && std::fflush(w.file) == 0;
    if (!ok && why) *why = "libpng could not write it";
    return ok;
}

}  // namespace kit::detail
