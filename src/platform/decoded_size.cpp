// The decoded size of a picture or sound file from its header (see decoded_size.h).
#include "platform/decoded_size.h"

#include <sndfile.h>
#include <unistd.h>

#include <cstring>
#include <limits>
#include <vector>

#include "platform/kit_internal.h"
#include "platform/picture_header.h"

namespace kit {
namespace {

constexpr size_t kOggPageMost = 65307;    // 27 + 255 segment lengths + 255 x 255 bytes

uint64_t Le(const uint8_t* p, int bytes) {
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

// Up to `size` bytes of `fd` from `offset`.
std::vector<uint8_t> ReadAt(int fd, int64_t offset, size_t size) {
    std::vector<uint8_t> bytes(size);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, bytes.data() + got, size - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

// An Ogg Vorbis stream's frames and rate: the rate from the identification packet, which opens
// the first page, the frames from the granule position of the last page. False for any other
// Ogg stream and for a file whose pages are not where they must be.
bool OggVorbisFrames(int fd, int64_t& frames, int64_t& rate) {
    const std::vector<uint8_t> head = ReadAt(fd, 0, 27 + 255 + 30);
    if (head.size() < 28 || std::memcmp(head.data(), "OggS", 4) != 0) return false;
    const size_t packet = 27 + head[26];
    if (head.size() < packet + 16 || std::memcmp(head.data() + packet, "\x01vorbis", 7) != 0) return false;
    rate = static_cast<int64_t>(Le(head.data() + packet + 12, 4));
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (end < 0) return false;
    const int64_t from = end > static_cast<off_t>(kOggPageMost) ? end - static_cast<off_t>(kOggPageMost) : 0;
    const std::vector<uint8_t> tail = ReadAt(fd, from, static_cast<size_t>(end - from));
    for (size_t at = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; at-- > 0;) {
        if (std::memcmp(tail.data() + at, "OggS", 4) != 0) continue;
        const uint64_t granule = Le(tail.data() + at + 6, 8);
        if (granule > uint64_t{std::numeric_limits<int64_t>::max()}) return false;  // -1: no packet ends there
        frames = static_cast<int64_t>(granule);
        return true;
    }
    return false;
}

// Any other sound: the frame count and rate libsndfile reads from its header.
bool HeaderFrames(int fd, int64_t& frames, int64_t& rate) {
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
    if (file == nullptr) return false;
    sf_close(file);
    frames = info.frames;
    rate = info.samplerate;
    return true;
}

}  // namespace

int64_t FramesAtMixRate(int64_t frames, int64_t rate) {
    if (rate == detail::kMixRate) return frames;
    if (frames > std::numeric_limits<int64_t>::max() / detail::kMixRate) return std::numeric_limits<int64_t>::max();
    return (frames * detail::kMixRate + rate - 1) / rate;
}

int64_t DecodedPictureBytes(const std::string& path) {
    std::vector<uint8_t> bytes;  // whole, as the kit reads it: a JPEG's frame may follow any APP segments
    if (!detail::ReadFileBytes(path, bytes)) return -1;
    const detail::PictureHeader header = detail::ReadPictureHeader(bytes.data(), bytes.size(), path);
    if (header.format == detail::PictureFormat::Unknown || header.width <= 0 || header.height <= 0) return -1;
    return header.width * header.height * 4;
}

int64_t DecodedSoundBytes(const std::string& path) {
    const int fd = OpenForReading(path.c_str());
    if (fd < 0) return -1;
    int64_t frames = 0, rate = 0;
    // Ogg is measured without libsndfile, whose Vorbis reader leaks at each open.
    const bool ogg = ReadAt(fd, 0, 4) == std::vector<uint8_t>{'O', 'g', 'g', 'S'};
    const bool known = ogg ? OggVorbisFrames(fd, frames, rate) : HeaderFrames(fd, frames, rate);
    ::close(fd);
    if (!known || frames <= 0 || rate <= 0) return -1;
    const int64_t kept = FramesAtMixRate(frames, rate);
    return kept > std::numeric_limits<int64_t>::max() / 8 ? std::numeric_limits<int64_t>::max() : 8 * kept;
}

}  // namespace kit
