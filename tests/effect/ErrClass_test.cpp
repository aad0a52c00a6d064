/*
 * Checks the exact text that effect-script errors write to the log. Each row builds one error, and
 * the test calls report() on it and compares everything logged, line end included.
 */
#include "effect/ErrClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EffectTestUtil.h"

namespace {

using effect_test::LoggedBy;

struct ErrorCase {
    const char* name;
    // Held by the base class, so errors of different types fit in one table and report() runs the
    // version of the actual type.
    std::shared_ptr<IErrClassBase> error;
    std::string logged;  // every entry with its line end
};

TEST(ErrClass, EachErrorWritesItsExactText) {
    // In the "less" rows, num is the number of columns passed, and each column is followed by ",
    // ", the last one too. Two empty columns therefore print as ", , ".
    const ErrorCase cases[] = {
        {"undeclared", std::make_shared<ErrUndeclaredVar>("$nosuch"),
         "Invalid Effect Variable name: \"$nosuch\" has called.\n"},
        {"divide", std::make_shared<ErrDivideBy0>(),
         "Divide by 0 has detected while calcurating user variable.\n"},
        {"internal", std::make_shared<ErrInternalVarUndeclared>("RandMax : under 0"),
         "Internal Variable: \"RandMax : under 0\" was empty or null.\n"},
        {"less",
         std::make_shared<ErrLessCSVDefinition>(std::vector<std::string>{"#IF", "2", "$a", "0", "1", "F"},
                                                10),
         "Less CSV definition - num:6 / required:10\nLineData: #IF, 2, $a, 0, 1, F, \n"},
        {"less, empty columns", std::make_shared<ErrLessCSVDefinition>(std::vector<std::string>{"", ""}, 3),
         "Less CSV definition - num:2 / required:3\nLineData: , , \n"},
        {"illegal", std::make_shared<ErrIllegalCSVDefinition>(17, "#imgDst"),
         "Illegal CSV definition(Line:17) : #imgDst\n"},
        // Texts are written as they are: nothing in them is a format directive.
        {"percent", std::make_shared<ErrUndeclaredVar>("$a%d%s%n%%"),
         "Invalid Effect Variable name: \"$a%d%s%n%%\" has called.\n"},
        {"percent in a line", std::make_shared<ErrIllegalCSVDefinition>(-1, "#x%s"),
         "Illegal CSV definition(Line:-1) : #x%s\n"},
    };
    for (const ErrorCase& c : cases) {
        // All rows fail at the same line, so the trace names the row.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoggedBy([&] { c.error->report(); }), c.logged);
    }
}

}  // namespace
