// The player's options file over the table of options (app/PlayerOptionTable.h): the reader (on
// the data files' CSV reader) and the atomic writer.
#include "app/PlayerOptions.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "app/HomeFolder.h"
#include "app/PlayerOptionTable.h"
#include "data/ReadCSVBase.h"
#include "platform/kit.h"

namespace {

using Field = PlayerOptionRow;

constexpr uintmax_t kMaxFileBytes = 64 * 1024;  // a few hundred bytes are written; more is not ours

int32_t Get(const PlayerOptions& o, const Field& f) { return f.Get(o); }
void Set(PlayerOptions& o, const Field& f, int32_t value) { f.Set(o, value); }

const Field* FindField(std::string_view name) {
    for (const Field& f : kPlayerOptionRows) {
        if (name == f.key) return &f;
    }
    return nullptr;
}

std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// The whole field as a number inside the range, or false.
bool ParseValue(std::string_view text, const Field& f, int32_t* value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    if (v < f.min || v > f.max) return false;
    *value = v;
    return true;
}

}  // namespace

std::string PlayerOptionsPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/pachislot/options.csv";
    const std::string home = HomeFolder();
    if (!home.empty()) return home + "/.config/pachislot/options.csv";
    return "";
}

PlayerOptionsRead ParsePlayerOptions(const std::string& text, const std::string& path) {
    IReadCSVBase reader;
    reader.text = text;
    reader.text.push_back('\0');
    PlayerOptionsRead read;
    int32_t badLines = 0, firstBadLine = 0, lineNumber = 0;
    std::vector<std::string> fields;
    while (!reader.IsEnd()) {
        fields.clear();
        reader.SplitLine(fields);
        ++lineNumber;
        const std::string_view key = Trim(fields[0]);
        if (fields.size() == 1 && key.empty()) continue;  // a blank or comment line
        const Field* field = fields.size() == 2 ? FindField(key) : nullptr;
        if (fields.size() == 2 && !field) continue;  // a key of another version: skipped
        int32_t value = 0;
        if (field && ParseValue(Trim(fields[1]), *field, &value)) {
            Set(read.options, *field, value);
            continue;
        }
        if (badLines++ == 0) firstBadLine = lineNumber;
    }
    if (badLines > 0) {
        read.problem = "プレイヤー設定ファイル\"" + path + "\"の" + std::to_string(firstBadLine) +
                       "行目ほか" + std::to_string(badLines) + "行が不正です。その項目は既定値を使います。";
    }
    return read;
}

PlayerOptionsRead ReadPlayerOptions(const std::string& path) {
    PlayerOptionsRead read;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        read.problem = "プレイヤー設定ファイル\"" + path + "\"がありません。既定値で始めます。";
        return read;
    }
    std::string text;
    int cause = 0;
    if (!kit::PlayDataReadAll(path, &text, &cause, kMaxFileBytes)) {
        read.problem = "プレイヤー設定ファイル\"" + path + "\"が読み込めませんでした。既定値で始めます。";
        return read;
    }
    return ParsePlayerOptions(text, path);
}

std::string FormatPlayerOptions(const PlayerOptions& options) {
    std::string text = "// pachislot: the player's options (key,value); unknown keys are ignored\n";
    for (const Field& f : kPlayerOptionRows) text += std::string(f.key) + "," + std::to_string(Get(options, f)) + "\n";
    return text;
}

PlayerOptions ClampedToRanges(const PlayerOptions& options) {
    PlayerOptions out = options;
    const PlayerOptions defaults;
    for (const Field& f : kPlayerOptionRows) {
        const int32_t v = Get(options, f);
        if (v < f.min || v > f.max) Set(out, f, Get(defaults, f));
    }
    return out;
}

bool WritePlayerOptions(const PlayerOptions& options, const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path directory = fs::path(path).parent_path();
    std::error_code error;
    if (!directory.empty()) fs::create_directories(directory, error);
    // A temporary of this process's own, synced, renamed over the file, the folder synced: a
    // crash leaves the old file or the new one, and a link under either name is never written
    // through.
    int cause = 0;
    if (error || !kit::PlayDataWriteAtomically(path, FormatPlayerOptions(ClampedToRanges(options)), &cause)) {
        kit::LogFormat("プレイヤー設定ファイル\"%s\"が書き込めませんでした。", path.c_str());
        return false;
    }
    return true;
}
