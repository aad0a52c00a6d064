// EffectTimingManager.h: the game clock and the timings that effects are measured against.
//
// A timing is a record that is either running, with a start time, or cleared. Everything timed
// in the effect engine (command conditions, sound requests, the animation of image components)
// measures the elapsed time since that start. The store keeps:
//  - the built-in timings, fired and cleared by the slot core and the reel motion by position:
//    13 general ones (BuiltinTiming below) and then four per reel (reelStart[i],
//    reelStopAvailable[i], reelPush[i], reelStop[i]);
//  - after them the user timers, declared by "#makeTimer" and started and stopped by
//    "#actionTimer" and "#resetTimer". Scripts never start or stop a built-in timing;
//  - the clock: signed 64-bit ms, advanced once per frame by tick(), so that every timing of one
//    frame sees the same time.
//
// Rules callers rely on:
//  - Names are stored without "@"; every lookup takes the name with or without it and finds the
//    first entry of that name. Built-in names come first, so a user timer named like a built-in
//    one exists but can never be found. Position 7 has no name.
//  - fire(k, offset) makes timing k run as if started offset ms ago; firing a running timing
//    restarts it. clear(k) stops it. Both ignore a position outside the store.
//  - tick() must run at least once per wrap of the kit's 31-bit counter (24.8 days); the clock
//    then never runs backwards.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class CEffectVarManager;

struct CEffectTiming {
    bool active = false;  // running
    int64_t start = 0;    // ms on the store's clock from which elapsed time counts; 0 when cleared
    int64_t step = 0;     // set to start when fired; the reel motion keeps its last update time here
};

// Positions of the built-in timings that do not belong to one reel.
enum BuiltinTiming : int32_t {
    kTimingGeneral = 0,         // fired once at initialisation
    kTimingBetWait = 1,         // the bet phase
    kTimingBetInput = 2,        // a bet input being inserted
    kTimingLeverAvailable = 3,  // the lever may be pulled
    kTimingWaitStart = 4,       // the wait after the lever
    kTimingWaitEnd = 5,         // the wait ended, reels about to start
    kTimingAnyReelStart = 6,
    kTimingAnyReelStopAvailable = 7,  // no name: scripts cannot refer to it
    kTimingAnyReelPush = 8,
    kTimingAnyReelStop = 9,
    kTimingAllReelStart = 10,
    kTimingAllReelStop = 11,
    kTimingPayout = 12,
    kTimingFirstReel = 13,  // reel i's four timings start at 13 + 4i
};

class CEffectTimingManager {
public:
    using Clock = std::function<int32_t()>;  // a 31-bit ms counter that may wrap to 0

    static constexpr int32_t kGeneralTimingCount = 13;
    static constexpr int32_t kTimingsPerReel = 4;
    static constexpr int32_t ReelStart(int32_t reel) { return kTimingFirstReel + kTimingsPerReel * reel; }
    static constexpr int32_t ReelStopAvailable(int32_t reel) { return ReelStart(reel) + 1; }
    static constexpr int32_t ReelPush(int32_t reel) { return ReelStart(reel) + 2; }
    static constexpr int32_t ReelStop(int32_t reel) { return ReelStart(reel) + 3; }

    // The clock is the kit's GetTimeMs; tests may pass their own.
    CEffectTimingManager();
    explicit CEffectTimingManager(Clock clock);

    // Before the script is read: all built-in timings cleared, the name table built, the clock
    // read afresh, "general" fired. Any user timers are dropped. false for a negative count.
    bool init(int32_t reelCount);

    // Drops every user timer and pending restart; the built-in timings and the clock go on (the
    // live reload of the show, whose script declares its timers afresh).
    void dropUserTimers();

    // The names of the built-in timings a script can name, in position order; reel timings are
    // written with "[i]" for the reel number ("reelStart[i]").
    static std::vector<std::string> BuiltinTimingNames();

    // Once at the end of the slot game's start-up and then first thing in every frame: advances
    // the clock from the kit's counter (counting its wraps) and starts the pending restarts.
    bool tick();

    void fire(int32_t k, int64_t offset = 0);
    void clear(int32_t k);
    // now - start of timing k; meaningful while it runs (0 for a position outside the store).
    int64_t elapsed(int32_t k) const;
    // Timing k exists and is running.
    bool isRunning(int32_t k) const;

    // Name ("@" optional) -> position. "" raises ErrUndeclaredVar "Time: <Empty>"; an unknown
    // name raises "Time: " + the name as given.
    int32_t findTiming(const std::string& name) const;
    // "#makeTimer": declares a user timer ("@" optional). false (the line is illegal) for an
    // empty name or one that "#makeTimer" already declared.
    bool makeTimer(const std::string& name);

    // Save file: the names of the running user timers, in name-table order.
    std::vector<std::string> runningUserTimerNames() const;
    // Restore: names of user timers to start at the next tick; names not declared by the
    // current script are dropped then.
    void addPendingRestart(const std::string& name) { pendingRestarts_.push_back(name); }

    int64_t now() const { return now_; }
    int32_t reelCount() const { return reelCount_; }
    int32_t builtinCount() const { return kGeneralTimingCount + kTimingsPerReel * reelCount_; }
    int32_t timingCount() const { return static_cast<int32_t>(timings_.size()); }
    const CEffectTiming& timing(int32_t k) const { return timings_.at(static_cast<size_t>(k)); }
    // Timing k as a mutable record, for the reel motion's step time. k must be valid.
    CEffectTiming& timing(int32_t k) { return timings_.at(static_cast<size_t>(k)); }
    bool isUserTimer(int32_t k) const { return k >= builtinCount() && k < timingCount(); }

private:
    struct NameEntry {
        std::string name;  // without "@"
        int32_t index;
    };

    void buildNameTable();
    void startPendingRestarts();
    bool valid(int32_t k) const { return k >= 0 && k < timingCount(); }

    std::vector<CEffectTiming> timings_;
    int64_t now_ = 0;
    int32_t wraps_ = 0;
    int32_t reelCount_ = 0;
    std::vector<NameEntry> names_;
    std::set<std::string> userTimerNames_;
    std::vector<std::string> pendingRestarts_;
    Clock clock_;
};

// "#actionTimer,@name,offset": starts or restarts a user timer as if started offset ms ago.
struct ActionTimerCommand {
    std::string timerName;  // column 1 as written
    int32_t offset = -1;    // valueIndex

    // At least 3 columns. An undeclared or malformed operand is reported and makes the line
    // illegal (false); a literal that is not a 32-bit decimal throws the conversion error on.
    bool parse(const std::vector<std::string>& columns, CEffectVarManager& vars);
    // A built-in timing is left alone; an unknown name or a bad slot is reported (false).
    bool run(CEffectTimingManager& timings, const CEffectVarManager& vars) const;
};

// "#resetTimer,@name": stops a user timer.
struct ResetTimerCommand {
    std::string timerName;  // column 1 as written

    bool parse(const std::vector<std::string>& columns);
    // A built-in timing is left alone; an unknown name is reported (false).
    bool run(CEffectTimingManager& timings) const;
};
