// EffectScriptCheck.h: the effect-script check for machine authors ("pachislot-headless
// --check-effect"). It reads a machine's effect script the way the slot game does when it starts,
// without starting the game: the launch list with every resource it names, the system data, the
// reels (the effect script may name their timings and draw them), the timing store, the internal
// variables, then the script.
//
// Every problem is collected as the game would report it, with its place: an illegal script line
// as the failing parser's messages followed by "Illegal CSV definition(Line:n) : <command>", all
// at that line of the script, so the author is led to it. Nothing goes to log.txt. The result
// says whether the script loaded, what it holds, and what was found.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/kit.h"

struct EffectScriptCheckResult {
    bool ok = false;          // the script was read to its end
    std::string summary;      // one line: the command counts, or what stopped the check
    size_t commandCount = 0;  // guarded commands stored (also after a failure: those before it)
    bool resourcesOk = true;  // every resource of the launch list loaded
    std::vector<kit::Diagnostic> diagnostics;  // what the game's readers reported, in order
};

// Checks the effect script of the machine in the working directory, whose launch list is
// `launchList` (the slot game's is "data/launchData/gameMain.act"). Needs the kit (any backend)
// to be started.
EffectScriptCheckResult CheckEffectScript(const std::string& launchList);
