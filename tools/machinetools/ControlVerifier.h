// ControlVerifier.h: the exhaustive check of a control file, made the way the reel-control test
// mode computes its results: for every (flag, held bonus) the lottery can draw and every flag
// the test shows, every stop order and every press position of the three reels, the stops come
// from the game's own reel controller (CReelController::ComputeStop), and the lines are
// evaluated with the game's own cast table in every mode the flag is drawn in, at every bet.
//
// Reported per (flag, held bonus): games checked, forbidden line-ups (a cast its table does not
// allow, on any line of any bet; must be none), presses the control gave no stop for, presses
// beyond the largest slip, and how often each aim of its table lined up (at the mode's largest
// bet) - the pull-in rate of a player who presses at random, in a random order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machinetools/ControlAims.h"
#include "machinetools/MachineRules.h"

class CReelController;

struct AimPullIn {
    std::string name;
    int64_t lined = 0;  // games in which it lined up
};

struct ControlCaseCheck {
    ControlCase item;
    const ControlRequest* request = nullptr;  // the table that serves it; null = none
    int64_t games = 0;                        // stop orders x press positions x modes
    int64_t forbidden = 0;                    // games with a forbidden line-up
    int64_t noStop = 0;                       // games in which a press got no stop
    int64_t overSlip = 0;                     // presses that slipped further than the largest slip
    std::string example;                      // the first forbidden line-up, in words
    std::vector<AimPullIn> aims;

    double Rate(const AimPullIn& aim) const { return games > 0 ? double(aim.lined) / double(games) : 0.0; }
};

struct ControlCheckReport {
    std::vector<ControlCaseCheck> cases;
    int64_t forbidden = 0;
    int64_t noStop = 0;
    int64_t overSlip = 0;
    int64_t uncovered = 0;  // cases no table serves
    bool Clean() const { return forbidden == 0 && noStop == 0 && overSlip == 0 && uncovered == 0; }
};

// Checks the tables that `controller` has read against the machine's rules and the author's
// table file (which says what each table allows and aims at).
ControlCheckReport VerifyControl(CReelController& controller, CMachineRules& rules, CLineUpCache& lineUps,
                                 const ControlAims& controlAims);
