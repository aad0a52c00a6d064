// The Ogg Vorbis reader over bytes in memory, on libvorbisfile (see sound_decode.h).
#define OV_EXCLUDE_STATIC_CALLBACKS  // vorbisfile.h's file-based callbacks are not used
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/sound_decode.h"

namespace kit::detail {
namespace {

size_t VorbisRead(void* ptr, size_t size, size_t nmemb, void* source) {
    if (size == 0) return 0;
    return static_cast<ByteCursor*>(source)->ReadInto(ptr, size * nmemb) / size;
}

// No seek callback: libvorbisfile then reads the stream from start to end, never searching the
// file for the streams of a chain (where libvorbis 1.3.7 leaks the headers of a chain whose later
// stream is damaged: 5784 bytes and more per load of such a file).
constexpr ov_callbacks kVorbisCallbacks = {VorbisRead, nullptr, nullptr, nullptr};

const char* VorbisErrorText(long code) {
    switch (code) {
        case OV_EREAD: return "the Ogg Vorbis data cannot be read";
        case OV_EVERSION: return "an Ogg Vorbis stream of an unknown version";
        default: return "a damaged or cut-short Ogg Vorbis stream";
    }
}

class VorbisReader : public PcmReader {
public:
    explicit VorbisReader(const std::vector<uint8_t>& bytes) { cursor_.bytes = &bytes; }
    ~VorbisReader() override {
        if (open_) ov_clear(&file_);
    }

    // 0 when the stream opened, else the OV_ code of what is wrong with it.
    int Open() {
        if (int code = ov_test_callbacks(&cursor_, &file_, nullptr, 0, kVorbisCallbacks); code != 0) return code;
        open_ = true;  // ov_clear from here on, whatever ov_test_open says
        if (int code = ov_test_open(&file_); code != 0) return code;
        const vorbis_info* info = ov_info(&file_, 0);
        if (!info || info->channels <= 0 || info->rate <= 0) return OV_EBADHEADER;
        channels = info->channels;
        rate = static_cast<int32_t>(std::min<long>(info->rate, INT32_MAX));
        serial_ = ov_serialnumber(&file_, -1);
        return 0;
    }

    // Only the first stream of a chain is played, as libsndfile played it.
    int64_t Read(float* out, int64_t frames, std::string* error) override {
        int64_t done = 0;
        while (done < frames) {
            float** pcm = nullptr;
            int link = 0;
            const int want = static_cast<int>(std::min<int64_t>(frames - done, 4096));
            const long got = ov_read_float(&file_, &pcm, want, &link);
            if (got == 0) break;           // the end
            if (got == OV_HOLE) continue;  // a gap in the data (a lost page): decoding goes on after it
            if (got < 0) {
                *error = VorbisErrorText(got);
                return -1;
            }
            if (ov_serialnumber(&file_, -1) != serial_) break;  // the next stream of a chain
            for (long i = 0; i < got; ++i) {
                for (int32_t c = 0; c < channels; ++c) out[(done + i) * channels + c] = pcm[c][i];
            }
            done += got;
        }
        return done;
    }

private:
    ByteCursor cursor_;
    OggVorbis_File file_{};
    bool open_ = false;
    long serial_ = 0;
};

}  // namespace

std::unique_ptr<PcmReader> OpenOggVorbis(const std::vector<uint8_t>& bytes, std::string* error) {
    auto vorbis = std::make_unique<VorbisReader>(bytes);
    if (const int code = vorbis->Open(); code != 0) {
        *error = VorbisErrorText(code);
        return nullptr;
    }
    return vorbis;
}

}  // namespace kit::detail
