// The files of the play data folder: opened without following links, written through a
// temporary of this process's own.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/kit.h"

namespace kit {
namespace {

constexpr mode_t kFileMode = 0644;

// A descriptor of a regular file, or -1 with errno EINVAL after closing `fd`.
int RegularOnly(int fd) {
    if (fd < 0) return -1;
    struct stat st{};
    const bool statted = ::fstat(fd, &st) == 0;
    if (statted && S_ISREG(st.st_mode)) return fd;
    // The errno of fstat is kept before close, which may overwrite it.
    const int why = statted ? EINVAL : errno;
    ::close(fd);
    errno = why;
    return -1;
}

// Loops because write may take only part of the bytes; an interrupted call is retried from the
// same offset. A return of 0 counts as failure although errno may not be set then.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// "a/b.dat" gives "a", "/b.dat" gives "/", and a bare "b.dat" gives ".".
std::string FolderOf(const std::string& file) {
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

}  // namespace

// The temporary sits beside its target, so the later rename stays within one folder, and the
// process id keeps two running processes from sharing a name.
std::string PlayDataTemporary(const std::string& file) {
    return file + "." + std::to_string(long(::getpid())) + ".tmp";
}

int PlayDataOpenRead(const std::string& path) {
    return OpenForReading(path.c_str(), kOpenNoFollow | kOpenQuiet);  // the callers say what was refused
}

// Removes whatever non-folder already has this name, such as a leftover temporary, then creates it
// anew. O_EXCL makes the open fail if the name reappears in between.
int PlayDataCreate(const std::string& path) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    return RegularOnly(fd);
}

// The bytes are synced and the descriptor closed before the rename, so the old file stays in place
// until the new one is complete.
bool PlayDataWriteAtomically(const std::string& file, const std::string& bytes, int* error) {
    const std::string temporary = PlayDataTemporary(file);
    int fd = PlayDataCreate(temporary);
    bool ok = fd >= 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int why = ok ? 0 : errno;
    // A close error is reported only when nothing failed earlier, so the first cause is kept.
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        why = errno;
    }
    // A folder or a link under the file's own name is refused rather than replaced.
    struct stat st{};
    if (ok && ::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        ok = false;
        why = S_ISLNK(st.st_mode) ? ELOOP : EINVAL;
    }
    if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
        ok = false;
        why = errno;
    }
    if (!ok) {
        if (fd >= 0) ::unlink(temporary.c_str());
        // EIO stands in when a step failed without setting errno.
        if (error) *error = why == 0 ? EIO : why;
        return false;
    }
    FileSync(FolderOf(file).c_str());  // some file systems cannot sync a folder: best effort
    if (error) *error = 0;
    return true;
}

bool PlayDataReadAll(const std::string& path, std::string* out, int* error, size_t limit) {
    const int fd = PlayDataOpenRead(path);
    if (fd < 0) {
        if (error) *error = errno;
        return false;
    }
    out->clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Checked before appending, so `out` never exceeds the limit: with a limit of 10, a
        // 10-byte file passes and an 11-byte one gives EFBIG. After a failure here `out` may hold
        // the part already read.
        if (n < 0 || out->size() + size_t(std::max<ssize_t>(n, 0)) > limit) {
            const int why = n < 0 ? errno : EFBIG;
            ::close(fd);
            if (error) *error = why;
            return false;
        }
        if (n == 0) break;
        out->append(buffer, size_t(n));
    }
    ::close(fd);
    if (error) *error = 0;
    return true;
}

}  // namespace kit
