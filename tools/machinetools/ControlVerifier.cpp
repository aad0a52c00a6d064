#include "machinetools/ControlVerifier.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "machinetools/RuleGame.h"
#include "platform/kit.h"
#include "slot/ReelController.h"
#include "slot/StopOrder.h"

namespace {

constexpr int32_t kN = CMachineRules::kSymbols;

std::string Describe(const CMachineRules& rules, const std::array<int32_t, 3>& order,
                     const std::array<int32_t, 3>& press, const std::array<int32_t, 3>& stops, int32_t cast,
                     const CLineUpTable& table, int32_t line) {
    const CPayLine* group = rules.castTable.FindPayLine(table.bet);
    std::string reels;
    for (size_t i = 0; i < 3; ++i) reels += std::string(i ? "-" : "") + ReelName(order[i]);
    const std::string lineCode = group ? group->lineCodes[static_cast<size_t>(line)] : std::string("?");
    return kit::Format(
        // TRANSLATORS: %1$s is the stop order ("left-centre-right"), then the press positions and the
        // stop positions of reels 0, 1, 2, the cast's name, the pay line's code, the bet and the game mode.
        _("stop order %1$s, presses %2$d/%3$d/%4$d -> stops %5$d/%6$d/%7$d: \"%8$s\" on line %9$s at "
          "bet %10$d in mode %11$d"),
        reels.c_str(), press[0], press[1], press[2], stops[0], stops[1], stops[2],
        rules.castTable.Casts()[static_cast<size_t>(cast)].name.c_str(), lineCode.c_str(), table.bet,
        table.mode);
}

using Presses = std::array<int32_t, 3>;

// The line-up tables of a case's modes: every bet's, and the largest bet's for the aims.
struct CaseTables {
    std::vector<std::vector<const CLineUpTable*>> tables;  // per mode, per bet
    std::vector<const CLineUpTable*> aimTables;            // per mode; null for a mode without bets
};

CaseTables TablesOf(CMachineRules& rules, CLineUpCache& lineUps, const ControlCase& item) {
    std::set<int32_t> modes = item.modes.empty() ? rules.ModesOfFlag(item.flag) : item.modes;
    if (modes.empty()) modes = {0};
    CaseTables out;
    for (int32_t mode : modes) {
        std::vector<const CLineUpTable*> list;
        for (int32_t bet : rules.BetsOfMode(mode)) {
            if (const CLineUpTable* t = lineUps.Get(mode, bet)) list.push_back(t);
        }
        out.aimTables.push_back(list.empty() ? nullptr : list.back());
        out.tables.push_back(std::move(list));
    }
    return out;
}

// Stops the reels in `order` at `press` under the case's control, counting the slips beyond the
// largest allowed; false when a reel does not stop.
bool StopReels(CReelController& controller, const ControlCase& item, const StopOrder& order,
               const Presses& press, int32_t maxSlip, Presses& stops, ControlCaseCheck& check) {
    bool stopped = true;
    controller.ResetPresses();
    for (int32_t reel : order) {
        const int32_t s = controller.ComputeStop(item.flag, item.bonus, reel, press[static_cast<size_t>(reel)]);
        stops[static_cast<size_t>(reel)] = s;
        stopped &= s >= 0;
        if (s >= 0 && (press[static_cast<size_t>(reel)] - s + kN) % kN > maxSlip) ++check.overSlip;
    }
    return stopped;
}

// What the stops line up in each mode: a cast the request does not allow on any line of any bet
// (the first one met is the example), and each aim on a line of the largest bet.
void CountLineUps(const CMachineRules& rules, const ControlRequest& r, const std::vector<bool>& allowed,
                  const CaseTables& t, const StopOrder& order, const Presses& press, const Presses& stops,
                  ControlCaseCheck& check) {
    const int32_t triple = CLineUpTable::TripleIndex(stops[0], stops[1], stops[2]);
    for (size_t m = 0; m < t.tables.size(); ++m) {
        ++check.games;
        bool bad = false;
        for (const CLineUpTable* table : t.tables[m]) {
            for (int32_t line = 0; line < table->lineCount && !bad; ++line) {
                const int32_t hit = table->Hit(triple, line);
                if (hit < 0 || allowed[static_cast<size_t>(hit)]) continue;
                bad = true;
                if (check.example.empty()) check.example = Describe(rules, order, press, stops, hit, *table, line);
            }
        }
        if (bad) ++check.forbidden;
        const CLineUpTable* at = t.aimTables[m];
        if (at == nullptr) continue;
        for (size_t k = 0; k < r.aims.size(); ++k) {
            const std::vector<int32_t>& casts = r.aims[k].casts;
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

// Every stop order and press of one case, its request found.
void CheckCase(CReelController& controller, CMachineRules& rules, CLineUpCache& lineUps, int32_t maxSlip,
               ControlCaseCheck& check) {
    const ControlCase& item = check.item;
    const ControlRequest& r = *check.request;
    std::vector<bool> allowed(rules.castTable.Casts().size(), false);
    for (int32_t c : r.allowed) allowed[static_cast<size_t>(c)] = true;
    for (const ControlAim& aim : r.aims) check.aims.push_back({aim.name, 0});
    const CaseTables tables = TablesOf(rules, lineUps, item);
    const int64_t modes = static_cast<int64_t>(tables.tables.size());
    for (const StopOrder& order : kStopOrders) {
        for (int32_t p0 = 0; p0 < kN; ++p0) {
            for (int32_t p1 = 0; p1 < kN; ++p1) {
                for (int32_t p2 = 0; p2 < kN; ++p2) {
                    const Presses press{p0, p1, p2};
                    Presses stops{};
                    if (StopReels(controller, item, order, press, maxSlip, stops, check)) {
                        CountLineUps(rules, r, allowed, tables, order, press, stops, check);
                    } else {
                        check.noStop += modes;
                        check.games += modes;
                    }
                }
            }
        }
    }
}

}  // namespace

ControlCheckReport VerifyControl(CReelController& controller, CMachineRules& rules, CLineUpCache& lineUps,
                                 const ControlAims& controlAims) {
    ControlCheckReport report;
    for (const ControlCase& item : rules.ControlCases()) {
        ControlCaseCheck check;
        check.item = item;
        check.request = controlAims.Find(item.flag, item.bonus);
        if (check.request == nullptr) {
            ++report.uncovered;
        } else {
            CheckCase(controller, rules, lineUps, controlAims.maxSlip, check);
            report.forbidden += check.forbidden;
            report.noStop += check.noStop;
            report.overSlip += check.overSlip;
        }
        report.cases.push_back(std::move(check));
    }
    return report;
}
