// PlayAids.h: the player's aids to play on the game screen: auto-play, fast-forward and the
// practice aids, their keys and the player's choices for them.
//
// Rules callers rely on:
//  - Auto-play and fast-forward are off when the program starts; the practice aids start as the
//    player's options file left them (off by default). Every aid is marked on the screen while
//    on, and nothing is drawn while they are all off.
//  - The aids act only through what a player could do: auto-play presses keys through the input
//    layer (app/KeyInput.h), fast-forward runs more frames of game time per frame shown
//    (app/GameLoop.h), slower reels change the reels' speed at the lever pull only.
//  - The keys below act on the game screen with no menu and no options screen open.
#pragma once

#include <array>
#include <cstdint>

#include "app/KeyTable.h"
#include "app/PlayerOptions.h"
#include "platform/kit.h"

namespace playaids {

// The keys are rows of the key table (KeyTable.h).
constexpr int32_t kAutoPlayKey = KeyOf(KeyAction::kAutoPlay);        // auto-play on / off
constexpr int32_t kFastForwardKey = KeyOf(KeyAction::kFastForward);  // fast-forward on / off at the chosen factor
constexpr int32_t kOptionsKey = KeyOf(KeyAction::kOptions);          // the options screen open / closed

// The order in which auto-play stops the reels.
enum class StopOrder : int32_t { kLeftFirst = 0, kRandom = 1 };

constexpr std::array<int32_t, 3> kFastForwardFactors = {2, 4, 8};  // game frames per frame shown
constexpr std::array<int32_t, 3> kReelSpeedPercents = {100, 75, 50};

}  // namespace playaids

// The player's choices for the aids are the rows of the options screen in app/PlayerOptionTable.h,
// held in a PlayerOptions. ChoicesFrom gives the options as the game takes them: a value out of
// its row's range, or not among the values of a `valuesOnly` row (a fast-forward factor that is not
// one of kFastForwardFactors), reads as the default.
PlayerOptions ChoicesFrom(const PlayerOptions& options);
// Copies the rows of the options screen from `choices` into `options`.
void StoreChoices(const PlayerOptions& choices, PlayerOptions& options);

// What outlives one slot-game state (a reset of the play data starts a new one): the player's
// choices and whether fast-forward is on.
struct PlayAidSession {
    PlayerOptions choices;
    bool fastForward = false;

    // Game frames per frame shown: the chosen factor while fast-forward is on, else 1.
    int32_t FramesPerShownFrame() const { return fastForward ? choices.fastForward : 1; }
};
