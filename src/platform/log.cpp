// The error log and the one path of every diagnostic. log.txt lies in the play data folder (the
// working directory unless set), UTF-8, started afresh by each run (at KitInit or at the first
// entry, whichever comes first). Every diagnostic is one line, "file:line: text" where its place
// is known, also echoed to standard error, unless a collector takes it.
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit.h"

namespace kit::detail {
namespace {

std::mutex g_logMutex;
FILE* g_logFile = nullptr;
bool g_logStarted = false;
kit::DiagnosticCollector* g_collector = nullptr;  // the innermost collector, under g_logMutex
thread_local kit::DiagnosticPlace* t_place = nullptr;  // the innermost place of this thread
std::string g_playDataFolder;                           // "" is the working directory

bool g_logFileWritten = true;

// log.txt made afresh: a link or another file placed under its name is replaced, never written
// through.
FILE* OpenLogFile() {
    if (!g_logFileWritten) return nullptr;
    const std::string path = g_playDataFolder.empty() ? "log.txt" : g_playDataFolder + "/log.txt";
    const int fd = kit::PlayDataCreate(path);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "wb");
    if (!file) ::close(fd);
    return file;
}

// Appends one line to log.txt and standard error; the caller holds g_logMutex.
void WriteLine(std::string entry) {
    entry.push_back('\n');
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
    if (g_logStarted || g_collector != nullptr) return;
    g_logStarted = true;
    g_logFile = OpenLogFile();
}

}  // namespace kit::detail

namespace kit {

void SetPlayDataFolder(const char* folder) {
    std::lock_guard<std::mutex> lock(detail::g_logMutex);
    detail::g_playDataFolder = folder ? folder : "";
}

void SetLogFileWritten(int32_t flag) {
    std::lock_guard<std::mutex> lock(detail::g_logMutex);
    detail::g_logFileWritten = flag != 0;
}

const char* GetPlayDataFolder() {
    std::lock_guard<std::mutex> lock(detail::g_logMutex);
    return detail::g_playDataFolder.empty() ? "." : detail::g_playDataFolder.c_str();
}

int32_t LogText(const char* text) {
    Report({{}, 0, Severity::kError, text ? text : ""});
    return -1;
}

namespace {

std::string Formatted(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format ? format : "", copy);
    va_end(copy);
    std::string text(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), size_t(n) + 1, format, args);
    return text;
}

}  // namespace

int32_t LogFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = Formatted(format, args);
    va_end(args);
    Report({{}, 0, Severity::kError, std::move(text)});
    return -1;
}

int32_t LogFormatAt(int32_t line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = Formatted(format, args);
    va_end(args);
    const DiagnosticPlace* place = detail::t_place;
    Report({place ? place->file() : std::string(), place ? line : 0, Severity::kError, std::move(text)});
    return -1;
}

struct DiagnosticCollector::State {
    std::vector<Diagnostic> collected;
};

void Report(Diagnostic diagnostic) {
    // A text that ends in line feeds (some of the game's texts do) is still one line.
    while (!diagnostic.text.empty() && (diagnostic.text.back() == '\n' || diagnostic.text.back() == '\r'))
        diagnostic.text.pop_back();
    if (diagnostic.file.empty() && detail::t_place != nullptr) {
        diagnostic.file = detail::t_place->file();
        diagnostic.line = detail::t_place->line();
    }
    std::lock_guard<std::mutex> lock(detail::g_logMutex);
    if (detail::g_collector != nullptr) {
        detail::g_collector->state_->collected.push_back(std::move(diagnostic));
        return;
    }
    detail::WriteLine(FormatDiagnostic(diagnostic));
}

void ReportAt(const std::string& file, int32_t line, const std::string& text, Severity severity) {
    Report({file, line, severity, text});
}

namespace {

std::string PlaceOf(const Diagnostic& d) {
    std::string place = d.file;
    if (d.line > 0) place.append(":").append(std::to_string(d.line));
    return place;
}

}  // namespace

std::string FormatDiagnostic(const Diagnostic& d) {
    return d.file.empty() ? d.text : PlaceOf(d) + ": " + d.text;
}

std::string FormatWithSeverity(const Diagnostic& d) {
    const char* severity = d.severity == Severity::kError ? "error: " : "warning: ";
    return (d.file.empty() ? std::string() : PlaceOf(d) + ": ") + severity + d.text;
}

DiagnosticPlace::DiagnosticPlace(const std::string& file, int32_t line)
    : file_(&file), line_(line), outer_(detail::t_place) {
    detail::t_place = this;
}

DiagnosticPlace::DiagnosticPlace(std::string&& file, int32_t line)
    : kept_(std::move(file)), file_(&kept_), line_(line), outer_(detail::t_place) {
    detail::t_place = this;
}

DiagnosticPlace::~DiagnosticPlace() { detail::t_place = outer_; }

const DiagnosticPlace* DiagnosticPlace::Current() { return detail::t_place; }

DiagnosticCollector::DiagnosticCollector() : state_(std::make_unique<State>()) {
    std::lock_guard<std::mutex> lock(detail::g_logMutex);
    outer_ = detail::g_collector;
    detail::g_collector = this;
}

DiagnosticCollector::~DiagnosticCollector() {
    std::lock_guard<std::mutex> lock(detail::g_logMutex);
    detail::g_collector = outer_;
}

std::vector<Diagnostic> DiagnosticCollector::Take() {
    std::lock_guard<std::mutex> lock(detail::g_logMutex);
    return std::exchange(state_->collected, {});
}

}  // namespace kit
