// ScreenText.h: the text of the program's own screens (the options screen, the key help, the aid
// marks), in one of the machine's menu fonts.
//
// Rules callers rely on:
//  - A character the font lacks is drawn from the default family at the font's size
//    (kit::DrawScreenText), so the player's language shows whatever fonts the machine brings.
//  - A machine without that font (handle -1) gets the kit's default font; widths are then
//    estimated at half the default size per byte, as the screens have always laid them out.
//  - Edges are black.
#pragma once

#include <cstdint>
#include <string>

namespace screentext {

void Draw(int32_t x, int32_t y, const std::string& text, uint32_t colour, int32_t font);
int32_t Width(const std::string& text, int32_t font);

}  // namespace screentext
