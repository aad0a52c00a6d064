// Opening files for reading, and the escaping of names copied into messages.
//
// A file is opened without blocking and checked to be a regular file before a byte is read:
// opening a fifo for reading waits for a writer, and reading a device never ends. O_NONBLOCK
// makes the open itself return at once; the descriptor is set blocking again once fstat has
// said it is a regular file (for which the flag changes nothing anyway).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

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
    const bool quiet = (flags & kOpenQuiet) != 0;
    const int noFollow = (flags & kOpenNoFollow) != 0 ? O_NOFOLLOW : 0;
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | noFollow);
    if (fd < 0) {
        if (errno == ELOOP && noFollow != 0 && !quiet) LogNotRegular(path, KindName(S_IFLNK));
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int why = errno;
        ::close(fd);
        errno = why;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        if (!quiet) LogNotRegular(path, KindName(st.st_mode));
        ::close(fd);
        errno = EINVAL;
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

namespace kit {
namespace {

std::string g_machineFolder;  // SetMachineFolder; "" = the working directory

std::string Joined(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder == ".") return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The real path of `path`, or of its deepest folder that exists with the rest appended (a file
// not made yet still resolves through the links of the folders above it).
std::string RealPathOf(const std::string& path) {
    std::string head = path.empty() ? "." : path, tail;
    for (;;) {
        if (char* real = ::realpath(head.c_str(), nullptr)) {
            std::string out = real;
            std::free(real);
            return tail.empty() ? out : out + "/" + tail;
        }
        const size_t slash = head.find_last_of('/');
        if (slash == std::string::npos) {
            tail = tail.empty() ? head : head + "/" + tail;
            head = ".";
            continue;
        }
        if (slash == 0) return path;  // nothing of it exists
        tail = tail.empty() ? head.substr(slash + 1) : head.substr(slash + 1) + "/" + tail;
        head.resize(slash);
    }
}

}  // namespace

PathEscape CheckMachinePath(const std::string& folder, const std::string& name) {
    if (name.empty()) return PathEscape::kInside;
    if (name.front() == '/') return PathEscape::kAbsolute;
    int32_t depth = 0;
    for (size_t at = 0; at <= name.size();) {
        const size_t slash = std::min(name.find('/', at), name.size());
        const std::string_view part(name.data() + at, slash - at);
        if (part == "..") {
            if (--depth < 0) return PathEscape::kClimbsOut;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        at = slash + 1;
    }
    const std::string root = RealPathOf(folder.empty() ? "." : folder);
    const std::string real = RealPathOf(Joined(folder, name));
    if (real != root && real.compare(0, root.size() + 1, root + "/") != 0) return PathEscape::kLinkOut;
    return PathEscape::kInside;
}

const char* PathEscapeWords(PathEscape escape) {
    switch (escape) {
        case PathEscape::kAbsolute:
            return "絶対パスです";
        case PathEscape::kClimbsOut:
            return "\"..\"でフォルダの外に出ます";
        case PathEscape::kLinkOut:
            return "シンボリックリンクでフォルダの外に出ます";
        case PathEscape::kInside:
            break;
    }
    return "";
}

void SetMachineFolder(const std::string& folder) { g_machineFolder = folder; }
const std::string& MachineFolder() { return g_machineFolder; }

}  // namespace kit
