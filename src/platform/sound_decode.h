// sound_decode.h: the decoders of a sound file's bytes, already read into memory by the kit (no
// decoder opens a file of its own).
//
// Rules callers rely on:
//  - OpenSoundBytes picks the decoder by the bytes, not by the file's name: an Ogg file goes to
//    libvorbisfile unless its first stream is Opus or FLAC and it holds no Vorbis header; those
//    and every other format (WAV, FLAC, MP3, ...) go to libsndfile. (libsndfile 1.2.0's own
//    Vorbis reader leaks a stream's 5784-byte codec set-up for an Ogg file whose Vorbis headers
//    are repeated, damaged or not first.)
//  - A reader yields interleaved float frames with its file's channels, full scale being 1.0,
//    exactly as the decoder's float output gives them (no clipping, no conversion). An Ogg
//    Vorbis file yields its first stream only (a chain's later streams are not read, as
//    libsndfile did; a stream repeated under its own serial number plays on, as one), and
//    exactly the frames its granule positions count.
//  - The bytes must outlive the reader.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit::detail {

class PcmReader {
public:
    virtual ~PcmReader() = default;
    int32_t channels = 0;    // > 0
    int32_t rate = 0;        // frames a second, > 0
    int64_t frameHint = 0;   // the header's frame count, 0 when unknown (a hint only)
    // Up to `frames` frames into `out` (room for frames * channels floats); the number read, 0 at
    // the end, -1 when the data is damaged past recovery (*error then says how).
    virtual int64_t Read(float* out, int64_t frames, std::string* error) = 0;
};

// A reader over `bytes`, or null with *error saying why the bytes are no sound it can decode.
std::unique_ptr<PcmReader> OpenSoundBytes(const std::vector<uint8_t>& bytes, std::string* error);

// The Ogg Vorbis reader (sound_vorbis.cpp), or null with *error saying what is wrong.
std::unique_ptr<PcmReader> OpenOggVorbis(const std::vector<uint8_t>& bytes, std::string* error);

// A read position in bytes held in memory, for the decoders' read and seek callbacks.
struct ByteCursor {
    const std::vector<uint8_t>* bytes = nullptr;
    int64_t pos = 0;

    int64_t Size() const { return static_cast<int64_t>(bytes->size()); }
    // Up to `count` bytes into `out`; the number copied.
    size_t ReadInto(void* out, size_t count);
    // SEEK_SET, SEEK_CUR or SEEK_END; false (position unchanged) outside the bytes.
    bool Seek(int64_t offset, int whence);
};

}  // namespace kit::detail
