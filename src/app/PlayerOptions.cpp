// The player's options file: the field table, the reader (on the data files' CSV reader) and
// the atomic writer.
#include "app/PlayerOptions.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "data/ReadCSVBase.h"
#include "platform/kit.h"

namespace {

// One field of the file. Exactly one of `number` and `flag` is set; a flag's range is 0-1.
struct Field {
    const char* name;
    int32_t PlayerOptions::*number;
    bool PlayerOptions::*flag;
    int32_t min, max;
};

constexpr uintmax_t kMaxFileBytes = 64 * 1024;  // a few hundred bytes are written; more is not ours

constexpr int32_t kMaxWindowCoordinate = 32767;  // SDL's window coordinates are 16-bit

constexpr Field Number(const char* name, int32_t PlayerOptions::*member, int32_t min, int32_t max) {
    return {name, member, nullptr, min, max};
}
constexpr Field Flag(const char* name, bool PlayerOptions::*member) { return {name, nullptr, member, 0, 1}; }

// Every field of the file, in the order it is written. The defaults are PlayerOptions'.
constexpr Field kFields[] = {
    Number("masterVolume", &PlayerOptions::masterVolume, 0, 100),
    Flag("mute", &PlayerOptions::mute),
    Number("windowX", &PlayerOptions::windowX, -kMaxWindowCoordinate, kMaxWindowCoordinate),
    Number("windowY", &PlayerOptions::windowY, -kMaxWindowCoordinate, kMaxWindowCoordinate),
    Number("windowWidth", &PlayerOptions::windowWidth, 0, kMaxWindowCoordinate),
    Number("windowHeight", &PlayerOptions::windowHeight, 0, kMaxWindowCoordinate),
    Flag("fullscreen", &PlayerOptions::fullscreen),
    Number("autoPlayStopOrder", &PlayerOptions::autoPlayStopOrder, 0, 1),
    Flag("autoPlayStopAtBonus", &PlayerOptions::autoPlayStopAtBonus),
    Number("fastForward", &PlayerOptions::fastForward, 2, 8),
    Flag("practiceShowFlag", &PlayerOptions::practiceShowFlag),
    Number("practiceReelSpeed", &PlayerOptions::practiceReelSpeed, 25, 100),
};

int32_t Get(const PlayerOptions& o, const Field& f) { return f.number ? o.*f.number : int32_t(o.*f.flag); }

void Set(PlayerOptions& o, const Field& f, int32_t value) {
    if (f.number) {
        o.*f.number = value;
    } else {
        o.*f.flag = value != 0;
    }
}

const Field* FindField(std::string_view name) {
    for (const Field& f : kFields) {
        if (name == f.name) return &f;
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
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/pachislot/options.csv";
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
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileBytes || !kit::ReadWholeFile(path, text) || text.size() > kMaxFileBytes) {
        read.problem = "プレイヤー設定ファイル\"" + path + "\"が読み込めませんでした。既定値で始めます。";
        return read;
    }
    return ParsePlayerOptions(text, path);
}

std::string FormatPlayerOptions(const PlayerOptions& options) {
    std::string text = "// pachislot: the player's options (key,value); unknown keys are ignored\n";
    for (const Field& f : kFields) text += std::string(f.name) + "," + std::to_string(Get(options, f)) + "\n";
    return text;
}

PlayerOptions ClampedToRanges(const PlayerOptions& options) {
    PlayerOptions out = options;
    const PlayerOptions defaults;
    for (const Field& f : kFields) {
        const int32_t v = Get(options, f);
        if (v < f.min || v > f.max) Set(out, f, Get(defaults, f));
    }
    return out;
}

bool WritePlayerOptions(const PlayerOptions& options, const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const fs::path directory = file.parent_path();
    const std::string temporary = path + ".tmp";
    std::error_code error;
    if (!directory.empty()) fs::create_directories(directory, error);
    bool ok = !error;
    if (ok) {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << FormatPlayerOptions(ClampedToRanges(options));
        out.close();
        ok = bool(out);
    }
    // The new bytes reach the disk before the rename, so that a crash leaves the old file or the
    // new one, never an empty one; the folder is synced after it so that the rename lasts.
    ok = ok && kit::FileSync(temporary.c_str()) == 0;
    if (ok) {
        fs::rename(temporary, file, error);
        ok = !error;
    }
    if (ok && !directory.empty()) kit::FileSync(directory.c_str());  // best effort
    if (!ok) {
        fs::remove(temporary, error);
        kit::LogFormat("プレイヤー設定ファイル\"%s\"が書き込めませんでした。", path.c_str());
    }
    return ok;
}
