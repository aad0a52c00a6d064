// AutoPlayer.h: auto-play, the machine played by itself as a player pressing keys would.
//
// While on, once per frame after the game's update, it looks at the game and chooses the keys
// that go down in the next frame's input read, asked of the game (IGameRequests::PressKeys): "3" for the maximum
// bet when nothing is bet, Up once the lever is available, then the stop keys of the reels at full
// speed, one at a time, in the chosen order (left, centre, right; or an order drawn per game), each
// after a random wait. Every key is held for one frame, so every rule of the game applies to it
// as to a player's key (a key the game ignores, for example during a freeze, is pressed again
// after the next wait).
//
// Rules callers rely on:
//  - Its waits and stop orders come from a generator of its own, seeded from the kit's random
//    source with a tag of its own: never from the lottery's or the effect script's generator.
//  - It presses nothing while a menu or the options screen has the input.
//  - With autoPlayStopAtBonus chosen it switches itself off in the bet phase once a bonus has come to be
//    held or a bonus game mode has begun since it was switched on.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "app/GameRequests.h"
#include "app/PlayAids.h"

class CSlotMachine;

class CAutoPlayer {
public:
    // Where the game stands, as the auto-player needs to know it.
    enum class Phase : int32_t { kOther, kBet, kReelMove };

    // Seeds the generator from `seed`, the kit's random seed.
    void Seed(uint32_t seed);

    void SwitchOn(const CSlotMachine& core);
    void SwitchOff() { on_ = false; }
    bool IsOn() const { return on_; }

    // The keys for the next frame (none while off); `inputFree` is false while a menu or the
    // options screen has the input.
    std::vector<int32_t> NextKeys(const CSlotMachine& core, Phase phase, bool inputFree,
                                  const PlayerOptions& choices);
    // Once per frame: the keys of NextKeys for the game's phase, asked of the game.
    void Play(const CSlotMachine& core, IGameRequests& game, bool inputFree, const PlayerOptions& choices) {
        game.PressKeys(NextKeys(core, PhaseOf(game.Phase()), inputFree, choices));
    }
    // The phase of the flow of this code: kBet, kReelMove, or kOther for every other flow.
    static Phase PhaseOf(SlotFlowCode flow) {
        return flow == kFlowBet ? Phase::kBet : flow == kFlowReelMove ? Phase::kReelMove : Phase::kOther;
    }

    // The wait in frames before a key, drawn uniformly: from the lever to the first stop and
    // between two stops 6 to 50 frames (a revolution of a reel at 80 per minute is 45 frames, so
    // the reels stop at random places); before a bet or the lever 4 to 12 frames.
    static constexpr int32_t kStopWaitMin = 6, kStopWaitMax = 50;
    static constexpr int32_t kBetWaitMin = 4, kBetWaitMax = 12;

private:
    static bool BonusHeldOrLinedUp(const CSlotMachine& core);
    std::vector<int32_t> BetKeys(const CSlotMachine& core, const PlayerOptions& choices);
    std::vector<int32_t> StopKeys(const CSlotMachine& core);
    void DrawStopOrder(playaids::StopOrder order);
    int32_t Wait(int32_t low, int32_t high);

    bool on_ = false;
    bool bonusAtStart_ = false;  // a bonus was held or under way when it was switched on
    int32_t waitFrames_ = 0;
    std::array<int32_t, 3> stopOrder_ = {0, 1, 2};
    size_t nextStop_ = 0;  // index into stopOrder_ of the reel to stop next
    std::mt19937 generator_;
};
