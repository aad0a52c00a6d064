// The CSV dialect: loading a file's text, cutting a line into fields, and the number rule.
#include "data/ReadCSVBase.h"

#include <limits>

#include "platform/kit.h"

namespace {

constexpr int32_t kLineBufferSize = 1024;  // LoadFromHandle reads at most 1023 bytes per line

bool IsStreamSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

bool IReadCSVBase::LoadFromFile(const std::string& path) {
    kit::SetAsyncLoading(0);  // the open below must complete at once
    file = path;
    const int32_t handle = kit::FileOpen(path.c_str(), 0);
    if (handle == 0) {
        kit::LogFormat("CSVファイル\"%s\"が読み込めませんでした。", path.c_str());
        return false;
    }
    while (kit::FileAtEnd(handle) == 0) text.push_back(static_cast<char>(kit::FileReadByte(handle)));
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
