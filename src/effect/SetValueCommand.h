// SetValueCommand.h: "#setVal", the assignment of the effect script.
//
//   #setVal,$target,first,op,operand,op,operand,...
//
// The expression is evaluated strictly left to right, without precedence or parentheses
// ("#setVal,$x,1,+,2,*,3," sets $x to 9), in wrapping 32-bit arithmetic. "/" truncates toward
// zero, "%" takes the sign of the left side; -2147483648 / -1 gives -2147483648 (the wrapped
// quotient) and -2147483648 % -1 gives 0. Operands are value slots fixed when the line is read,
// so a step may read the target itself ("#setVal,$n,$n,+,1," counts up).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CEffectVarManager;

struct SetValueCommand {
    enum Operator : int32_t { kAdd = 0, kSub = 1, kMul = 2, kDiv = 3, kMod = 4 };
    struct Step {
        int32_t op;       // an Operator
        int32_t operand;  // valueIndex
    };

    int32_t target = -1;  // valueIndex of a variable
    int32_t first = -1;   // valueIndex
    std::vector<Step> steps;

    // Reads the line's columns (column 0 is "#setVal"). At least 4 columns. false makes the
    // line illegal: too few columns, an unknown operator, an undeclared or malformed operand
    // (reported here), a literal that is not a 32-bit decimal (not reported here). An empty
    // operator column ends the expression. An operator in the last column is ignored
    // ("#setVal,$x,1,^" is "$x = 1"), and so is a valid operator followed only by the empty field
    // of a trailing comma ("#setVal,$x,1,+,"); any other operator column must be a valid one
    // ("#setVal,$x,1,^," and "#setVal,$x,1,+,2,junk," are illegal).
    bool parse(const std::vector<std::string>& columns, CEffectVarManager& vars);

    // Computes the value and stores it into the target. Division by zero and bad slots are
    // reported and leave the target unchanged; false then.
    bool run(CEffectVarManager& vars) const;

    // acc op v in the wrapping arithmetic above; v != 0 for kDiv and kMod.
    static int32_t apply(int32_t op, int32_t acc, int32_t v);
};
