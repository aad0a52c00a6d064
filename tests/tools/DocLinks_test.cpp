// The documentation's relative links hold: every link and picture of README.md and docs/**/*.md
// names a file of the source tree, and a link to a heading (`file.md#heading`, `#heading`) names
// a heading that file has, spelt the way the forge makes heading anchors (lower case, blanks to
// hyphens, punctuation dropped). Links inside code spans and fenced blocks are text, not links.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path kSource = PACHISLOT_SOURCE_DIR;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text a reader sees as prose: fenced blocks and code spans removed.
std::string Prose(const std::string& text) {
    static const std::regex kFence("```[\\s\\S]*?```");
    static const std::regex kSpan("`[^`\\n]*`");
    return std::regex_replace(std::regex_replace(text, kFence, ""), kSpan, "");
}

std::string Anchor(const std::string& heading) {
    std::string out;
    for (const char c : heading) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80 || std::isalnum(u) || c == '-' || c == '_')
            out += static_cast<char>(std::tolower(u));
        else if (c == ' ')
            out += '-';
    }
    return out;
}

std::set<std::string> Anchors(const fs::path& file) {
    static const std::regex kHeading("(^|\\n)#+ ([^\\n]*)");
    const std::string text = std::regex_replace(Read(file), std::regex("```[\\s\\S]*?```"), "");
    std::set<std::string> anchors;
    for (std::sregex_iterator it(text.begin(), text.end(), kHeading), end; it != end; ++it)
        anchors.insert(Anchor((*it)[2].str()));
    return anchors;
}

std::vector<fs::path> DocFiles() {
    std::vector<fs::path> files{kSource / "README.md"};
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "docs"))
        if (entry.path().extension() == ".md") files.push_back(entry.path());
    return files;
}

TEST(DocLinks, EveryRelativeLinkAndPictureResolves) {
    static const std::regex kLink("\\]\\(([^)\\s]+)\\)");
    static const std::regex kScheme("^[a-z]+:");
    const std::vector<fs::path> files = DocFiles();
    EXPECT_GE(files.size(), 10u);
    for (const fs::path& file : files) {
        const std::string text = Prose(Read(file));
        const std::string name = file.lexically_relative(kSource).string();
        for (std::sregex_iterator it(text.begin(), text.end(), kLink), end; it != end; ++it) {
            const std::string target = (*it)[1].str();
            if (std::regex_search(target, kScheme)) continue;
            const size_t hash = target.find('#');
            const std::string path = target.substr(0, hash);
            const fs::path resolved = path.empty() ? file : (file.parent_path() / path).lexically_normal();
            if (!fs::exists(resolved)) {
                ADD_FAILURE() << name << ": the link " << target << " names no file";
                continue;
            }
            if (hash == std::string::npos || resolved.extension() != ".md") continue;
            const std::string anchor = target.substr(hash + 1);
            EXPECT_TRUE(Anchors(resolved).count(anchor))
                << name << ": the link " << target << " names no heading of "
                << resolved.lexically_relative(kSource).string();
        }
    }
}

}  // namespace
