#include "cli/Language.h"

#include <filesystem>
#include <system_error>

#include "platform/kit.h"

#ifndef PACHISLOT_LOCALE_FROM_BIN
#define PACHISLOT_LOCALE_FROM_BIN "../share/locale"
#endif

namespace cli {

// The folder is worked out as text, without looking at the disk: "/opt/x/bin/game" gives
// "/opt/x/share/locale".
std::string LocaleDirOf(const std::string& programPath) {
    return (std::filesystem::path(programPath).parent_path() / PACHISLOT_LOCALE_FROM_BIN).lexically_normal().string();
}

// Links to the program are resolved first; if that fails, the system's folder is used.
void SetUpLanguage() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    kit::SetUpLanguage(ec ? std::string("/usr/share/locale") : LocaleDirOf(self.string()));
}

}  // namespace cli
