// ControlCompiler.h: computes the reel-control tables of a machine from its rules and the
// author's control table file, and encodes them in the control file's table types.
//
// For every table (one flag and held bonus of the control table file) the compiler chooses, for
// each stop order and press position, the slip (0 to the largest slip) of each reel:
//  1. Safety first: the final stops must never line up, on any line of any bet the flag is
//     played with, a cast that the table does not allow. A first or second stop is only taken
//     when every later press still has a safe stop.
//  2. Then the aims: the last reel lines up the best aim whenever one of its stops can; the
//     earlier reels take the stop that leaves the later ones the most chances, counted over
//     every press position of the reels still turning (and, for the first reel, over both
//     orders of the other two). Aims are weighted 1000 : 1 in order of preference.
//  3. Among equally good slips, a later reel takes the one that is as good in the most states of
//     its stop order (so that most states share one slip word and the table stays small), then
//     the slip it has as the first reel stopped, then the smallest. The first reel stopped takes
//     the smallest of its equally good slips.
// The game modes a table is checked in are those in which its flag is drawn with its bonus
// held; each mode is checked at every bet its bet rule allows, and aims count at the mode's
// largest bet.
//
// Encoding: the plan is written as the smallest table type (4, 3, 2, 1, else the full type 0)
// that gives the same stop as the full type-0 table for every stop order and press position;
// the compiler checks each candidate through the game's own reel controller.
//
// Rules callers rely on:
//  - Compile fails, with messages naming the control table file's line (and the lottery file's
//    line of the flag), when a (flag, held bonus) pair that the lottery can draw has no table,
//    or when some press leaves no safe stop (the message shows one such case).
//  - Tables are written in the order of the control table file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machinetools/ControlAims.h"
#include "machinetools/MachineRules.h"
#include "slot/ControlFileWriter.h"

// The slips chosen for one table, by stop order code c (0 to 5: first reel c / 2, then the
// second reel as the control file counts them), first reel stop sf, second reel stop sg, and
// press position p.
struct SlipPlan {
    static constexpr int32_t kN = CMachineRules::kSymbols;
    std::array<std::array<uint8_t, kN>, 3> first{};                       // [reel][p]
    std::array<std::array<std::array<uint8_t, kN>, kN>, 6> second{};      // [c][sf][p]
    std::vector<uint8_t> third = std::vector<uint8_t>(6 * kN * kN * kN);  // [c][sf][sg][p]

    uint8_t& Third(int32_t c, int32_t sf, int32_t sg, int32_t p) {
        return third[static_cast<size_t>(((c * kN + sf) * kN + sg) * kN + p)];
    }
    uint8_t Third(int32_t c, int32_t sf, int32_t sg, int32_t p) const {
        return third[static_cast<size_t>(((c * kN + sf) * kN + sg) * kN + p)];
    }
    // The stops of the three reels (by reel number) for a stop order code and the press
    // positions of the first, second and third reel stopped.
    std::array<int32_t, 3> Stops(int32_t c, int32_t p1, int32_t p2, int32_t p3) const;
};

struct CompiledControl {
    const ControlRequest* request = nullptr;
    std::vector<ControlCase> cases;  // the (flag, held bonus) pairs this table serves
    std::set<int32_t> modes;         // the game modes it was made safe for
    SlipPlan plan;
    ControlTable table;  // the record as written
    size_t bytes = 0;    // the record's length in the file
};

class CControlCompiler {
public:
    CControlCompiler(CMachineRules& rules, CLineUpCache& lineUps) : rules_(rules), lineUps_(lineUps) {}

    // Checks that every (flag, held bonus) the lottery can draw has a table, then plans and
    // encodes every table of `controlAims`. False with messages in `errors`; `warnings` gets tables
    // that serve nothing the lottery draws.
    bool Compile(const ControlAims& controlAims, std::vector<std::string>& errors,
                 std::vector<std::string>& warnings);

    const std::vector<CompiledControl>& Tables() const { return tables_; }

    // The control file with every compiled table.
    bool Bytes(std::vector<uint8_t>& out, std::string* error = nullptr) const;

private:
    bool CheckCoverage(const ControlAims& controlAims, std::vector<std::string>& errors) const;
    bool Plan(const ControlAims& controlAims, CompiledControl& compiled, std::vector<std::string>& errors);
    bool Encode(CompiledControl& compiled, std::vector<std::string>& errors) const;

    CMachineRules& rules_;
    CLineUpCache& lineUps_;
    std::vector<CompiledControl> tables_;
};

// A table's stops for every stop order code and press triple, through the game's reel
// controller reading `bytes`; true when they all equal the plan's.
bool ControlGivesPlan(const std::vector<uint8_t>& bytes, int32_t flag, int32_t bonus, const SlipPlan& plan);
