// EffectImageCommonComponent.h: the timing machinery shared by every image source, image
// destination and colour map of the effect script.
//
// Each of those objects holds a list of keyframes (its mCommonData) whose times are value slots
// of the variable store, is driven by one timing record of the timing store, and may loop:
//  - RefreshTiming, once per frame after the slot state was exported, measures how long the
//    driving timing has run (mTime) and marks the object as refreshed (mUpdated).
//  - The looped time folds mTime back into the keyframe span: with loop time L >= 0 and last
//    keyframe time E, every time from L on maps to L + ((t - L) remainder (E - L)), so the part
//    between L and E repeats for ever. A negative loop time plays the keyframes once.
//  - The current keyframe is the last one whose time is not after the looped time. Without a
//    loop, the last keyframe only marks the end: after its time nothing is current.
//  - Within keyframe k, the cells of the keyframe are spread evenly over its duration (from its
//    time to the next keyframe's, or to the loop time for the last one): the step position.
//
// All times are ms since the driving timing started. Values are read from the variable store
// every time they are used, so a keyframe time naming a variable follows it while the effect
// runs. Reading a bad slot raises ErrUndeclaredVar ("id: " + index); looping over an empty
// keyframe list raises ErrInternalVarUndeclared ("mCommonData"). The kinds decide where those
// errors are caught (a source answers empty, a colour map does not apply).
//
// Frame order: RefreshTiming for every image pair (source, then destination) and then every
// colour map in the update step; the per-frame run draws a pair and then ClearFrameFlags() on
// both; after the run every colour map gets ClearFrameFlags(). So a component is drawable at
// most once per refresh.
#pragma once

#include <cstdint>
#include <vector>

#include "effect/EffectVarManager.h"
#include "effect/ErrClass.h"

class CEffectTimingManager;

class CEffectImageCommonComponent {
public:
    explicit CEffectImageCommonComponent(CEffectVarManager& variables) : mVariables(variables) {}

    // mTime = time since the driving timing started and mRunning = true while that timing is
    // running; otherwise mRunning = false and mTime stays. mUpdated = true in both cases.
    bool RefreshTiming(const CEffectTimingManager& timings);
    // After the object was drawn (or, for colour maps, after the frame's run).
    void ClearFrameFlags() {
        mUpdated = false;
        mRunning = false;
    }

    int64_t mTime = 0;              // ms since the driving timing started, as of the last refresh
    bool mUpdated = false;          // refreshed and not yet drawn
    bool mRunning = false;          // the driving timing was running at the last refresh
    int mTimingId = -1;             // index of the driving timing record
    int mLoopTime = -1;             // valueIndex of the loop time; a negative value plays once
    CEffectVarManager& mVariables;  // resolves every value slot of this object

protected:
    int32_t ValueOf(int32_t valueIndex) const { return mVariables.getValue(valueIndex); }

    // The keyframe helpers below work on any key type with a `time` field (a valueIndex).

    // t folded back into the keyframe span by the loop time (see above).
    template <class Key>
    int64_t LoopedTimeOf(const std::vector<Key>& keys, int64_t t) const {
        const int64_t loop = ValueOf(mLoopTime);
        if (loop < 0 || t < loop) return t;
        if (keys.empty()) throw ErrInternalVarUndeclared("mCommonData");
        const int64_t end = ValueOf(keys.back().time);
        if (end == loop) return loop;
        return loop + (t - loop) % (end - loop);
    }

    // The keyframe shown at looped time t: the one before the first keyframe whose time is
    // after t (-1 before the first keyframe); past the last keyframe time, the last one when
    // the animation loops and -1 when it plays once.
    template <class Key>
    int KeyAtTime(const std::vector<Key>& keys, int64_t t) const {
        for (size_t k = 0; k < keys.size(); ++k) {
            if (ValueOf(keys[k].time) > t) return static_cast<int>(k) - 1;
        }
        return ValueOf(mLoopTime) >= 0 ? static_cast<int>(keys.size()) - 1 : -1;
    }

    // The current keyframe of a source or colour map: -1 when there are no keyframes, or the
    // object was not refreshed since it was last drawn, or its timing is not running.
    template <class Key>
    int CurrentKeyOf(const std::vector<Key>& keys) const {
        if (keys.empty() || !mUpdated || !mRunning) return -1;
        return KeyAtTime(keys, LoopedTimeOf(keys, mTime));
    }

    // The step position within keyframe k of `cells` cells: (looped time - S) / ((E - S) /
    // cells), S being keyframe k's time and E the next keyframe's (the loop time for the last).
    // -1 for cells = -1 (no such keyframe); 0 for no cells or a keyframe without duration.
    template <class Key>
    double StepPositionOf(const std::vector<Key>& keys, int k, int cells) const {
        if (cells == -1) return -1.0;
        if (cells == 0) return 0.0;
        const size_t index = static_cast<size_t>(k);
        const int64_t start = ValueOf(keys[index].time);
        const int64_t end = index + 1 < keys.size() ? ValueOf(keys[index + 1].time) : ValueOf(mLoopTime);
        if (end == start) return 0.0;
        const double looped = static_cast<double>(LoopedTimeOf(keys, mTime));
        return (looped - static_cast<double>(start)) / (static_cast<double>(end - start) / cells);
    }

    // A step position truncated toward zero into int range (saturating).
    static int TruncateStep(double position);
};
