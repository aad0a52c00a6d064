/*
 * Decodes UTF-8 text into code points, sums one or two columns for each by range lookup, and pads
 * from that sum instead of the byte count.
 */
#include "cli/TextColumns.h"

#include <cstdint>

namespace cli {
namespace {

// The East Asian wide and full-width ranges a terminal draws two columns wide.
bool IsWide(uint32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

size_t DisplayWidth(const std::string& text) {
    size_t width = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A stray continuation byte (0x80 to 0xBF) counts as one character, so the loop still
        // advances.
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The mask keeps the lead byte's payload bits: E3 81 82 has length 3, mask 0x0F, and
        // decodes to 0x3042, two columns.
        uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        width += IsWide(c) ? 2 : 1;
        i += length;
    }
    return width;
}

std::string Pad(const std::string& text, size_t width, bool right) {
    const size_t used = DisplayWidth(text);
    // Without this return the unsigned subtraction below would wrap to a huge count.
    if (used >= width) return text;
    const std::string spaces(width - used, ' ');
    return right ? spaces + text : text + spaces;
}

}  // namespace cli
