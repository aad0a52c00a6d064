#include "effect/SetValueCommand.h"

#include <limits>
#include <stdexcept>

#include "effect/EffectVarManager.h"
#include "effect/ErrClass.h"

namespace {

// Operator column -> code, or -1 for anything that is not exactly one of them.
int32_t OperatorCode(const std::string& column) {
    static const char* const kOperators[] = {"+", "-", "*", "/", "%"};
    for (int32_t code = 0; code < 5; ++code) {
        if (column == kOperators[code]) return code;
    }
    return -1;
}

// The number of columns that carry the expression: a trailing comma leaves an empty last field,
// which is not an operand.
size_t ExpressionEnd(const std::vector<std::string>& columns) {
    return columns.back().empty() ? columns.size() - 1 : columns.size();
}

}  // namespace

bool SetValueCommand::parse(const std::vector<std::string>& columns, CEffectVarManager& vars) {
    if (columns.size() < 4) return false;
    try {
        target = vars.resolveOperand(columns[1], true);
        first = vars.resolveOperand(columns[2], false);
        steps.clear();
        const size_t end = ExpressionEnd(columns);
        for (size_t i = 3; i + 1 < end; i += 2) {
            if (columns[i].empty()) break;
            const int32_t op = OperatorCode(columns[i]);
            if (op < 0) return false;
            steps.push_back({op, vars.resolveOperand(columns[i + 1], false)});
        }
    } catch (const ErrUndeclaredVar& error) {
        error.report();
        return false;
    } catch (const std::logic_error&) {  // a literal that is not a 32-bit decimal
        return false;
    }
    return true;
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
    try {
        int32_t acc = vars.getValue(first);
        for (const Step& step : steps) {
            const int32_t v = vars.getValue(step.operand);
            if (v == 0 && (step.op == kDiv || step.op == kMod)) throw ErrDivideBy0();
            acc = apply(step.op, acc, v);
        }
        vars.setValue(target, acc);
    } catch (const ErrDivideBy0& error) {
        error.report();
        return false;
    } catch (const ErrUndeclaredVar& error) {
        error.report();
        return false;
    }
    return true;
}
