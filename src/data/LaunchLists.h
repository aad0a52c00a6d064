// LaunchLists.h: where a machine folder keeps its launch lists.
//
// Rules callers rely on:
//  - The paths are relative to the machine folder, the game's working directory.
//  - The slot game reads kGameMainList, the reel-control test kControlTestList. A folder holding
//    kGameMainList is a machine folder (machinepaths::IsMachineFolder).
//  - Text made at compile time (a usage line) names the slot game's list with
//    PACHISLOT_GAME_MAIN_LIST, the literal kGameMainList is made of. The show generator's copy is
//    showgen.LAUNCH_LIST (tools/showgen/__init__.py); tests/showgen checks that the two agree.
#pragma once

#define PACHISLOT_GAME_MAIN_LIST "data/launchData/gameMain.act"

namespace launchlist {

inline constexpr const char* kGameMainList = PACHISLOT_GAME_MAIN_LIST;
inline constexpr const char* kControlTestList = "data/launchData/controlTest.act";

}  // namespace launchlist
