// The lock on the play data folder.
#include "app/PlayDataLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// "<name>.<digits>.tmp" of a file the game writes through a temporary.
bool IsLeftTemporary(const std::string& name) {
    for (const char* base : {"playData.sav.", "setting.csv."}) {
        const std::string prefix = base;
        if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.compare(name.size() - 4, 4, ".tmp") != 0) continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        if (digits.find_first_not_of("0123456789") == std::string::npos) return true;
    }
    return name == "playData.sav.tmp" || name == "setting.csv.tmp";  // of older versions
}

void RemoveLeftTemporaries(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (IsLeftTemporary(entry.path().filename().string())) std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace

CPlayDataLock::Result CPlayDataLock::Acquire(const std::string& folder) {
    Release();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        return Result::kFailed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error_ = errno;
        ::close(fd);
        return error_ == EWOULDBLOCK ? Result::kInUse : Result::kFailed;
    }
    fd_ = fd;
    error_ = 0;
    RemoveLeftTemporaries(folder);
    return Result::kHeld;
}

void CPlayDataLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the last descriptor of the open folder lets the lock go
    fd_ = -1;
}
