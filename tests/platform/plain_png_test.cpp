// The fast PNG decoder on files written here: every row filter, both pixel kinds and odd sizes
// decode to the pixels they were made from; every other kind of PNG and every damage is declined
// (left to libpng) with nothing decoded.
#include "platform/plain_png.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/kit_internal.h"

namespace {

using kit::detail::DecodePlainPng;
using kit::detail::PackRGBA;

struct PngRecipe {
    uint32_t width = 5, height = 3;
    uint32_t bytesPerPixel = 4;  // 3 RGB, 4 RGBA
    uint8_t depth = 8, colourType = 6, interlace = 0;
    int idatParts = 1;              // the stream split over this many IDAT chunks
    bool textBeforeData = false;    // an ancillary chunk before the image data
    bool paletteChunk = false;      // a suggested palette (allowed in RGB files)
    bool transparency = false;      // a tRNS chunk
    bool unknownCritical = false;   // a critical chunk nobody knows
    bool chunkBetweenData = false;  // an ancillary chunk between two IDAT chunks
    bool badCrc = false;            // the last IDAT's CRC off by one
    bool noEnd = false;             // no IEND
    uint8_t filterOfRow1 = 0xFF;    // 0xFF: filters 0-4 by turns; else row 1 gets this filter byte
    int extraRows = 0;              // rows in the stream beyond the height (negative: fewer)
    bool bytesAfterStream = false;  // garbage after the zlib stream inside IDAT
};

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body,
              bool badCrc = false) {
    PutBE32(out, uint32_t(body.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const uint32_t crc = libdeflate_crc32(0, out.data() + typeAt, body.size() + 4);
    PutBE32(out, crc + (badCrc ? 1 : 0));
}

uint8_t Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The filtered rows of `raw` (rows of w * bpp bytes), row y with filter `filters[y]`.
std::vector<uint8_t> FilterRows(const std::vector<uint8_t>& raw, size_t rowBytes, size_t bpp,
                                const std::vector<uint8_t>& filters) {
    std::vector<uint8_t> out;
    const std::vector<uint8_t> zeros(rowBytes, 0);
    for (size_t y = 0; y * rowBytes < raw.size(); ++y) {
        const uint8_t* row = raw.data() + y * rowBytes;
        const uint8_t* up = y == 0 ? zeros.data() : row - rowBytes;
        const uint8_t filter = filters[y];
        out.push_back(filter);
        for (size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
            int prediction = 0;
            if (filter == 1) prediction = a;
            if (filter == 2) prediction = b;
            if (filter == 3) prediction = (a + b) / 2;
            if (filter == 4) prediction = Paeth(a, b, c);
            out.push_back(uint8_t(row[i] - prediction));
        }
    }
    return out;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    std::vector<uint8_t> out(libdeflate_zlib_compress_bound(c, data.size()));
    out.resize(libdeflate_zlib_compress(c, data.data(), data.size(), out.data(), out.size()));
    libdeflate_free_compressor(c);
    return out;
}

struct Made {
    std::vector<uint8_t> file;
    std::vector<uint32_t> pixels;  // what the file holds, as RGBA
};

Made MakePng(const PngRecipe& recipe, uint32_t seed = 1) {
    std::mt19937 random(seed);
    const size_t bpp = recipe.bytesPerPixel, rowBytes = recipe.width * bpp;
    const size_t rows = size_t(int64_t(recipe.height) + recipe.extraRows);
    std::vector<uint8_t> raw(rows * rowBytes);
    for (uint8_t& b : raw) b = uint8_t(random() % 7 < 5 ? random() : 0);  // runs of zeros too
    std::vector<uint8_t> filters(rows);
    for (size_t y = 0; y < rows; ++y) filters[y] = uint8_t(y % 5);
    if (recipe.filterOfRow1 != 0xFF && rows > 1) filters[1] = recipe.filterOfRow1;
    std::vector<uint8_t> stream = Deflate(FilterRows(raw, rowBytes, bpp, filters));
    if (recipe.bytesAfterStream) stream.insert(stream.end(), {1, 2, 3});

    Made made;
    for (uint32_t i = 0; bpp >= 3 && i < recipe.width * recipe.height && i * bpp < raw.size(); ++i) {
        const uint8_t* p = raw.data() + i * bpp;
        made.pixels.push_back(PackRGBA(p[0], p[1], p[2], bpp == 4 ? p[3] : 255));
    }
    std::vector<uint8_t>& f = made.file;
    f = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBE32(header, recipe.width);
    PutBE32(header, recipe.height);
    header.insert(header.end(), {recipe.depth, recipe.colourType, 0, 0, recipe.interlace});
    PutChunk(f, "IHDR", header);
    if (recipe.textBeforeData) PutChunk(f, "tEXt", {'a', 0, 'b'});
    if (recipe.paletteChunk) PutChunk(f, "PLTE", {1, 2, 3, 4, 5, 6});
    if (recipe.transparency) PutChunk(f, "tRNS", {0, 1, 0, 2, 0, 3});
    if (recipe.unknownCritical) PutChunk(f, "XYZW", {1});
    const size_t part = stream.size() / size_t(recipe.idatParts) + 1;
    for (size_t at = 0; at < stream.size(); at += part) {
        const bool last = at + part >= stream.size();
        PutChunk(
            f, "IDAT",
            std::vector<uint8_t>(stream.begin() + at, stream.begin() + std::min(at + part, stream.size())),
            recipe.badCrc && last);
        if (recipe.chunkBetweenData && at == 0) PutChunk(f, "tEXt", {'c', 0, 'd'});
    }
    if (!recipe.noEnd) PutChunk(f, "IEND", {});
    return made;
}

TEST(PlainPng, EveryFilterAndSizeDecodesToThePixelsItWasMadeFrom) {
    struct Case {
        uint32_t width, height, bytesPerPixel;
        int idatParts;
        bool text, palette;
    };
    const Case cases[] = {
        {1, 1, 3, 1, false, false},    {1, 1, 4, 1, false, false}, {5, 3, 3, 1, false, true},
        {17, 9, 4, 3, true, false},    {64, 7, 3, 4, true, true},  {3, 40, 4, 1, false, false},
        {300, 11, 4, 2, false, false},
    };
    for (const Case& c : cases) {
        PngRecipe recipe;
        recipe.width = c.width;
        recipe.height = c.height;
        recipe.bytesPerPixel = c.bytesPerPixel;
        recipe.colourType = c.bytesPerPixel == 4 ? 6 : 2;
        recipe.idatParts = c.idatParts;
        recipe.textBeforeData = c.text;
        recipe.paletteChunk = c.palette;
        const Made made = MakePng(recipe, c.width * 100 + c.height);
        std::vector<uint32_t> pixels;
        int32_t w = 0, h = 0;
        ASSERT_TRUE(DecodePlainPng(made.file.data(), made.file.size(), pixels, w, h))
            << c.width << "x" << c.height << " bpp " << c.bytesPerPixel;
        EXPECT_EQ(w, int32_t(c.width));
        EXPECT_EQ(h, int32_t(c.height));
        EXPECT_EQ(pixels, made.pixels) << c.width << "x" << c.height << " bpp " << c.bytesPerPixel;
    }
}

TEST(PlainPng, OtherKindsAndDamagedFilesAreLeftToLibpng) {
    struct Case {
        const char* what;
        void (*change)(PngRecipe&);
    };
    const Case cases[] = {
        {"16 bits a channel", [](PngRecipe& s) { s.depth = 16; }},
        {"a palette picture", [](PngRecipe& s) { s.colourType = 3, s.bytesPerPixel = 1; }},
        {"grey", [](PngRecipe& s) { s.colourType = 0, s.bytesPerPixel = 1; }},
        {"interlaced", [](PngRecipe& s) { s.interlace = 1; }},
        {"a transparent colour",
         [](PngRecipe& s) { s.colourType = 2, s.bytesPerPixel = 3, s.transparency = true; }},
        {"an unknown critical chunk", [](PngRecipe& s) { s.unknownCritical = true; }},
        {"a chunk between image data chunks",
         [](PngRecipe& s) { s.idatParts = 2, s.chunkBetweenData = true; }},
        {"a wrong CRC", [](PngRecipe& s) { s.badCrc = true; }},
        {"no IEND", [](PngRecipe& s) { s.noEnd = true; }},
        {"filter byte 5", [](PngRecipe& s) { s.filterOfRow1 = 5; }},
        {"a row missing", [](PngRecipe& s) { s.extraRows = -1; }},
        {"a row too many", [](PngRecipe& s) { s.extraRows = 1; }},
        {"bytes after the stream", [](PngRecipe& s) { s.bytesAfterStream = true; }},
    };
    for (const Case& c : cases) {
        PngRecipe recipe;
        c.change(recipe);
        const Made made = MakePng(recipe);
        std::vector<uint32_t> pixels = {1, 2, 3};
        int32_t w = -1, h = -1;
        EXPECT_FALSE(DecodePlainPng(made.file.data(), made.file.size(), pixels, w, h)) << c.what;
        EXPECT_TRUE(pixels.empty()) << c.what;
    }
    // Cut anywhere, a good file is declined, never read past its end.
    const Made good = MakePng(PngRecipe{});
    for (size_t size = 0; size < good.file.size(); ++size) {
        std::vector<uint8_t> cut(good.file.begin(), good.file.begin() + size);
        std::vector<uint32_t> pixels;
        int32_t w = 0, h = 0;
        EXPECT_FALSE(DecodePlainPng(cut.data(), cut.size(), pixels, w, h)) << "cut at " << size;
    }
}

// A header may claim far more pixels than its data can hold; such a file is left to libpng,
// which stops where the data ends, instead of taking memory for the claimed size.
TEST(PlainPng, AHeaderClaimingMoreThanItsDataCanHoldIsDeclined) {
    Made made = MakePng(PngRecipe{});
    // Rewrite the header: 16000 x 16000 pixels, with its CRC made right again.
    std::vector<uint8_t>& f = made.file;
    const uint8_t claim[8] = {0, 0, 0x3E, 0x80, 0, 0, 0x3E, 0x80};
    std::memcpy(f.data() + 16, claim, sizeof claim);
    const uint32_t crc = libdeflate_crc32(0, f.data() + 12, 17);
    for (int i = 0; i < 4; ++i) f[29 + i] = uint8_t(crc >> (24 - 8 * i));
    std::vector<uint32_t> pixels;
    int32_t w = 0, h = 0;
    EXPECT_FALSE(DecodePlainPng(f.data(), f.size(), pixels, w, h));
    EXPECT_EQ(pixels.capacity(), 0u);
}

}  // namespace
