// The choice of decoder for a sound file's bytes, and libsndfile's reader over them (through its
// virtual I/O); the Ogg Vorbis reader is in sound_vorbis.cpp.
#include "platform/sound_decode.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kit::detail {

size_t ByteCursor::ReadInto(void* out, size_t count) {
    const size_t n = static_cast<size_t>(std::clamp<int64_t>(Size() - pos, 0, static_cast<int64_t>(count)));
    if (n > 0) std::memcpy(out, bytes->data() + pos, n);
    pos += static_cast<int64_t>(n);
    return n;
}

bool ByteCursor::Seek(int64_t offset, int whence) {
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? pos : whence == SEEK_END ? Size() : -1;
    if (base < 0 || offset < -base || offset > Size() - base) return false;
    pos = base + offset;
    return true;
}

namespace {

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
        return OpenOggVorbis(bytes, error);
    }
    auto other = std::make_unique<SndfileReader>(bytes);
    if (!other->Open(error)) return nullptr;
    return other;
}

}  // namespace kit::detail
