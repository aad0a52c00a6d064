// Font families resolved by fontconfig (font_match.h).
#include <fontconfig/fontconfig.h>

#include <mutex>

#include "platform/font_match.h"

namespace kit::detail {

// The file of a font family as fontconfig resolves it. Japanese coverage is asked for too, so an
// uninstalled family falls back to a font that can show the game's Japanese texts.
bool MatchFamily(const std::vector<std::string>& families, std::string& file, int32_t& index) {
    static std::mutex mutex;  // fontconfig's matching is used from the loader thread as well
    std::lock_guard<std::mutex> lock(mutex);
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    for (const std::string& f : families)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(f.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* path = nullptr;
    int faceIndex = 0;
    const bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
    if (ok) {
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) == FcResultMatch) index = faceIndex;
    }
    FcPatternDestroy(match);
    return ok;
}

}  // namespace kit::detail

// fontconfig loses a few hundred bytes while it parses its configuration, once per process.
// Sanitizer builds (-DSANITIZE=address) of every program using the kit would otherwise fail on
// that leak at exit; the hook is only read by LeakSanitizer.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

