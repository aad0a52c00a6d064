#include "effect/EffectRoleBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectTestUtil.h"
#include "effect/EffectVarManager.h"

namespace {

using effect_test::Cols;
using effect_test::LoggedBy;

class Role : public ::testing::Test {
protected:
    Role() : vars(12345u) {
        vars.makeVariable("a", 1);
        vars.makeVariable("b", 2);
    }
    int32_t Get(const char* name) const { return vars.getValue(vars.findVariable(name)); }

    // Reads the lines of one block; returns the stored role, or fails the test.
    RoleCommand Build(const std::vector<std::string>& lines) {
        CEffectRoleBuilder builder;
        for (const std::string& line : lines) EXPECT_TRUE(builder.parseLine(Cols(line), vars)) << line;
        RoleCommand role;
        EXPECT_TRUE(builder.close(role));
        return role;
    }
    CEffectVarManager vars;
};

TEST_F(Role, DrawsMapToRowsByRunningWeight) {
    const RoleCommand role = Build({"#role,100,$a,$b", "#role,30,10,11", "#role,70,20,21,extra"});
    struct Case {
        int32_t draw, a, b;
    };
    const Case cases[] = {{0, 10, 11}, {29, 10, 11}, {30, 20, 21}, {99, 20, 21}};
    for (const Case& c : cases) {
        vars.setVariable("a", 1);
        vars.setVariable("b", 2);
        role.applyDraw(vars, c.draw);
        EXPECT_EQ(Get("$a"), c.a) << "draw " << c.draw;
        EXPECT_EQ(Get("$b"), c.b) << "draw " << c.draw;
    }
    // A draw past every row (only possible with negative weights or R = 0) changes nothing.
    vars.setVariable("a", 1);
    role.applyDraw(vars, 100);
    role.applyDraw(vars, -1 - 2147483647);  // below every sum: the first row
    EXPECT_EQ(Get("$a"), 10);
}

TEST_F(Role, ARowReadsTheNewValueOfAnEarlierTarget) {
    const RoleCommand role = Build({"#role,1,$a,$b", "#role,1,$b,$a"});
    EXPECT_TRUE(role.run(vars));
    EXPECT_EQ(Get("$a"), 2);
    EXPECT_EQ(Get("$b"), 2);
}

TEST_F(Role, WeightsMustAddUpToTheRange) {
    struct Case {
        std::vector<std::string> lines;
        bool stored;
    };
    const Case cases[] = {
        {{"#role,100,$a", "#role,50,1", "#role,40,2"}, false},
        {{"#role,100,$a", "#role,50,1", "#role,60,2"}, false},
        {{"#role,100,$a", "#role,50,1", "#role,50,2"}, true},
        {{"#role,0,$a"}, true},
        {{}, false},                                           // no header at all
        {{"#role,-5,$a"}, false},                              // a negative range is no header
        {{"#role,-5,$a", "#role,10,$a", "#role,10,3"}, true},  // ... the next line is read as one
    };
    for (const Case& c : cases) {
        CEffectRoleBuilder builder;
        for (const std::string& line : c.lines) ASSERT_TRUE(builder.parseLine(Cols(line), vars)) << line;
        RoleCommand role;
        EXPECT_EQ(builder.close(role), c.stored) << (c.lines.empty() ? "" : c.lines.front());
    }
}

TEST_F(Role, IllegalLines) {
    struct Case {
        std::vector<std::string> before;  // lines read first, all legal
        std::string line;
        std::string logged;
    };
    const Case cases[] = {
        {{}, "#role,100", ""},
        {{}, "#role,abc,$a", "\"abc\" is not a decimal integer in the 32-bit range\n"},
        {{}, "#role,100,a", "Invalid Effect Variable name: \"Variable Updating - a\" has called.\n"},
        {{}, "#role,100,$nosuch", "Invalid Effect Variable name: \"$nosuch\" has called.\n"},
        {{"#role,100,$a,$b"}, "#role,50,1", ""},   // one operand per target
        {{"#role,100,$a,$b"}, "#role,50,1,", ""},  // and none of them empty
        {{"#role,100,$a,$b"}, "#role,x,1,2", "\"x\" is not a decimal integer in the 32-bit range\n"},
        {{"#role,100,$a,$b"},
         "#role,50,1,abc",
         "Invalid Effect Variable name: \"Variable Updating - abc\" has called.\n"},
    };
    for (const Case& c : cases) {
        CEffectRoleBuilder builder;
        for (const std::string& line : c.before) ASSERT_TRUE(builder.parseLine(Cols(line), vars));
        bool parsed = true;
        EXPECT_EQ(LoggedBy([&] { parsed = builder.parseLine(Cols(c.line), vars); }), c.logged) << c.line;
        EXPECT_FALSE(parsed) << c.line;
    }
}

TEST_F(Role, TargetsEndAtTheFirstEmptyColumn) {
    const RoleCommand role = Build({"#role,2,$a,,$b", "#role,2,7"});
    EXPECT_EQ(role.targets.size(), 1u);
    role.run(vars);
    EXPECT_EQ(Get("$a"), 7);
    EXPECT_EQ(Get("$b"), 2);
}

TEST_F(Role, RunErrors) {
    RoleCommand negative = Build({"#role,1,$a", "#role,1,5"});
    negative.range = -1;
    EXPECT_EQ(LoggedBy([&] { EXPECT_FALSE(negative.run(vars)); }),
              "Internal Variable: \"RandMax : under 0\" was empty or null.\n");
    EXPECT_EQ(Get("$a"), 1);

    RoleCommand badSlot = Build({"#role,1,$a,$b", "#role,1,5,6"});
    badSlot.rows[0].values[1] = 999;
    EXPECT_EQ(LoggedBy([&] { EXPECT_FALSE(badSlot.run(vars)); }),
              "Invalid Effect Variable name: \"id: 999\" has called.\n");
    EXPECT_EQ(Get("$a"), 5);  // assigned before the bad slot
    EXPECT_EQ(Get("$b"), 2);
}

TEST(RoleDraw, IsUniformOverTheRange) {
    // With R = 1288490189 the 32-bit outputs hold three whole blocks of R and a top block of
    // a third of R. Taking outputs modulo R without drawing again would give the lowest third
    // of the range 40 % of the draws instead of a third.
    std::mt19937 random(7u);
    const int32_t range = 1288490189;
    const int kDraws = 30000;
    int low = 0;
    for (int i = 0; i < kDraws; ++i) {
        const int32_t d = RoleCommand::draw(random, range);
        ASSERT_GE(d, 0);
        ASSERT_LT(d, range);
        if (d < range / 3) ++low;
    }
    EXPECT_NEAR(double(low) / kDraws, 1.0 / 3.0, 0.015);

    // Small ranges hit every value.
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 300; ++i) ++seen[size_t(RoleCommand::draw(random, 3))];
    for (int count : seen) EXPECT_GT(count, 50);

    // R = 0 takes one raw output as a signed value.
    std::mt19937 reference(9u);
    std::mt19937 same(9u);
    EXPECT_EQ(RoleCommand::draw(same, 0), static_cast<int32_t>(reference()));
}

}  // namespace
