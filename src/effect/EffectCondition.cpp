/*
 * Turns the script's condition lines into a context of groups and a timing reference, and tests a
 * snapshot of that context on each evaluation. The parse methods build their result in locals and
 * store it last, so an error part-way changes nothing. evaluate starts from a pass, then
 * testTiming and testGroups may each turn the shared flag fired off. reached and lastElapsed carry
 * what the timing test saw over to the next evaluation.
 */
#include "effect/EffectCondition.h"

#include <algorithm>

#include "data/ReadCSVBase.h"
#include "effect/EffectTimingManager.h"
#include "effect/EffectVarManager.h"
#include "effect/ErrClass.h"

namespace {

constexpr size_t kItemColumns = 4;

bool StartsWith(const std::string& text, char c) { return !text.empty() && text.front() == c; }

// One bound column of an item: a "$" reference is kept by name, a number is converted now, an
// empty column leaves the default.
void ReadBound(const std::string& column, int32_t& bound, std::string& boundVariable) {
    // The numeric bound keeps its default here; BoundValue ignores it once a variable name is set.
    if (StartsWith(column, '$')) {
        boundVariable = column;
    } else if (!column.empty()) {
        bound = ParseEffectInt(column);
    }
}

CEffectConditionItem ReadItem(const std::vector<std::string>& columns, size_t first) {
    CEffectConditionItem item;
    item.variable = columns[first];
    if (!StartsWith(item.variable, '$')) {
        // Only the "$" is checked here; whether the variable exists shows when test looks it up.
        throw ErrUndeclaredVar("Undefined Condition varName: " + item.variable);
    }
    ReadBound(columns[first + 1], item.lower, item.lowerVariable);
    ReadBound(columns[first + 2], item.upper, item.upperVariable);
    // Anything but exactly "T", such as "t" or an empty column, means not inverted.
    item.invert = columns[first + 3] == "T";
    return item;
}

// 2 + 4N in int32 for the report, whatever N is.
int32_t RequiredIfColumns(int64_t count) {
    // Computed in 64 bits because a large count overflows int32: 2147483647 items would need
    // 8589934590 columns, reported as 2147483647.
    const int64_t required = 2 + static_cast<int64_t>(kItemColumns) * count;
    return static_cast<int32_t>(std::clamp<int64_t>(required, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t BoundValue(const CEffectVarManager& vars, const std::string& variable, int32_t bound) {
    return variable.empty() ? bound : vars.getValue(vars.findVariable(variable));
}

}  // namespace

bool CEffectConditionItem::test(const CEffectVarManager& vars) const {
    const int32_t value = vars.getValue(vars.findVariable(variable));
    const int32_t low = BoundValue(vars, lowerVariable, lower);
    const int32_t high = BoundValue(vars, upperVariable, upper);
    // With an empty lower bound, upper 0 and invert set, the value 5 is outside the range and
    // passes, while 0 is inside and fails.
    return (low <= value && value <= high) != invert;
}

//--------------------------------------------------------------------------------------------
// The reader's context
//--------------------------------------------------------------------------------------------
bool CEffectCondition::parseIf(const std::vector<std::string>& columns) {
    return ReportedOr(false, [&] {
        if (columns.size() < 2) throw ErrLessCSVDefinition(columns, 2);
        int32_t count = 0;
        IReadCSVBase::StringToInt(columns[1], count);
        // Two items need 2 + 4 * 2 = 10 columns, the items starting at columns 2 and 6. Extra
        // columns are ignored.
        if (count < 0 || columns.size() < 2 + kItemColumns * static_cast<size_t>(count)) {
            throw ErrLessCSVDefinition(columns, RequiredIfColumns(count));
        }
        CEffectConditionGroup group;
        for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
            group.push_back(ReadItem(columns, 2 + kItemColumns * i));
        }
        groups.push_back(std::move(group));
        return true;
    });
}

void CEffectCondition::endIf() {
    // pop_back on an empty vector is undefined, so a surplus "#ENDIF" must be caught here.
    if (!groups.empty()) groups.pop_back();
}

void CEffectCondition::clearIf() {
    groups.clear();
    clearTiming();
}

bool CEffectCondition::parseTiming(const std::vector<std::string>& columns, CEffectVarManager& vars) {
    return ReportedOr(false, [&] {
        if (columns.size() < 3) throw ErrLessCSVDefinition(columns, 3);
        if (!StartsWith(columns[1], '@')) {
            throw ErrUndeclaredVar("Undefined Condition timeName: " + columns[1]);
        }
        // Resolved before either member is assigned, since a bad operand throws and the former
        // timing must survive.
        const int32_t time = vars.resolveOperand(columns[2], false);
        timingName = columns[1];
        timeValue = time;
        return true;
    });
}

void CEffectCondition::clearTiming() {
    timingName.clear();
    timeValue = -1;
}

// The run-time fields stay at their defaults, so each stored command detects the timing's edge by
// itself.
CEffectCondition CEffectCondition::snapshot() const {
    CEffectCondition copy;
    copy.groups = groups;
    copy.timingName = timingName;
    copy.timeValue = timeValue;
    return copy;
}

//--------------------------------------------------------------------------------------------
// The frame's run
//--------------------------------------------------------------------------------------------
bool CEffectCondition::evaluate(const CEffectVarManager& vars, const CEffectTimingManager& timings) {
    return ReportedOr(false, [&] {
        fired = true;
        if (!timingName.empty()) {
            testTiming(vars, timings);
            // Group variables are therefore not looked up on frames on which the timing does not
            // fire.
            if (!fired) return true;
        }
        testGroups(vars);
        return true;
    });
}

// The edge-triggered timing test: fires on the first evaluation at or past the time in each run
// of the timing, and again when the elapsed time falls (the timing was restarted).
void CEffectCondition::testTiming(const CEffectVarManager& vars, const CEffectTimingManager& timings) {
    const int32_t k = timings.findTiming(timingName);
    if (!timings.isRunning(k)) {
        fired = false;
        // Forgetting the edge while the timing is stopped lets the next run fire again.
        reached = false;
        lastElapsed = kNoElapsed;
        return;
    }
    const int64_t elapsed = timings.elapsed(k);
    const int64_t time = vars.getValue(timeValue);
    if (elapsed < time) {
        fired = false;
        reached = false;
    } else {
        // With time 500, elapsed 480 does not fire, 510 fires and 530 does not. If the timing
        // restarts and is next seen at 505, the fall from 530 fires it again, although no
        // evaluation saw it below 500.
        fired = !reached || elapsed < lastElapsed;
        reached = true;
    }
    lastElapsed = elapsed;
}

void CEffectCondition::testGroups(const CEffectVarManager& vars) {
    for (const CEffectConditionGroup& group : groups) {
        if (!fired) return;
        // any_of gives false for an empty group, so a count of 0 blocks the command, and it stops
        // at the first passing item, leaving later names unread. With no groups at all, fired
        // stays as the timing test left it.
        fired = std::any_of(group.begin(), group.end(),
                            [&vars](const CEffectConditionItem& item) { return item.test(vars); });
    }
}
