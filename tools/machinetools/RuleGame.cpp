/*
 * Answers what a single game ends in by looking it up instead of moving reels frame by frame.
 * CRuleTables asks the reel controller where every case rests, asks the cast table what every
 * resting triple pays, and joins both in CaseOutcomesOf; PayEvaluatedGame then books such an
 * outcome on a slot state. Tables are built once per key and kept in maps. A build drives the
 * shared controller and cast table through every combination, so two builds must not overlap on
 * the same objects.
 */
#include "machinetools/RuleGame.h"

#include <algorithm>

#include "platform/kit.h"
#include "slot/CastTable.h"
#include "slot/ModeRules.h"
#include "slot/Randomizer.h"
#include "slot/Reel.h"
#include "slot/ReelController.h"
#include "slot/SlotState.h"

bool BetAllowed(std::optional<int32_t> mask, int32_t gameMode, int32_t bet, std::string& error) {
    // Bit bet - 1 stands for a bet: mask 5 (binary 101) allows 1 and 3, while a bet of 2 shifts it
    // to 2, whose low bit is 0. Testing bet > 0 first avoids a shift by -1, and `error` is written
    // only on refusal.
    if (mask && bet > 0 && (*mask >> (bet - 1) & 1) != 0) return true;
    error =
        kit::Format(_("game mode %d has no bet rule that allows a bet of %d: the game would lock up there"),
                    gameMode, std::max(bet, 1));
    return false;
}

const char* ReelName(int32_t reel) {
    // TRANSLATORS: the reels by their place, alone ("stop order left-centre-right") and in "the %s reel".
    static const char* const names[] = {N_("left"), N_("centre"), N_("right")};
    return reel >= 0 && reel < 3 ? kit::Translate(names[reel]) : "?";
}

std::string BonusName(const CRandomizer& lottery, int32_t bonus) {
    const std::vector<LotteryFlag>& flags = lottery.Flags();
    const std::vector<std::string>& names = lottery.FlagNames();
    for (size_t i = 0; i < flags.size(); ++i) {
        if (flags[i].bonusNumber == bonus && flags[i].flagNumber == 0) return names[i];
    }
    for (size_t i = 0; i < flags.size(); ++i) {
        if (flags[i].bonusNumber == bonus) return names[i];
    }
    return "bonus " + std::to_string(bonus);
}

int32_t PayEvaluatedGame(CSlotState& s, const RuleOutcome& outcome) {
    // ApplyHits changes the state only for hits that start a mode or set an RT mode.
    if (outcome.acts) ApplyHits(outcome.hits, s);
    const int32_t amount = outcome.amount;
    const bool silent = amount < 0;
    if (s.isReplay) {
        UpdateModeLimits(s, false);
        return 0;
    }
    const int32_t paid = silent ? 0 : amount;
    // The payout flow pays one medal at a time; a medal limit is counted down by each medal
    // while it is above 0, so paying them at once takes the same off, stopping at 0.
    s.outCount = static_cast<int32_t>(static_cast<uint32_t>(s.outCount) + static_cast<uint32_t>(paid));
    s.payout += paid;
    // With 10 medals left, a payout of 15 ends at 0 and not at -5. UpdateModeLimits runs
    // afterwards so that it sees the lowered limit.
    if (s.modeLim[0] > 0 && !s.isGameLim[0]) s.modeLim[0] = std::max(0, s.modeLim[0] - paid);
    UpdateModeLimits(s, paid >= 1);
    return paid;
}

// The controller and the cast table are held by reference and must outlive this object; the reels
// are copied, so resting them on every triple leaves the caller's reels alone.
CRuleTables::CRuleTables(CReelController& control, CCastTable& casts, const std::vector<CReel>& reels)
    : control_(control), casts_(casts), reels_(reels) {}

std::string CRuleTables::DescribeCase(int32_t c) {
    // Undoes CaseOf digit by digit: 11042 is 1 x 9261 + 1781, the stop order at index 1, and 1781
    // is 4 x 441 + 0 x 21 + 17, so the positions are 4, 0 and 17.
    const auto& order = kStopOrders[static_cast<size_t>(c / kTriples)];
    const int32_t t = c % kTriples;
    // TRANSLATORS: %d%d%d are the reel numbers in stop order ("stop order 012"), then the press position
    // of the first, second and third stopped reel.
    return kit::Format(_("stop order %d%d%d, press positions %d, %d, %d"), order[0], order[1], order[2],
                       t / (kSymbols * kSymbols), t / kSymbols % kSymbols, t % kSymbols);
}

// Every case through the reel controller's ComputeStop, as the slot core's StopReel asks it press by press.
const CRuleTables::Stops& CRuleTables::StopsOf(int32_t flag, int32_t bonus) {
    const auto key = std::make_pair(flag, bonus);
    auto it = stops_.find(key);
    if (it != stops_.end()) return it->second;
    Stops stops;
    stops.tripleOfCase.resize(static_cast<size_t>(kCases));
    // The game stops a reel that no table serves where it was pressed.
    auto press = [&](int32_t c, int32_t reel, int32_t p) {
        const int32_t stop = control_.ComputeStop(flag, bonus, reel, p);
        if (stop >= 0) return stop;
        if (stops.unservedCase < 0) {
            stops.unservedCase = c;
            stops.unservedReel = reel;
        }
        return p;
    };
    for (int32_t o = 0; o < 6; ++o) {
        const auto& order = kStopOrders[static_cast<size_t>(o)];
        for (int32_t p1 = 0; p1 < kSymbols; ++p1) {
            for (int32_t p2 = 0; p2 < kSymbols; ++p2) {
                // Filled by reel number and not by stop order, since a triple is numbered by reels
                // 0, 1, 2: rests 2, 0, 5 give (2 x 21 + 0) x 21 + 5 = 887. The largest, 9260, fits
                // 16 bits.
                int32_t rest[3] = {0, 0, 0};
                const int32_t c0 = CaseOf(o, p1, p2, 0);
                control_.ResetPresses();
                rest[order[0]] = press(c0, order[0], p1);
                rest[order[1]] = press(c0, order[1], p2);
                // The first two presses are asked once and shared by all 21 third positions, 23
                // questions instead of 63. That works because the third press is taken back after
                // each answer; otherwise the next one would no longer count as a third press.
                for (int32_t p3 = 0; p3 < kSymbols; ++p3) {
                    rest[order[2]] = press(c0 + p3, order[2], p3);
                    control_.ForgetThirdPress();
                    stops.tripleOfCase[static_cast<size_t>(c0 + p3)] =
                        static_cast<uint16_t>((rest[0] * kSymbols + rest[1]) * kSymbols + rest[2]);
                }
            }
        }
    }
    control_.ResetPresses();
    if (stops.unservedCase >= 0) {
        kit::LogFormat(
            "\"control\"にフラグ%d、ボーナス%dでリール%"
            "dを止める制御テーブルがありません。押した位置で止めます。",
            flag, bonus, stops.unservedReel);
    }
    return stops_.emplace(key, std::move(stops)).first->second;
}

// Every stop triple through the cast table's Evaluate and PayoutAmount, on reels resting there.
const CRuleTables::Outcomes* CRuleTables::OutcomesOf(int32_t gameMode, int32_t bet) {
    const auto key = std::make_pair(gameMode, bet);
    auto it = outcomes_.find(key);
    if (it != outcomes_.end()) return &it->second;
    if (noPayLines_.count(key) != 0) return nullptr;
    Outcomes result;
    result.outcomeOfTriple.resize(static_cast<size_t>(kTriples));
    // Triples that hit the same casts on the same lines share one outcome. The key holds a pointer
    // per line, so the same cast on another line makes another outcome here; CaseOutcomesOf merges
    // those that play alike.
    std::map<std::vector<const CCast*>, uint16_t> byHits;
    CSlotState scratch;
    scratch.gameMode = gameMode;
    scratch.betNum = bet;
    for (int32_t t = 0; t < kTriples; ++t) {
        reels_[0].RestoreAt(static_cast<uint32_t>(t / (kSymbols * kSymbols)), 0.0f);
        reels_[1].RestoreAt(static_cast<uint32_t>(t / kSymbols % kSymbols), 0.0f);
        reels_[2].RestoreAt(static_cast<uint32_t>(t % kSymbols), 0.0f);
        if (!casts_.Evaluate(reels_, scratch)) {
            noPayLines_[key] = true;
            casts_.ResetGame();
            return nullptr;
        }
        // The index is taken from the list's length before the outcome exists, so the push_back
        // below must follow exactly when a new key was added.
        auto [found, added] = byHits.emplace(casts_.Hits(), static_cast<uint16_t>(result.outcomes.size()));
        if (added) {
            RuleOutcome outcome;
            outcome.hits = casts_.Hits();
            const CPayout payout = casts_.PayoutAmount();
            outcome.amount = payout.medals;
            outcome.replay = payout.replay;
            for (const CCast* hit : outcome.hits) {
                if (hit == nullptr) continue;
                outcome.acts |= hit->nextGameMode >= 0 || hit->rtMode >= 0;
                // The distance from the first cast is its index, which holds only for hits that
                // point into the array behind Casts().
                const int32_t index = static_cast<int32_t>(hit - casts_.Casts().data());
                if (std::find(outcome.casts.begin(), outcome.casts.end(), index) == outcome.casts.end())
                    outcome.casts.push_back(index);
            }
            result.outcomes.push_back(std::move(outcome));
        }
        result.outcomeOfTriple[static_cast<size_t>(t)] = found->second;
    }
    casts_.ResetGame();
    return &outcomes_.emplace(key, std::move(result)).first->second;
}

// What decides how an outcome plays: its amount, replay, and its mode- and RT-setting casts in
// line order.
static std::vector<intptr_t> PlayKey(const RuleOutcome& o) {
    std::vector<intptr_t> key{o.amount, o.replay ? 1 : 0};
    for (const CCast* hit : o.hits) {
        if (hit != nullptr && (hit->nextGameMode >= 0 || hit->rtMode >= 0))
            key.push_back(reinterpret_cast<intptr_t>(hit));
    }
    return key;
}

const CRuleTables::CaseOutcomes* CRuleTables::CaseOutcomesOf(int32_t flag, int32_t bonus, int32_t gameMode,
                                                             int32_t bet) {
    const std::array<int32_t, 4> key{flag, bonus, gameMode, bet};
    auto it = caseOutcomes_.find(key);
    if (it != caseOutcomes_.end()) return &it->second;
    CaseOutcomes result;
    result.outcomes = OutcomesOf(gameMode, bet);
    if (result.outcomes == nullptr) return nullptr;
    result.stops = &StopsOf(flag, bonus);
    const std::vector<RuleOutcome>& outcomes = result.outcomes->outcomes;
    std::vector<uint16_t> alike(outcomes.size());
    std::map<std::vector<intptr_t>, uint16_t> firstOfKey;
    // emplace keeps an entry that is already there and returns it, so outcomes with keys A, B, A
    // get 0, 1, 0: each points to the first that plays like it.
    for (size_t o = 0; o < outcomes.size(); ++o)
        alike[o] = firstOfKey.emplace(PlayKey(outcomes[o]), static_cast<uint16_t>(o)).first->second;

    const std::vector<uint16_t>& ofTriple = result.outcomes->outcomeOfTriple;
    const std::vector<uint16_t>& triples = result.stops->tripleOfCase;
    const uint16_t first = alike[ofTriple[triples[0]]];
    if (std::all_of(triples.begin(), triples.end(),
                    [&](uint16_t t) { return alike[ofTriple[t]] == first; })) {
        result.only = first;
    } else if (outcomes.size() <= 256) {
        // The stored values index the unmerged list, so it is that list's length that must not
        // pass 256 for a byte to hold them.
        result.outcomeOfCase.resize(static_cast<size_t>(kCases));
        for (size_t c = 0; c < result.outcomeOfCase.size(); ++c)
            result.outcomeOfCase[c] = static_cast<uint8_t>(alike[ofTriple[triples[c]]]);
    }
    return &caseOutcomes_.emplace(key, std::move(result)).first->second;
}
