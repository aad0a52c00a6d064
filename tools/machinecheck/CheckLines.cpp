/*
 * Cuts a data file into numbered lines of fields with the game's own CSV reader, and recognises
 * the fields that are plain numbers by trimming, checking characters, then parsing.
 */
#include "machinecheck/CheckLines.h"

#include "data/ReadCSVBase.h"
#include "effect/EffectVarManager.h"

std::vector<FileLine> ReadLines(const std::string& path) {
    IReadCSVBase reader;
    std::vector<FileLine> lines;
    if (!reader.LoadFromFile(path)) return lines;
    while (!reader.IsEnd()) {
        FileLine line;
        reader.SplitLine(line.fields);
        // Taken after SplitLine, when the count includes the line just cut.
        line.number = reader.linesRead;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<int32_t> LiteralOf(const std::string& field) {
    const size_t begin = field.find_first_not_of(" \t");
    if (begin == std::string::npos) return std::nullopt;
    const size_t end = field.find_last_not_of(" \t");
    const std::string core = field.substr(begin, end - begin + 1);
    const size_t digits = core.front() == '-' ? 1 : 0;
    // A lone "-" has size 1 and digits 1, so it is refused here.
    if (core.size() == digits || core.find_first_not_of("0123456789", digits) != std::string::npos)
        return std::nullopt;
    int32_t value = 0;
    if (!TryParseEffectInt(core, value)) return std::nullopt;
    return value;
}
