// The player's language in the browser build: the page's catalogues (/locale/<language>/
// LC_MESSAGES/pachislot.mo, the files msgfmt writes natively) read by the kit itself. Emscripten's
// C library has gettext, but its look-up of a catalogue reads outside its memory there.
//
// A catalogue is read whole at set-up and checked: every string it names lies inside the file
// and ends with its NUL, else it is not used (the English stays). The originals are sorted (msgfmt
// writes them so), so a look-up is a binary search. Plurals: a catalogue of one form (Japanese)
// gives it for every n; one of more gives the first for n == 1 and the second otherwise.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit.h"

namespace {

struct Catalogue {
    std::string bytes;
    std::vector<std::pair<std::string_view, std::string_view>> entries;  // original, translation
    bool plural = false;  // more than one form
};

Catalogue& Current() {
    static Catalogue catalogue;
    return catalogue;
}

uint32_t Word(const std::string& bytes, size_t at, bool swap) {
    uint32_t w = 0;
    std::memcpy(&w, bytes.data() + at, 4);
    return swap ? __builtin_bswap32(w) : w;
}

// The string of the (length, offset) pair at `at`, or false when it lies outside the file.
bool StringAt(const std::string& bytes, size_t at, bool swap, std::string_view& out) {
    if (at > bytes.size() || bytes.size() - at < 8) return false;
    const size_t length = Word(bytes, at, swap), offset = Word(bytes, at + 4, swap);
    if (offset > bytes.size() || bytes.size() - offset <= length || bytes[offset + length] != '\0') return false;
    out = std::string_view(bytes.data() + offset, length);
    return true;
}

bool Parse(Catalogue& c) {
    const std::string& b = c.bytes;
    if (b.size() < 20) return false;
    const uint32_t magic = Word(b, 0, false);
    if (magic != 0x950412DEu && magic != 0xDE120495u) return false;
    const bool swap = magic == 0xDE120495u;
    const size_t count = Word(b, 8, swap), originals = Word(b, 12, swap), translations = Word(b, 16, swap);
    if (count > b.size() / 16) return false;
    for (size_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!StringAt(b, originals + 8 * i, swap, original) || !StringAt(b, translations + 8 * i, swap, translation))
            return false;
        c.entries.emplace_back(original, translation);
    }
    if (!std::is_sorted(c.entries.begin(), c.entries.end(),
                        [](const auto& a, const auto& z) { return a.first < z.first; }))
        return false;
    if (!c.entries.empty() && c.entries[0].first.empty()) {
        const std::string_view header = c.entries[0].second;
        c.plural = header.find("nplurals=1") == std::string_view::npos;
    }
    return true;
}

// The translation of `key` (an original: "one" or "one\0many"), or nullptr.
const std::string_view* Find(std::string_view key) {
    const Catalogue& c = Current();
    const auto it = std::lower_bound(c.entries.begin(), c.entries.end(), key,
                                     [](const auto& e, std::string_view k) { return e.first < k; });
    if (it == c.entries.end() || it->first != key || it->second.empty()) return nullptr;
    return &it->second;
}

}  // namespace

namespace kit {

void SetUpLanguage(const std::string& localeDir) { SetUpLanguageAs(localeDir, "en"); }

void SetUpLanguageAs(const std::string& localeDir, const std::string& language) {
    Catalogue& c = Current();
    c = Catalogue{};
    std::string name = language.substr(0, language.find_first_of(".@"));
    std::replace(name.begin(), name.end(), '-', '_');
    for (const std::string& tried : {name, name.substr(0, name.find('_'))}) {
        if (tried.empty() || tried.find('/') != std::string::npos) continue;
        if (!ReadWholeFile(localeDir + "/" + tried + "/LC_MESSAGES/pachislot.mo", c.bytes, kOpenQuiet)) continue;
        if (Parse(c)) return;
        c = Catalogue{};
    }
}

const char* Translate(const char* english) {
    if (english[0] == '\0') return english;
    const std::string_view* found = Find(english);
    return found ? found->data() : english;
}

const char* TranslatePlural(const char* one, const char* many, unsigned long n) {
    std::string key = one;
    key.push_back('\0');
    key += many;
    const std::string_view* found = Find(key);
    if (!found) return n == 1 ? one : many;
    if (!Current().plural || n == 1) return found->data();
    const size_t second = found->find('\0');
    return second == std::string_view::npos ? found->data() : found->data() + second + 1;
}

}  // namespace kit
