// Opening files for reading, and the escaping of names copied into messages.
//
// A file is opened without blocking and checked to be a regular file before a byte is read:
// opening a fifo for reading waits for a writer, and reading a device never ends. O_NONBLOCK
// makes the open itself return at once; the descriptor is set blocking again once fstat has
// said it is a regular file (for which the flag changes nothing anyway).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/kit_internal.h"

namespace kit {
namespace {

// The kind of a file that is not a regular one, in the words of the log line.
const char* KindName(mode_t mode) {
    if (S_ISFIFO(mode)) return "FIFO";
    if (S_ISDIR(mode)) return "フォルダ";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "デバイス";
    if (S_ISSOCK(mode)) return "ソケット";
    if (S_ISLNK(mode)) return "シンボリックリンク";
    return "特殊なファイル";
}

void LogNotRegular(const char* path, const char* kind) {
    LogFormat("ファイル\"%s\"は通常のファイルではないため読みません（%s）。", EscapeControls(path).c_str(), kind);
}

}  // namespace

std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            default: break;
        }
        if (byte < 0x20 || byte == 0x7F) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

int OpenForReading(const char* path, int32_t flags) {
    if (!path || !*path) return -1;
    const int noFollow = (flags & kOpenNoFollow) != 0 ? O_NOFOLLOW : 0;
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | noFollow);
    if (fd < 0) {
        if (errno == ELOOP && noFollow != 0) LogNotRegular(path, KindName(S_IFLNK));
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        LogNotRegular(path, KindName(st.st_mode));
        ::close(fd);
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

bool ReadWholeFile(const std::string& path, std::string& out, int32_t flags) {
    std::vector<uint8_t> bytes;
    if (!detail::ReadFileBytes(path, bytes, flags)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace kit
