// kit_internal.h: what the files of src/platform share. Nothing outside src/platform (and its
// tests and benchmarks) includes this header.
//
// [SECTION] Surfaces
// [SECTION] Handle registry
// [SECTION] Background loader
// [SECTION] Draw state and compositor entry points used by text
// [SECTION] Sound mixer entry points used by the backends
// [SECTION] Backends
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit.h"

namespace kit::detail {

//--------------------------------------------------------------------------------------------
// [SECTION] Surfaces
//--------------------------------------------------------------------------------------------
// Asks the system to back the whole 2 MB pages inside [data, data + bytes) with large pages.
// Call it before the first write; a system without large pages ignores it (files.cpp).
void AdviseLargePages(void* data, size_t bytes);
// Maps every page of [data, data + bytes) at once, so that a big buffer written for the first
// time costs one system call instead of a page fault per 4 KB (a trap each, costly in a virtual
// machine). Only for memory about to be written, since mapped pages count as used; a system
// without it ignores it.
void MapPagesNow(void* data, size_t bytes);

// A vector with room for `count` more elements, large ones advised as above: ReserveLarge for a
// size that is only a guess, ReserveToFill (mapped at once) when all `count` are written next.
template <class T>
void ReserveLarge(std::vector<T>& v, size_t count) {
    v.reserve(count);
    AdviseLargePages(v.data(), v.capacity() * sizeof(T));
}
template <class T>
void ReserveToFill(std::vector<T>& v, size_t count) {
    ReserveLarge(v, count);
    MapPagesNow(v.data(), v.capacity() * sizeof(T));
}
// For a vector reserved with ReserveLarge and filled in order by a decoder that may stop early
// (a damaged file): maps the capacity a few megabytes ahead of the writes, so the fill costs a
// system call per chunk and a file that lies about its size takes no memory for the rest.
template <class T>
class MapAheadOfFill {
public:
    explicit MapAheadOfFill(std::vector<T>& v) : v_(v) {}
    // Before `count` more elements are appended.
    void Before(size_t count) {
        const size_t end = std::min(v_.size() + count, v_.capacity());
        if (end <= mapped_) return;
        const size_t next = std::min(v_.capacity(), std::max(end, mapped_ + kChunk / sizeof(T)));
        MapPagesNow(v_.data() + mapped_, (next - mapped_) * sizeof(T));
        mapped_ = next;
    }

private:
    static constexpr size_t kChunk = size_t(4) << 20;
    std::vector<T>& v_;
    size_t mapped_ = 0;  // elements of the capacity mapped so far
};

// 32-bit RGBA8 pixels, bytes in memory R, G, B, A (0xAABBGGRR read as a little-endian uint32).
// Pictures keep the values of their files (straight alpha); screens hold what blending wrote.
//
// A whole-surface clear is kept as a pending fill instead of being written at once: the first
// access to a row (row(y)) writes that row, Pixels() writes every row still waiting, and a draw
// that overwrites whole rows without reading them drops the clear of those rows
// (DropPendingRows; DropPendingClear for all of them), so a clear that is covered by opaque
// pictures costs nothing. Every pixel read and write goes through row() or Pixels(), and a row
// pointer is only used for its own row.
struct Surface {
    int32_t width = 0;
    int32_t height = 0;
    bool hasAlpha = true;    // false: every pixel is opaque (an opaque screen, the back buffer, a picture
                             // without transparency)
    uint64_t pictureId = 0;  // a decoded picture, which never changes: unique in the run; 0 for screens
    std::shared_ptr<void> budget;  // a decoded picture's share of the decode budget (decode_budget.h)

    Surface() = default;
    Surface(int32_t w, int32_t h, bool alpha, uint32_t fill = 0) : width(w), height(h), hasAlpha(alpha) {
        ReserveToFill(pixels_, size_t(w) * size_t(h));
        pixels_.assign(size_t(w) * size_t(h), fill);
    }
    // Takes pixels made elsewhere (w * h of them, row after row).
    Surface(int32_t w, int32_t h, bool alpha, std::vector<uint32_t>&& pixels)
        : width(w), height(h), hasAlpha(alpha), pixels_(std::move(pixels)) {}
    uint32_t* row(int32_t y) {
        SettleRow(y);
        return pixels_.data() + size_t(y) * size_t(width);
    }
    const uint32_t* row(int32_t y) const {
        SettleRow(y);
        return pixels_.data() + size_t(y) * size_t(width);
    }
    std::vector<uint32_t>& Pixels() {  // width * height, row after row
        Settle();
        return pixels_;
    }
    const std::vector<uint32_t>& Pixels() const {
        Settle();
        return pixels_;
    }

    // Every pixel becomes `pixel`, written row by row when each row is next touched.
    void ClearLater(uint32_t pixel) {
        clearPending_ = true;
        clearPixel_ = pixel;
        rowPending_.assign(size_t(height), 1);
        rowsPending_ = height;
    }
    // True (with the pixel) while the clear of every row waits to be written.
    bool ClearPending(uint32_t* pixel = nullptr) const {
        const bool whole = clearPending_ && rowsPending_ == height;
        if (whole && pixel) *pixel = clearPixel_;
        return whole;
    }
    // The caller is about to write every pixel without reading any: a waiting clear is moot.
    void DropPendingClear() { clearPending_ = false; }
    // The same for the rows [y0, y1) alone.
    void DropPendingRows(int32_t y0, int32_t y1) {
        for (int32_t y = y0; clearPending_ && y < y1; ++y) MarkRowWritten(y);
    }

private:
    void MarkRowWritten(int32_t y) const {
        if (!rowPending_[size_t(y)]) return;
        rowPending_[size_t(y)] = 0;
        if (--rowsPending_ == 0) clearPending_ = false;
    }
    void SettleRow(int32_t y) const {
        if (clearPending_ && rowPending_[size_t(y)]) [[unlikely]] {
            uint32_t* line = pixels_.data() + size_t(y) * size_t(width);
            std::fill(line, line + width, clearPixel_);
            MarkRowWritten(y);
        }
    }
    void Settle() const {
        for (int32_t y = 0; clearPending_ && y < height; ++y) SettleRow(y);
    }
    // Mutable: a waiting clear is part of the surface's value, written out on first access.
    mutable std::vector<uint32_t> pixels_;
    mutable bool clearPending_ = false;
    mutable std::vector<uint8_t> rowPending_;  // while clearPending_: 1 for each row still to fill
    mutable int32_t rowsPending_ = 0;
    uint32_t clearPixel_ = 0;
};

constexpr uint32_t PackRGBA(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
constexpr uint32_t ChR(uint32_t p) { return p & 0xFF; }
constexpr uint32_t ChG(uint32_t p) { return (p >> 8) & 0xFF; }
constexpr uint32_t ChB(uint32_t p) { return (p >> 16) & 0xFF; }
constexpr uint32_t ChA(uint32_t p) { return p >> 24; }
// 0xRRGGBB (the kit's colour values) to an opaque pixel
constexpr uint32_t ColourToPixel(uint32_t rgb) {
    return PackRGBA((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
}

//--------------------------------------------------------------------------------------------
// [SECTION] Handle registry
//--------------------------------------------------------------------------------------------
// Every handle the kit gives out names one Resource. The kind is encoded in the handle
// (kind << 24 | serial), so a handle of the wrong kind is recognised without a lookup of its
// object; serials are never reused within a run, so a released handle stays bad.
enum class Kind : int32_t { Image = 1, PixelImage = 2, Model = 3, Sound = 4, Font = 5, File = 6 };

enum LoadState : int32_t { kLoadReady = 0, kLoadBusy = 1, kLoadFailed = -1 };

struct Resource {
    explicit Resource(Kind k) : kind(k) {}
    virtual ~Resource() = default;
    const Kind kind;
    std::atomic<int32_t> state{kLoadReady};  // written by the loader thread, read by the frame loop
};

// Registers a resource and returns its handle (always > 0).
int32_t RegisterResource(std::shared_ptr<Resource> resource);
// The resource of a handle of the given kind, or null when the handle is bad, of another kind,
// or (unless allowNotReady) still loading or failed.
std::shared_ptr<Resource> FindResource(int32_t handle, Kind kind, bool allowNotReady = false);
// The kind encoded in a handle, or 0 for a handle that was never issued or was released.
int32_t KindOfHandle(int32_t handle);
// Removes a handle; false when it is bad. A resource that is still loading is kept alive by the
// loader until its job ends.
bool UnregisterResource(int32_t handle);
// Drops every handle (KitEnd).
void UnregisterAll();

template <class T>
std::shared_ptr<T> Find(int32_t handle, Kind kind) {
    return std::static_pointer_cast<T>(FindResource(handle, kind));
}

//--------------------------------------------------------------------------------------------
// [SECTION] Background loader
//--------------------------------------------------------------------------------------------
// Starts a load. The job fills the resource and returns success. With background loading off
// the job runs now: the handle is returned on success and -1 (and nothing registered) on
// failure. With background loading on, the resource is registered at once in the busy state,
// the job runs on the worker thread and the state becomes ready or failed.
int32_t StartLoad(std::shared_ptr<Resource> resource, std::function<bool(Resource&)> job);
bool AsyncLoadingEnabled();
// Waits for every queued job (KitEnd, tests).
void WaitForLoads();
// Reads a whole file into `out`; false when it cannot be opened or read (files.cpp). Safe on
// the loader thread.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, int32_t flags = 0);

//--------------------------------------------------------------------------------------------
// [SECTION] Draw state and compositor entry points
//--------------------------------------------------------------------------------------------
struct DrawState {
    int32_t blendMode = kBlendNone;   // a BlendMode code
    int32_t blendParam = 255;         // 0-255
    int32_t filter = kFilterNearest;  // ScaleFilter
    uint8_t brightR = 255, brightG = 255, brightB = 255;
};
DrawState& CurrentDrawState();

struct ImageResource : Resource {
    ImageResource() : Resource(Kind::Image) {}
    std::shared_ptr<Surface> surface;
    bool isScreen = false;
};

// The surface of the current draw target (the back buffer when none was set), never null
// after KitInit; null before.
Surface* CurrentTarget();
Surface* BackBuffer();
// Creates (or re-creates) the back buffer; called by KitInit with the SetScreenMode size.
void CreateBackBuffer(int32_t width, int32_t height);
void ReleaseBackBuffer();

// Draws an 8-bit coverage mask (0-255 per pixel) in one colour at (x, y) of the target with the
// current blend mode, parameter and brightness; the mask's coverage multiplies the source alpha.
// Used by text. Clips to the target.
void DrawCoverageMask(Surface& target, int32_t x, int32_t y, const uint8_t* mask, int32_t width,
                      int32_t height, int32_t pitch, uint32_t rgb);
// The width in pixels of one line of text in DrawText's default font (0 without that font).
int32_t DefaultFontTextWidth(const char* text);

//--------------------------------------------------------------------------------------------
// [SECTION] Sound mixer entry points
//--------------------------------------------------------------------------------------------
constexpr int32_t kMixRate = 48000;  // frames per second, stereo float
// Mixes the next `frames` stereo frames of every playing voice into `out` (interleaved L R,
// overwritten, not added). Thread-safe against the sound operations.
void MixAudio(float* out, int32_t frames);
// Stops every voice and releases the sound data (KitEnd).
void ShutdownMixer();

// A sound operation as the headless backend records it, with the IndexNo last given to
// SetSoundCallIndexNo.
void NotifySoundCall(const char* op, int32_t handle, int32_t value);
int32_t SoundCallIndexNo();

//--------------------------------------------------------------------------------------------
// [SECTION] Backends
//--------------------------------------------------------------------------------------------
struct WindowConfig {
    int32_t width = 1920, height = 1080;  // back buffer
    double scaleX = 1.0, scaleY = 1.0;    // window / back buffer
    bool windowed = true;
    bool runInBackground = false;
    // Where the window opens: its inside in screen pixels. placeW 0: centred and fitted to the
    // screen's work area.
    int32_t placeX = 0, placeY = 0, placeW = 0, placeH = 0;
    std::string title = "pachislot";
};

struct WindowPlacement {
    int32_t x = 0, y = 0, width = 0, height = 0;  // the window's inside when not in full screen
    bool fullscreen = false;
};

struct TouchPoint {
    int32_t x, y, id, device;
};

class IBackend {
public:
    virtual ~IBackend() = default;
    virtual bool Init(
        const WindowConfig& config) = 0;  // false (after one line on stderr) when it cannot start
    virtual void Shutdown() = 0;
    virtual bool ProcessMessages() = 0;                   // false once the window was closed
    virtual void Present(const Surface& backBuffer) = 0;  // show the frame and pace to 60 Hz
    virtual void SkipPresent() = 0;                       // a frame ended without being shown
    virtual bool ClockIsVirtual() = 0;                    // NowMs already counts frames, not wall time
    virtual bool FrameWatched() = 0;                      // the frame being built is recorded (screenshot)
    virtual int64_t NowMs() = 0;                          // milliseconds since Init
    virtual bool GetKeys(uint8_t keys[256]) = 0;          // DirectInput scan codes
    virtual std::vector<TouchPoint> GetTouches() = 0;     // back-buffer pixels
    virtual void SetTitle(const std::string& title) = 0;
    virtual uint32_t RandomSeed() = 0;
    virtual void OnSoundCall(const char* op, int32_t handle, int32_t indexNo, int32_t value) = 0;
    // The window's place now (the last one it had out of full screen); false without a window.
    virtual bool GetPlacement(WindowPlacement*) { return false; }
    // The window is minimised or hidden: nothing of it can be seen.
    virtual bool WindowHidden() { return false; }
    // A frame of a hidden window ends: nothing is shown, but the frame is paced to 60 Hz.
    virtual void PassHiddenFrame() { SkipPresent(); }
    // FileSync made a file durable: a backend whose files live in memory stores them now.
    virtual void FileSynced() {}
};

// True while SetCompositionSkipped(1) holds: the drawing operations do their checks and return
// their usual codes, but change no pixel.
bool CompositionSkipped();

std::unique_ptr<IBackend> MakeSdlBackend();
// The window backend of this build (Backend::Window): SDL natively, the page's canvas in the
// browser build (web/backend_web.cpp).
std::unique_ptr<IBackend> MakeWindowBackend();
std::unique_ptr<IBackend> MakeHeadlessBackend();
IBackend* CurrentBackend();  // null before KitInit and after KitEnd

}  // namespace kit::detail
