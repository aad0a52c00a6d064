#include "effect/SetValueCommand.h"

#include <iterator>
#include <limits>

#include "effect/EffectVarManager.h"
#include "effect/ErrClass.h"

namespace {

// Operator column -> code, or -1 for anything that is not exactly one of them.
int32_t OperatorCode(const std::string& column) {
    static const char* const kOperators[] = {"+", "-", "*", "/", "%"};  // by SetValueCommand::Operator
    static_assert(std::size(kOperators) == SetValueCommand::kMod + 1);
    for (size_t code = 0; code < std::size(kOperators); ++code) {
        if (column == kOperators[code]) return static_cast<int32_t>(code);
    }
    return -1;
}

// A trailing comma leaves an empty last field: after an operator it is no operand column, so
// "#setVal,$x,1,+," is "$x = 1".
bool IsTrailingComma(const std::vector<std::string>& columns, size_t i) {
    return i + 1 == columns.size() && columns[i].empty();
}

}  // namespace

bool SetValueCommand::parse(const std::vector<std::string>& columns, CEffectVarManager& vars) {
    if (columns.size() < 4) return false;
    return ParsedLine([&] {
        target = vars.resolveOperand(columns[1], true);
        first = vars.resolveOperand(columns[2], false);
        steps.clear();
        // An operator in the last column, with no operand column after it, is never read.
        for (size_t i = 3; i + 1 < columns.size(); i += 2) {
            if (columns[i].empty()) break;
            const int32_t op = OperatorCode(columns[i]);
            if (op < 0) return false;
            if (IsTrailingComma(columns, i + 1)) break;
            steps.push_back({op, vars.resolveOperand(columns[i + 1], false)});
        }
        return true;
    });
}

int32_t SetValueCommand::apply(int32_t op, int32_t acc, int32_t v) {
    const uint32_t a = static_cast<uint32_t>(acc);
    const uint32_t b = static_cast<uint32_t>(v);
    switch (op) {
        case kAdd:
            return static_cast<int32_t>(a + b);
        case kSub:
            return static_cast<int32_t>(a - b);
        case kMul:
            return static_cast<int32_t>(a * b);
        case kDiv:
            // The one quotient int32 cannot hold wraps like the other operators.
            if (acc == std::numeric_limits<int32_t>::min() && v == -1) return acc;
            return acc / v;
        case kMod:
            if (v == -1) return 0;
            return acc % v;
        default:
            return acc;
    }
}

bool SetValueCommand::run(CEffectVarManager& vars) const {
    return ReportedOr(false, [&] {
        int32_t acc = vars.getValue(first);
        for (const Step& step : steps) {
            const int32_t v = vars.getValue(step.operand);
            if (v == 0 && (step.op == kDiv || step.op == kMod)) throw ErrDivideBy0();
            acc = apply(step.op, acc, v);
        }
        vars.setValue(target, acc);
        return true;
    });
}
