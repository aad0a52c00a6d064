// PlayAids.h: the player's aids to play on the game screen: auto-play, fast-forward and the
// practice aids, their keys and the player's choices for them.
//
// Rules callers rely on:
//  - Every aid is off when the program starts; auto-play, fast-forward and the practice aids are
//    marked on the screen while on, and nothing is drawn while they are all off.
//  - The aids act only through what a player could do: auto-play presses keys through the input
//    layer (app/KeyInput.h), fast-forward runs more frames of game time per frame shown
//    (app/GameLoop.h), slower reels change the reels' speed at the lever pull only.
//  - The keys below act on the game screen with no menu and no options screen open.
#pragma once

#include <array>
#include <cstdint>

#include "platform/kit.h"

namespace playaids {

constexpr int32_t kAutoPlayKey = kit::KEY_A;     // auto-play on / off
constexpr int32_t kFastForwardKey = kit::KEY_F;  // fast-forward on / off at the chosen factor
constexpr int32_t kOptionsKey = kit::KEY_O;      // the options screen open / closed

// The order in which auto-play stops the reels.
enum class StopOrder : int32_t { kLeftFirst = 0, kRandom = 1 };
// When auto-play switches itself off.
enum class AutoStop : int32_t { kNever = 0, kBonusDrawn = 1, kBonusLinedUp = 2 };

constexpr std::array<int32_t, 3> kFastForwardFactors = {2, 4, 8};  // game frames per frame shown
constexpr std::array<int32_t, 3> kReelSpeedPercents = {100, 75, 50};

}  // namespace playaids

// The player's choices for the aids (kept between runs with the player's options).
struct PlayAidChoices {
    playaids::StopOrder stopOrder = playaids::StopOrder::kLeftFirst;
    playaids::AutoStop autoStop = playaids::AutoStop::kNever;
    int32_t fastForwardFactor = 4;  // one of kFastForwardFactors
    bool showFlag = false;          // practice: name the flag drawn in this game
    int32_t reelSpeedPercent = 100;  // practice: one of kReelSpeedPercents
};

// What outlives one slot-game state (a reset of the play data starts a new one): the player's
// choices and whether fast-forward is on.
struct PlayAidSession {
    PlayAidChoices choices;
    bool fastForward = false;

    // Game frames per frame shown: the chosen factor while fast-forward is on, else 1.
    int32_t FramesPerShownFrame() const { return fastForward ? choices.fastForwardFactor : 1; }
};
