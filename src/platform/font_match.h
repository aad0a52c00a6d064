// font_match.h: the file of a font family. Each build links one resolver: fontconfig natively
// (font_match_fontconfig.cpp), the table of the font files shipped with the page in the browser
// (web/font_match_table.cpp). Both try the families in order, want Japanese coverage, and fall
// back to a font that can show the game's Japanese texts when no family is there. Safe on the
// loader thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit::detail {

// The font file (and face index within it) for the first family found; false when there is none.
bool MatchFamily(const std::vector<std::string>& families, std::string& file, int32_t& index);

}  // namespace kit::detail
