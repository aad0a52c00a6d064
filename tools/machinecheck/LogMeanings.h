// LogMeanings.h: the meaning of each Japanese log line of the game, for authors who read no
// Japanese: English in the table, shown in the player's language. pachislot-check appends the
// meaning in parentheses after every message that is one of these lines.
//
// Rules callers rely on:
//  - The table holds the game's texts as it writes them: printf-style formats whose conversions
//    (%d, %zu, %lld, %llu, %s, %04x, ...) stand for what the game fills in; the system-data names
//    ("reelCha", "flags", "cast", "control", "collection") are written out.
//  - The human-readable source of the meanings is docs/authoring/reference/log-lines.md: every
//    Japanese line there is in this table with the same meaning (its markdown aside), and every
//    Japanese text the game's sources log is here; a test keeps the three equal.
#pragma once

#include <string>
#include <vector>

struct LogLineMeaning {
    const char* text;     // the game's format, conversions in place of the values
    const char* meaning;  // plain English, without markdown (marked for translation)
};

// Every Japanese log line of the game, in the order of the manual's index.
const std::vector<LogLineMeaning>& LogLineMeanings();

// Whether `message` is what the game writes for `format` with some values filled in. A number
// conversion takes an optionally signed run of digits (hex digits for %x), %s any text.
bool MatchesLogFormat(const std::string& format, const std::string& message);

// The meaning of a message that is one of the game's Japanese log lines, in the player's language
// (the message itself stays as the game wrote it); empty otherwise.
std::string LogMeaning(const std::string& message);
