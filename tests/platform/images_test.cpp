/*
 * Checks how the kit loads pictures, pixel images and model files, from decoding to the life of
 * their handles. The helpers build files byte by byte or through SDL_image and libpng, mostly from
 * the one small picture kPicture, and the tests compare what the kit decodes with the pixels that
 * went in. Pictures are inspected through their internal surface and pixel images through
 * GetPixel. Further tests cover damaged files, oversized headers, model copies and background
 * loading, where results may be checked only after the pending count reaches zero.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/TestTemp.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

using kit::detail::PackRGBA;

// The prefix keeps these files apart from those that other tests put in the same folder.
std::string TempPath(const std::string& name) { return TestTemp() + "images_" + name; }

std::string WriteTemp(const std::string& name, const std::string& bytes) {
    const std::string path = TempPath(name);
    // The unnamed stream closes at the end of the statement, so the file is complete when its path
    // is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators copy raw bytes, without skipping white space as formatted reads
    // would. A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A 3 x 2 picture with every channel distinct and four levels of alpha, straight (not
// premultiplied): row 0 red, green, blue; row 1 translucent grey, clear white, half yellow.
const std::vector<uint32_t> kPicture = {
    PackRGBA(255, 0, 0, 255),     PackRGBA(0, 255, 0, 255),   PackRGBA(0, 0, 255, 255),
    PackRGBA(100, 110, 120, 200), PackRGBA(255, 255, 255, 0), PackRGBA(250, 240, 10, 128),
};

std::string WritePng(const std::string& name, const std::vector<uint32_t>& pixels, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Copied row by row because the surface may pad its rows. The packed values can be copied as
    // they are: red is the lowest byte and alpha the highest, which on a little-endian machine is
    // the R, G, B, A order of RGBA32.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &pixels[y * w], w * 4);
    const std::string path = TempPath(name);
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
    return path;
}

// A PNG written by libpng in one of its simple formats (PNG_FORMAT_RGB, _GA, ...) from RGBA pixels;
// grey formats take the red channel.
std::string WritePngAs(const std::string& name, const std::vector<uint32_t>& pixels, int w, int h,
                       png_uint_32 format) {
    // libpng's simple interface wants the structure zeroed and the version set before anything
    // else is filled in.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = format;
    // Three for RGB and two for grey with alpha. The count decides how many bytes each pixel adds
    // below.
    const int channels = int(PNG_IMAGE_PIXEL_CHANNELS(format));
    const bool grey = (format & PNG_FORMAT_FLAG_COLOR) == 0;
    std::vector<uint8_t> bytes;
    for (uint32_t p : pixels) {
        const uint8_t all[4] = {uint8_t(kit::detail::ChR(p)), uint8_t(kit::detail::ChG(p)),
                                uint8_t(kit::detail::ChB(p)), uint8_t(kit::detail::ChA(p))};
        if (grey) {
            bytes.push_back(all[0]);
            if (channels == 2) bytes.push_back(all[3]);
        } else {
            // Takes the first bytes of R, G, B, A, so a three-channel format simply loses its
            // alpha.
            bytes.insert(bytes.end(), all, all + channels);
        }
    }
    const std::string path = TempPath(name);
    // A row stride of 0 tells libpng that the rows are packed without gaps, which is how bytes was
    // filled.
    EXPECT_NE(png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr), 0) << image.message;
    return path;
}

// kPicture as grey with alpha: each pixel's red channel in all three.
std::vector<uint32_t> GreyOf(const std::vector<uint32_t>& pixels) {
    // Follows the rule of WritePngAs, which stores red as the grey value instead of a weighted
    // brightness: (100, 110, 120, 200) becomes (100, 100, 100, 200).
    std::vector<uint32_t> out;
    for (uint32_t p : pixels) {
        const uint32_t g = kit::detail::ChR(p);
        out.push_back(PackRGBA(g, g, g, kit::detail::ChA(p)));
    }
    return out;
}

// Low byte first, as BMP and TGA store their numbers: 40000 is 0x9C40 and becomes 40 9C.
std::string Le16(int v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
// Negative values come out in two's complement, which the top-down BMP height needs: -40000
// becomes C0 63 FF FF.
std::string Le32(int v) { return Le16(v & 0xFFFF) + Le16((v >> 16) & 0xFFFF); }

// 24-bit BMP, rows stored bottom-up and padded to 4 bytes, pixels B G R.
std::string BmpBytes(const std::vector<uint32_t>& pixels, int w, int h) {
    // Rounds up to a multiple of 4: a width of 3 needs 9 bytes and gets 12. The resize below fills
    // the gap with zeros.
    const int rowBytes = (w * 3 + 3) & ~3;
    std::string data;
    for (int y = h - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = pixels[y * w + x];
            row += {char(kit::detail::ChB(p)), char(kit::detail::ChG(p)), char(kit::detail::ChR(p))};
        }
        row.resize(rowBytes, '\0');
        data += row;
    }
    // The pixels start at byte 54, after 14 bytes of file header and 40 of picture header. For the
    // 3 x 2 picture that makes 54 + 24 = 78 bytes in all.
    std::string header = "BM" + Le32(54 + int(data.size())) + Le32(0) + Le32(54);
    // Width lands at byte 18 and height at byte 22. The size limit test overwrites these eight
    // bytes, so the field order must stay.
    header += Le32(40) + Le32(w) + Le32(h) + Le16(1) + Le16(24) + Le32(0) + Le32(int(data.size())) +
              Le32(2835) + Le32(2835) + Le32(0) + Le32(0);
    return header + data;
}

// Uncompressed 32-bit true-colour TGA with its origin at the top left, pixels B G R A.
std::string TgaBytes(const std::vector<uint32_t>& pixels, int w, int h) {
    // These twelve bytes come before the width and height, which the size limit test replaces at
    // offset 12. The 2 in the third byte marks uncompressed true colour.
    std::string out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    out += Le16(w) + Le16(h) + std::string{32, 0x28};  // 8 alpha bits, top-left origin
    for (uint32_t p : pixels) {
        out += {char(kit::detail::ChB(p)), char(kit::detail::ChG(p)), char(kit::detail::ChR(p)),
                char(kit::detail::ChA(p))};
    }
    return out;
}

std::vector<uint32_t> Opaque(std::vector<uint32_t> pixels) {
    // Alpha is the top byte of a packed pixel. Setting it leaves the colour alone, so the clear
    // white pixel turns into solid white.
    for (uint32_t& p : pixels) p |= 0xFF000000u;
    return pixels;
}

// The pointer is borrowed from the image behind the handle, so it must not be used after that
// handle is released. It is null when the handle gives no image or the image has no surface, as
// after a failed load.
const kit::detail::Surface* SurfaceOf(int32_t image) {
    auto res = kit::detail::Find<kit::detail::ImageResource>(image, kit::detail::Kind::Image);
    return res ? res->surface.get() : nullptr;
}

// Goes row by row from the top left, the same order as kPicture, so the result can be compared
// directly.
std::vector<uint32_t> ReadPixels(int32_t pixelImage, int w, int h) {
    std::vector<uint32_t> out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int32_t r = -1, g = -1, b = -1, a = -1;
            EXPECT_EQ(kit::GetPixel(pixelImage, x, y, &r, &g, &b, &a), 0);
            out.push_back(PackRGBA(r, g, b, a));
        }
    }
    return out;
}

int32_t MaxChannelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int32_t worst = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            worst =
                std::max(worst, std::abs(int32_t((a[i] >> shift) & 0xFF) - int32_t((b[i] >> shift) & 0xFF)));
        }
    }
    // Two bytes differ by at most 255, so 999 exceeds any tolerance and a wrong pixel count cannot
    // pass as a close match.
    return a.size() == b.size() ? worst : 999;
}

TEST(Images, EveryFormatDecodesToStraightRgbaForPicturesAndPixelImages) {
    // A single flat colour keeps the JPEG loss small enough for a tolerance of 6 per channel.
    const std::vector<uint32_t> solid(64, PackRGBA(200, 40, 90, 255));
    SDL_Surface* jpg = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    std::memcpy(jpg->pixels, solid.data(), 64 * 4);
    const std::string jpgPath = TempPath("solid.jpg");
    ASSERT_EQ(IMG_SaveJPG(jpg, jpgPath.c_str(), 95), 0);
    SDL_FreeSurface(jpg);

    struct Case {
        std::string path;
        std::vector<uint32_t> expected;
        int w, h;
        int32_t tolerance;  // JPEG is lossy
    };
    // The expected pixels follow what each file can hold: RGB PNG and 24-bit BMP drop alpha and
    // must come back opaque, while RGBA PNG and TGA return kPicture unchanged. Clear white must
    // keep its colour, which a decoder that premultiplied would lose.
    const std::vector<Case> cases = {
        {WritePng("pic.png", kPicture, 3, 2), kPicture, 3, 2, 0},
        {WritePngAs("rgb.png", kPicture, 3, 2, PNG_FORMAT_RGB), Opaque(kPicture), 3, 2, 0},
        {WritePngAs("grey.png", kPicture, 3, 2, PNG_FORMAT_GA), GreyOf(kPicture), 3, 2, 0},
        {WriteTemp("pic.bmp", BmpBytes(kPicture, 3, 2)), Opaque(kPicture), 3, 2, 0},
        {WriteTemp("pic.tga", TgaBytes(kPicture, 3, 2)), kPicture, 3, 2, 0},
        {jpgPath, solid, 8, 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const int32_t image = kit::LoadImage(c.path.c_str(), 0);
        ASSERT_GT(image, 0);
        const kit::detail::Surface* s = SurfaceOf(image);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, c.w);
        EXPECT_EQ(s->height, c.h);
        // Only a picture with a pixel below alpha 255 counts as having alpha (BMP and JPEG are
        // opaque): opaque pictures take the copy path.
        const bool transparent = std::any_of(c.expected.begin(), c.expected.end(),
                                             [](uint32_t p) { return (p >> 24) != 255; });
        EXPECT_EQ(s->hasAlpha, transparent);
        EXPECT_LE(MaxChannelDifference(s->Pixels(), c.expected), c.tolerance);

        // The same file goes through the second loader too, as pixel images have their own handles
        // and are read by another route.
        const int32_t pixels = kit::LoadPixelImage(c.path.c_str());
        ASSERT_GT(pixels, 0);
        EXPECT_LE(MaxChannelDifference(ReadPixels(pixels, c.w, c.h), c.expected), c.tolerance);
        EXPECT_EQ(kit::DeletePixelImage(pixels), 0);
        EXPECT_EQ(kit::ReleaseHandle(image), 0);
    }
}

TEST(Images, MissingEmptyAndCorruptFilesGiveMinusOne) {
    const std::string png = ReadAll(WritePng("whole.png", kPicture, 3, 2));
    // The bad files fail at different depths: no file, no bytes, a right signature with nonsense
    // after it, a real PNG cut in half, and a BMP with nothing but its two magic letters. All have
    // to end in -1 from both loaders.
    const std::vector<std::string> bad = {
        TempPath("missing.png"),
        WriteTemp("empty.png", ""),
        WriteTemp("garbage.png", "\x89PNG\r\n\x1a\n this is not a picture at all"),
        WriteTemp("truncated.png", png.substr(0, png.size() / 2)),
        WriteTemp("text.bmp", "BM but nothing else"),
        WriteTemp("picture.gif", "GIF89a\x03\x00\x02\x00\x00\x00\x00;"),  // not a format the kit takes
        TestTemp(),                                                       // a directory
    };
    for (const std::string& path : bad) {
        SCOPED_TRACE(path);
        EXPECT_EQ(kit::LoadImage(path.c_str(), 0), -1);
        EXPECT_EQ(kit::LoadPixelImage(path.c_str()), -1);
    }
    EXPECT_EQ(kit::LoadImage(nullptr, 0), -1);
    EXPECT_EQ(kit::LoadPixelImage(nullptr), -1);
    EXPECT_EQ(kit::LoadModel(TempPath("missing.mv1").c_str()), -1);
    // An empty model is refused, although the contents are not otherwise checked on loading: the
    // model test below gets by with plain text.
    EXPECT_EQ(kit::LoadModel(WriteTemp("empty.mv1", "").c_str()), -1);
    EXPECT_EQ(kit::LoadModel(TestTemp().c_str()), -1);
    EXPECT_EQ(kit::LoadModel(nullptr), -1);
}

// High byte first, as PNG stores its numbers: 40000 becomes 00 00 9C 40.
std::string Be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// A PNG whose header claims w x h pixels, followed by a few KB that are not image data.
std::string PngClaiming(uint32_t w, uint32_t h) {
    // The 13 is the length of the IHDR data: four bytes each for width and height, then depth 8,
    // colour type 6 for RGBA and three zeros. The checksum is just written as 0, so the size has
    // to be reported without relying on it.
    return std::string("\x89PNG\r\n\x1a\n") + Be32(13) + "IHDR" + Be32(w) + Be32(h) +
           std::string{8, 6, 0, 0, 0} + Be32(0) + std::string(10000, '\x55');
}

// A baseline JPEG whose frame header claims w x h pixels, after an application segment.
std::string JpegClaiming(int w, int h) {
    // A segment length counts its own two bytes: 2 + 4 for JFIF + 10 zeros gives 16. A reader has
    // to skip this segment to find the frame header with the size.
    std::string out = "\xFF\xD8\xFF\xE0" + std::string{0, 16} + "JFIF" + std::string(10, '\0');
    // The length of 11 covers itself, the depth of 8, height, width, the component count and three
    // bytes for the one component. JPEG puts height before width, unlike the other formats here.
    out += "\xFF\xC0" + std::string{0, 11, 8, char(h >> 8), char(h), char(w >> 8), char(w), 1, 1, 0x11, 0};
    return out + std::string(10000, '\x55');
}

// Only the header: a few bytes must never make the decoder allocate for the size they claim.
TEST(Images, PicturesOverTheScreenLimitAreRefusedFromTheirHeader) {
    std::string bmpTopDown = BmpBytes(kPicture, 3, 2);
    // A negative height marks a BMP stored from the top row down. The log must still show 40000,
    // so the sign has to be dropped before the size is compared and printed.
    bmpTopDown.replace(18, 8, Le32(40000) + Le32(-40000));
    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    };
    // The limit holds for each side alone: 16385 x 1 has few pixels and is still refused. The
    // logged size tells this refusal from an ordinary decoding failure, which would also give -1.
    const Case cases[] = {
        {"huge.png", PngClaiming(40000, 40000), "40000 x 40000"},
        {"wide.png", PngClaiming(16385, 1), "16385 x 1"},
        {"huge.jpg", JpegClaiming(40000, 40000), "40000 x 40000"},
        {"tall.jpg", JpegClaiming(1, 16385), "1 x 16385"},
        {"huge.bmp", bmpTopDown, "40000 x 40000"},
        {"huge.tga", TgaBytes(kPicture, 3, 2).replace(12, 4, Le16(65535) + Le16(65535)), "65535 x 65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTemp(c.name, c.bytes);
        // The capture spans both loaders, and the path and size have to appear in what they log
        // together.
        testing::internal::CaptureStderr();
        EXPECT_EQ(kit::LoadImage(path.c_str(), 0), -1);
        EXPECT_EQ(kit::LoadPixelImage(path.c_str()), -1);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(path), std::string::npos) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
    // A picture at the limit still loads.
    const std::vector<uint32_t> row(16384, PackRGBA(1, 2, 3, 255));
    const int32_t image = kit::LoadImage(WritePng("limit.png", row, 16384, 1).c_str(), 0);
    ASSERT_GT(image, 0);
    EXPECT_EQ(kit::ReleaseHandle(image), 0);
}

TEST(Images, PixelReadsOutsideThePictureAndBadHandlesGiveMinusOne) {
    const std::string path = WritePng("reads.png", kPicture, 3, 2);
    const int32_t pixels = kit::LoadPixelImage(path.c_str());
    const int32_t image = kit::LoadImage(path.c_str(), 0);
    ASSERT_GT(pixels, 0);
    ASSERT_GT(image, 0);
    // Any value other than what a failed read might write will do; 7 shows that the output was not
    // touched.
    int32_t r = 7, g = 7, b = 7, a = 7;
    // The picture covers x 0 to 2 and y 0 to 1, so these points lie one step outside each edge and
    // past the far corner.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}}) {
        EXPECT_EQ(kit::GetPixel(pixels, x, y, &r, &g, &b, &a), -1) << x << "," << y;
    }
    EXPECT_EQ(r, 7);                                            // a failed read leaves the outputs alone
    EXPECT_EQ(kit::GetPixel(image, 0, 0, &r, &g, &b, &a), -1);  // a picture is no pixel image
    // Deleting through the wrong call must fail and leave the picture in place, which the next
    // line confirms.
    EXPECT_EQ(kit::DeletePixelImage(image), -1);
    EXPECT_NE(SurfaceOf(image), nullptr);
    EXPECT_EQ(kit::GetPixel(pixels, 2, 1, &r, &g, &b, &a), 0);
    // Column 2 of row 1 is index 1 * 3 + 2 = 5, the half yellow pixel, whose colour must come back
    // without being scaled by its alpha.
    EXPECT_EQ(PackRGBA(r, g, b, a), kPicture[5]);
    EXPECT_EQ(kit::DeletePixelImage(pixels), 0);
    EXPECT_EQ(kit::DeletePixelImage(pixels), -1);
    EXPECT_EQ(kit::GetPixel(pixels, 0, 0, &r, &g, &b, &a), -1);
    for (int32_t h : {-1, 0, 99999}) EXPECT_EQ(kit::GetPixel(h, 0, 0, &r, &g, &b, &a), -1);
    kit::ReleaseHandle(image);
}

TEST(Models, CopiesShareTheFileAndOutliveTheOriginal) {
    const std::string path = WriteTemp("model.mv1", "MV1 model bytes");
    const int32_t model = kit::LoadModel(path.c_str());
    ASSERT_GT(model, 0);
    const int32_t copy = kit::CopyModel(model);
    ASSERT_GT(copy, 0);
    EXPECT_NE(copy, model);
    // The original goes first, so the copies made after this line show that the bytes live as long
    // as one handle still holds them.
    EXPECT_EQ(kit::DeleteModel(model), 0);
    EXPECT_EQ(kit::DeleteModel(model), -1);
    EXPECT_EQ(kit::CopyModel(model), -1);
    const int32_t second = kit::CopyModel(copy);  // the copy still holds the bytes
    EXPECT_GT(second, 0);
    // A model can be given back through the general call as well as through DeleteModel.
    EXPECT_EQ(kit::ReleaseHandle(copy), 0);
    EXPECT_EQ(kit::DeleteModel(second), 0);

    const int32_t pixels = kit::LoadPixelImage(WritePng("notamodel.png", kPicture, 3, 2).c_str());
    EXPECT_EQ(kit::CopyModel(pixels), -1);
    EXPECT_EQ(kit::DeleteModel(pixels), -1);  // another kind of handle is left alone
    EXPECT_EQ(kit::DeletePixelImage(pixels), 0);
    for (int32_t h : {-1, 0, 12345}) {
        EXPECT_EQ(kit::CopyModel(h), -1);
        EXPECT_EQ(kit::DeleteModel(h), -1);
    }
}

TEST(Images, BackgroundLoadsFinishOnTheWorkerAndReportFailures) {
    const std::string good = WritePng("async.png", kPicture, 3, 2);
    const std::string model = WriteTemp("async.mv1", "bytes");
    // The mode counts at the moment of the load call. It is switched off below while work may
    // still be queued, and the queued loads finish all the same.
    kit::SetAsyncLoading(1);
    std::vector<int32_t> images;
    for (int i = 0; i < 16; ++i) images.push_back(kit::LoadImage(good.c_str(), 0));
    const int32_t pixels = kit::LoadPixelImage(good.c_str());
    const int32_t models = kit::LoadModel(model.c_str());
    const int32_t missing = kit::LoadImage(TempPath("async-missing.png").c_str(), 0);
    const int32_t released = kit::LoadImage(good.c_str(), 0);
    kit::SetAsyncLoading(0);
    EXPECT_GT(missing, 0);                       // handed out at once; the failure shows when the load ends
    EXPECT_EQ(kit::ReleaseHandle(released), 0);  // released while loading: the worker still finishes it

    // A load on this thread while the worker decodes.
    const int32_t now = kit::LoadImage(good.c_str(), 0);
    ASSERT_GT(now, 0);
    // A load made with the mode off is complete on return, so its pixels can be compared before
    // the worker is done.
    EXPECT_EQ(SurfaceOf(now)->Pixels(), kPicture);

    // The time limit turns a stuck worker into a failed assertion below instead of a test that
    // never ends.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (kit::GetPendingLoadCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(kit::GetPendingLoadCount(), 0);
    // Handles are looked at only now that nothing is pending, when 0 means loaded and -1 means
    // failed or gone.
    for (int32_t h : images) {
        EXPECT_EQ(kit::IsHandleLoading(h), 0);
        ASSERT_NE(SurfaceOf(h), nullptr);
        EXPECT_EQ(SurfaceOf(h)->Pixels(), kPicture);
        kit::ReleaseHandle(h);
    }
    EXPECT_EQ(kit::IsHandleLoading(pixels), 0);
    EXPECT_EQ(ReadPixels(pixels, 3, 2), kPicture);
    EXPECT_EQ(kit::IsHandleLoading(models), 0);
    EXPECT_GT(kit::CopyModel(models), 0);
    EXPECT_EQ(kit::IsHandleLoading(missing), -1);
    // The failed handle still exists but has no surface, and is released at the end like the good
    // ones.
    EXPECT_EQ(SurfaceOf(missing), nullptr);
    // The worker finishing this load must not bring the released handle back.
    EXPECT_EQ(kit::IsHandleLoading(released), -1);
    kit::DeletePixelImage(pixels);
    kit::DeleteModel(models);
    kit::ReleaseHandle(missing);
    kit::ReleaseHandle(now);
}

}  // namespace
