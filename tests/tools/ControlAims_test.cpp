// The reel-control table file: each mistake of a row is said at its line and the row is left
// out; a table without a usable row says so.
#include "machinetools/ControlAims.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LaunchLists.h"
#include "machinetools/MachineFolder.h"
#include "machinetools/MachineRules.h"
#include "support/TestWorkDir.h"

namespace {

// The rules loaded from this folder supply the cast table against which each case's text is
// parsed. A case passes when the return value, the exact list of messages and the number of rows
// kept all match.
const std::string kFixture = std::string(PACHISLOT_SOURCE_DIR) + "/tests/fixtures/game";

TEST(ControlAims, EachMistakeOfARowIsSaidAtItsLineAndTheRowLeftOut) {
    testsupport::WorkDir();
    CMachineFolder folder;
    std::string error;
    ASSERT_TRUE(folder.Open(kFixture, launchlist::kGameMainList, error)) << error;
    CMachineRules rules;
    std::vector<std::string> errors;
    ASSERT_TRUE(rules.Load(folder, 0, errors));  // the fixture's one cast is "Bell"
    // The messages start at the colon because the loop puts the file name in front; `requests`
    // counts the rows that survive parsing.
    struct Case {
        const char* text;
        std::vector<std::string> errors;  // each after "t.csv"
        size_t requests;
    };
    const Case cases[] = {
        {"#maxSlip,3\n#table,1,-1,Bell,Bell,the bell\n", {}, 1},
        {"#table,1,0,Bell\n",
         {":1: \"#table\" needs a flag, a held bonus, the allowed casts and the aims"},
         0},
        {"#table,x,0,Bell,Bell\n", {":1: the flag \"x\" is not a number from -128 to 127"}, 0},
        {"#table,1,0,,\n#table,128,0,Bell,Bell\n",
         {":2: the flag \"128\" is not a number from -128 to 127"},
         1},
        {"#table,1,-129,Bell,Bell\n",
         {":1: the held bonus \"-129\" is not a number from -128 to 127 (-1 = any)"},
         0},
        {"#table,1,0,Blel,Bell\n",
         {":1: no cast is named \"Blel\" in the cast file",
          ":1: the aim \"Bell\" is not among the casts that may line up"},
         0},
        {"#table,1,0,Bell,Bell|Bell|Bell|Bell|Bell\n", {":1: at most 4 aims per table"}, 0},
        {"#maxSlip,8\n#table,1,0,Bell,Bell\n", {":1: \"#maxSlip\" needs a slip of 0 to 7"}, 1},
        {"// nothing but a comment\n", {": no \"#table\" row"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ControlAims aims;
        std::vector<std::string> said;
        // Parse returns true only for a text without errors, even when some rows were kept.
        EXPECT_EQ(aims.Parse(c.text, "t.csv", rules.castTable, said), c.errors.empty());
        std::vector<std::string> expected;
        for (const std::string& e : c.errors) expected.push_back("t.csv" + e);
        // The whole lists are compared, so an extra message or a different order fails as well.
        EXPECT_EQ(said, expected);
        EXPECT_EQ(aims.requests.size(), c.requests);
    }
}

}  // namespace
