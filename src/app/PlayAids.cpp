/*
 * Converts between the stored options and the choices the aids use. Values are checked on the way
 * in only; StoreChoices writes them back as they are.
 */
#include "app/PlayAids.h"

#include <algorithm>

PlayAidChoices ChoicesFrom(const PlayerOptions& options) {
    PlayAidChoices c;
    // Any stored number other than 1 reads as left first.
    c.stopOrder = options.autoPlayStopOrder == 1 ? playaids::StopOrder::kRandom : playaids::StopOrder::kLeftFirst;
    c.stopAtBonus = options.autoPlayStopAtBonus;
    const auto& factors = playaids::kFastForwardFactors;
    const bool known = std::find(factors.begin(), factors.end(), options.fastForward) != factors.end();
    c.fastForwardFactor = known ? options.fastForward : 4;
    c.showFlag = options.practiceShowFlag;
    // Limited to the range, not matched to the offered speeds: 60 stays 60, while 10 becomes 25.
    c.reelSpeedPercent = std::clamp(options.practiceReelSpeed, 25, 100);
    return c;
}

void StoreChoices(const PlayAidChoices& choices, PlayerOptions& options) {
    options.autoPlayStopOrder = static_cast<int32_t>(choices.stopOrder);
    options.autoPlayStopAtBonus = choices.stopAtBonus;
    options.fastForward = choices.fastForwardFactor;
    options.practiceShowFlag = choices.showFlag;
    options.practiceReelSpeed = choices.reelSpeedPercent;
}
