// The control-table compiler. [SECTION] index:
//   stop orders and plans
//   what each table must avoid and aims at (targets)
//   planning the slips
//   encoding the plan in the table types
//   compiling a whole control table file
#include "machinetools/ControlCompiler.h"

#include <algorithm>
#include <limits>
#include <map>

#include "machinetools/RuleGame.h"
#include "platform/kit.h"
#include "slot/ReelController.h"
#include "slot/StopOrder.h"

namespace {

// Positions on one reel. The loops over stops and over presses both run from 0 to kN - 1, so the
// two share one numbering.
constexpr int32_t kN = CMachineRules::kSymbols;
// A marker tested by equality, not an ordinary number. Scores are zero or positive, so no real sum
// can equal it, and the sums below stop as soon as they meet it instead of adding to it.
constexpr int64_t kDead = std::numeric_limits<int64_t>::min() / 4;  // no safe stop
constexpr int32_t kAny = CControlFileWriter::kAny;

// Position reached when a reel pressed at `press` slips `slip` further, counted downwards and
// wrapped round. The second modulo is needed because % keeps the sign in C++: press 1 with slip 3
// gives -2, which becomes kN - 2.
int32_t StopOf(int32_t press, int32_t slip) { return ((press - slip) % kN + kN) % kN; }

// Takes stops in stopping order and puts them into reel order before indexing. With the reels
// stopped in the order 2, 0, 1, `a` lands in s[2], `b` in s[0] and `c` in s[1].
int32_t Triple(const std::array<int32_t, 3>& reels, int32_t a, int32_t b, int32_t c) {
    std::array<int32_t, 3> s{};
    s[static_cast<size_t>(reels[0])] = a;
    s[static_cast<size_t>(reels[1])] = b;
    s[static_cast<size_t>(reels[2])] = c;
    return CLineUpTable::TripleIndex(s[0], s[1], s[2]);
}

}  // namespace

//--------------------------------------------------------------------------------------------
// [SECTION] stop orders and plans
//--------------------------------------------------------------------------------------------
std::array<int32_t, 3> SlipPlan::Stops(int32_t c, int32_t p1, int32_t p2, int32_t p3) const {
    // Each later slip is looked up by where the earlier reels came to rest, not by where they were
    // pressed, so the stops must be worked out in this order. The presses come in stopping order,
    // while the result is indexed by reel.
    const StopOrder& reels = StopOrderOfCode(c);
    const int32_t sf = StopOf(p1, first[static_cast<size_t>(reels[0])][static_cast<size_t>(p1)]);
    const int32_t sg =
        StopOf(p2, second[static_cast<size_t>(c)][static_cast<size_t>(sf)][static_cast<size_t>(p2)]);
    const int32_t sh = StopOf(p3, Third(c, sf, sg, p3));
    std::array<int32_t, 3> stops{};
    stops[static_cast<size_t>(reels[0])] = sf;
    stops[static_cast<size_t>(reels[1])] = sg;
    stops[static_cast<size_t>(reels[2])] = sh;
    return stops;
}

//--------------------------------------------------------------------------------------------
// [SECTION] targets
//--------------------------------------------------------------------------------------------
namespace {

// What one table must avoid and what it aims at, for every stop triple.
struct Targets {
    // Both vectors are indexed by stop triple. A triple can be forbidden and still carry a score;
    // LastValue lets the ban win.
    std::vector<uint8_t> forbidden = std::vector<uint8_t>(CMachineRules::kStopTriples, 0);
    std::vector<int64_t> score = std::vector<int64_t>(CMachineRules::kStopTriples, 0);
    // For messages: a cast that may not line up there, with its line, bet and mode.
    struct Culprit {
        // Holds a real cast only where `forbidden` is set; elsewhere the cast stays -1 and must
        // not be used as an index.
        int32_t cast = -1, line = 0, bet = 0, mode = 0;
    };
    std::vector<Culprit> culprit = std::vector<Culprit>(CMachineRules::kStopTriples);
};

// Bans and scores are gathered over different ranges: a ban comes from any bet of any of the
// modes, while the score looks at one bet per mode. A triple is thus forbidden as soon as a single
// mode, bet and line shows a cast outside the allowed list.
Targets BuildTargets(CMachineRules& rules, CLineUpCache& lineUps, const ControlRequest& request,
                     const std::set<int32_t>& modes) {
    Targets t;
    std::vector<bool> allowed(rules.castTable.Casts().size(), false);
    for (int32_t c : request.allowed) allowed[static_cast<size_t>(c)] = true;
    std::vector<int64_t> weights(request.aims.size());
    int64_t w = 1;
    // Weights run backwards from the last aim: three aims get 1000000, 1000 and 1. The factor
    // keeps one hit of an aim ahead of up to 999 hits of the next one when ComputeValues sums over
    // presses. With four aims the top weight is 1000000000, which leaves ample room in 64 bits for
    // those sums.
    for (size_t k = request.aims.size(); k-- > 0;) {
        weights[k] = w;
        w *= 1000;
    }

    for (int32_t mode : modes) {
        const std::vector<int32_t> bets = rules.BetsOfMode(mode);
        for (int32_t bet : bets) {
            const CLineUpTable* table = lineUps.Get(mode, bet);
            if (table == nullptr) continue;
            for (int32_t s = 0; s < CMachineRules::kStopTriples; ++s) {
                for (int32_t line = 0; line < table->lineCount; ++line) {
                    const int32_t hit = table->Hit(s, line);
                    // A negative hit means that nothing lines up on this line; it must be ruled
                    // out first because the value is then used as an index.
                    if (hit < 0 || allowed[static_cast<size_t>(hit)]) continue;
                    // Only the first offender of a triple is kept, so this test has to come before
                    // the flag is set.
                    if (!t.forbidden[static_cast<size_t>(s)])
                        t.culprit[static_cast<size_t>(s)] = {hit, line, bet, mode};
                    t.forbidden[static_cast<size_t>(s)] = 1;
                }
            }
        }
        // Also guards bets.back() below, which is undefined for an empty list. Without aims every
        // score stays 0 and the plan only has to be safe.
        if (bets.empty() || request.aims.empty()) continue;
        // Aims are scored at the last bet listed for the mode, whereas the bans above cover all
        // its bets.
        const CLineUpTable* table = lineUps.Get(mode, bets.back());
        if (table == nullptr) continue;
        for (int32_t s = 0; s < CMachineRules::kStopTriples; ++s) {
            // The best aim counts, not the sum: a triple that lines up aims worth 1000 and 1 on
            // two lines scores 1000 for this mode.
            int64_t best = 0;
            for (int32_t line = 0; line < table->lineCount; ++line) {
                const int32_t hit = table->Hit(s, line);
                if (hit < 0) continue;
                for (size_t k = 0; k < request.aims.size(); ++k) {
                    const std::vector<int32_t>& casts = request.aims[k].casts;
                    if (std::find(casts.begin(), casts.end(), hit) != casts.end())
                        best = std::max(best, weights[k]);
                }
            }
            // Modes add up, because one table serves them all. A triple that shows the aim worth
            // 1000 in two modes scores 2000 and is preferred to one that shows it in a single
            // mode.
            t.score[static_cast<size_t>(s)] += best;
        }
    }
    return t;
}

}  // namespace

//--------------------------------------------------------------------------------------------
// [SECTION] planning the slips
//--------------------------------------------------------------------------------------------
namespace {

// Values of the stops, from the last reel back to the first:
//   last(c, sf, sg, sh)  the score of the final stops, kDead where something forbidden lines up;
//   e2(c, sf, sg)        the sum over the third press of the best safe last stop (kDead when a
//                        third press has none);
//   e1(f, sf)            the sum over both orders of the other reels and every second press of
//                        the best e2 (kDead when a second press has no stop that stays safe).
struct Values {
    // One entry per stop order, first stop and second stop, starting out as kDead until
    // ComputeValues fills it.
    std::vector<int64_t> e2 = std::vector<int64_t>(6 * kN * kN, kDead);
    // Indexed by the reel stopped first, then by its stop. The order of the other two reels is
    // still open at that moment, so it is not part of the index.
    std::array<std::array<int64_t, kN>, 3> e1{};

    int64_t& E2(int32_t c, int32_t sf, int32_t sg) {
        // Row-major index: order 1 with stops 2 and 3 is entry (kN + 2) * kN + 3.
        return e2[static_cast<size_t>((c * kN + sf) * kN + sg)];
    }
};

int64_t LastValue(const Targets& t, int32_t triple) {
    return t.forbidden[static_cast<size_t>(triple)] ? kDead : t.score[static_cast<size_t>(triple)];
}

// Bit k set when slip k (0 to maxSlip) is among the best by `value`.
template <class ValueOf>
uint32_t BestSlips(int32_t maxSlip, ValueOf value) {
    // If every slip is dead, `best` stays kDead and all slips count as best, so a maxSlip of 4
    // gives the mask 11111 in binary. States that cannot be saved therefore accept whatever slip
    // the other states prefer. For values 5, 9, 9 the mask is 110. `value` is called twice per
    // slip and must give the same answer both times.
    int64_t best = kDead;
    for (int32_t k = 0; k <= maxSlip; ++k) best = std::max(best, value(k));
    uint32_t mask = 0;
    for (int32_t k = 0; k <= maxSlip; ++k) mask |= value(k) == best ? 1u << k : 0u;
    return mask;
}

// The first of `preferred` that is among the best slips, else the smallest of them.
int32_t PickSlip(uint32_t best, std::initializer_list<int32_t> preferred) {
    for (int32_t k : preferred) {
        // The range test comes first so that an odd preference is skipped and never used as a
        // shift count. With the mask 110, preferring 2 gives 2, while preferring 0 falls through
        // to the smallest set bit, 1.
        if (k >= 0 && k < 8 && (best >> k & 1)) return k;
    }
    for (int32_t k = 0; k < 8; ++k) {
        if (best >> k & 1) return k;
    }
    // Reached only with an empty mask, which BestSlips does not produce for a maxSlip of 0 or
    // more.
    return 0;
}

// Counts, per slip, in how many states it is among the best.
struct SlipVotes {
    // Slips 0 to 7, one counter for each bit of the masks that PickSlip reads.
    std::array<int32_t, 8> count{};
    void Add(uint32_t best) {
        for (int32_t k = 0; k < 8; ++k) count[static_cast<size_t>(k)] += best >> k & 1;
    }
    // The slip best in the most states; ties go to the first tied one of `preferred`, then the smallest.
    int32_t Winner(int32_t maxSlip, std::initializer_list<int32_t> preferred) const {
        // Without any votes all slips up to maxSlip tie at 0, so the first usable preference wins,
        // or slip 0 if there is none.
        int32_t most = 0;
        for (int32_t k = 0; k <= maxSlip; ++k) most = std::max(most, count[static_cast<size_t>(k)]);
        uint32_t tied = 0;
        for (int32_t k = 0; k <= maxSlip; ++k) tied |= count[static_cast<size_t>(k)] == most ? 1u << k : 0u;
        return PickSlip(tied, preferred);
    }
};

// Works backwards, since the value of an earlier stop depends on the best that can follow it. The
// player chooses the press and the table chooses the slip: hence the maximum over slips and the
// sum over presses, with one hopeless press making the whole state dead.
Values ComputeValues(const Targets& t, int32_t maxSlip) {
    Values v;
    for (int32_t c = 0; c < 6; ++c) {
        const StopOrder& reels = StopOrderOfCode(c);
        for (int32_t sf = 0; sf < kN; ++sf) {
            for (int32_t sg = 0; sg < kN; ++sg) {
                int64_t sum = 0;
                // Leaves the loop once a press has no safe slip, so kDead is never added to and
                // stays exact for the later comparisons.
                for (int32_t p = 0; p < kN && sum != kDead; ++p) {
                    int64_t best = kDead;
                    for (int32_t k = 0; k <= maxSlip; ++k) {
                        best = std::max(best, LastValue(t, Triple(reels, sf, sg, StopOf(p, k))));
                    }
                    // If 5 of the third presses can reach an aim worth 1000 and the others reach
                    // nothing forbidden, the sum is 5000.
                    sum = best == kDead ? kDead : sum + best;
                }
                v.E2(c, sf, sg) = sum;
            }
        }
    }
    // Needs the finished e2 of all orders, so it cannot be merged into the loop above.
    for (int32_t f = 0; f < 3; ++f) {
        for (int32_t sf = 0; sf < kN; ++sf) {
            int64_t sum = 0;
            // Codes 2f and 2f + 1 are the two orders that begin with reel f. Both must stay safe,
            // because the first slip is fixed before it is known which reel follows.
            for (int32_t c = 2 * f; c <= 2 * f + 1 && sum != kDead; ++c) {
                for (int32_t p = 0; p < kN && sum != kDead; ++p) {
                    int64_t best = kDead;
                    for (int32_t k = 0; k <= maxSlip; ++k) best = std::max(best, v.E2(c, sf, StopOf(p, k)));
                    sum = best == kDead ? kDead : sum + best;
                }
            }
            v.e1[static_cast<size_t>(f)][static_cast<size_t>(sf)] = sum;
        }
    }
    return v;
}

std::string CastLabel(const CMachineRules& rules, const Targets::Culprit& c) {
    const std::string name = rules.castTable.Casts()[static_cast<size_t>(c.cast)].name;
    const CPayLine* group = rules.castTable.FindPayLine(c.bet);
    // A bet without a pay line group shows "?" so that the message can still be built.
    const std::string line = group ? group->lineCodes[static_cast<size_t>(c.line)] : "?";
    // TRANSLATORS: a cast's name, then the code of the pay line it lines up on, the bet and the game mode.
    return kit::Format(_("\"%s\" (line %s, bet %d, mode %d)"), name.c_str(), line.c_str(), c.bet, c.mode);
}

// One press sequence that ends without a safe stop, told in words.
std::string ExplainDeadEnd(const CMachineRules& rules, const Targets& t, Values& v, int32_t f, int32_t p1,
                           int32_t maxSlip) {
    const int32_t sf = p1;  // the stop without a slip; every slip fails alike
    // Expects a first press for which each slip leads to a dead e1. The stop p1 itself is then
    // dead, so one of the two orders has a second press whose slips are all dead, and below it
    // there is a third press whose slips all line up something forbidden.
    for (int32_t c = 2 * f; c <= 2 * f + 1; ++c) {
        const StopOrder& reels = StopOrderOfCode(c);
        for (int32_t p2 = 0; p2 < kN; ++p2) {
            bool any = false;
            for (int32_t k = 0; k <= maxSlip; ++k) any |= v.E2(c, sf, StopOf(p2, k)) != kDead;
            if (any) continue;
            // Slip 0 stands for the second reel as well: all its slips are dead here, so the
            // unslipped stop is as good an example as another.
            const int32_t sg = p2;
            for (int32_t p3 = 0; p3 < kN; ++p3) {
                bool safe = false;
                for (int32_t k = 0; k <= maxSlip; ++k)
                    safe |= LastValue(t, Triple(reels, sf, sg, StopOf(p3, k))) != kDead;
                if (safe) continue;
                // The triple without a third slip is among those just found forbidden, so its
                // culprit has been filled in.
                const int32_t triple = Triple(reels, sf, sg, p3);
                return kit::Format(
                    // TRANSLATORS: the reels ("left") with their stop or press positions, then the cast
                    // lined up ("\"bell\" (line 2, bet 3, mode 0)").
                    _("for example, stopping %1$s at %2$d, then %3$s at %4$d, and pressing %5$s at %6$d "
                      "lines up %7$s on every slip"),
                    ReelName(reels[0]), sf, ReelName(reels[1]), sg, ReelName(reels[2]), p3,
                    CastLabel(rules, t.culprit[static_cast<size_t>(triple)]).c_str());
            }
        }
    }
    return _("no single press sequence shows it");
}

// The second stops of stop order `c`: among equally good slips, the one that is best in the most
// first-stop states reached (then the reel's own first-stop slip, then the smallest).
void PlanSecondStops(int32_t c, const std::array<bool, kN>& firstReached, Values& v, int32_t maxSlip,
                     SlipPlan& plan) {
    // The slips this reel uses when it is stopped first. Repeating them here helps EncodeType4,
    // which needs a reel to slip alike in every position of the order.
    const auto& ownSecond = plan.first[static_cast<size_t>(StopOrderOfCode(c)[1])];
    // Masks are kept for all first stops, then used twice: once for the vote and once for the
    // final choice.
    std::vector<uint32_t> best2(kN * kN);  // [sf][p]
    for (int32_t sf = 0; sf < kN; ++sf) {
        for (int32_t p = 0; p < kN; ++p) {
            best2[static_cast<size_t>(sf * kN + p)] =
                BestSlips(maxSlip, [&](int32_t k) { return v.E2(c, sf, StopOf(p, k)); });
        }
    }
    // If three reached first stops have the masks 011, 010 and 110 for a press, slip 1 gets three
    // votes and slips 0 and 2 one each. All three states then take slip 1, which brings their slip
    // words closer to being equal.
    for (int32_t p = 0; p < kN; ++p) {
        SlipVotes votes;
        for (int32_t sf = 0; sf < kN; ++sf) {
            if (firstReached[static_cast<size_t>(sf)]) votes.Add(best2[static_cast<size_t>(sf * kN + p)]);
        }
        const int32_t own = ownSecond[static_cast<size_t>(p)];
        const int32_t common = votes.Winner(maxSlip, {own});
        // Unreached first stops are filled too, though they had no vote. The choice is made within
        // the state's own mask, so following the common slip never costs any value.
        for (int32_t sf = 0; sf < kN; ++sf) {
            plan.second[static_cast<size_t>(c)][static_cast<size_t>(sf)][static_cast<size_t>(p)] =
                static_cast<uint8_t>(PickSlip(best2[static_cast<size_t>(sf * kN + p)], {common, own}));
        }
    }
}

// The third stops of stop order `c`, the same way over the first- and second-stop states reached,
// first for the press position as a whole, then per first stop.
void PlanThirdStops(int32_t c, const std::array<bool, kN>& firstReached, const Targets& t, int32_t maxSlip,
                    SlipPlan& plan) {
    // Reads the second stops of this order from the plan, so PlanSecondStops must have run for `c`
    // before.
    const StopOrder& reels = StopOrderOfCode(c);
    const auto& ownThird = plan.first[static_cast<size_t>(reels[2])];
    std::vector<uint32_t> best3(kN * kN * kN);  // [sf][sg][p]
    std::vector<bool> reached(kN * kN);         // [sf][sg]
    for (int32_t sf = 0; sf < kN; ++sf) {
        for (int32_t p = 0; p < kN; ++p) {
            const int32_t sg = StopOf(
                p, plan.second[static_cast<size_t>(c)][static_cast<size_t>(sf)][static_cast<size_t>(p)]);
            // Only second stops that some press leads to are marked. Below an unreached first stop
            // the entries stay false, so those states have no vote.
            reached[static_cast<size_t>(sf * kN + sg)] = firstReached[static_cast<size_t>(sf)];
        }
        for (int32_t sg = 0; sg < kN; ++sg) {
            for (int32_t p = 0; p < kN; ++p) {
                best3[static_cast<size_t>((sf * kN + sg) * kN + p)] = BestSlips(maxSlip, [&](int32_t k) {
                    return LastValue(t, Triple(reels, sf, sg, StopOf(p, k)));
                });
            }
        }
    }
    // First vote: for each third press, the slip that suits the most reached pairs of first and
    // second stop.
    std::array<int32_t, kN> common{};
    for (int32_t p = 0; p < kN; ++p) {
        SlipVotes votes;
        for (int32_t state = 0; state < kN * kN; ++state) {
            if (reached[static_cast<size_t>(state)])
                votes.Add(best3[static_cast<size_t>(state * kN + p)]);
        }
        common[static_cast<size_t>(p)] = votes.Winner(maxSlip, {ownThird[static_cast<size_t>(p)]});
    }
    for (int32_t sf = 0; sf < kN; ++sf) {
        for (int32_t p = 0; p < kN; ++p) {
            // Second vote, within one first stop. Its winner goes before the common slip because
            // AddKeyedThirdStopWords can give each first stop a default of its own, so agreement
            // within the row saves entries.
            SlipVotes votes;
            for (int32_t sg = 0; sg < kN; ++sg) {
                if (reached[static_cast<size_t>(sf * kN + sg)])
                    votes.Add(best3[static_cast<size_t>((sf * kN + sg) * kN + p)]);
            }
            const int32_t own = ownThird[static_cast<size_t>(p)];
            const int32_t row = votes.Winner(maxSlip, {common[static_cast<size_t>(p)], own});
            for (int32_t sg = 0; sg < kN; ++sg) {
                plan.Third(c, sf, sg, p) =
                    static_cast<uint8_t>(PickSlip(best3[static_cast<size_t>((sf * kN + sg) * kN + p)],
                                                  {row, common[static_cast<size_t>(p)], own}));
            }
        }
    }
}

}  // namespace

// Expects cc.request and cc.modes to be set and fills cc.plan. First stops are settled before the
// rest, as the reachable states and the tie-breaks of later stops are taken from them.
bool CControlCompiler::Plan(const ControlAims& controlAims, CompiledControl& cc,
                            std::vector<std::string>& errors) {
    const ControlRequest& r = *cc.request;
    const int32_t maxSlip = controlAims.maxSlip;
    const Targets t = BuildTargets(rules_, lineUps_, r, cc.modes);
    Values v = ComputeValues(t, maxSlip);
    SlipPlan& plan = cc.plan;

    bool ok = true;
    for (int32_t f = 0; f < 3; ++f) {
        for (int32_t p = 0; p < kN; ++p) {
            // Value of slipping k from press p: that of the stop it leads to, so two presses that
            // can reach the same stop see the same number there.
            const auto value = [&](int32_t k) {
                return v.e1[static_cast<size_t>(f)][static_cast<size_t>(StopOf(p, k))];
            };
            int64_t best = kDead;
            for (int32_t k = 0; k <= maxSlip; ++k) best = std::max(best, value(k));
            // Only the first dead press of a table is reported; `ok` then silences the others.
            if (best == kDead && ok) {
                errors.push_back(
                    controlAims.Where(r) + ": " +
                    // TRANSLATORS: %3$s is a reel's name ("left"); %6$s explains with one press sequence
                    // ("for example, stopping left at 3, ...").
                    kit::Format(_("flag %1$d, held bonus %2$d: with the %3$s reel stopped first at press "
                                  "position %4$d, no slip of 0 to %5$d keeps every later press safe; %6$s"),
                                r.flag, r.bonus, ReelName(f), p, maxSlip,
                                ExplainDeadEnd(rules_, t, v, f, p, maxSlip).c_str()));
                ok = false;
            }
            // Of equally good slips the smallest is taken, so a reel does not slip without a gain.
            plan.first[static_cast<size_t>(f)][static_cast<size_t>(p)] =
                static_cast<uint8_t>(PickSlip(BestSlips(maxSlip, value), {0}));
        }
    }
    // A dead first press leaves no valid plan to build later stops on, so they are not planned.
    if (!ok) return false;

    // Later stops: among equally good slips, the one that is best in the most reachable states
    // of this stop order (then the reel's own first-stop slip, then the smallest), so that most
    // states share one slip word and the table stays small.
    for (int32_t c = 0; c < 6; ++c) {
        const StopOrder& reels = StopOrderOfCode(c);
        std::array<bool, kN> firstReached{};
        for (int32_t p = 0; p < kN; ++p) {
            // Several presses may mark the same stop: press 5 with slip 0 and press 6 with slip 1
            // both mark 5. Stops that no press reaches stay false.
            firstReached[static_cast<size_t>(
                StopOf(p, plan.first[static_cast<size_t>(reels[0])][static_cast<size_t>(p)]))] = true;
        }
        PlanSecondStops(c, firstReached, v, maxSlip, plan);
        PlanThirdStops(c, firstReached, t, maxSlip, plan);
    }
    return true;
}

//--------------------------------------------------------------------------------------------
// [SECTION] encoding
//--------------------------------------------------------------------------------------------
namespace {

template <size_t N>
uint64_t WordOf(const std::array<uint8_t, N>& slips) {
    // N must not exceed kN, or the copy would run past the end of the array; for a shorter input
    // the remaining slips stay 0.
    std::array<uint8_t, kN> s{};
    std::copy(slips.begin(), slips.end(), s.begin());
    return CControlFileWriter::SlipWord(s);
}

uint64_t ThirdWord(const SlipPlan& plan, int32_t c, int32_t sf, int32_t sg) {
    std::array<uint8_t, kN> s{};
    for (int32_t p = 0; p < kN; ++p) s[static_cast<size_t>(p)] = plan.Third(c, sf, sg, p);
    return CControlFileWriter::SlipWord(s);
}

uint64_t SecondWord(const SlipPlan& plan, int32_t c, int32_t sf) {
    return WordOf(plan.second[static_cast<size_t>(c)][static_cast<size_t>(sf)]);
}

// The stops a reel can come to as the first stopped, and as the second after a first stop.
struct Reachable {
    // The stops are listed in ascending order without duplicates, since they are collected in a
    // set.
    std::array<std::vector<int32_t>, 3> first;
    // Filled only for first stops that can occur; the lists of the others stay empty.
    std::array<std::array<std::vector<int32_t>, kN>, 6> second;  // [c][sf]
};

// The encoders that use keys need words only for states a press can lead to. Leaving out the rest
// saves entries, and EncodeType3 and EncodeType4 are not turned down because of a state that never
// occurs.
Reachable ReachableStops(const SlipPlan& plan) {
    Reachable r;
    for (int32_t f = 0; f < 3; ++f) {
        std::set<int32_t> stops;
        for (int32_t p = 0; p < kN; ++p)
            stops.insert(StopOf(p, plan.first[static_cast<size_t>(f)][static_cast<size_t>(p)]));
        r.first[static_cast<size_t>(f)].assign(stops.begin(), stops.end());
    }
    for (int32_t c = 0; c < 6; ++c) {
        // Halving the code gives the reel stopped first: codes 4 and 5 both begin with reel 2.
        for (int32_t sf : r.first[static_cast<size_t>(c / 2)]) {
            std::set<int32_t> stops;
            for (int32_t p = 0; p < kN; ++p) {
                stops.insert(StopOf(
                    p, plan.second[static_cast<size_t>(c)][static_cast<size_t>(sf)][static_cast<size_t>(p)]));
            }
            r.second[static_cast<size_t>(c)][static_cast<size_t>(sf)].assign(stops.begin(), stops.end());
        }
    }
    return r;
}

template <class T>
T MostCommon(const std::vector<T>& values) {
    // Among {7, 3, 3, 7} both values occur twice, and the strict comparison below keeps 7, which
    // comes first. An empty list gives a value-initialised T.
    std::map<T, int32_t> counts;
    for (const T& v : values) ++counts[v];
    T best{};
    int32_t most = -1;
    for (const T& v : values) {  // the first of the most common, so that the choice is stable
        if (counts[v] > most) {
            most = counts[v];
            best = v;
        }
    }
    return best;
}

void AddFirstStopWords(CControlFileWriter& w, const SlipPlan& plan) {
    for (int32_t reel = 0; reel < 3; ++reel) w.AddWord(WordOf(plan.first[static_cast<size_t>(reel)]));
}

// Laid out by first press, not by first stop, so presses that lead to the same stop repeat its
// word. These words have no key: their place alone says what they belong to, hence one for each
// order and press.
void AddFixedSecondStopWords(CControlFileWriter& w, const SlipPlan& plan) {
    for (int32_t c = 0; c < 6; ++c) {
        const int32_t f = c / 2;
        for (int32_t p1 = 0; p1 < kN; ++p1) {
            w.AddWord(
                SecondWord(plan, c, StopOf(p1, plan.first[static_cast<size_t>(f)][static_cast<size_t>(p1)])));
        }
    }
}

// The third-stop words of a code as 2-byte-key entries: exceptions, then a default per first
// stop where it saves entries, then one default for the code.
void AddKeyedThirdStopWords(CControlFileWriter& w, const SlipPlan& plan, const Reachable& r, int32_t c) {
    // One word per reachable pair of stops, so the default chosen from it is the word that the
    // most states share.
    std::vector<uint64_t> all;
    for (int32_t sf : r.first[static_cast<size_t>(c / 2)]) {
        for (int32_t sg : r.second[static_cast<size_t>(c)][static_cast<size_t>(sf)])
            all.push_back(ThirdWord(plan, c, sf, sg));
    }
    if (all.empty()) return;
    const uint64_t codeDefault = MostCommon(all);
    std::vector<std::pair<uint16_t, uint64_t>> exceptions, rowDefaults;
    for (int32_t sf : r.first[static_cast<size_t>(c / 2)]) {
        const std::vector<int32_t>& sgs = r.second[static_cast<size_t>(c)][static_cast<size_t>(sf)];
        std::vector<uint64_t> row;
        for (int32_t sg : sgs) row.push_back(ThirdWord(plan, c, sf, sg));
        const uint64_t rowDefault = MostCommon(row);
        const auto differing = [&](uint64_t d) {
            return static_cast<int32_t>(
                std::count_if(row.begin(), row.end(), [d](uint64_t x) { return x != d; }));
        };
        // Compares the entries needed either way. Row words A, A, A, B under a code default C cost
        // one exception plus the row default, 2 entries against 4, so the row default is used. A
        // single A costs 1 either way and becomes an exception. If both defaults are the same
        // word, neither side is smaller and the code default serves.
        const bool useRow =
            differing(rowDefault) + (rowDefault != codeDefault ? 1 : 0) < differing(codeDefault);
        const uint64_t d = useRow ? rowDefault : codeDefault;
        for (size_t i = 0; i < sgs.size(); ++i) {
            if (row[i] != d) exceptions.push_back({CControlFileWriter::Key2(false, c, sf, sgs[i]), row[i]});
        }
        if (useRow && rowDefault != codeDefault)
            rowDefaults.push_back({CControlFileWriter::Key2(false, c, sf, kAny), rowDefault});
    }
    // Entries go from exact keys to ever wider ones: both stops given, then the second left open,
    // then both. A narrow entry thus comes before the wider ones that also cover its state.
    for (const auto& [key, word] : exceptions) w.AddKeyedWord(key, word);
    for (const auto& [key, word] : rowDefaults) w.AddKeyedWord(key, word);
    w.AddKeyedWord(CControlFileWriter::Key2(false, c, kAny, kAny), codeDefault);
}

void AddKeyedSecondStopWords(CControlFileWriter& w, const SlipPlan& plan, const Reachable& r, int32_t c) {
    const std::vector<int32_t>& sfs = r.first[static_cast<size_t>(c / 2)];
    std::vector<uint64_t> words;
    for (int32_t sf : sfs) words.push_back(SecondWord(plan, c, sf));
    // The most common word becomes the default, so only first stops that differ from it need an
    // entry.
    const uint64_t d = MostCommon(words);
    for (size_t i = 0; i < sfs.size(); ++i) {
        // The `true` in the key marks a second stop. It keeps this entry apart from the third-stop
        // row default of the same order and first stop, which is written with `false`.
        if (words[i] != d) w.AddKeyedWord(CControlFileWriter::Key2(true, c, sfs[i], kAny), words[i]);
    }
    w.AddKeyedWord(CControlFileWriter::Key2(true, c, kAny, kAny), d);
}

bool EncodeType0(CControlFileWriter& w, const SlipPlan& plan) {
    // Writes a word for every combination without any keys: 3 for the first stops, 6 * kN for the
    // second and 6 * kN * kN for the third. The order of these loops is the format and must not
    // change.
    AddFirstStopWords(w, plan);
    AddFixedSecondStopWords(w, plan);
    for (int32_t c = 0; c < 6; ++c) {
        const int32_t f = c / 2;
        for (int32_t p1 = 0; p1 < kN; ++p1) {
            const int32_t sf = StopOf(p1, plan.first[static_cast<size_t>(f)][static_cast<size_t>(p1)]);
            for (int32_t p2 = 0; p2 < kN; ++p2) {
                const int32_t sg = StopOf(
                    p2,
                    plan.second[static_cast<size_t>(c)][static_cast<size_t>(sf)][static_cast<size_t>(p2)]);
                w.AddWord(ThirdWord(plan, c, sf, sg));
            }
        }
    }
    return true;
}

// Second stops as in type 0, third stops by key, so it saves space where many third-stop words are
// alike.
bool EncodeType1(CControlFileWriter& w, const SlipPlan& plan, const Reachable& r) {
    AddFirstStopWords(w, plan);
    AddFixedSecondStopWords(w, plan);
    for (int32_t c = 0; c < 6; ++c) AddKeyedThirdStopWords(w, plan, r, c);
    return true;
}

// Both later stops go by key, with the second- and third-stop entries of one order written
// together before the next order.
bool EncodeType2(CControlFileWriter& w, const SlipPlan& plan, const Reachable& r) {
    AddFirstStopWords(w, plan);
    for (int32_t c = 0; c < 6; ++c) {
        AddKeyedSecondStopWords(w, plan, r, c);
        AddKeyedThirdStopWords(w, plan, r, c);
    }
    return true;
}

// Type 3 serves the second and third stops by the first reel and its stop only: each of the
// other reels must slip alike whether it is stopped second or third.
bool EncodeType3(CControlFileWriter& w, const SlipPlan& plan, const Reachable& r) {
    AddFirstStopWords(w, plan);
    for (int32_t f = 0; f < 3; ++f) {
        const int32_t low = LowestOtherReel(f), high = HighestOtherReel(f);
        std::vector<std::pair<uint64_t, uint64_t>> pairs;
        const std::vector<int32_t>& sfs = r.first[static_cast<size_t>(f)];
        for (int32_t sf : sfs) {
            std::array<uint64_t, 3> word{};
            for (int32_t x : {low, high}) {
                // The reel numbers add up to 3, so this is the remaining one: f = 0 and x = 1 give
                // y = 2. Reel x is second in the order (f, x) and third in the order (f, y), and
                // both must give the same word.
                const int32_t y = 3 - f - x;
                word[static_cast<size_t>(x)] = SecondWord(plan, StopOrderCode(f, x), sf);
                const int32_t thirdCode = StopOrderCode(f, y);
                for (int32_t sg : r.second[static_cast<size_t>(thirdCode)][static_cast<size_t>(sf)]) {
                    // The writer may already hold some words here; Encode drops the whole
                    // candidate when this returns false.
                    if (ThirdWord(plan, thirdCode, sf, sg) != word[static_cast<size_t>(x)]) return false;
                }
            }
            pairs.push_back({word[static_cast<size_t>(low)], word[static_cast<size_t>(high)]});
        }
        // The default is chosen for the pair, since one key stands for the words of both other
        // reels.
        const std::pair<uint64_t, uint64_t> d = MostCommon(pairs);
        for (size_t i = 0; i < sfs.size(); ++i) {
            if (pairs[i] == d) continue;
            w.AddKeyedWord(CControlFileWriter::Key1(f, sfs[i]), pairs[i].first);
            // Follows its keyed word directly and has no key of its own: the lower reel's word
            // first, then the higher one's.
            w.AddWord(pairs[i].second);
        }
        w.AddKeyedWord(CControlFileWriter::Key1(f, kAny), d.first);
        w.AddWord(d.second);
    }
    return true;
}

// Type 4: every reel slips by its own first-stop word whatever was stopped before it.
bool EncodeType4(CControlFileWriter& w, const SlipPlan& plan, const Reachable& r) {
    for (int32_t c = 0; c < 6; ++c) {
        const StopOrder& reels = StopOrderOfCode(c);
        // Compared as whole words, so every press position has to agree and not just some of them.
        const uint64_t own2 = WordOf(plan.first[static_cast<size_t>(reels[1])]);
        const uint64_t own3 = WordOf(plan.first[static_cast<size_t>(reels[2])]);
        for (int32_t sf : r.first[static_cast<size_t>(reels[0])]) {
            if (SecondWord(plan, c, sf) != own2) return false;
            for (int32_t sg : r.second[static_cast<size_t>(c)][static_cast<size_t>(sf)]) {
                if (ThirdWord(plan, c, sf, sg) != own3) return false;
            }
        }
    }
    // Written only after all orders have passed, so the table holds nothing but three words.
    AddFirstStopWords(w, plan);
    return true;
}

}  // namespace

// Plays all 6 * kN * kN * kN press sequences through the controller and compares each stop with
// the plan. This tests the encoding and the reading together, so a slip word that is misplaced or
// hidden behind another entry shows up as a different stop.
bool ControlGivesPlan(const std::vector<uint8_t>& bytes, int32_t flag, int32_t bonus, const SlipPlan& plan) {
    CReelController controller;
    if (!controller.LoadFromBytes(bytes.data(), bytes.size(), 3)) return false;
    for (int32_t c = 0; c < 6; ++c) {
        const StopOrder& reels = StopOrderOfCode(c);
        for (int32_t p1 = 0; p1 < kN; ++p1) {
            for (int32_t p2 = 0; p2 < kN; ++p2) {
                for (int32_t p3 = 0; p3 < kN; ++p3) {
                    const std::array<int32_t, 3> expected = plan.Stops(c, p1, p2, p3);
                    // The stops of the second and third reel depend on the presses before them, so
                    // each sequence has to start without any left over from the last.
                    controller.ResetPresses();
                    const std::array<int32_t, 3> presses{p1, p2, p3};
                    for (size_t i = 0; i < 3; ++i) {
                        const int32_t stop = controller.ComputeStop(flag, bonus, reels[i], presses[i]);
                        // Presses are in stopping order but the expected stops are indexed by
                        // reel, hence reels[i] here and i for the press.
                        if (stop != expected[static_cast<size_t>(reels[i])]) return false;
                    }
                }
            }
        }
    }
    return true;
}

// Tries every table type and keeps the smallest one that really gives the planned stops. Needs a
// complete cc.plan, and sets cc.table and cc.bytes only on success.
bool CControlCompiler::Encode(CompiledControl& cc, std::vector<std::string>& errors) const {
    const ControlRequest& r = *cc.request;
    const Reachable reach = ReachableStops(cc.plan);
    struct Candidate {
        CControlFileWriter writer;
        std::vector<uint8_t> bytes;
    };
    std::vector<Candidate> candidates;
    for (uint8_t type : {4, 3, 2, 1, 0}) {
        Candidate cand;
        // The narrowing relies on the flag and bonus range of -128 to 127 that the control table
        // file is held to.
        cand.writer.BeginTable(static_cast<int8_t>(r.flag), static_cast<int8_t>(r.bonus), type);
        bool made = false;
        switch (type) {
            case 4:
                made = EncodeType4(cand.writer, cc.plan, reach);
                break;
            case 3:
                made = EncodeType3(cand.writer, cc.plan, reach);
                break;
            case 2:
                made = EncodeType2(cand.writer, cc.plan, reach);
                break;
            case 1:
                made = EncodeType1(cand.writer, cc.plan, reach);
                break;
            default:
                made = EncodeType0(cand.writer, cc.plan);
                break;
        }
        // A type that cannot express the plan, or whose table cannot be turned into bytes, is
        // simply no candidate; another type may still do.
        if (made && cand.writer.Bytes(cand.bytes)) candidates.push_back(std::move(cand));
    }
    // The stable sort keeps the order of the loop above for equal sizes, so the higher type number
    // wins a tie and the result is the same on each run.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.bytes.size() < b.bytes.size(); });
    // A table for any bonus needs a concrete one to be looked up with, and 0 serves for that.
    const int32_t bonus = r.bonus == -1 ? 0 : r.bonus;
    for (const Candidate& cand : candidates) {
        if (!ControlGivesPlan(cand.bytes, r.flag, bonus, cc.plan)) continue;
        // Each candidate's writer began exactly one table, so the front one is the whole result.
        cc.table = cand.writer.Tables().front();
        cc.bytes = cand.bytes.size();
        return true;
    }
    errors.push_back(
        kit::Format(_("internal error: no table type gives the planned stops of flag %d, held bonus %d"),
                    r.flag, r.bonus));
    return false;
}

//--------------------------------------------------------------------------------------------
// [SECTION] compiling a whole control table file
//--------------------------------------------------------------------------------------------
bool CControlCompiler::CheckCoverage(const ControlAims& controlAims, std::vector<std::string>& errors) const {
    // Goes on after a gap, so one run lists all the flag and bonus pairs without a table.
    bool ok = true;
    for (const ControlCase& c : rules_.ControlCases()) {
        if (controlAims.Find(c.flag, c.bonus) != nullptr) continue;
        const size_t row = static_cast<size_t>(c.flagRow);
        const std::string where = rules_.lotteryPath + ":" + std::to_string(rules_.flagRowLines[row]) + ": ";
        const std::string name = rules_.randomizer.FlagNames()[row];
        // An empty mode set means the case comes from the reel-control test; asking first also
        // keeps begin() from being dereferenced on an empty set. Of several modes only the lowest
        // is named.
        const std::string how = c.modes.empty() ? _("marked for the reel-control test")
                                                : kit::Format(_("drawn in game mode %d"), *c.modes.begin());
        errors.push_back(
            where +
            // TRANSLATORS: %4$s is "marked for the reel-control test" or "drawn in game mode 1"; %5$s a file.
            kit::Format(_("flag %1$d (\"%2$s\") with held bonus %3$d (%4$s) has no \"#table\" in %5$s"),
                        c.flag, name.c_str(), c.bonus, how.c_str(), controlAims.path.c_str()));
        ok = false;
    }
    return ok;
}

bool CControlCompiler::Compile(const ControlAims& controlAims, std::vector<std::string>& errors,
                               std::vector<std::string>& warnings) {
    // Results of an earlier run are dropped even if this one fails at the coverage check.
    tables_.clear();
    if (!CheckCoverage(controlAims, errors)) return false;
    const std::vector<ControlCase> cases = rules_.ControlCases();
    bool ok = true;
    for (const ControlRequest& r : controlAims.requests) {
        CompiledControl cc;
        // Only a pointer is kept, so controlAims must outlive any use of the request through the
        // compiled tables.
        cc.request = &r;
        for (const ControlCase& c : cases) {
            // Compares addresses, so a case belongs to the one row the game would pick. With rows
            // for bonus 1 and then -1 of a flag, and cases for bonus 0, 1 and 2, the first row
            // gets 1 and the second gets 0 and 2.
            if (controlAims.Find(c.flag, c.bonus) != &r) continue;
            cc.cases.push_back(c);
            // A case without modes of its own has to hold in every mode its flag can occur in.
            const std::set<int32_t> modes = c.modes.empty() ? rules_.ModesOfFlag(c.flag) : c.modes;
            cc.modes.insert(modes.begin(), modes.end());
        }
        // An unused table is only worth a warning. It is still planned and written, for the modes
        // of its flag.
        if (cc.cases.empty()) {
            warnings.push_back(
                controlAims.Where(r) + ": " +
                kit::Format(_("flag %d, held bonus %d: no flag of the lottery uses this table"), r.flag,
                            r.bonus));
            cc.modes = rules_.ModesOfFlag(r.flag);
        }
        // With no mode at all BuildTargets would forbid nothing and the plan would be checked
        // against no line-ups, so mode 0 stands in.
        if (cc.modes.empty()) cc.modes = {0};
        // A failed table does not end the loop, so the errors of all tables come out together.
        // Encode is skipped when Plan fails, since the plan is then incomplete.
        if (!Plan(controlAims, cc, errors) || !Encode(cc, errors)) {
            ok = false;
            continue;
        }
        tables_.push_back(std::move(cc));
    }
    return ok;
}

bool CControlCompiler::Bytes(std::vector<uint8_t>& out, std::string* error) const {
    CControlFileWriter writer;
    // Keeps the order of the requests, which matters because the game takes the first table that
    // fits. After a failed Compile some tables are absent here, so its result has to be checked
    // first.
    for (const CompiledControl& cc : tables_) writer.AddTable(cc.table);
    return writer.Bytes(out, error);
}
