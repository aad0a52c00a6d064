/*
 * Turns the rows of kKeyRows into text for the terminal help and the key help screen. KeysHelpText
 * lines up the descriptions by terminal columns, not bytes, which DisplayWidth counts, and ends a
 * line with what PadButtonsText gives for its row.
 */
#include "app/KeyTable.h"

#include <algorithm>

namespace {

// East Asian wide and fullwidth characters (kana, kanji, hangul, fullwidth forms) take two
// columns of a terminal; arrows and other symbols one.
bool IsWide(uint32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

// The columns `text` (UTF-8) takes on a terminal.
size_t DisplayWidth(const std::string& text) {
    size_t width = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, cut to the bytes left so that a broken sequence at the
        // end is not read past the text.
        const size_t length = std::min<size_t>(c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4, text.size() - i);
        // For E3 82 AD, 0xE3 & 0x0F is 3, and two steps of six bits make 0x30AD: wide, so 2
        // columns.
        uint32_t code = length == 1 ? c : c & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        width += IsWide(code) ? 2 : 1;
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
    // In English the widest labels take 12 columns, so descriptions start 14 after the indent. No
    // label is wider than column - 2, so the subtraction below cannot wrap.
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
