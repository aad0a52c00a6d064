// EffectCondition.h: the guard of every stored command of the effect script.
//
// A condition has two parts, both set up by lines that stand before the command in the script:
//  - a stack of groups, one per "#IF" line, closed by "#ENDIF": every group must pass, and a group
//    passes when any one of its items passes (a conjunction of disjunctions of range tests);
//  - an optional timing reference, set by "#TIMING,@name,time": the command fires once, on the
//    first frame in which the named timing has been running for at least `time` ms, and again
//    only after that timing was restarted (its elapsed time fell) or stopped and started again.
//
//   #IF,2,$a,1,3,F,$b,,0,T     passes while 1 <= $a <= 3, or while $b > 0
//   #TIMING,@payout,500        ... and fires once per payout, 500 ms after it started
//
// The script reader carries one CEffectCondition as its context from line to line and gives
// each stored command a snapshot() of it. evaluate() runs once per frame per command.
//
// Rules callers rely on:
//  - Names are not looked up when a line is read: a condition item's variable and its bound
//    variables are found by name every frame, and so is the timing, so an undeclared name is
//    reported every frame (and stops that frame's run) instead of when the script is read.
//  - The timing test comes first: when the groups fail on the frame on which the timing's time
//    is reached, the command does not fire in that run of the timing.
//  - "#ENDIF" never touches the timing reference; a second "#TIMING" replaces the first.
//  - Parsers report ErrUndeclaredVar and ErrLessCSVDefinition themselves and return false (the
//    line is illegal). A bound or operand that is not a 32-bit decimal throws the standard
//    conversion error (ScriptNumberError) on to the reader, which ends the read without a line of
//    its own. A failed parse leaves the context as it was.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class CEffectVarManager;
class CEffectTimingManager;

// One range test of an "#IF" item: variable, lower bound, upper bound, invert.
struct CEffectConditionItem {
    std::string variable;                                 // "$name" as written
    int32_t lower = std::numeric_limits<int32_t>::min();  // when the column is empty
    std::string lowerVariable;  // "$name" whose value is the lower bound; empty for a number
    int32_t upper = std::numeric_limits<int32_t>::max();
    std::string upperVariable;
    bool invert = false;  // the column was exactly "T": passes outside the range

    // (low <= value <= high) != invert, in signed 32-bit comparisons; names looked up now.
    // Raises ErrUndeclaredVar for an undeclared name.
    bool test(const CEffectVarManager& vars) const;
};

// The items of one "#IF" line, in column order. An empty group never passes.
using CEffectConditionGroup = std::vector<CEffectConditionItem>;

class CEffectCondition {
public:
    static constexpr int64_t kNoElapsed = std::numeric_limits<int64_t>::max();

    std::vector<CEffectConditionGroup> groups;  // outermost "#IF" first
    std::string timingName;                     // "#TIMING" column 1 with its "@"; empty: none
    int32_t timeValue = -1;                     // valueIndex of "#TIMING" column 2; -1: none
    // Run-time state of a snapshot.
    bool fired = false;                // the result of the latest evaluation
    bool reached = false;              // the previous evaluation saw the timing at or past its time
    int64_t lastElapsed = kNoElapsed;  // elapsed ms seen by the previous evaluation

    //----------------------------------------------------------------------------------------
    // The reader's context (column 0 of every line is the command word)
    //----------------------------------------------------------------------------------------
    // "#IF,N,item*N": pushes a group of N items of four columns (variable, lower, upper,
    // invert). An empty count reads as 0 (a group that never passes). Needs 2 + 4N columns.
    bool parseIf(const std::vector<std::string>& columns);
    // "#ENDIF": removes the newest group (nothing when none is open).
    void endIf();
    // "#CLEARIF": removes every group and the timing reference.
    void clearIf();
    // "#TIMING,@name,time": sets the timing reference; the time is an operand (variable or
    // number). Needs 3 columns; the name must start with "@".
    bool parseTiming(const std::vector<std::string>& columns, CEffectVarManager& vars);
    // "#TIMINGCLR": removes the timing reference.
    void clearTiming();
    // A copy of the groups and the timing reference with fresh run-time state.
    CEffectCondition snapshot() const;

    //----------------------------------------------------------------------------------------
    // The frame's run
    //----------------------------------------------------------------------------------------
    // Tests the condition now and leaves the result in `fired`. false after an error was
    // reported (an unknown timing, an undeclared variable, a bad slot): the frame's run stops.
    bool evaluate(const CEffectVarManager& vars, const CEffectTimingManager& timings);

private:
    void testTiming(const CEffectVarManager& vars, const CEffectTimingManager& timings);
    void testGroups(const CEffectVarManager& vars);
};
