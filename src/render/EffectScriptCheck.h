// EffectScriptCheck.h: the effect-script check for machine authors ("pachislot-headless
// --check-effect"). It reads a machine's effect script the way the slot game does when it starts,
// without starting the game: the launch list with every resource it names, the system data, the
// reels (the effect script may name their timings and draw them), the timing store, the internal
// variables, then the script.
//
// Every problem is written to the kit's log as the game would write it: an illegal script line as
// the failing parser's messages followed by "Illegal CSV definition(Line:n) : <command>", so the
// author is led to the line. The result says whether the script loaded and what it holds.
#pragma once

#include <cstddef>
#include <string>

struct EffectScriptCheckResult {
    bool ok = false;          // the script was read to its end
    std::string summary;      // one line: the command counts, or what stopped the check
    size_t commandCount = 0;  // guarded commands stored (also after a failure: those before it)
    bool resourcesOk = true;  // every resource of the launch list loaded
};

// Checks the effect script of the machine in the working directory, whose launch list is
// `launchList` (the slot game's is "data/launchData/gameMain.act"). Needs the kit (any backend)
// to be started.
EffectScriptCheckResult CheckEffectScript(const std::string& launchList);
