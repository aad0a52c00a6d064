/*
 * Checks how a store of effect-script values turns operand text into slots, reads and writes those
 * slots, and declares variables and screens from script lines. Most tests are tables of
 * OperandCase rows handed to ExpectOperand, which makes one call per row and compares either the
 * value in the returned slot or the error. The VarStore fixture builds a new store for each test,
 * so a test may change values without affecting the next one. Error messages are compared exactly,
 * because they tell an empty name, an unknown name and a misplaced literal apart.
 */
#include "effect/EffectVarManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EffectTestUtil.h"
#include "effect/ErrClass.h"

namespace {

using effect_test::Cols;
using effect_test::LoggedBy;

// What an operand text turns into.
enum class Outcome { Value, Undeclared, Conversion };
// Only the field that fits the outcome is read: value for Value, message for Undeclared.
// Conversion rows need neither, since just the exception type is checked.
struct OperandCase {
    std::string text;
    Outcome outcome;
    int32_t value = 0;         // Value: the slot's value
    std::string message = {};  // Undeclared: the message
};

// Calls op(text) and checks the outcome: a slot with the value, ErrUndeclaredVar with the message,
// or a conversion error.
template <class Op>
void ExpectOperand(CEffectVarManager& vars, const OperandCase& c, Op op) {
    SCOPED_TRACE("operand \"" + c.text + "\"");
    switch (c.outcome) {
        case Outcome::Value:
            // op returns a slot index, not the number itself, so the value has to be fetched
            // through getValue.
            EXPECT_EQ(vars.getValue(op(c.text)), c.value);
            break;
        case Outcome::Undeclared:
            // EXPECT_THROW would check only the type; the catch is needed to read the message.
            try {
                op(c.text);
                ADD_FAILURE() << "no error";
            } catch (const ErrUndeclaredVar& error) {
                EXPECT_EQ(error.message, c.message);
            }
            break;
        case Outcome::Conversion:
            // std::logic_error also matches classes derived from it, so text without digits ("-x")
            // and a number beyond int32 ("2147483648") share this outcome.
            EXPECT_THROW(op(c.text), std::logic_error);
            break;
    }
}

class VarStore : public ::testing::Test {
protected:
    VarStore() : vars(1u) {
        // A name may be declared with or without its "$": both variables here are found as
        // "$credit" and "$a", and are saved as "credit" and "a". The declaration order matters
        // too, as savedVariables returns it.
        vars.makeVariable("$credit", 50);
        vars.makeVariable("a", 5);
    }
    CEffectVarManager vars;
};

TEST_F(VarStore, ReadOperandsOfValues) {
    // The first character picks the path. "$" leads to a lookup by name, a digit or "-" to the
    // number conversion, and other text is refused before any conversion. That is why " 5" and
    // "+5" count as undeclared here, while "-x" is a conversion error.
    const OperandCase cases[] = {
        {"$a", Outcome::Value, 5},
        {"$credit", Outcome::Value, 50},
        {"42", Outcome::Value, 42},
        {"-7", Outcome::Value, -7},
        {"12abc", Outcome::Value, 12},  // what follows the digits is ignored
        {"0", Outcome::Value, 0},
        {"2147483647", Outcome::Value, 2147483647},
        {"-2147483648", Outcome::Value, -2147483647 - 1},
        {"$A", Outcome::Undeclared, 0, "$A"},  // names are case-sensitive
        {"$nosuch", Outcome::Undeclared, 0, "$nosuch"},
        {"$", Outcome::Undeclared, 0, "Name: <Empty>"},
        {"abc", Outcome::Undeclared, 0, "Variable Updating - abc"},
        {"+5", Outcome::Undeclared, 0, "Variable Updating - +5"},
        {" 5", Outcome::Undeclared, 0, "Variable Updating -  5"},
        {"", Outcome::Undeclared, 0, "Variable Updating - "},
        {"-x", Outcome::Conversion},
        {"-", Outcome::Conversion},
        {"2147483648", Outcome::Conversion},
        {"-2147483649", Outcome::Conversion},
    };
    for (const OperandCase& c : cases) {
        ExpectOperand(vars, c, [&](const std::string& t) { return vars.resolveOperand(t, false); });
    }
}

TEST_F(VarStore, WritableOperandsMustBeVariables) {
    // The slot must be the variable's own and not a copy, or a write through it would not be seen
    // by later reads of $a.
    EXPECT_EQ(vars.resolveOperand("$a", true), vars.findVariable("$a"));
    // With the flag true, literals such as "3" are refused as well, although the same text is a
    // good operand for reading.
    const OperandCase cases[] = {
        {"3", Outcome::Undeclared, 0, "Variable Updating - 3"},
        {"-1", Outcome::Undeclared, 0, "Variable Updating - -1"},
        {"a", Outcome::Undeclared, 0, "Variable Updating - a"},
        {"$nosuch", Outcome::Undeclared, 0, "$nosuch"},
        {"", Outcome::Undeclared, 0, "Variable Updating - "},
    };
    for (const OperandCase& c : cases) {
        ExpectOperand(vars, c, [&](const std::string& t) { return vars.resolveOperand(t, true); });
    }
}

TEST_F(VarStore, LenientValuesAndLookupsByName) {
    // resolveValue sends text without "$" straight to the number conversion. So " 5" and "+5" pass
    // here, and "abc" fails as a number, not as a name.
    const OperandCase lenient[] = {
        {"$a", Outcome::Value, 5},
        {" 5", Outcome::Value, 5},
        {"+5", Outcome::Value, 5},
        {"", Outcome::Undeclared, 0, "Name: <Empty>"},
        {"$", Outcome::Undeclared, 0, "Name: <Empty>"},
        {"$nosuch", Outcome::Undeclared, 0, "$nosuch"},
        {"abc", Outcome::Conversion},  // not an ErrUndeclaredVar in this form
    };
    for (const OperandCase& c : lenient) {
        ExpectOperand(vars, c, [&](const std::string& t) { return vars.resolveValue(t); });
    }
    const OperandCase lookups[] = {
        {"$a", Outcome::Value, 5},
        {"a", Outcome::Undeclared, 0, "a"},  // a reference needs its "$"
        {"", Outcome::Undeclared, 0, "Name: <Empty>"},
        {"$", Outcome::Undeclared, 0, "Name: <Empty>"},
        {"7", Outcome::Undeclared, 0, "7"},
    };
    for (const OperandCase& c : lookups) {
        ExpectOperand(vars, c, [&](const std::string& t) { return vars.findVariable(t); });
    }
}

// The conversion of number columns behaves as strtol in base 10, limited to int32.
TEST(EffectNumbers, ConvertLikeTheStandardConversion) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // Reading stops at the first character that does not fit: "0x1F" gives 0 from its leading "0",
    // and "007" is 7, not octal. At least one digit must directly follow the optional sign, so "-
    // 5" and "+-5" fail.
    const Case cases[] = {
        {"\t\n\v\f\r 12", true, 12},
        {"+7x", true, 7},
        {"-0", true, 0},
        {"0x1F", true, 0},
        {"007", true, 7},
        {"+-5", false, 0},
        {"-+5", false, 0},
        {"- 5", false, 0},
        {"+", false, 0},
        {"  ", false, 0},
        {"", false, 0},
        {"x1", false, 0},
        {"99999999999", false, 0},
        {"-2147483649", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects -99, so finding it afterwards shows that a failed conversion left the
        // output untouched.
        int32_t value = -99;
        EXPECT_EQ(TryParseEffectInt(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : -99) << '"' << c.text << '"';
    }
    // The throwing form uses one error type both for text without digits and for overflow.
    EXPECT_THROW(ParseEffectInt("abc"), ScriptNumberError);
    EXPECT_THROW(ParseEffectInt("2147483648"), ScriptNumberError);
}

TEST_F(VarStore, LiteralsGetSlotsOfTheirOwn) {
    // Equal literals must not share a slot: if they did, the 99 written to the first would also
    // replace the 7 in the second.
    const int32_t one = vars.resolveOperand("7", false);
    const int32_t two = vars.resolveOperand("7", false);
    EXPECT_NE(one, two);
    vars.setValue(one, 99);
    EXPECT_EQ(vars.getValue(two), 7);
    // Constant slots have no names: the save block holds only the declared variables.
    EXPECT_EQ(vars.savedVariables(),
              (std::vector<std::pair<std::string, int32_t>>{{"credit", 50}, {"a", 5}}));
}

TEST_F(VarStore, TheFirstDeclarationOfANameWins) {
    // The fixture already holds a = 5. This line still returns true and adds a second entry with
    // 7, but lookups stop at the first.
    ASSERT_TRUE(vars.parseMakeVar(Cols("#makeVar,$a,7")));
    EXPECT_EQ(vars.getValue(vars.findVariable("$a")), 5);
    // setVariable takes the name with or without "$", and both forms reach the first entry: 9 is
    // replaced by 10 while the later 7 stays.
    vars.setVariable("a", 9);
    vars.setVariable("$a", 10);
    EXPECT_EQ(vars.getValue(vars.findVariable("$a")), 10);
    // The later entry keeps its slot and its value, but no lookup reaches it.
    EXPECT_EQ(vars.savedVariables(),
              (std::vector<std::pair<std::string, int32_t>>{{"credit", 50}, {"a", 10}, {"a", 7}}));
}

TEST_F(VarStore, MakeVarLines) {
    // Counted before the lines below, so the comparison afterwards shows that neither the refused
    // lines nor the nameless ones added a slot.
    const int32_t slots = vars.slotCount();
    EXPECT_FALSE(vars.parseMakeVar(Cols("#makeVar,$x")));  // too few columns
    EXPECT_THROW(vars.parseMakeVar(Cols("#makeVar,$x,abc")), std::logic_error);
    // True does not mean that a variable was made; a line with an empty name is accepted and
    // skipped.
    EXPECT_TRUE(vars.parseMakeVar(Cols("#makeVar,$,3")));  // no name: nothing declared
    EXPECT_TRUE(vars.parseMakeVar(Cols("#makeVar,,3")));
    EXPECT_EQ(vars.slotCount(), slots);
    EXPECT_TRUE(vars.parseMakeVar(Cols("#makeVar,y,-12,comment")));
    EXPECT_EQ(vars.getValue(vars.findVariable("$y")), -12);
}

TEST_F(VarStore, WritesByNameAndReadsBySlotAreChecked) {
    // Writing to an empty name is quietly accepted, whereas findVariable throws "Name: <Empty>"
    // for the same two texts.
    EXPECT_NO_THROW(vars.setVariable("", 1));
    EXPECT_NO_THROW(vars.setVariable("$", 1));
    const OperandCase cases[] = {
        {"nosuch", Outcome::Undeclared, 0, "nosuch"},
        {"$nosuch", Outcome::Undeclared, 0, "$nosuch"},
    };
    for (const OperandCase& c : cases) {
        // ExpectOperand passes op's result to getValue, so the lambda must return an int to
        // compile. The 0 is never used, as both rows expect setVariable to throw.
        ExpectOperand(vars, c, [&](const std::string& t) {
            vars.setVariable(t, 1);
            return 0;
        });
    }
    // Slots run from 0 to slotCount() - 1, so -1 and slotCount() are the nearest bad indexes on
    // either side.
    for (int32_t bad : {-1, vars.slotCount(), 1000}) {
        try {
            vars.getValue(bad);
            ADD_FAILURE() << "no error for slot " << bad;
        } catch (const ErrUndeclaredVar& error) {
            EXPECT_EQ(error.message, "id: " + std::to_string(bad));
        }
        EXPECT_THROW(vars.setValue(bad, 0), ErrUndeclaredVar);
    }
}

//--------------------------------------------------------------------------------------------
// Screens
//--------------------------------------------------------------------------------------------
TEST_F(VarStore, MakeScrLinesThatDoNothing) {
    // The first two lines have three and four columns where five are needed; the other two have
    // all five but no name. Unlike parseMakeVar, parseMakeScreen returns true for a short line.
    const char* const lines[] = {"#makeScr,*a,100", "#makeScr,*a,100,100", "#makeScr,,100,100,T",
                                 "#makeScr,*,100,100,T"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(vars.parseMakeScreen(Cols(line)));
    }
    EXPECT_EQ(vars.screenCount(), 0);
}

TEST_F(VarStore, ScreenNamesAreLookedUpWithTheirStar) {
    ASSERT_TRUE(vars.parseMakeScreen(Cols("#makeScr,*fx,64,32,T")));
    ASSERT_TRUE(vars.parseMakeScreen(Cols("#makeScr,mainScr,8,8,F")));  // "*" is optional here
    ASSERT_TRUE(vars.parseMakeScreen(Cols("#makeScr,*fx,16,16,F")));    // a duplicate: never found
    // The duplicate and the "mainScr" entry are counted too, even though no lookup returns them.
    EXPECT_EQ(vars.screenCount(), 3);
    const int32_t fx = vars.findScreen("*fx");
    EXPECT_EQ(vars.findScreen("*mainScr"), CEffectVarManager::kMainScreen);  // not the table entry

    struct BadName {
        std::string text, message;
    };
    // A name must match exactly, letter case included, and needs its star: "fx" fails although
    // "*fx" exists.
    const BadName bad[] = {{"", "Screen: <Empty>"},
                           {"*", "Screen: <Empty>"},
                           {"fx", "Screen: fx"},
                           {"*FX", "Screen: *FX"},
                           {"*nosuch", "Screen: *nosuch"}};
    for (const BadName& b : bad) {
        SCOPED_TRACE(b.text);
        try {
            vars.findScreen(b.text);
            ADD_FAILURE() << "no error";
        } catch (const ErrUndeclaredVar& error) {
            EXPECT_EQ(error.message, b.message);
        }
    }
    EXPECT_EQ(vars.findScreen("*fx"), fx);
}

TEST_F(VarStore, MakeScrOperandErrors) {
    // An undeclared variable is reported and the screen is entered with handle 0.
    const std::string log = LoggedBy([&] { EXPECT_TRUE(vars.parseMakeScreen(Cols("#makeScr,*s,$w,10,F"))); });
    EXPECT_EQ(log, "Invalid Effect Variable name: \"$w\" has called.\n");
    // The lookup succeeds without an error, so code that uses the handle has to check for 0
    // itself.
    EXPECT_EQ(vars.findScreen("*s"), 0);
    // A size that is not a number ends the read: the error goes to the reader.
    EXPECT_THROW(vars.parseMakeScreen(Cols("#makeScr,*t,wide,10,F")), std::logic_error);
}

}  // namespace
