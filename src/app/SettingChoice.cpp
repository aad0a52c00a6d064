/*
 * Turns a SettingChoice into `key,value` text and back, and draws a hidden setting at random. On
 * loading, each line is reduced to a key and a value, which ReadLine checks and stores; the first
 * line it refuses discards everything read so far. Saving writes all four fields in one atomic
 * replacement. OfferedSettings builds a sorted list without duplicates, the form of list that Draw
 * picks from, and Seed has to run before Draw for the result to depend on the seed.
 */
#include "app/SettingChoice.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/FatalError.h"
#include "platform/kit.h"

namespace {

constexpr uint32_t kGeneratorTag = 0x53455454;  // "SETT": a stream apart from the lottery's
constexpr int32_t kMaxGames = 1000000000;
constexpr size_t kMaxFileBytes = 64 * 1024;  // a few lines are written; more is not ours

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool ParseCount(const std::string& text, int32_t max, int32_t* out) {
    // INT32_MAX has ten digits, and ten digits cannot overflow the int64_t sum, so the range check
    // can wait until after the loop. A sign is refused as a non-digit.
    if (text.empty() || text.size() > 10) return false;
    int64_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > max) return false;
    *out = static_cast<int32_t>(v);
    return true;
}

// One `key,value` line into `choice`; false when it cannot be read.
bool ReadLine(const std::string& key, const std::string& value, SettingChoice& choice) {
    int32_t n = 0;
    if (key == "hidden" || key == "revealed") {
        if (!ParseCount(value, 1, &n)) return false;
        (key == "hidden" ? choice.hidden : choice.revealed) = n == 1;
        return true;
    }
    // A known key with a bad value falls through to the final false, just as an unknown key does.
    if (key == "revealAfter" && ParseCount(value, kMaxGames, &n)) {
        choice.revealAfter = n;
        return true;
    }
    if (key == "chosenAtGames" && ParseCount(value, INT32_MAX, &n)) {
        choice.chosenAtGames = n;
        return true;
    }
    return false;
}

std::string PathIn(const std::string& directory) { return directory + "/" + kSettingChoiceFile; }

}  // namespace

SettingChoice LoadSettingChoice(const std::string& directory) {
    std::string bytes;
    int cause = 0;
    if (!kit::PlayDataReadAll(PathIn(directory), &bytes, &cause, kMaxFileBytes)) {
        // No file is the ordinary case before a choice is saved, so it is not logged.
        if (cause != ENOENT)
            kit::LogFormat("\"%s\" cannot be read (%s): the setting is shown.", kSettingChoiceFile,
                           std::strerror(cause));
        return {};
    }
    // Left in place, the mark would survive the removal of the opening comment, and that line
    // would be refused, losing the whole choice.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);  // an editor's byte-order mark
    std::istringstream in(bytes);
    SettingChoice choice;
    std::string line;
    int32_t lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const size_t comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        line = Trim(line);
        if (line.empty()) continue;
        const size_t comma = line.find(',');
        // Without a comma, substr(0, npos) takes the whole line as key, and the empty value is
        // refused by ParseCount.
        const std::string key = Trim(line.substr(0, comma));
        const std::string value = comma == std::string::npos ? "" : Trim(line.substr(comma + 1));
        if (!ReadLine(key, value, choice)) {
            kit::LogFormat("\"%s\" line %d cannot be read (%s): the setting is shown.", kSettingChoiceFile,
                           lineNo, line.c_str());
            // A fresh value, not `choice`, which may already hold fields from earlier lines.
            return {};
        }
    }
    return choice;
}

bool SaveSettingChoice(const SettingChoice& choice, const std::string& directory) {
    const std::string file = PathIn(directory);
    std::ostringstream text;
    text << "// How the machine's setting was chosen; the setting itself is in playData.sav.\n"
         << "hidden," << (choice.hidden ? 1 : 0) << "\n"
         << "revealAfter," << choice.revealAfter << "\n"
         << "chosenAtGames," << choice.chosenAtGames << "\n"
         << "revealed," << (choice.revealed ? 1 : 0) << "\n";
    // Written as the save is: a temporary of the process's own, synced, renamed, the folder synced.
    int cause = 0;
    if (!kit::PlayDataWriteAtomically(file, text.str(), &cause)) {
        // Copied at once, since a later call may overwrite strerror's buffer.
        const std::string why = std::strerror(cause);
        kit::LogFormat("\"%s\" could not be written: %s", file.c_str(), why.c_str());
        RaiseFatalError(kit::Format(_("The setting choice could not be saved to %s."), file.c_str()), cause);
        return false;
    }
    return true;
}

void RemoveSettingChoice(const std::string& directory) {
    std::error_code error;
    std::filesystem::remove(PathIn(directory), error);
}

std::vector<int32_t> OfferedSettings(const std::vector<int32_t>& tableSettings) {
    std::vector<int32_t> offered;
    for (const int32_t set : tableSettings) {
        if (set >= 0) offered.push_back(set);
    }
    std::sort(offered.begin(), offered.end());
    // unique removes only neighbouring duplicates, hence the sort first: {3, -1, 1, 3} becomes {1,
    // 3}.
    offered.erase(std::unique(offered.begin(), offered.end()), offered.end());
    if (offered.empty()) offered = {1, 2, 3, 4, 5, 6};
    return offered;
}

void CHiddenSettingDraw::Seed(uint32_t seed) {
    // The same seed repeats the same generator sequence.
    std::seed_seq sequence{seed, kGeneratorTag};
    generator_.seed(sequence);
}

int32_t CHiddenSettingDraw::Draw(const std::vector<int32_t>& offered) {
    // Besides giving 0 for no settings, this keeps size() - 1 from wrapping round to a huge upper
    // bound.
    if (offered.empty()) return 0;
    const size_t i = std::uniform_int_distribution<size_t>(0, offered.size() - 1)(generator_);
    return offered[i];
}
