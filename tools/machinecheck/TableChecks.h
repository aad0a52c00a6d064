// TableChecks.h: checks of pachislot-check that read what the game only meets while it runs.
//
//  - Image keys (CheckImageKeys): the keys of an image source ("#imgSrc", "#numSrc",
//    "#reelSrc") or destination ("#imgDst", "#reelDst") that the game can never draw, worked out
//    from the literal times and loop time the way the drawing code picks its key:
//      * error: a destination key after the first whose time is "-". A static destination (first
//        time "-") only ever shows its first key; a timed one must read each later key's time to
//        end the key before it, and a "-" there is no time: once the destination's time reaches
//        the key before it, every frame logs `id: -1` and draws nothing.
//      * warning: a key that can never be current. Key k is current while the (looped) time is
//        at least every key time up to k and before the time of key k+1; the looped time runs
//        from 0 on without a loop (negative loop time L) and from 0 up to before E with a loop
//        (L + ((t - L) remainder (E - L)), E the last key's time). The last key of an animation
//        that plays once, or that loops back before it (E > L), only marks the end and is not
//        reported, unless it is the only key (then nothing is ever drawn). Later keys of a static
//        destination are never drawn either. Objects whose times name variables are not judged.
//  - Bet rules (CheckBetRuleLines): each bet the first "B" row of a game mode allows must have an
//    "L" row (pay-line group) in the cast file; the game's line is reported at the "B" row.
//
// Rules callers rely on: the problems are appended in file order; a file that cannot be read
// adds nothing (the callers report it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machinecheck/MachineCheck.h"

class CCastTable;
class CRandomizer;

// The image keys of the effect script at `path` that can never be drawn. Call it only for a
// script the game reads to its end.
void CheckImageKeys(const std::string& path, std::vector<CheckProblem>& problems);

// Bets allowed by the bet rules of the lottery file at `flagsPath` without a pay-line group in
// `casts` (read from `castPath`).
void CheckBetRuleLines(const CRandomizer& lottery, const CCastTable& casts, const std::string& flagsPath,
                       const std::string& castPath, std::vector<CheckProblem>& problems);


// The reel-control test's launch list, which `pachislot --control-test` loads.
// The system-data names the reel-control test reads.
const std::vector<std::string>& ControlTestDataNames();
