/*
 * Draws and measures text through the kit, and breaks UTF-8 text into lines. Wrap measures only
 * through the function it is given, so it needs neither Draw nor Width, and its helpers keep a cut
 * from landing inside a multi-byte character.
 */
#include "app/ScreenText.h"

#include "platform/kit.h"

namespace screentext {
namespace {

// Where the character after the one starting at `i` starts.
size_t NextCharacter(const std::string& text, size_t i) {
    // Steps over the lead byte, then over continuation bytes (10xxxxxx): a three-byte character at
    // 0 gives 3.
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// The end of the longest start of `text` that fits, at a character's edge: one character at least.
size_t FittingEnd(const std::string& text, int32_t width, const WidthOf& widthOf) {
    if (text.empty()) return 0;
    // Taken unmeasured, so that Wrap's loop shortens the text on each pass even at width 0.
    size_t end = NextCharacter(text, 0);
    while (end < text.size()) {
        const size_t next = NextCharacter(text, end);
        if (widthOf(text.substr(0, next)) > width) break;
        end = next;
    }
    return end;
}

}  // namespace

void Draw(int32_t x, int32_t y, const std::string& text, uint32_t colour, int32_t font) {
    if (font >= 0) {
        kit::DrawScreenText(x, y, text.c_str(), colour, font, 0x000000);
    } else {
        kit::DrawText(x, y, text.c_str(), colour, 0x000000);
    }
}

int32_t Width(const std::string& text, int32_t font) {
    if (font < 0) return static_cast<int32_t>(text.size()) * kit::GetDefaultFontSize() / 2;
    return kit::GetScreenTextWidth(text.c_str(), static_cast<int32_t>(text.size()), font);
}

std::vector<std::string> Wrap(const std::string& text, int32_t width, const WidthOf& widthOf) {
    std::vector<std::string> lines;
    std::string rest = text;
    while (true) {
        const size_t end = FittingEnd(rest, width, widthOf);
        if (end == rest.size()) break;
        // The search includes `end` itself: "ab cd" at two columns has end 2, giving "ab" and
        // "cd".
        size_t cut = rest.rfind(' ', end);
        // A cut at 0 would add an empty line.
        if (cut == std::string::npos || cut == 0) cut = end;
        lines.push_back(rest.substr(0, cut));
        rest.erase(0, rest[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(rest);
    return lines;
}

}  // namespace screentext
