#include "effect/SetValueCommand.h"

#include <gtest/gtest.h>

#include <string>

#include "EffectTestUtil.h"
#include "effect/EffectVarManager.h"

namespace {

using effect_test::Cols;
using effect_test::LoggedBy;

class SetVal : public ::testing::Test {
protected:
    SetVal() : vars(1u) {
        vars.makeVariable("x", 100);
        vars.makeVariable("n", 4);
        vars.makeVariable("neg", -7);
    }
    int32_t x() const { return vars.getValue(vars.findVariable("$x")); }

    // Parses the line and runs it once; returns $x afterwards.
    int32_t RunLine(const std::string& line) {
        SetValueCommand command;
        EXPECT_TRUE(command.parse(Cols(line), vars)) << line;
        EXPECT_TRUE(command.run(vars)) << line;
        return x();
    }
    CEffectVarManager vars;
};

TEST_F(SetVal, ComputesLeftToRightInWrappingArithmetic) {
    struct Case {
        const char* line;
        int32_t x;
    };
    const Case cases[] = {
        {"#setVal,$x,5,", 5},
        {"#setVal,$x,1,+,2,*,3,", 9},  // no precedence
        {"#setVal,$x,10,-,4,-,3", 3},
        {"#setVal,$x,$n,*,$neg,", -28},
        {"#setVal,$x,7,/,2,", 3},
        {"#setVal,$x,-7,/,2,", -3},  // truncated toward zero
        {"#setVal,$x,7,/,-2,", -3},
        {"#setVal,$x,-7,%,2,", -1},  // the remainder has the sign of the dividend
        {"#setVal,$x,7,%,-2,", 1},
        {"#setVal,$x,$neg,%,$n,", -3},
        {"#setVal,$x,2147483647,+,1,", -2147483647 - 1},
        {"#setVal,$x,-2147483648,-,1,", 2147483647},
        {"#setVal,$x,65536,*,65536,", 0},
        {"#setVal,$x,-2147483648,/,-1,", -2147483647 - 1},  // the one quotient int32 cannot hold
        {"#setVal,$x,-2147483648,%,-1,", 0},
        {"#setVal,$x,1,+,", 1},  // a trailing operator without operand is ignored
        {"#setVal,$x,1,+", 1},
        {"#setVal,$x,1,^", 1},  // so is any text in the last column
        {"#setVal,$x,1,+,2,junk", 3},
        {"#setVal,$x,1,,+,5", 1},     // an empty operator column ends the expression
        {"#setVal,$x,$x,+,1,", 101},  // the target may be read
    };
    for (const Case& c : cases) {
        vars.setVariable("x", 100);
        EXPECT_EQ(RunLine(c.line), c.x) << c.line;
    }
}

TEST_F(SetVal, IllegalLines) {
    struct Case {
        const char* line;
        const char* logged;  // what the parser itself reports
    };
    const Case cases[] = {
        {"#setVal,$x,5", ""},  // 3 columns: at least 4 are needed
        {"#setVal,$x,1,^,2,", ""},
        {"#setVal,$x,1,^,", ""},  // a trailing comma leaves a column after it: not an operator
        {"#setVal,$x,1,+,2,junk,", ""},
        {"#setVal,$x,1,++,2,", ""},
        {"#setVal,$x,1,+,abc,", "Invalid Effect Variable name: \"Variable Updating - abc\" has called.\n"},
        {"#setVal,$x,1,+,,5", "Invalid Effect Variable name: \"Variable Updating - \" has called.\n"},
        {"#setVal,3,1,", "Invalid Effect Variable name: \"Variable Updating - 3\" has called.\n"},
        {"#setVal,$nosuch,1,", "Invalid Effect Variable name: \"$nosuch\" has called.\n"},
        {"#setVal,$x,$,", "Invalid Effect Variable name: \"Name: <Empty>\" has called.\n"},
        {"#setVal,$x,-abc,", "\"-abc\" is not a decimal integer in the 32-bit range\n"},  // a conversion error says which text
        {"#setVal,$x,1,+,99999999999,", "\"99999999999\" is not a decimal integer in the 32-bit range\n"},
    };
    for (const Case& c : cases) {
        SetValueCommand command;
        bool parsed = true;
        EXPECT_EQ(LoggedBy([&] { parsed = command.parse(Cols(c.line), vars); }), c.logged) << c.line;
        EXPECT_FALSE(parsed) << c.line;
    }
}

TEST_F(SetVal, RunErrorsKeepTheTarget) {
    SetValueCommand divide;
    ASSERT_TRUE(divide.parse(Cols("#setVal,$x,5,/,$n,"), vars));
    SetValueCommand remainder;
    ASSERT_TRUE(remainder.parse(Cols("#setVal,$x,5,+,1,%,$n,"), vars));
    vars.setVariable("n", 0);
    for (const SetValueCommand* command : {&divide, &remainder}) {
        EXPECT_EQ(LoggedBy([&] { EXPECT_FALSE(command->run(vars)); }),
                  "Divide by 0 has detected while calcurating user variable.\n");
        EXPECT_EQ(x(), 100);
    }
    // Operands are slots: the same command divides again once $n is not 0.
    vars.setVariable("n", 2);
    EXPECT_TRUE(divide.run(vars));
    EXPECT_EQ(x(), 2);

    SetValueCommand badSlot = divide;
    badSlot.steps[0].operand = 999;
    EXPECT_EQ(LoggedBy([&] { EXPECT_FALSE(badSlot.run(vars)); }),
              "Invalid Effect Variable name: \"id: 999\" has called.\n");
    EXPECT_EQ(x(), 2);
}

}  // namespace
