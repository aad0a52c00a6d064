// PressByPressPlayer.h: the payout simulator's games played the slow way, as the game flows call
// the slot core: the lottery's Draw, the slot core's StartReels and StopReel press by press,
// the cast table's Evaluate and PayoutAmount, ApplyHits, the medals paid one at a time and
// UpdateModeLimits. It draws the same random numbers as CPayoutSimulator for the same seed, so it
// is the reference the simulator's tables are checked and measured against (tests, benchmarks).
//
// Rules callers rely on:
//  - Load, Start and Play as CPayoutSimulator's; Play stops with result.error where the simulator
//    would.
//  - A pressed reel is put at full speed at the press position, and after StopReel comes to rest
//    at once at the stop index the controller chose (CReel::RestoreAt).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "machinetools/PayoutSimulator.h"
#include "slot/SlotMachine.h"

class CPressByPressPlayer {
public:
    bool Load(CMachineFolder& folder, std::vector<std::string>& errors);
    void Start(int32_t setting, uint64_t seed);
    bool Play(int64_t games, SimulationResult& result);

    CSlotMachine core;

private:
    bool PlayOne(SimulationResult& result);
    void StopReelsAtRandom();
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>((uint64_t{presses_()} * n) >> 32); }

    std::mt19937 presses_;
    int32_t lastBet_ = 0;
};
