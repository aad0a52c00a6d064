// Pictures, pixel images and models.
//
// Pictures (PNG, JPEG, BMP, TGA; other formats are refused) are decoded into the kit's RGBA8
// surfaces with the channel values of the file (straight alpha). The usual PNGs (8-bit RGB or
// RGBA, not interlaced, no transparent colour) are inflated with libdeflate straight into the
// surface's pixels (plain_png.cpp); every other PNG is read by libpng row by row into the pixels,
// and a PNG libpng declines fails to load. JPEG, BMP and TGA go to the other decoder
// (picture_decode.h), but those whose pixel data ends before the header's size is filled are
// refused before it sees them. Every decoded picture is charged to the decode budget
// (decode_budget.h) before its pixels are allocated. Decoding needs no video, so it runs on the
// loader thread as well as on the frame loop's. Pixel images are the same pictures kept under
// their own handle kind for GetPixel. Models are held as the file's bytes: nothing draws them, so
// copies only share those bytes.
#include <png.h>

#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/decode_budget.h"
#include "platform/kit_internal.h"
#include "platform/picture_decode.h"
#include "platform/picture_header.h"
#include "platform/plain_png.h"

namespace kit::detail {
namespace {

struct PixelImageResource : Resource {
    PixelImageResource() : Resource(Kind::PixelImage) {}
    Surface surface;
};

struct ModelResource : Resource {
    ModelResource() : Resource(Kind::Model) {}
    std::shared_ptr<const std::vector<uint8_t>> bytes;
};

// A picture's size is checked from its header before decoding: a few bytes can claim
// 40000 x 40000 pixels, which the decoder would allocate before finding the data missing.
bool HeaderAllowsDecoding(const std::string& path, const PictureHeader& header) {
    if (header.format == PictureFormat::Unknown) return false;
    if (FitsAScreen(header.width, header.height)) return true;
    if (header.width == 0 || header.height == 0) return false;  // no size in the header: not a picture
    LogFormat("画像\"%s\"の大きさ（%lld x %lld）は扱えません（一辺%dピクセルまで）。", path.c_str(),
              static_cast<long long>(header.width), static_cast<long long>(header.height), kMaxImageSide);
    return false;
}

// True when every pixel has alpha 255. Such a picture is drawn like an opaque screen: an alpha
// blend at full opacity becomes a copy, and the transparent flag has nothing to skip.
bool EveryPixelOpaque(const std::vector<uint32_t>& pixels) {
    uint32_t all = 0xFF000000u;
    for (uint32_t p : pixels) all &= p;
    return (all & 0xFF000000u) == 0xFF000000u;
}

// libpng reading from a buffer in memory; its errors end the read through png_longjmp.
struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t offset = 0;
};

void ReadPngBytes(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->size - source->offset) png_error(png, "truncated");
    std::memcpy(out, source->data + source->offset, count);
    source->offset += count;
}

[[noreturn]] void StopPngRead(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }

// What a read of the usual PNG needs besides the pixels, owned by the caller so that nothing in
// the function that libpng may jump out of has a destructor to skip.
struct PngRead {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint32_t> line;
    ~PngRead() { png_destroy_read_struct(&png, &info, nullptr); }
};

void IgnorePngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// Reads a PNG of any kind with libpng, appending its pixels to `pixels` as straight-alpha RGBA8:
// 16-bit channels keep their high byte, palettes, grey and low bit depths are expanded, a
// transparent colour (tRNS) becomes alpha 0 and a file without alpha gets alpha 255. False for a
// damaged file (truncated data, a chunk running past the end, a bad CRC of a critical chunk),
// with nothing kept; no other decoder is tried after that.
bool ReadPng(const std::vector<uint8_t>& bytes, PngRead& read, std::vector<uint32_t>& pixels, int32_t& width,
             int32_t& height) {
    PngSource source{bytes.data(), bytes.size()};
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopPngRead, IgnorePngWarning);
    if (!read.png) return false;
    read.info = png_create_info_struct(read.png);
    if (!read.info) return false;
    if (setjmp(png_jmpbuf(read.png))) {
        std::vector<uint32_t>().swap(pixels);
        return false;
    }
    png_set_read_fn(read.png, &source, ReadPngBytes);
    png_read_info(read.png, read.info);
    const png_uint_32 w = png_get_image_width(read.png, read.info);
    const png_uint_32 h = png_get_image_height(read.png, read.info);
    if (!FitsAScreen(w, h)) return false;
    const int colourType = png_get_color_type(read.png, read.info);
    if (png_get_bit_depth(read.png, read.info) == 16) png_set_strip_16(read.png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(read.png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_expand_gray_1_2_4_to_8(read.png);
        png_set_gray_to_rgb(read.png);
    }
    if (png_get_valid(read.png, read.info, PNG_INFO_tRNS) != 0) png_set_tRNS_to_alpha(read.png);
    else if ((colourType & PNG_COLOR_MASK_ALPHA) == 0) png_set_filler(read.png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(read.png);
    png_read_update_info(read.png, read.info);
    if (png_get_rowbytes(read.png, read.info) != size_t(w) * 4) return false;
    width = int32_t(w);
    height = int32_t(h);
    if (passes > 1) {  // every pass writes into the rows of the whole picture
        ReserveLarge(pixels, size_t(w) * h);
        pixels.resize(size_t(w) * h);
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < h; ++y)
                png_read_row(read.png, reinterpret_cast<png_bytep>(pixels.data() + size_t(y) * w), nullptr);
        return true;
    }
    read.line.resize(w);
    ReserveLarge(pixels, size_t(w) * h);
    MapAheadOfFill<uint32_t> mapping(pixels);
    for (png_uint_32 y = 0; y < h; ++y) {
        png_read_row(read.png, reinterpret_cast<png_bytep>(read.line.data()), nullptr);
        mapping.Before(w);
        pixels.insert(pixels.end(), read.line.begin(), read.line.end());
    }
    return true;
}

// Decodes a picture file into `out` as straight-alpha RGBA8. False for a missing, empty,
// undecodable or oversized file (the last with a log line).
bool DecodePicture(const std::string& path, Surface& out) {
    InitPictureCodecs();
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes) || bytes.empty()) return false;
    if (bytes.size() > size_t{std::numeric_limits<int>::max()}) return false;  // the decoders' sizes are int
    const PictureHeader header = ReadPictureHeader(bytes.data(), bytes.size(), path);
    if (!HeaderAllowsDecoding(path, header)) return false;
    std::shared_ptr<void> charge = ChargeDecoded(path, header.width * header.height * 4);
    if (!charge) return false;
    std::vector<uint32_t> pixels;
    int32_t width = 0, height = 0;
    if (header.format == PictureFormat::Png) {
        // A PNG libpng declines is damaged: it is never handed to another decoder (SDL_image
        // loops for ever on some of them).
        PngRead read;
        if (!DecodePlainPng(bytes.data(), bytes.size(), pixels, width, height) &&
            !ReadPng(bytes, read, pixels, width, height))
            return false;
    } else {
        if (PictureDataEndsEarly(bytes.data(), bytes.size(), header)) {
            LogFormat("画像\"%s\"のデータが途中で終わっています。", EscapeControls(path).c_str());
            return false;
        }
        if (!DecodeOtherPicture(bytes, header.format, pixels, width, height)) return false;
    }
    const bool opaque = EveryPixelOpaque(pixels);
    out = Surface(width, height, !opaque, std::move(pixels));
    out.budget = std::move(charge);
    static std::atomic<uint64_t> lastPictureId{0};
    out.pictureId = ++lastPictureId;
    return true;
}

// The load job of a picture. On the loader thread a decoder may keep per-thread data, which the
// job frees when it is done; the frame loop's thread keeps its own.
std::function<bool(Resource&)> PictureJob(const std::string& path, Surface& (*surfaceOf)(Resource&)) {
    const std::thread::id caller = std::this_thread::get_id();
    return [path, surfaceOf, caller](Resource& r) {
        const bool ok = DecodePicture(path, surfaceOf(r));
        if (std::this_thread::get_id() != caller) EndPictureDecoderThread();
        return ok;
    };
}

bool ReleaseOfKind(int32_t handle, Kind kind) {
    if (KindOfHandle(handle) != static_cast<int32_t>(kind)) return false;
    return UnregisterResource(handle);
}

}  // namespace
}  // namespace kit::detail

namespace kit {
using namespace detail;

int32_t LoadImage(const char* path, int32_t /*flags*/) {
    if (!path || !*path) return -1;
    InitPictureCodecs();
    auto res = std::make_shared<ImageResource>();
    res->surface = std::make_shared<Surface>();
    return StartLoad(res, PictureJob(path, [](Resource& r) -> Surface& {
                         return *static_cast<ImageResource&>(r).surface;
                     }));
}

int32_t LoadPixelImage(const char* path) {
    if (!path || !*path) return -1;
    InitPictureCodecs();
    return StartLoad(std::make_shared<PixelImageResource>(), PictureJob(path, [](Resource& r) -> Surface& {
                         return static_cast<PixelImageResource&>(r).surface;
                     }));
}

int32_t GetPixel(int32_t pixelImage, int32_t x, int32_t y, int32_t* r, int32_t* g, int32_t* b, int32_t* a) {
    auto image = Find<PixelImageResource>(pixelImage, Kind::PixelImage);
    if (!image) return -1;
    const Surface& s = image->surface;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return -1;
    const uint32_t p = s.row(y)[x];
    if (r) *r = int32_t(ChR(p));
    if (g) *g = int32_t(ChG(p));
    if (b) *b = int32_t(ChB(p));
    if (a) *a = int32_t(ChA(p));
    return 0;
}

int32_t DeletePixelImage(int32_t pixelImage) { return ReleaseOfKind(pixelImage, Kind::PixelImage) ? 0 : -1; }

int32_t LoadModel(const char* path) {
    if (!path || !*path) return -1;
    auto res = std::make_shared<ModelResource>();
    const std::string p = path;
    return StartLoad(res, [p](Resource& r) {
        auto bytes = std::make_shared<std::vector<uint8_t>>();
        if (!ReadFileBytes(p, *bytes) || bytes->empty()) return false;
        static_cast<ModelResource&>(r).bytes = std::move(bytes);
        return true;
    });
}

int32_t CopyModel(int32_t model) {
    auto source = Find<ModelResource>(model, Kind::Model);
    if (!source) return -1;
    auto copy = std::make_shared<ModelResource>();
    copy->bytes = source->bytes;
    return RegisterResource(std::move(copy));
}

int32_t DeleteModel(int32_t model) { return ReleaseOfKind(model, Kind::Model) ? 0 : -1; }

}  // namespace kit
