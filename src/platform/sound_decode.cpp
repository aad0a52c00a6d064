// The sound decoders over bytes in memory: libvorbisfile for Ogg Vorbis, libsndfile (through its
// virtual I/O) for every other format.
#define OV_EXCLUDE_STATIC_CALLBACKS  // vorbisfile.h's file-based callbacks are not used
#include "platform/sound_decode.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kit::detail {
namespace {

// A read position in the bytes, shared by both decoders' callbacks.
struct ByteCursor {
    const std::vector<uint8_t>* bytes = nullptr;
    int64_t pos = 0;

    int64_t Size() const { return static_cast<int64_t>(bytes->size()); }
    size_t ReadInto(void* out, size_t count) {
        const size_t n = static_cast<size_t>(std::clamp<int64_t>(Size() - pos, 0, static_cast<int64_t>(count)));
        if (n > 0) std::memcpy(out, bytes->data() + pos, n);
        pos += static_cast<int64_t>(n);
        return n;
    }
    // SEEK_SET, SEEK_CUR or SEEK_END; false (position unchanged) outside the bytes.
    bool Seek(int64_t offset, int whence) {
        const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? pos : whence == SEEK_END ? Size() : -1;
        if (base < 0 || offset < -base || offset > Size() - base) return false;
        pos = base + offset;
        return true;
    }
};

//--------------------------------------------------------------------------------------------
// Ogg Vorbis
//--------------------------------------------------------------------------------------------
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

//--------------------------------------------------------------------------------------------
// libsndfile
//--------------------------------------------------------------------------------------------
sf_count_t SndfileLength(void* source) { return static_cast<ByteCursor*>(source)->Size(); }
sf_count_t SndfileSeek(sf_count_t offset, int whence, void* source) {
    auto* cursor = static_cast<ByteCursor*>(source);
    return cursor->Seek(offset, whence) ? cursor->pos : -1;
}
sf_count_t SndfileRead(void* ptr, sf_count_t count, void* source) {
    return static_cast<sf_count_t>(static_cast<ByteCursor*>(source)->ReadInto(ptr, static_cast<size_t>(std::max<sf_count_t>(count, 0))));
}
sf_count_t SndfileWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t SndfileTell(void* source) { return static_cast<ByteCursor*>(source)->pos; }

class SndfileReader : public PcmReader {
public:
    explicit SndfileReader(const std::vector<uint8_t>& bytes) { cursor_.bytes = &bytes; }
    ~SndfileReader() override {
        if (file_) sf_close(file_);
    }

    bool Open(std::string* error) {
        SF_VIRTUAL_IO io{SndfileLength, SndfileSeek, SndfileRead, SndfileWrite, SndfileTell};
        SF_INFO info{};
        file_ = sf_open_virtual(&io, SFM_READ, &info, &cursor_);
        if (!file_) {
            *error = sf_strerror(nullptr);
            return false;
        }
        if (info.channels <= 0 || info.samplerate <= 0) {
            *error = "no channels or no sample rate";
            return false;
        }
        channels = info.channels;
        rate = info.samplerate;
        frameHint = std::max<sf_count_t>(info.frames, 0);
        return true;
    }

    int64_t Read(float* out, int64_t frames, std::string*) override {
        return std::max<sf_count_t>(sf_readf_float(file_, out, frames), 0);
    }

private:
    ByteCursor cursor_;
    SNDFILE* file_ = nullptr;
};

// An Ogg file for libvorbisfile: every Ogg file but those whose first packet opens an Opus or
// FLAC stream and that hold no Vorbis header at all, which libsndfile decodes. (Handing libsndfile an Ogg file whose Vorbis stream is
// not the first, or is damaged, leaks the stream's 5784-byte codec set-up in its Vorbis reader;
// libvorbisfile refuses such a file cleanly.) The first packet follows the first page's header,
// 27 bytes and its segment table.
bool IsOggForVorbisfile(const std::vector<uint8_t>& bytes) {
    constexpr size_t kPageHeader = 27;
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return false;
    const size_t packet = bytes.size() >= kPageHeader ? kPageHeader + bytes[kPageHeader - 1] : bytes.size();
    const auto startsWith = [&](const char* magic, size_t n) {
        return bytes.size() >= packet + n && std::memcmp(bytes.data() + packet, magic, n) == 0;
    };
    if (!startsWith("OpusHead", 8) && !startsWith("\x7f" "FLAC", 5)) return true;
    static constexpr char kVorbisHeader[] = "\x01vorbis";  // a Vorbis identification header
    const auto end = bytes.end();
    return std::search(bytes.begin(), end, kVorbisHeader, kVorbisHeader + 7) != end;
}

}  // namespace

std::unique_ptr<PcmReader> OpenSoundBytes(const std::vector<uint8_t>& bytes, std::string* error) {
    if (IsOggForVorbisfile(bytes)) {
        auto vorbis = std::make_unique<VorbisReader>(bytes);
        if (const int code = vorbis->Open(); code != 0) {
            *error = VorbisErrorText(code);
            return nullptr;
        }
        return vorbis;
    }
    auto other = std::make_unique<SndfileReader>(bytes);
    if (!other->Open(error)) return nullptr;
    return other;
}

}  // namespace kit::detail
