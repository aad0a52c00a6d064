// Data files opened for reading. A file is read whole into memory when it is opened (data files
// are small), so that background opening finishes completely on the loader thread and every
// later read is a memory access.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/kit_internal.h"

namespace kit::detail {
namespace {

// Files are held whole in memory, and readers index their text with 32 bits: a larger file is
// refused with a log line rather than read.
constexpr int64_t kMaxFileBytes = int64_t{1} << 30;

struct FileResource : Resource {
    FileResource() : Resource(Kind::File) {}
    std::string path;  // as opened, for the place of the messages about it
    std::vector<uint8_t> bytes;
    size_t pos = 0;
};

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, int32_t flags) {
    // Only regular files, checked before a byte is read: a fifo or a device named by a
    // machine's data ("/dev/zero") would never end and fill memory.
    const int fd = OpenForReading(path.c_str(), flags);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    if (st.st_size > kMaxFileBytes) {
        LogFormat("ファイル\"%s\"は大きすぎます（%lldバイト、読めるのは%lldバイトまで）。", EscapeControls(path).c_str(),
                  static_cast<long long>(st.st_size), static_cast<long long>(kMaxFileBytes));
        ::close(fd);
        return false;
    }
    out.clear();
    out.reserve(static_cast<size_t>(st.st_size));  // no growth by doubling: a file costs its size
    uint8_t chunk[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (out.size() + size_t(n) > size_t(kMaxFileBytes)) {  // grew while read
            ok = false;
            break;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return ok;
}

std::shared_ptr<FileResource> FindFile(int32_t file) { return Find<FileResource>(file, Kind::File); }

}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, int32_t flags) {
    return ReadWholeFile(path, out, flags);
}

void AdviseLargePages(void* data, size_t bytes) {
    constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kLargePage - 1);
    if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void MapPagesNow(void* data, size_t bytes) {
#ifdef MADV_POPULATE_WRITE  // Linux 5.14
    constexpr uintptr_t kPage = 4096;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kPage - 1);
    if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace kit::detail

namespace kit {
using namespace detail;

int32_t FileOpen(const char* path, int32_t /*flags*/) {
    if (!path) return 0;
    auto res = std::make_shared<FileResource>();
    const std::string p = path;
    res->path = p;
    const int32_t handle = StartLoad(res, [p](Resource& r) {
        auto& file = static_cast<FileResource&>(r);
        return ReadWholeFile(p, file.bytes, 0);
    });
    return handle < 0 ? 0 : handle;
}

std::string FilePath(int32_t file) {
    auto f = FindFile(file);
    return f ? f->path : std::string();
}

int32_t FileAtEnd(int32_t file) {
    auto f = FindFile(file);
    if (!f) return -1;
    return f->pos >= f->bytes.size() ? 1 : 0;
}

int32_t FileReadByte(int32_t file) {
    auto f = FindFile(file);
    if (!f) return -1;
    if (f->pos >= f->bytes.size()) return 255;
    return f->bytes[f->pos++];
}

int32_t FileReadLine(char* buffer, int32_t size, int32_t file) {
    auto f = FindFile(file);
    if (!f || !buffer || size <= 0) return -1;
    if (f->pos >= f->bytes.size()) {
        buffer[0] = '\0';
        return -1;
    }
    // Copy up to size - 1 bytes of the line; a longer line leaves its rest for the next call.
    int32_t len = 0;
    const size_t end = f->bytes.size();
    while (f->pos < end && len < size - 1) {
        const uint8_t c = f->bytes[f->pos];
        if (c == '\n') break;
        if (c == '\r' && f->pos + 1 < end && f->bytes[f->pos + 1] == '\n') break;
        buffer[len++] = static_cast<char>(c);
        ++f->pos;
    }
    buffer[len] = '\0';
    // Consume the line end when the line was read to it.
    if (f->pos < end && f->bytes[f->pos] == '\r' && f->pos + 1 < end && f->bytes[f->pos + 1] == '\n') {
        f->pos += 2;
    } else if (f->pos < end && f->bytes[f->pos] == '\n') {
        f->pos += 1;
    }
    return len;
}

int32_t FileRead(void* buffer, int32_t size, int32_t file) {
    auto f = FindFile(file);
    if (!f || size < 0 || (!buffer && size > 0)) return -1;
    const size_t left = f->bytes.size() - std::min(f->pos, f->bytes.size());
    const size_t n = std::min(left, static_cast<size_t>(size));
    if (n > 0) std::memcpy(buffer, f->bytes.data() + f->pos, n);
    f->pos += n;
    return static_cast<int32_t>(n);
}

int32_t FileSeek(int32_t file, int64_t offset) {
    auto f = FindFile(file);
    if (!f || offset < 0) return -1;
    f->pos = static_cast<size_t>(std::min<int64_t>(offset, static_cast<int64_t>(f->bytes.size())));
    return 0;
}

int64_t FileTell(int32_t file) {
    auto f = FindFile(file);
    if (!f) return -1;
    return static_cast<int64_t>(f->pos);
}

int64_t FileLength(int32_t file) {
    auto f = FindFile(file);
    if (!f) return -1;
    return static_cast<int64_t>(f->bytes.size());
}

int64_t FileSize(const char* path) {
    if (!path) return -1;
    struct stat st;
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode) || ::access(path, R_OK) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

int32_t FileSync(const char* path) {
    if (!path) return -1;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    if (ok && CurrentBackend()) CurrentBackend()->FileSynced();
    return ok ? 0 : -1;
}

int32_t ReleaseHandle(int32_t handle) {
    if (handle == kBackBuffer) return -1;
    return UnregisterResource(handle) ? 0 : -1;
}

}  // namespace kit
