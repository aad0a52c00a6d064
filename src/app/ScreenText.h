// ScreenText.h: the text of the program's own screens (the options screen, the key help, the aid
// marks), in one of the machine's menu fonts.
//
// Rules callers rely on:
//  - A character the font lacks is drawn from the default family at the font's size
//    (kit::DrawScreenText), so the player's language shows whatever fonts the machine brings.
//  - A machine without that font (handle -1) gets the kit's default font; widths are then
//    estimated at half the default size per byte, as the screens have always laid them out.
//  - Edges are black.
//  - Wrap breaks a text at the last space that fits (a space just past the line counts, and is
//    dropped), else between any two characters (a long word or path, a Japanese sentence), with
//    at least one character a line; ASCII breaks where it always broke.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace screentext {

void Draw(int32_t x, int32_t y, const std::string& text, uint32_t colour, int32_t font);
int32_t Width(const std::string& text, int32_t font);

// `text` in lines no wider than `width` as `widthOf` measures them (pixels, columns, ...).
using WidthOf = std::function<int32_t(const std::string&)>;
std::vector<std::string> Wrap(const std::string& text, int32_t width, const WidthOf& widthOf);

}  // namespace screentext
