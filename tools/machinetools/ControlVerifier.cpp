/*
 * Replays every stop order and press triple through the reel controller and judges the stops
 * against what the serving table allows and aims at. VerifyControl takes its cases from the
 * machine rules, finds the request for each, collects the line-up tables of its modes and bets,
 * then plays the games and adds the counts to the report. ComputeStop is given no mode or bet, so
 * one replay is judged in all modes of the case. Describe puts the first forbidden line-up of a
 * case into words.
 */
#include "machinetools/ControlVerifier.h"

#include <algorithm>
#include <array>

#include "slot/ReelController.h"
#include "slot/StopOrder.h"

namespace {

constexpr int32_t kN = CMachineRules::kSymbols;

const char* ReelName(int32_t reel) {
    static const char* names[] = {"left", "centre", "right"};
    return reel >= 0 && reel < 3 ? names[reel] : "?";
}

// `order` runs by stopping turn, while `press` and `stops` are indexed by reel number: with order
// {2, 0, 1}, presses 4/5/6 still mean left 4, centre 5, right 6, although the right reel stopped
// first. `line` must come from the table passed in, since it indexes the line codes of that
// table's bet.
std::string Describe(const CMachineRules& rules, const std::array<int32_t, 3>& order,
                     const std::array<int32_t, 3>& press, const std::array<int32_t, 3>& stops, int32_t cast,
                     const CLineUpTable& table, int32_t line) {
    const CPayLine* group = rules.castTable.FindPayLine(table.bet);
    std::string text = "stop order ";
    for (size_t i = 0; i < 3; ++i) text += std::string(i ? "-" : "") + ReelName(order[i]);
    text += ", presses " + std::to_string(press[0]) + "/" + std::to_string(press[1]) + "/" +
            std::to_string(press[2]);
    text += " -> stops " + std::to_string(stops[0]) + "/" + std::to_string(stops[1]) + "/" +
            std::to_string(stops[2]);
    text += ": \"" + rules.castTable.Casts()[static_cast<size_t>(cast)].name + "\" on line " +
            (group ? group->lineCodes[static_cast<size_t>(line)] : std::string("?")) + " at bet " +
            std::to_string(table.bet) + " in mode " + std::to_string(table.mode);
    return text;
}

}  // namespace

ControlCheckReport VerifyControl(CReelController& controller, CMachineRules& rules, CLineUpCache& lineUps,
                                 const ControlAims& controlAims) {
    ControlCheckReport report;
    for (const ControlCase& item : rules.ControlCases()) {
        ControlCaseCheck check;
        check.item = item;
        check.request = controlAims.Find(item.flag, item.bonus);
        // Without a request nothing says what is allowed, so no game is played and the case is
        // only counted as uncovered.
        if (check.request == nullptr) {
            ++report.uncovered;
            report.cases.push_back(std::move(check));
            continue;
        }
        const ControlRequest& r = *check.request;
        // One entry per cast index, so that the inner loop tests a hit with a single lookup; the
        // request's cast numbers must be valid indices into Casts().
        std::vector<bool> allowed(rules.castTable.Casts().size(), false);
        for (int32_t c : r.allowed) allowed[static_cast<size_t>(c)] = true;
        // Filled in the order of r.aims, because the counting below uses the same index k for both
        // lists.
        for (const ControlAim& aim : r.aims) check.aims.push_back({aim.name, 0});

        // The line-up tables of every mode and bet, and of each mode's largest bet for the aims.
        std::set<int32_t> modes = item.modes.empty() ? rules.ModesOfFlag(item.flag) : item.modes;
        // A flag that no lottery table draws, listed only for its test marker, is still checked,
        // in mode 0.
        if (modes.empty()) modes = {0};
        std::vector<std::vector<const CLineUpTable*>> tables;
        std::vector<const CLineUpTable*> aimTables;
        for (int32_t mode : modes) {
            std::vector<const CLineUpTable*> list;
            for (int32_t bet : rules.BetsOfMode(mode)) {
                // These pointers are held while later Get calls add tables, so the cache has to
                // keep its tables in place.
                if (const CLineUpTable* t = lineUps.Get(mode, bet)) list.push_back(t);
            }
            // BetsOfMode counts upwards, so the last table is that of the largest bet: bets 1 and
            // 3 give bet 3. A mode without tables gets null, which keeps aimTables[m] in step with
            // tables[m].
            aimTables.push_back(list.empty() ? nullptr : list.back());
            tables.push_back(std::move(list));
        }

        for (const StopOrder& order : kStopOrders) {
            for (int32_t p0 = 0; p0 < kN; ++p0) {
                for (int32_t p1 = 0; p1 < kN; ++p1) {
                    for (int32_t p2 = 0; p2 < kN; ++p2) {
                        const std::array<int32_t, 3> press{p0, p1, p2};
                        std::array<int32_t, 3> stops{};
                        bool stopped = true;
                        // ComputeStop is handed only the reel being pressed, so the earlier
                        // presses of a game have to be known to the controller; the reset keeps
                        // those of the previous game out.
                        controller.ResetPresses();
                        for (int32_t reel : order) {
                            const int32_t s = controller.ComputeStop(item.flag, item.bonus, reel,
                                                                     press[static_cast<size_t>(reel)]);
                            stops[static_cast<size_t>(reel)] = s;
                            stopped &= s >= 0;
                            // The slip runs down the positions and wraps at 21: press 2 with stop
                            // 20 gives (2 - 20 + 21) % 21 = 3. Each press counts by itself, so one
                            // game can add up to three.
                            if (s >= 0 &&
                                (press[static_cast<size_t>(reel)] - s + kN) % kN > controlAims.maxSlip)
                                ++check.overSlip;
                        }
                        // A negative stop has no place in a triple index, so the game is not
                        // evaluated. It still counts once per mode, as a played game does, which
                        // keeps the base of the rates the same.
                        if (!stopped) {
                            check.noStop += static_cast<int64_t>(modes.size());
                            check.games += static_cast<int64_t>(modes.size());
                            continue;
                        }
                        const int32_t triple = CLineUpTable::TripleIndex(stops[0], stops[1], stops[2]);
                        for (size_t m = 0; m < tables.size(); ++m) {
                            ++check.games;
                            bool bad = false;
                            // Once `bad` is set no further line or bet is examined, so a game adds
                            // at most one to `forbidden` per mode.
                            for (const CLineUpTable* t : tables[m]) {
                                for (int32_t line = 0; line < t->lineCount && !bad; ++line) {
                                    const int32_t hit = t->Hit(triple, line);
                                    if (hit < 0 || allowed[static_cast<size_t>(hit)]) continue;
                                    bad = true;
                                    if (check.example.empty())
                                        check.example = Describe(rules, order, press, stops, hit, *t, line);
                                }
                            }
                            if (bad) ++check.forbidden;
                            const CLineUpTable* at = aimTables[m];
                            if (at == nullptr) continue;
                            for (size_t k = 0; k < r.aims.size(); ++k) {
                                const std::vector<int32_t>& casts = r.aims[k].casts;
                                // The break counts an aim once per game and mode even when it
                                // lines up on several lines; one game may still count for several
                                // aims.
                                for (int32_t line = 0; line < at->lineCount; ++line) {
                                    const int32_t hit = at->Hit(triple, line);
                                    if (std::find(casts.begin(), casts.end(), hit) != casts.end()) {
                                        ++check.aims[k].lined;
                                        break;
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        report.forbidden += check.forbidden;
        report.noStop += check.noStop;
        report.overSlip += check.overSlip;
        report.cases.push_back(std::move(check));
    }
    return report;
}
