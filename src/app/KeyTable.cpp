#include "app/KeyTable.h"

#include <algorithm>

namespace {

// Columns on a terminal: a wide (CJK) character takes two.
size_t DisplayWidth(const std::string& text) {
    size_t width = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        width += length >= 3 ? 2 : 1;
        i += length;
    }
    return width;
}

}  // namespace

std::string PadButtonsText(const KeyRow& row) {
    std::string text;
    for (PadButton button : row.buttons) {
        if (button == PadButton::kNone) continue;
        if (!text.empty()) text += ", ";
        text += kit::Translate(kPadButtonNames[static_cast<size_t>(button)]);
    }
    return text;
}

std::string KeysHelpText() {
    size_t column = 0;
    for (const KeyRow& row : kKeyRows) column = std::max(column, DisplayWidth(kit::Translate(row.label)) + 2);
    std::string text = _("Keys (gamepad buttons in brackets):");
    text += "\n";
    for (size_t g = 0; g < kKeyGroupNames.size(); ++g) {
        text += std::string("  ") + kit::Translate(kKeyGroupNames[g]) + "\n";
        for (const KeyRow& row : kKeyRows) {
            if (static_cast<size_t>(row.group) != g) continue;
            const std::string label = kit::Translate(row.label);
            text += "    " + label + std::string(column - DisplayWidth(label), ' ') + kit::Translate(row.does);
            const std::string pad = PadButtonsText(row);
            if (!pad.empty()) text += " [" + pad + "]";
            text += "\n";
        }
    }
    return text;
}
