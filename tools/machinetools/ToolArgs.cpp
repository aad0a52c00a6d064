#include "machinetools/ToolArgs.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

bool ParseSettings(const std::string& text, std::vector<int32_t>& out) {
    out.clear();
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        const size_t dash = part.find('-', 1);
        char* end = nullptr;
        const long a = std::strtol(part.c_str(), &end, 10);
        if (end == part.c_str()) return false;
        long b = a;
        if (dash != std::string::npos) {
            b = std::strtol(part.c_str() + dash + 1, &end, 10);
            if (b < a) return false;
        }
        for (long s = a; s <= b; ++s) out.push_back(static_cast<int32_t>(s));
    }
    return !out.empty();
}

std::string OneIn(double probability) {
    if (!(probability > 0)) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "1/%.1f", 1.0 / probability);
    return text;
}

namespace {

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
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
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
    if (used >= width) return text;
    const std::string spaces(width - used, ' ');
    return right ? spaces + text : text + spaces;
}
