/*
 * Turns setting lists into numbers by splitting at commas and expanding ranges, and formats
 * probabilities as odds for the tools' tables.
 */
#include "machinetools/ToolArgs.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

bool ParseSettings(const std::string& text, std::vector<int32_t>& out) {
    out.clear();
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        // The search starts at index 1 so that a leading minus sign belongs to the number: "1-6"
        // splits at index 1.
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
