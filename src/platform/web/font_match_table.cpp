// Font families in the browser build: a table of the font files the page ships (in /fonts of the
// page's file system) in place of fontconfig. A family that is not in the table gets the first
// file of the table that is there, as fontconfig falls back to a font with Japanese coverage.
// The data holds IPAGothic cut to the characters of the bundled machine and the program
// (ipag-cut.ttf); for any other machine the page loads the whole font first (ipag.ttf), which
// then wins, as it stands first.
#include <unistd.h>

#include <string_view>

#include "platform/font_match.h"

namespace kit::detail {
namespace {

struct FontFile {
    std::string_view family;
    const char* file;
    int32_t index;
};

// The families the machines and the kit name, and the files the page ships for them.
constexpr FontFile kFonts[] = {
    {"IPAGothic", "/fonts/ipag.ttf", 0},
    {"IPA Gothic", "/fonts/ipag.ttf", 0},
    {"IPAGothic", "/fonts/ipag-cut.ttf", 0},
    {"IPA Gothic", "/fonts/ipag-cut.ttf", 0},
    {"IPAPGothic", "/fonts/ipagp-cut.ttf", 0},  // the key names of the program's own screens
    {"IPA PGothic", "/fonts/ipagp-cut.ttf", 0},
};

bool Present(const char* file) { return ::access(file, R_OK) == 0; }

}  // namespace

bool MatchFamily(const std::vector<std::string>& families, std::string& file, int32_t& index) {
    for (const std::string& family : families) {
        for (const FontFile& f : kFonts) {
            if (f.family == family && Present(f.file)) {
                file = f.file;
                index = f.index;
                return true;
            }
        }
    }
    for (const FontFile& f : kFonts) {
        if (Present(f.file)) {
            file = f.file;
            index = f.index;
            return true;
        }
    }
    return false;
}

}  // namespace kit::detail
