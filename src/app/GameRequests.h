// GameRequests.h: what the player's aids (the options screen, auto-play, the aid marks) may ask
// of the slot game, and the one way they ask it.
//
// The aids change nothing of the game themselves: the slot-game state answers these requests,
// so what an aid can do to the game is this interface and nothing else.
//
// Rules callers rely on:
//  - Phase is the code of the flow that runs now (kFlowBet ... kFlowPayout, SlotFlowManager.h),
//    kFlowStay before the first flow has started.
//  - ChangeSetting takes effect at once: the next lever pull draws with the new setting. The
//    aids ask it in the bet phase only.
//  - PressKeys: the keys go down in the next frame's input read, held for that one read, as if a
//    player pressed them; every rule of the game applies to them as to a player's keys.
#pragma once

#include <cstdint>
#include <vector>

#include "slot/SlotFlowManager.h"

class IGameRequests {
public:
    virtual ~IGameRequests() = default;

    virtual SlotFlowCode Phase() const = 0;
    virtual void ChangeSetting(int32_t set) = 0;
    virtual void PressKeys(const std::vector<int32_t>& keys) = 0;

    bool InBetPhase() const { return Phase() == kFlowBet; }
};
