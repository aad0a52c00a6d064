// Conditions: "#IF" groups, the "#TIMING" reference, snapshots and the per-frame evaluation.
#include "effect/EffectCondition.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "EffectTestUtil.h"
#include "effect/EffectTimingManager.h"
#include "effect/EffectVarManager.h"

namespace {

using effect_test::Cols;
using effect_test::LoggedBy;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The reader's context, a variable store with $a, $b, $lo, $hi, $t and a timing store on a clock
// the test moves.
class Conditions : public ::testing::Test {
protected:
    // The timing store reads the clock through this function, so a test moves time by changing
    // counter and not by waiting.
    Conditions() : timings([this] { return counter; }), vars(1u) {
        timings.init(3);
        for (const char* name : {"a", "b", "lo", "hi", "t"}) vars.makeVariable(name, 0);
    }

    // Applies one condition line of the script to the context.
    bool Line(const std::string& line) {
        const std::vector<std::string> columns = Cols(line);
        const std::string& word = columns[0];
        // Only #IF and #TIMING can be refused. The other three words just remove something, so
        // Line answers true for them, and also for a word it does not know.
        if (word == "#IF") return context.parseIf(columns);
        if (word == "#TIMING") return context.parseTiming(columns, vars);
        if (word == "#ENDIF") context.endIf();
        if (word == "#CLEARIF") context.clearIf();
        if (word == "#TIMINGCLR") context.clearTiming();
        return true;
    }

    // One frame later: the clock moves on by dt ms.
    void Advance(int32_t dt) {
        // The counter moves before the tick, so that the tick works with the new time.
        counter += dt;
        timings.tick();
    }

    // evaluate has two results: its return value says whether all names it needed were found, and
    // fired says whether the command runs in this frame. This helper expects the first and returns
    // the second.
    bool Fires(CEffectCondition& condition) {
        EXPECT_TRUE(condition.evaluate(vars, timings));
        return condition.fired;
    }

    // Declared before timings because members are built in this order: the clock has its value
    // when the store that reads it is built.
    int32_t counter = 1000;
    CEffectTimingManager timings;
    CEffectVarManager vars;
    CEffectCondition context;
};

// An #IF line holds a count and then four columns per item: variable, lower bound, upper bound and
// T to invert the range. One passing item is enough for its group, but every group must pass: with
// $a = 1 and $b = 0, two items in one group fire and two nested groups do not.
TEST_F(Conditions, GroupsAreAConjunctionOfDisjunctions) {
    using Values = std::vector<std::pair<const char*, int32_t>>;
    struct Frame {
        // Only the variables that change are listed; the others keep their values from earlier
        // frames, and from earlier cases too. In the case with $lo and $hi, $a stays 5: $lo = 6
        // puts it outside, $lo = 5 inside again as bounds are inclusive, $hi = 4 outside. $a = -3
        // with $lo = -5 then lies in -5 to 4.
        Values values;
        bool fires;
    };
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<Frame> frames;
    };
    const std::vector<Case> cases = {
        {"no condition", {}, {{{}, true}}},
        {"single range",
         {"#IF,1,$a,1,3,F"},
         {{{{"a", 0}}, false}, {{{"a", 1}}, true}, {{{"a", 3}}, true}, {{{"a", 4}}, false}}},
        {"inverted range",
         {"#IF,1,$a,1,3,T"},
         {{{{"a", 0}}, true}, {{{"a", 1}}, false}, {{{"a", 3}}, false}, {{{"a", 4}}, true}}},
        {"two items in one group",
         {"#IF,2,$a,1,1,F,$b,1,1,F"},
         {{{{"a", 1}, {"b", 0}}, true}, {{{"a", 0}, {"b", 1}}, true}, {{{"a", 0}, {"b", 0}}, false}}},
        {"two nested groups",
         {"#IF,1,$a,1,1,F", "#IF,1,$b,1,1,F"},
         {{{{"a", 1}, {"b", 1}}, true}, {{{"a", 1}, {"b", 0}}, false}, {{{"a", 0}, {"b", 1}}, false}}},
        {"ENDIF removes the newest group",
         {"#IF,1,$a,1,1,F", "#IF,1,$b,1,1,F", "#ENDIF"},
         {{{{"a", 1}, {"b", 0}}, true}, {{{"a", 0}, {"b", 1}}, false}}},
        {"empty bounds take every value",
         {"#IF,1,$a,,,F"},
         {{{{"a", kMin}}, true}, {{{"a", kMax}}, true}, {{{"a", 0}}, true}}},
        {"empty bounds inverted take none",
         {"#IF,1,$a,,,T"},
         {{{{"a", kMin}}, false}, {{{"a", kMax}}, false}}},
        {"bounds from variables move at run time",
         {"#IF,1,$a,$lo,$hi,F"},
         {{{{"a", 5}, {"lo", 0}, {"hi", 10}}, true},
          {{{"lo", 6}}, false},
          {{{"lo", 5}}, true},
          {{{"hi", 4}}, false},
          {{{"a", -3}, {"lo", -5}}, true}}},
        {"bounds compare signed", {"#IF,1,$a,-10,-1,F"}, {{{{"a", -5}}, true}, {{{"a", 5}}, false}}},
        {"IF,0 never fires", {"#IF,0"}, {{{{"a", 0}}, false}, {{{"a", 1}}, false}}},
        {"an empty count is 0", {"#IF,"}, {{{}, false}}},
        {"ENDIF of IF,0 fires again", {"#IF,0", "#ENDIF"}, {{{}, true}}},
        {"CLEARIF removes every group", {"#IF,0", "#IF,0", "#CLEARIF"}, {{{}, true}}},
        {"extra columns are ignored", {"#IF,1,$a,1,1,F,$nosuch,x"}, {{{{"a", 1}}, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEffectCondition reader;
        // Leaves an empty context for this case; the groups of the case before go into reader and
        // end with it.
        std::swap(context, reader);
        for (const std::string& line : c.lines) ASSERT_TRUE(Line(line)) << line;
        // One snapshot serves all frames, so bounds taken from variables must be looked up on
        // every evaluation and not when the line is read.
        CEffectCondition command = context.snapshot();
        for (size_t f = 0; f < c.frames.size(); ++f) {
            for (const auto& [name, value] : c.frames[f].values) vars.setVariable(name, value);
            EXPECT_EQ(Fires(command), c.frames[f].fires) << "frame " << f;
        }
    }
}

TEST_F(Conditions, SnapshotsAreIndependentOfTheContext) {
    ASSERT_TRUE(Line("#IF,1,$a,1,1,F"));
    ASSERT_TRUE(Line("#TIMING,@payout,0"));
    CEffectCondition command = context.snapshot();
    ASSERT_TRUE(Line("#IF,0"));
    ASSERT_TRUE(Line("#TIMINGCLR"));
    // Writes straight into the context's own item, which would show in the command if the two
    // shared their groups.
    context.groups[0][0].lower = 5;

    EXPECT_EQ(command.groups.size(), 1u);
    EXPECT_EQ(command.groups[0][0].lower, 1);
    EXPECT_EQ(command.timingName, "@payout");
    // The run-time state of a fresh snapshot: nothing fired, no time reached, and no elapsed time
    // seen to compare the next one with.
    EXPECT_FALSE(command.fired);
    EXPECT_FALSE(command.reached);
    EXPECT_EQ(command.lastElapsed, CEffectCondition::kNoElapsed);

    vars.setVariable("a", 1);
    // Elapsed is now 0, which meets the time of 0, and $a lies in 1 to 1. The #IF,0 added to the
    // context later would have kept the command from firing.
    timings.fire(kTimingPayout);
    EXPECT_TRUE(Fires(command));
}

TEST_F(Conditions, TheTimingReferenceOutlivesEndifAndIsReplacedByTheNextTiming) {
    ASSERT_TRUE(Line("#TIMING,@payout,0"));
    ASSERT_TRUE(Line("#IF,1,$a,0,0,F"));
    ASSERT_TRUE(Line("#ENDIF"));
    EXPECT_EQ(context.timingName, "@payout");
    // #ENDIF takes away the group only. #TIMINGCLR further down takes away the timing only, and
    // #CLEARIF both.
    EXPECT_TRUE(context.groups.empty());
    ASSERT_TRUE(Line("#TIMING,@betWait,100"));
    EXPECT_EQ(context.timingName, "@betWait");
    // timeValue is not the time itself but a reference that the variable store resolves, for a
    // plain number like 100 as well as for a variable. -1 stands for no time set.
    EXPECT_EQ(vars.getValue(context.timeValue), 100);
    ASSERT_TRUE(Line("#IF,0"));
    ASSERT_TRUE(Line("#TIMINGCLR"));
    EXPECT_TRUE(context.timingName.empty());
    EXPECT_EQ(context.timeValue, -1);
    EXPECT_EQ(context.groups.size(), 1u);  // the groups stay
    ASSERT_TRUE(Line("#TIMING,@payout,$t"));
    ASSERT_TRUE(Line("#CLEARIF"));
    EXPECT_TRUE(context.timingName.empty());
    EXPECT_TRUE(context.groups.empty());
}

// '#TIMING,@payout,500' then a command: it fires on exactly one frame per run of the timing, the
// first at or past 500 ms, whatever the frame length.
TEST_F(Conditions, ATimedCommandFiresOncePerRunOfItsTiming) {
    ASSERT_TRUE(Line("#TIMING,@payout,500"));
    CEffectCondition command = context.snapshot();
    const auto fire = [this] { timings.fire(kTimingPayout); };

    for (int frame = 0; frame < 3; ++frame) {
        Advance(700);
        // A timing that is not running is no error: evaluate succeeds and the command simply does
        // not fire, however far the clock has moved.
        EXPECT_FALSE(Fires(command)) << "payout not running";
    }
    fire();
    int fired = 0;
    int64_t firedAt = -1;
    // 120 frames of 17 ms make 2040 ms. Frame 29 ends at 493, below the time, and frame 30 at 510,
    // where the command fires; the other 90 frames must stay quiet.
    for (int frame = 0; frame < 120; ++frame) {  // 2 s of 17 ms frames
        Advance(17);
        if (Fires(command)) {
            ++fired;
            firedAt = timings.elapsed(kTimingPayout);
        }
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedAt, 510);  // the first multiple of 17 at or past 500

    struct Step {
        const char* what;
        std::function<void()> act;
        bool fires;
    };
    // The command is evaluated once after each step. Restart gives 0, then 499, then 500, which
    // fires, then 1500, which is held. The next step restarts and moves on 600 before the command
    // looks: it never saw a value below 500, but 600 is less than the 1500 it saw last, so this
    // counts as a new run and fires. After the stop, 100 is too early and 500 fires again.
    const std::vector<Step> steps = {
        {"restarted: elapsed falls below the time", fire, false},
        {"still below", [&] { Advance(499); }, false},
        {"reached in the new run", [&] { Advance(1); }, true},
        {"held", [&] { Advance(1000); }, false},
        {"restarted, already past the time: elapsed fell",
         [&] {
             fire();
             Advance(600);
         },
         true},
        {"held again", [&] { Advance(16); }, false},
        {"stopped", [&] { timings.clear(kTimingPayout); }, false},
        {"started again, below the time",
         [&] {
             fire();
             Advance(100);
         },
         false},
        {"reached after the stop", [&] { Advance(400); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(Fires(command), step.fires);
    }
}

// Elapsed can never be below a time of 0, so a restart can only be recognised by elapsed falling:
// the command last saw 16 and now sees 0. Comparing with the time alone would let it fire once and
// never again.
TEST_F(Conditions, ATimeOfZeroFiresAgainOnEveryRestart) {
    ASSERT_TRUE(Line("#TIMING,@payout,0"));
    CEffectCondition command = context.snapshot();
    timings.fire(kTimingPayout);
    EXPECT_TRUE(Fires(command));
    Advance(16);
    EXPECT_FALSE(Fires(command));
    Advance(16);
    timings.fire(kTimingPayout);  // elapsed 32 -> 0
    EXPECT_TRUE(Fires(command));
}

TEST_F(Conditions, TheTimeMayBeAVariable) {
    vars.setVariable("t", 300);
    ASSERT_TRUE(Line("#TIMING,@payout,$t"));
    CEffectCondition command = context.snapshot();
    timings.fire(kTimingPayout);
    Advance(200);
    EXPECT_FALSE(Fires(command));
    vars.setVariable("t", 150);
    // The clock has not moved since the last evaluation: 200 ms were short of 300 but are past
    // 150, so the time is read anew on each evaluation.
    EXPECT_TRUE(Fires(command));
}

// The timing test comes first: groups that fail on the frame on which the time is reached
// cost the command that whole run of the timing.
TEST_F(Conditions, TheTimingIsTestedBeforeTheGroups) {
    ASSERT_TRUE(Line("#TIMING,@payout,100"));
    ASSERT_TRUE(Line("#IF,1,$a,1,1,F"));
    CEffectCondition command = context.snapshot();
    timings.fire(kTimingPayout);
    Advance(100);
    // The run is marked as reached although the groups fail, and that mark is what keeps the next
    // frame from firing.
    EXPECT_FALSE(Fires(command));  // reached, but $a is 0
    vars.setVariable("a", 1);
    Advance(16);
    EXPECT_FALSE(Fires(command));  // too late for this run
    timings.fire(kTimingPayout);
    Advance(100);
    // The command last saw 116 and now sees 100, so the mark from the first run is dropped; this
    // time $a is 1 when the time is reached.
    EXPECT_TRUE(Fires(command));  // the next run
}

TEST_F(Conditions, IllegalLinesAreReportedAndChangeNothing) {
    struct Case {
        std::string line;
        std::string log;
    };
    // An #IF line needs 2 + 4 x count columns: a count of 2 needs 10, and a count of -1 gives -2,
    // which is refused even though the line is longer. Variables must start with $ and timings
    // with @. In the fifth line the first item is good and the second has no name, and still no
    // part of the group may stay.
    const std::vector<Case> cases = {
        {"#IF", "Less CSV definition - num:1 / required:2\nLineData: #IF, \n"},
        {"#IF,2,$a,0,1,F", "Less CSV definition - num:6 / required:10\nLineData: #IF, 2, $a, 0, 1, F, \n"},
        {"#IF,-1", "Less CSV definition - num:2 / required:-2\nLineData: #IF, -1, \n"},
        {"#IF,1,a,1,1,F", "Invalid Effect Variable name: \"Undefined Condition varName: a\" has called.\n"},
        {"#IF,2,$a,1,1,F,,1,1,F",
         "Invalid Effect Variable name: \"Undefined Condition varName: \" has called.\n"},
        {"#TIMING,@payout", "Less CSV definition - num:2 / required:3\nLineData: #TIMING, @payout, \n"},
        {"#TIMING,payout,500",
         "Invalid Effect Variable name: \"Undefined Condition timeName: payout\" has called.\n"},
        {"#TIMING,@payout,$nosuch", "Invalid Effect Variable name: \"$nosuch\" has called.\n"},
        {"#TIMING,@payout,x", "Invalid Effect Variable name: \"Variable Updating - x\" has called.\n"},
    };
    // Puts a valid group and timing in place first, so that a refused line which changed or
    // replaced either of them would be noticed.
    ASSERT_TRUE(Line("#IF,1,$b,2,2,F"));
    ASSERT_TRUE(Line("#TIMING,@betWait,7"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Starts as true, so the expectation below holds only if Line really returned false.
        bool ok = true;
        EXPECT_EQ(LoggedBy([&] { ok = Line(c.line); }), c.log);
        EXPECT_FALSE(ok);
        ASSERT_EQ(context.groups.size(), 1u);
        EXPECT_EQ(context.groups[0][0].variable, "$b");
        EXPECT_EQ(context.timingName, "@betWait");
    }
}

// A bound or time that is not a 32-bit decimal goes to the reader as the conversion error,
// which ends the read without a line of its own.
TEST_F(Conditions, NumbersThatAreNotDecimalsGoToTheReader) {
    // x and a lone minus hold no number, and 99999999999 does not fit 32 bits. std::logic_error is
    // the base of both std::invalid_argument and std::out_of_range, so one expectation covers both
    // kinds.
    for (const char* line : {"#IF,1,$a,x,1,F", "#IF,1,$a,1,99999999999,F", "#TIMING,@payout,-"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(LoggedBy([&] { EXPECT_THROW(Line(line), std::logic_error); }), "");
        // The exception comes before anything is stored: the context has neither a half-read group
        // nor a timing name without its time.
        EXPECT_TRUE(context.groups.empty());
        EXPECT_TRUE(context.timingName.empty());
    }
}

// Names are looked up every frame: an unknown timing or variable is reported in every frame and
// the evaluation fails, which stops that frame's run.
TEST_F(Conditions, UnknownNamesAreReportedEveryFrame) {
    struct Case {
        std::vector<std::string> lines;
        std::string log;
    };
    // These names have the right first character, so the lines are accepted and the lookup fails
    // only in evaluate. In the last case $a is 0: the first group passes and the item 5 to 5
    // fails, so evaluation has to go on to $nosuch.
    const std::vector<Case> cases = {
        {{"#TIMING,@nosuch,0"}, "Invalid Effect Variable name: \"Time: @nosuch\" has called.\n"},
        {{"#IF,1,$nosuch,0,0,F"}, "Invalid Effect Variable name: \"$nosuch\" has called.\n"},
        {{"#IF,1,$a,$nolow,1,F"}, "Invalid Effect Variable name: \"$nolow\" has called.\n"},
        {{"#IF,1,$a,0,1,F", "#IF,2,$a,5,5,F,$nosuch,0,0,F"},
         "Invalid Effect Variable name: \"$nosuch\" has called.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        // Each case starts from an empty context, or the groups of the case before would be
        // evaluated as well.
        context = CEffectCondition{};
        for (const std::string& line : c.lines) ASSERT_TRUE(Line(line));
        CEffectCondition command = context.snapshot();
        // The same single line is expected in each of the three frames, so a failed lookup is not
        // remembered.
        for (int frame = 0; frame < 3; ++frame) {
            bool ok = true;
            EXPECT_EQ(LoggedBy([&] { ok = command.evaluate(vars, timings); }), c.log);
            EXPECT_FALSE(ok);
            Advance(16);
        }
    }
}

TEST_F(Conditions, AnItemThatPassesEndsItsGroupBeforeAnUndeclaredOne) {
    ASSERT_TRUE(Line("#IF,2,$a,0,0,F,$nosuch,0,0,F"));
    CEffectCondition command = context.snapshot();
    // $a is 0 and passes, which settles the group. The empty log shows that $nosuch was not looked
    // up, so an undeclared name can stay unnoticed behind an item that passes.
    EXPECT_EQ(LoggedBy([&] { EXPECT_TRUE(Fires(command)); }), "");
}

}  // namespace
