// ClearScreenCommand.h: "#clearScr,*name", which clears an off-screen screen (or the main
// screen, "*mainScr") in every frame in which its condition passes.
//
// The draw target is left on the cleared screen; every drawing operation that follows sets its
// own target first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CEffectVarManager;

struct ClearScreenCommand {
    std::string screenName;  // column 1 as written, with its "*"

    // At least 2 columns (column 0 is "#clearScr"); the name is looked up only when it runs.
    bool parse(const std::vector<std::string>& columns);

    // Clears the named screen; the main-screen marker stands for mainScreen. An unknown or
    // malformed name is reported and nothing is cleared; false then. A screen the kit could not
    // make is not a draw target and is not cleared either (false, no report).
    bool run(const CEffectVarManager& vars, int32_t mainScreen) const;
};
