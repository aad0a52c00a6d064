// TextColumns.h: lining up text in a terminal's columns, whatever the language.
//
// Rules callers rely on:
//  - DisplayWidth counts the columns UTF-8 text takes: two for a wide character (kana, kanji,
//    hangul, the full-width forms), one for any other; for ASCII it is the length.
//  - Pad fills with spaces up to a width in those columns, after the text or before it when
//    `right`; a text as wide or wider stays as it is (as printf's "%-*s" does for ASCII).
#pragma once

#include <cstddef>
#include <string>

namespace cli {

size_t DisplayWidth(const std::string& text);

std::string Pad(const std::string& text, size_t width, bool right = false);

}  // namespace cli
