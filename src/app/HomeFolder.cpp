// The player's home folder.
#include "app/HomeFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

std::string HomeFolderFrom(const char* home) {
    if (home != nullptr && home[0] == '/') return home;
    // sysconf returns -1 when it has no suggestion; cast to size_t that would ask for an enormous
    // buffer, hence the fixed size below.
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? size_t(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is no error: the call returns 0 and leaves found null.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return "";
    if (found->pw_dir == nullptr || found->pw_dir[0] != '/') return "";
    return found->pw_dir;
}

std::string HomeFolder() { return HomeFolderFrom(std::getenv("HOME")); }
