// CheckLines.h: how the checker's own passes read a data file: every line with its number, and the
// literal numbers among its fields.
//
// Rules callers rely on:
//  - Lines are cut by the game's CSV dialect (ReadCSVBase.h) and numbered from 1, every line
//    counted, as the game's readers count them; a file that cannot be read gives no lines.
//  - A literal is a decimal integer in the 32-bit range, with white space around it and an
//    optional "-", and nothing else; a variable, a word or an empty field is none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FileLine {
    int32_t number = 0;  // 1-based
    std::vector<std::string> fields;
};

std::vector<FileLine> ReadLines(const std::string& path);

std::optional<int32_t> LiteralOf(const std::string& field);
// The same, as a test that fills `value`.
inline bool IsLiteral(const std::string& field, int32_t& value) {
    const std::optional<int32_t> literal = LiteralOf(field);
    if (literal) value = *literal;
    return literal.has_value();
}
