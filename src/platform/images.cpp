// Pictures, pixel images and models.
//
// Pictures (PNG, JPEG, BMP, TGA; other formats are refused) are decoded into the kit's RGBA8
// surfaces with the channel values of the file (straight alpha). The usual PNGs (8-bit RGB or
// RGBA, not interlaced, no transparent colour) are inflated with libdeflate straight into the
// surface's pixels (plain_png.cpp); one that decoder declines (a damaged file) is read by libpng
// row by row into the pixels, and only what libpng declines as well goes to the other decoder
// (picture_decode.h). Decoding needs no video, so it runs on the loader thread as well as on the
// frame loop's. Pixel images are the same pictures kept under their own handle kind for
// GetPixel. Models are held as the file's bytes: nothing draws them, so copies only share those
// bytes.
#include <png.h>

#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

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

// Reads an 8-bit RGB or RGBA PNG, not interlaced and without a transparent colour, appending its
// pixels to `pixels` as RGBA8 (alpha 255 for RGB). False for any other PNG and for a damaged
// one, with nothing kept: the other decoder then decides as for every other picture.
bool ReadPlainPng(const std::vector<uint8_t>& bytes, PngRead& read, std::vector<uint32_t>& pixels,
                  int32_t& width, int32_t& height) {
    PngSource source{bytes.data(), bytes.size()};
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopPngRead, nullptr);
    if (!read.png) return false;
    read.info = png_create_info_struct(read.png);
    if (!read.info) return false;
    if (setjmp(png_jmpbuf(read.png))) {
        pixels.clear();
        return false;
    }
    png_set_read_fn(read.png, &source, ReadPngBytes);
    png_read_info(read.png, read.info);
    const png_uint_32 w = png_get_image_width(read.png, read.info);
    const png_uint_32 h = png_get_image_height(read.png, read.info);
    const int colourType = png_get_color_type(read.png, read.info);
    if (png_get_bit_depth(read.png, read.info) != 8 ||
        (colourType != PNG_COLOR_TYPE_RGB && colourType != PNG_COLOR_TYPE_RGB_ALPHA) ||
        png_get_interlace_type(read.png, read.info) != PNG_INTERLACE_NONE ||
        png_get_valid(read.png, read.info, PNG_INFO_tRNS) != 0 || !FitsAScreen(w, h)) {
        return false;
    }
    if (colourType == PNG_COLOR_TYPE_RGB) png_set_filler(read.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(read.png, read.info);
    width = int32_t(w);
    height = int32_t(h);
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
    std::vector<uint32_t> pixels;
    int32_t width = 0, height = 0;
    bool decoded = false;
    if (header.format == PictureFormat::Png) {
        decoded = DecodePlainPng(bytes.data(), bytes.size(), pixels, width, height);
        PngRead read;
        if (!decoded) decoded = ReadPlainPng(bytes, read, pixels, width, height);
    }
    if (!decoded && !DecodeOtherPicture(bytes, header.format, pixels, width, height)) return false;
    const bool opaque = EveryPixelOpaque(pixels);
    out = Surface(width, height, !opaque, std::move(pixels));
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
