/*
 * Checks the store of effect timings, and the timer commands that act on it, against a clock the
 * test moves by hand. A timing is fired, read as elapsed milliseconds and cleared by position,
 * while scripts reach it by name, so the tests turn names into positions first. Changing the
 * counter has no effect until tick() reads it, so each time step is a counter assignment followed
 * by a tick. Commands are parsed once and look up their timing and offset each time they run.
 */
#include "effect/EffectTimingManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectTestUtil.h"
#include "effect/EffectVarManager.h"
#include "effect/ErrClass.h"

namespace {

using effect_test::Cols;
using effect_test::LoggedBy;

// A store on a clock the test sets: counter is what the kit's 31-bit ms counter reads.
class Timings : public ::testing::Test {
protected:
    // init() takes the start of "general" from the clock, here 1000; the elapsed time expected in
    // the wrap test subtracts that value.
    Timings() : timings([this] { return counter; }), vars(1u) { timings.init(3); }

    int32_t counter = 1000;
    CEffectTimingManager timings;
    CEffectVarManager vars;
};

// Gives the message of a failed lookup, or "found" if the name resolves, so that a lookup that
// wrongly succeeds shows up as a text mismatch. Exceptions of other types pass through and fail
// the test.
std::string TimeError(const CEffectTimingManager& timings, const std::string& name) {
    try {
        timings.findTiming(name);
    } catch (const ErrUndeclaredVar& error) {
        return error.message;
    }
    return "found";
}

TEST_F(Timings, BuiltInNamesForThreeReels) {
    const char* const names[] = {
        "general",
        "betWait",
        "betInput",
        "leverAvailable",
        "waitStart",
        "waitEnd",
        "anyReelStart",
        nullptr,
        "anyReelPush",
        "anyReelStop",
        "allReelStart",
        "allReelStop",
        "payout",
        "reelStart[0]",
        "reelStopAvailable[0]",
        "reelPush[0]",
        "reelStop[0]",
        "reelStart[1]",
        "reelStopAvailable[1]",
        "reelPush[1]",
        "reelStop[1]",
        "reelStart[2]",
        "reelStopAvailable[2]",
        "reelPush[2]",
        "reelStop[2]",
    };
    ASSERT_EQ(timings.builtinCount(), 25);
    ASSERT_EQ(timings.timingCount(), 25);
    for (int32_t k = 0; k < 25; ++k) {
        // Position 7 is counted in the 25 but its name is not checked.
        if (!names[k]) continue;
        EXPECT_EQ(timings.findTiming(names[k]), k) << names[k];
        EXPECT_EQ(timings.findTiming(std::string("@") + names[k]), k) << names[k];
    }
    // The 13 shared timings come first, then four per reel: 13 + 4 * 2 + 3 = 24 for the last
    // timing of reel 2.
    EXPECT_EQ(CEffectTimingManager::ReelStop(2), 24);
    // With three reels the indices end at 2. Lookups are case-sensitive, and the message keeps the
    // name as it was passed, "@" included, except that an empty name is written as <Empty>.
    EXPECT_EQ(TimeError(timings, "reelStart[3]"), "Time: reelStart[3]");
    EXPECT_EQ(TimeError(timings, "@Payout"), "Time: @Payout");
    EXPECT_EQ(TimeError(timings, ""), "Time: <Empty>");
    EXPECT_EQ(TimeError(timings, "@"), "Time: @");

    // The first user timer follows the built-in ones.
    ASSERT_TRUE(timings.makeTimer("@t"));
    EXPECT_EQ(timings.findTiming("@t"), 25);
    EXPECT_EQ(timings.findTiming("t"), 25);

    // Only "general" runs after initialisation.
    for (int32_t k = 0; k < timings.timingCount(); ++k) EXPECT_EQ(timings.isRunning(k), k == kTimingGeneral);
}

TEST_F(Timings, MakeTimerRefusesDuplicatesAndEmptyNames) {
    EXPECT_TRUE(timings.makeTimer("@t"));
    EXPECT_FALSE(timings.makeTimer("t"));  // the same timer, with or without "@"
    EXPECT_FALSE(timings.makeTimer("@t"));
    EXPECT_FALSE(timings.makeTimer("@"));
    EXPECT_FALSE(timings.makeTimer(""));
    EXPECT_TRUE(timings.makeTimer("T"));
    // A user timer named like a built-in one is created but never found.
    EXPECT_TRUE(timings.makeTimer("payout"));
    // 25 built-in timings plus "t", "T" and the user's "payout"; the refused calls added nothing.
    EXPECT_EQ(timings.timingCount(), 28);
    EXPECT_EQ(timings.findTiming("payout"), kTimingPayout);
}

TEST_F(Timings, FireClearAndElapsed) {
    counter = 5000;
    timings.tick();
    timings.fire(kTimingPayout);
    // The second argument is a head start: the timing counts as begun at 5000 - 300 = 4700, which
    // gives 550 at 5250.
    timings.fire(CEffectTimingManager::ReelPush(1), 300);
    counter = 5250;
    timings.tick();
    EXPECT_EQ(timings.elapsed(kTimingPayout), 250);
    EXPECT_EQ(timings.elapsed(CEffectTimingManager::ReelPush(1)), 550);
    EXPECT_EQ(timings.timing(kTimingPayout).step, 5000);
    timings.fire(kTimingPayout);  // firing a running timing restarts it
    // Zero without another tick, because fire() uses the time of the last tick, as elapsed() does.
    EXPECT_EQ(timings.elapsed(kTimingPayout), 0);
    timings.clear(kTimingPayout);
    EXPECT_FALSE(timings.isRunning(kTimingPayout));
    EXPECT_EQ(timings.timing(kTimingPayout).start, 0);
    EXPECT_EQ(timings.timing(kTimingPayout).step, 0);
    // Positions outside the store are ignored.
    timings.fire(-1);
    timings.fire(1000);
    timings.clear(1000);
    EXPECT_FALSE(timings.isRunning(1000));
}

TEST_F(Timings, TheClockCountsTheWrapsOfTheKitCounter) {
    // The largest 31-bit value, so the next millisecond reads as 0.
    counter = 2147483647;
    timings.tick();
    EXPECT_EQ(timings.now(), 2147483647);
    counter = 0;
    timings.tick();
    EXPECT_EQ(timings.now(), 2147483648);  // 1 ms later, not backwards
    counter = 10;
    timings.tick();
    EXPECT_EQ(timings.now(), 2147483658);
    // A reading below the previous one counts as a whole wrap however small the drop, so going
    // from 10 to 5 adds another 2147483648.
    counter = 5;  // a second wrap
    timings.tick();
    EXPECT_EQ(timings.now(), 2 * 2147483648LL + 5);
    // "general" keeps counting across wraps.
    EXPECT_EQ(timings.elapsed(kTimingGeneral), 2 * 2147483648LL + 5 - 1000);
}

TEST_F(Timings, ActionAndResetTimer) {
    ASSERT_TRUE(timings.makeTimer("@t"));
    const int32_t t = timings.findTiming("t");
    // Declared with "$" but set below as "lead": both spellings reach the same variable.
    vars.makeVariable("$lead", 1000);

    ActionTimerCommand start;
    ASSERT_TRUE(start.parse(Cols("#actionTimer,@t,$lead"), vars));
    ResetTimerCommand stop;
    ASSERT_TRUE(stop.parse(Cols("#resetTimer,t")));

    counter = 20000;
    timings.tick();
    EXPECT_TRUE(start.run(timings, vars));
    EXPECT_TRUE(timings.isRunning(t));
    counter = 20500;
    timings.tick();
    // The start lies at 20000 - 1000 = 19000, and 20500 - 19000 = 1500.
    EXPECT_EQ(timings.elapsed(t), 1500);  // started as if 1000 ms ago
    vars.setVariable("lead", 0);
    EXPECT_TRUE(start.run(timings, vars));  // restarts it, reading the offset now
    EXPECT_EQ(timings.elapsed(t), 0);
    EXPECT_TRUE(stop.run(timings));
    EXPECT_FALSE(timings.isRunning(t));
}

TEST_F(Timings, TimerCommandsLeaveBuiltInTimingsAlone) {
    timings.fire(kTimingPayout);
    // The clock moves on after this copy, so a restart by the command would show as a different
    // start.
    const CEffectTiming before = timings.timing(kTimingPayout);
    counter = 3000;
    timings.tick();

    ActionTimerCommand start;
    ASSERT_TRUE(start.parse(Cols("#actionTimer,@payout,0"), vars));
    // Naming a built-in timing is not an error: run() returns true and changes nothing.
    EXPECT_TRUE(start.run(timings, vars));
    ActionTimerCommand startBetWait;
    ASSERT_TRUE(startBetWait.parse(Cols("#actionTimer,betWait,0"), vars));
    EXPECT_TRUE(startBetWait.run(timings, vars));
    EXPECT_FALSE(timings.isRunning(kTimingBetWait));
    ResetTimerCommand stop;
    ASSERT_TRUE(stop.parse(Cols("#resetTimer,@payout")));
    EXPECT_TRUE(stop.run(timings));

    EXPECT_TRUE(timings.isRunning(kTimingPayout));
    EXPECT_EQ(timings.timing(kTimingPayout).start, before.start);
}

TEST_F(Timings, TimerCommandErrors) {
    ActionTimerCommand command;
    EXPECT_FALSE(command.parse(Cols("#actionTimer,@t"), vars));
    EXPECT_EQ(LoggedBy([&] { EXPECT_FALSE(command.parse(Cols("#actionTimer,@t,$nosuch"), vars)); }),
              "Invalid Effect Variable name: \"$nosuch\" has called.\n");
    // A literal that is not a number throws, whereas a missing column or an unknown variable makes
    // parse() return false.
    EXPECT_THROW(command.parse(Cols("#actionTimer,@t,-x"), vars), std::logic_error);
    ResetTimerCommand reset;
    EXPECT_FALSE(reset.parse(Cols("#resetTimer")));

    // Unknown names are reported when the command runs, every time.
    ASSERT_TRUE(command.parse(Cols("#actionTimer,@nosuch,0"), vars));
    ASSERT_TRUE(reset.parse(Cols("#resetTimer,@nosuch")));
    const std::string message = "Invalid Effect Variable name: \"Time: @nosuch\" has called.\n";
    EXPECT_EQ(LoggedBy([&] { EXPECT_FALSE(command.run(timings, vars)); }), message);
    EXPECT_EQ(LoggedBy([&] { EXPECT_FALSE(reset.run(timings)); }), message);
    EXPECT_EQ(LoggedBy([&] { command.run(timings, vars); }), message);

    ASSERT_TRUE(timings.makeTimer("t"));
    ASSERT_TRUE(command.parse(Cols("#actionTimer,t,0"), vars));
    // offset holds a variable's slot, not milliseconds. With no slot 999, run() fails before it
    // fires the timer.
    command.offset = 999;
    EXPECT_EQ(LoggedBy([&] { EXPECT_FALSE(command.run(timings, vars)); }),
              "Invalid Effect Variable name: \"id: 999\" has called.\n");
    EXPECT_FALSE(timings.isRunning(timings.findTiming("t")));
}

TEST_F(Timings, SavedTimersRestartAtTheNextTick) {
    for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(timings.makeTimer(name));
    // Fired before "a", yet listed after it below: the saved names follow the order of
    // declaration, not of firing.
    timings.fire(timings.findTiming("c"));
    timings.fire(timings.findTiming("a"), 700);
    timings.fire(kTimingPayout);  // built-in timings are not saved
    const std::vector<std::string> saved = timings.runningUserTimerNames();
    EXPECT_EQ(saved, (std::vector<std::string>{"a", "c"}));

    // A new run: the same script, the names read from the save file.
    CEffectTimingManager restored([this] { return counter; });
    restored.init(3);
    for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(restored.makeTimer(name));
    // This only notes the name; the timer starts at the next tick, and so from that tick's time.
    for (const std::string& name : saved) restored.addPendingRestart(name);
    restored.addPendingRestart("gone");    // no longer declared: dropped
    restored.addPendingRestart("payout");  // not a user timer: dropped
    EXPECT_FALSE(restored.isRunning(restored.findTiming("a")));
    counter = 9000;
    restored.tick();
    EXPECT_TRUE(restored.isRunning(restored.findTiming("a")));
    // The 700 ms head start is gone too, since only names are saved.
    EXPECT_EQ(restored.elapsed(restored.findTiming("a")), 0);  // from 0, not from the saved time
    EXPECT_FALSE(restored.isRunning(restored.findTiming("b")));
    EXPECT_TRUE(restored.isRunning(restored.findTiming("c")));
    EXPECT_FALSE(restored.isRunning(kTimingPayout));
    // The list is consumed: a later clear is not undone by the next tick.
    restored.clear(restored.findTiming("a"));
    restored.tick();
    EXPECT_FALSE(restored.isRunning(restored.findTiming("a")));
}

}  // namespace
