// The English meanings of the game's Japanese log lines: the checker's table, the manual's index
// (docs/authoring/reference/log-lines.md) and the texts the game's sources log are one list.
#include "machinecheck/LogMeanings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::string kSource = PACHISLOT_SOURCE_DIR;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

bool IsJapanese(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A meaning cell of the manual as plain text: no code marks, links as their words.
std::string Plain(std::string cell) {
    cell = std::regex_replace(cell, std::regex("\\[([^\\]]*)\\]\\([^)]*\\)"), "$1");
    cell.erase(std::remove(cell.begin(), cell.end(), '`'), cell.end());
    return cell;
}

// The Japanese lines of the manual's tables with their meanings.
std::map<std::string, std::string> ManualMeanings() {
    std::map<std::string, std::string> meanings;
    std::istringstream doc(Read(kSource + "/docs/authoring/reference/log-lines.md"));
    static const std::regex kRow("^\\| `([^`]*)` \\| ([^|]*?) \\|.*$");
    std::string line;
    std::smatch m;
    while (std::getline(doc, line))
        if (std::regex_match(line, m, kRow) && IsJapanese(m[1])) meanings[m[1]] = Plain(m[2]);
    return meanings;
}

// Every string literal of a C++ source, adjacent literals joined, escapes undone; with whether
// it is the first argument of a log call.
struct Literal {
    std::string text;
    bool logged = false;
};

std::vector<Literal> Literals(const std::string& src) {
    std::vector<Literal> out;
    size_t lastEnd = std::string::npos;
    for (size_t i = 0; i < src.size();) {
        if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (src.compare(i, 2, "/*") == 0) {
            i = src.find("*/", i) + 2;
            continue;
        }
        if (src[i] == '\'') {
            for (++i; src[i] != '\''; i += src[i] == '\\' ? 2 : 1) {
            }
            ++i;
            continue;
        }
        if (src[i] != '"') {
            ++i;
            continue;
        }
        std::string text;
        size_t j = i + 1;
        for (; src[j] != '"'; ++j) {
            if (src[j] == '\\') {
                ++j;
                text += src[j] == 'n' ? '\n' : src[j];
            } else {
                text += src[j];
            }
        }
        const std::string between = lastEnd == std::string::npos ? "x" : src.substr(lastEnd, i - lastEnd);
        if (!out.empty() && between.find_first_not_of(" \t\r\n") == std::string::npos) {
            out.back().text += text;
        } else {
            // LogFormat("...", LogText("...", LogFormatAt(line, "...".
            static const std::regex kLogCall("(Log(Format|Text)\\(|LogFormatAt\\([^,()\"]*,)\\s*$");
            const std::string before = src.substr(i >= 80 ? i - 80 : 0, i >= 80 ? 80 : i);
            out.push_back({text, std::regex_search(before, kLogCall)});
        }
        lastEnd = j + 1;
        i = j + 1;
    }
    return out;
}

// A regular expression for a source format in which every conversion may stand for anything
// (the table writes the system-data names out and the messages' pieces in).
std::regex WildcardPattern(const std::string& format) {
    std::string pattern;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%') {
            size_t k = i + 1;
            while (k < format.size() && std::string("0123456789-lzh").find(format[k]) != std::string::npos)
                ++k;
            pattern += ".*";
            i = k;
            continue;
        }
        if (std::string("\\^$.|?*+()[]{}").find(format[i]) != std::string::npos) pattern += '\\';
        pattern += format[i];
    }
    return std::regex(pattern);
}

TEST(LogMeaningsTest, FormatsMatchTheLinesTheGameWrites) {
    const struct {
        const char* format;
        const char* message;
        bool matches;
    } kCases[] = {
        {"\"cast\"に掛け数%dのラインがありません。", "\"cast\"に掛け数2のラインがありません。", true},
        {"\"cast\"に掛け数%dのラインがありません。", "\"cast\"に掛け数-2のラインがありません。", true},
        {"\"cast\"に掛け数%dのラインがありません。", "\"cast\"に掛け数のラインがありません。", false},
        {"\"cast\"に掛け数%dのラインがありません。", "\"cast\"に掛け数xのラインがありません。", false},
        {"\"cast\"に掛け数%dのラインがありません。", "\"cast\"に掛け数2のラインがありません。 more", false},
        {"IndexNo: %d, Name: \"%s\"が空か見つかりません。",
         "IndexNo: 3, Name: \"a \"b\".png\"が空か見つかりません。", true},
        {"キー0x%04xの指す語%dが", "キー0x00ffの指す語12が", true},
        {"セーブデータのコレクション数%lluが%zu件", "セーブデータのコレクション数12が3件", true},
        {"100%%", "100%", true},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(MatchesLogFormat(c.format, c.message), c.matches) << c.format << " / " << c.message;
    EXPECT_EQ(LogMeaning("\"collection\"の#reelNum 2がリール数3と違います。"),
              "the collection's #reelNum is not the machine's number of reels");
    EXPECT_EQ(LogMeaning("Illegal CSV definition(Line:3) : #IF"), "");
}

TEST(LogMeaningsTest, TableIsTheManualsIndex) {
    const std::map<std::string, std::string> manual = ManualMeanings();
    std::map<std::string, std::string> table;
    for (const LogLineMeaning& line : LogLineMeanings()) {
        EXPECT_TRUE(table.emplace(line.text, line.meaning).second) << "twice in the table: " << line.text;
        const auto found = manual.find(line.text);
        if (found == manual.end())
            ADD_FAILURE() << "in the table but not in log-lines.md: " << line.text;
        else
            EXPECT_EQ(found->second, line.meaning) << line.text;
    }
    for (const auto& [text, meaning] : manual)
        EXPECT_TRUE(table.count(text))
            << "in log-lines.md but not in LogMeanings.cpp: | `" << text << "` | " << meaning;
}

// Every Japanese format the sources log, and every Japanese sentence they hold (the pieces the
// log lines are made of), is in the table.
TEST(LogMeaningsTest, EveryJapaneseTextTheGameLogsIsInTheTable) {
    size_t logged = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSource + "/src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        for (Literal literal : Literals(Read(entry.path()))) {
            while (!literal.text.empty() && literal.text.back() == '\n') literal.text.pop_back();
            if (!IsJapanese(literal.text)) continue;
            const bool sentence =
                literal.text.size() >= 3 && literal.text.compare(literal.text.size() - 3, 3, "。") == 0;
            if (!literal.logged && !sentence) continue;
            const std::regex pattern = WildcardPattern(literal.text);
            const bool found =
                std::any_of(LogLineMeanings().begin(), LogLineMeanings().end(), [&](const LogLineMeaning& l) {
                    return literal.logged ? std::regex_match(std::string(l.text), pattern)
                                          : std::regex_search(std::string(l.text), pattern);
                });
            logged += literal.logged ? 1 : 0;
            EXPECT_TRUE(found) << entry.path().string() << ": \"" << literal.text
                               << "\" is in neither LogMeanings.cpp nor log-lines.md";
        }
    }
    EXPECT_GT(logged, 50u);  // the scan found the log calls
}

}  // namespace
