// The error log: log.txt in the play data folder (the working directory unless set), UTF-8, started afresh by each run (at KitInit
// or at the first entry, whichever comes first). Every entry is also echoed to standard error.
// An entry that does not end in a line feed gets one, so that each entry is a line of its own.
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/kit.h"

namespace kit::detail {
namespace {

std::mutex g_logMutex;
FILE* g_logFile = nullptr;
bool g_logStarted = false;
kit::LogListener g_listener = nullptr;
void* g_listenerUser = nullptr;
std::string g_playDataFolder;  // "" is the working directory

FILE* OpenLogFile() {
    const std::string path = g_playDataFolder.empty() ? "log.txt" : g_playDataFolder + "/log.txt";
    return std::fopen(path.c_str(), "wb");
}

void WriteEntry(const char* text) {
    std::unique_lock<std::mutex> lock(g_logMutex);
    std::string entry = text ? text : "";
    if (entry.empty() || entry.back() != '\n') entry.push_back('\n');
    if (g_listener != nullptr) {
        const kit::LogListener listener = g_listener;
        void* user = g_listenerUser;
        lock.unlock();
        listener(entry.c_str(), user);
        return;
    }
    if (!g_logStarted) {
        g_logStarted = true;
        g_logFile = OpenLogFile();
    }
    if (g_logFile) {
        std::fwrite(entry.data(), 1, entry.size(), g_logFile);
        std::fflush(g_logFile);
    }
    std::fwrite(entry.data(), 1, entry.size(), stderr);
}

}  // namespace

void StartLog() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_logStarted || g_listener != nullptr) return;
    g_logStarted = true;
    g_logFile = OpenLogFile();
}

}  // namespace kit::detail

namespace kit {

void SetPlayDataFolder(const char* folder) {
    std::lock_guard<std::mutex> lock(detail::g_logMutex);
    detail::g_playDataFolder = folder ? folder : "";
}

const char* GetPlayDataFolder() {
    std::lock_guard<std::mutex> lock(detail::g_logMutex);
    return detail::g_playDataFolder.empty() ? "." : detail::g_playDataFolder.c_str();
}

void SetLogListener(LogListener listener, void* user) {
    std::lock_guard<std::mutex> lock(detail::g_logMutex);
    detail::g_listener = listener;
    detail::g_listenerUser = user;
}

int32_t LogText(const char* text) {
    detail::WriteEntry(text);
    return -1;
}

int32_t LogFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format ? format : "", copy);
    va_end(copy);
    std::string text(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), size_t(n) + 1, format, args);
    va_end(args);
    detail::WriteEntry(text.c_str());
    return -1;
}

}  // namespace kit
