// The CSV dialect: loading a file's text, cutting a line into fields, and the number rule.
#include "data/ReadCSVBase.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/kit.h"

namespace {

constexpr int32_t kLineBufferSize = 1024;  // LoadFromHandle reads at most 1023 bytes per line

bool IsStreamSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// UTF-16 is known by its byte-order mark or, without one, by a 0 byte among the first two.
bool LooksLikeUtf16(const std::string& bytes) {
    if (bytes.size() < 2) return false;
    const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
    return (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF) || b0 == 0 || b1 == 0;
}

}  // namespace

size_t IReadCSVBase::CheckEncoding(const std::string& bytes) const {
    if (LooksLikeUtf16(bytes)) {
        Report(0, "このファイルはUTF-16で書かれていて読めません。UTF-8（改行はLFかCR LF）で保存してください。");
        return 0;
    }
    if (bytes.find('\r') != std::string::npos && bytes.find('\n') == std::string::npos) {
        Report(0, "このファイルの改行はCRだけなので、全体が一行として読まれます。UTF-8（改行はLFかCR LF）で保存してください。");
    }
    // Editors write a byte-order mark before the first line; no machine can mean it as data.
    return bytes.compare(0, 3, kUtf8Bom) == 0 ? 3 : 0;
}

bool IReadCSVBase::LoadFromFile(const std::string& path) {
    kit::SetAsyncLoading(0);  // the open below must complete at once
    file = path;
    const int32_t handle = kit::FileOpen(path.c_str(), 0);
    if (handle == 0) {
        kit::LogFormat("CSVファイル\"%s\"が読み込めませんでした。", path.c_str());
        return false;
    }
    std::string bytes;
    while (kit::FileAtEnd(handle) == 0) bytes.push_back(static_cast<char>(kit::FileReadByte(handle)));
    text.append(bytes, CheckEncoding(bytes));
    text.push_back('\0');  // ends a final line that has no line feed
    return kit::ReleaseHandle(handle) == 0;
}

void IReadCSVBase::LoadFromHandle(int32_t handle) {
    if (file.empty()) file = kit::FilePath(handle);
    kit::FileSeek(handle, 0);
    // The text is the file's bytes less its CRs, plus a line feed at least every 1023 bytes: reserve
    // that once, so that a large file costs its size here, not the up to three times of growth by
    // doubling.
    const int64_t length = kit::FileLength(handle);
    if (length > 0) text.reserve(text.size() + static_cast<size_t>(length + length / (kLineBufferSize - 1) + 2));
    if (length > 0) {
        std::string bytes(static_cast<size_t>(length), '\0');
        const int32_t got = kit::FileRead(bytes.data(), static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX)), handle);
        bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
        kit::FileSeek(handle, static_cast<int64_t>(CheckEncoding(bytes)));
    }
    char buffer[kLineBufferSize];
    while (kit::FileAtEnd(handle) == 0) {
        buffer[0] = '\0';
        if (kit::FileReadLine(buffer, kLineBufferSize, handle) < 0) break;
        text.append(buffer);  // up to the first 0 byte
        text.push_back('\n');
    }
}

bool IReadCSVBase::IsEnd() const {
    return static_cast<int64_t>(readPos) >= static_cast<int64_t>(text.size()) - 1;
}

void IReadCSVBase::Report(int32_t line, const std::string& message) const {
    kit::ReportAt(file, line, message);
}

void IReadCSVBase::SplitLine(std::vector<std::string>& fields) {
    ++linesRead;
    const size_t size = text.size();
    std::string field;
    bool slashPending = false;
    while (readPos < size) {
        const char c = text[readPos];
        if (slashPending && c != '/') {
            field.push_back('/');  // a single slash is ordinary text
            slashPending = false;
        }
        if (c == '\0' || c == '\n') {
            fields.push_back(std::move(field));
            ++readPos;
            return;
        }
        if (c == ',') {
            fields.push_back(std::move(field));
            field.clear();
            ++readPos;
        } else if (c == '/') {
            if (!slashPending) {
                slashPending = true;
                ++readPos;
                continue;
            }
            // "//": the rest of the line is a comment.
            fields.push_back(std::move(field));
            ++readPos;
            while (readPos < size - 1 && text[readPos - 1] != '\n') ++readPos;
            return;
        } else {
            field.push_back(c);
            ++readPos;
        }
    }
    // The text ended without a line end (only when called past the end test).
    if (slashPending) field.push_back('/');
    fields.push_back(std::move(field));
}

void IReadCSVBase::StringToInt(const std::string& field, int32_t& target) {
    size_t i = 0;
    const size_t n = field.size();
    while (i < n && IsStreamSpace(field[i])) ++i;
    if (i == n) return;  // nothing to read: the target keeps its value

    bool negative = false;
    if (field[i] == '+' || field[i] == '-') negative = field[i++] == '-';
    if (i == n || field[i] < '0' || field[i] > '9') {
        target = 0;
        return;
    }
    // Accumulate the magnitude, saturating just past the int32 range.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; i < n && field[i] >= '0' && field[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (field[i] - '0');
        if (magnitude > kLimit) magnitude = kLimit;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max()) {
        target = std::numeric_limits<int32_t>::max();
    } else {
        target = static_cast<int32_t>(value);  // -2^31 at most, by the saturation above
    }
}
