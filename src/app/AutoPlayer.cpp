/*
 * Decides frame by frame which keys an automatic player presses, and returns them for the caller
 * to send. NextKeys is the gate: it gives nothing while switched off, without the input or during
 * a wait; otherwise the phase leads to BetKeys or StopKeys. BetKeys draws the stop order as it
 * pulls the lever, and StopKeys later walks that order through nextStop_. Each key returned also
 * starts the wait before the next one.
 */
#include "app/AutoPlayer.h"

#include <algorithm>

#include "platform/kit.h"
#include "slot/SlotMachine.h"

namespace {

constexpr uint32_t kGeneratorTag = 0x4155544F;  // "AUTO": a stream apart from the lottery's
constexpr int32_t kStopKeys[3] = {kit::KEY_LEFT, kit::KEY_DOWN, kit::KEY_RIGHT};  // by reel number

}  // namespace

void CAutoPlayer::Seed(uint32_t seed) {
    std::seed_seq sequence{seed, kGeneratorTag};
    generator_.seed(sequence);
}

void CAutoPlayer::SwitchOn(const CSlotMachine& core) {
    on_ = true;
    waitFrames_ = 0;
    nextStop_ = stopOrder_.size();  // no stop is due until the next lever
    bonusAtStart_ = BonusHeldOrLinedUp(core);
}

int32_t CAutoPlayer::Wait(int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(generator_);
}

bool CAutoPlayer::BonusHeldOrLinedUp(const CSlotMachine& core) {
    return core.state.bonusID != 0 || core.state.gameMode != 0;
}

void CAutoPlayer::DrawStopOrder(playaids::StopOrder order) {
    stopOrder_ = {0, 1, 2};
    if (order == playaids::StopOrder::kRandom) std::shuffle(stopOrder_.begin(), stopOrder_.end(), generator_);
    nextStop_ = 0;
}

std::vector<int32_t> CAutoPlayer::BetKeys(const CSlotMachine& core, const PlayerOptions& choices) {
    const bool bonus = BonusHeldOrLinedUp(core);
    // A bonus already there at switch-on does not end auto-play; the flag is cleared below once
    // that bonus is gone, so a later one does.
    if (choices.autoPlayStopAtBonus && bonus && !bonusAtStart_) {
        on_ = false;
        return {};
    }
    if (!bonus) bonusAtStart_ = false;  // the next bonus stops it
    const CSlotState& s = core.state;
    if (core.timings.isRunning(kTimingLeverAvailable)) {
        DrawStopOrder(static_cast<playaids::StopOrder>(choices.autoPlayStopOrder));
        waitFrames_ = Wait(kStopWaitMin, kStopWaitMax);
        return {kit::KEY_UP};
    }
    // A replay needs no bet key.
    if (s.betNum == 0 && !s.isReplay && !core.timings.isRunning(kTimingBetInput)) {
        waitFrames_ = Wait(kBetWaitMin, kBetWaitMax);
        return {kit::KEY_3};
    }
    return {};
}

std::vector<int32_t> CAutoPlayer::StopKeys(const CSlotMachine& core) {
    while (nextStop_ < stopOrder_.size()) {
        const size_t reel = static_cast<size_t>(stopOrder_[nextStop_]);
        if (reel >= core.reels.size() || core.reels[reel].State() == CReel::kAtRest) {
            ++nextStop_;  // not on this machine, or already stopped
            continue;
        }
        // nextStop_ stays put here, so the same reel is tried again next frame and the drawn order
        // is kept.
        if (core.reels[reel].State() != CReel::kFullSpeed) return {};  // wait until it may stop
        ++nextStop_;
        waitFrames_ = Wait(kStopWaitMin, kStopWaitMax);
        return {kStopKeys[reel]};
    }
    return {};
}

std::vector<int32_t> CAutoPlayer::NextKeys(const CSlotMachine& core, Phase phase, bool inputFree,
                                           const PlayerOptions& choices) {
    if (!on_ || !inputFree) return {};
    // The wait runs down only while the input is free, in any phase. A wait of 6 gives six empty
    // frames, so the next key can come on the seventh.
    if (waitFrames_ > 0) {
        --waitFrames_;
        return {};
    }
    switch (phase) {
        case Phase::kBet:
            return BetKeys(core, choices);
        case Phase::kReelMove:
            return StopKeys(core);
        default:
            return {};
    }
}
