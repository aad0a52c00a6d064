/*
 * Turns the sound lines of the effect script into requests, and the requests into kit calls.
 * Parsing fixes each operand as a value slot; running a command reads those slots and queues plain
 * numbers, so a later change of a variable does not reach a queued request. Once per frame serve()
 * checks the queues against the timings and the resource table. A ring request stays queued while
 * its sound plays, a volume request leaves once applied, and stops leave together when the whole
 * list went through. A handle the kit answers with -1 ends that frame's serving.
 */
#include "effect/EffectSoundManager.h"

#include "data/DataList.h"
#include "effect/EffectTimingManager.h"
#include "effect/EffectVarManager.h"
#include "effect/ErrClass.h"
#include "platform/kit.h"

namespace {

// Where a request's timing stands in this frame.
struct TimingState {
    bool running = false;
    int64_t elapsed = 0;
};

// Raises ErrUndeclaredVar for an unknown name.
TimingState LookUpTiming(const CEffectTimingManager& timings, const std::string& name) {
    // An unknown name throws here, so k is a valid position below. elapsed stays 0 for a stopped
    // timing, so callers must test running as well: with a start of 0, elapsed alone would pass.
    const int32_t k = timings.findTiming(name);
    TimingState state;
    state.running = timings.isRunning(k);
    if (state.running) state.elapsed = timings.elapsed(k);
    return state;
}

int32_t HandleOf(const CDataList& table, int32_t dataId) {
    return table.GetHandle(static_cast<uint32_t>(dataId));  // -1 for a negative id as well
}

// Names `dataId` as the sound of the kit's sound calls made while it lives, so that a headless
// run's sound log shows which IndexNo each call was for.
class SoundCallsFor {
public:
    explicit SoundCallsFor(int32_t dataId) { kit::SetSoundCallIndexNo(dataId); }
    // Runs on every way out of a loop pass, early return and exception included, so no later call
    // is logged under this id.
    ~SoundCallsFor() { kit::SetSoundCallIndexNo(-1); }
    // A copy would reset the number when it died, while the original was still in use.
    SoundCallsFor(const SoundCallsFor&) = delete;
    SoundCallsFor& operator=(const SoundCallsFor&) = delete;
};

void LogSoundError(int32_t dataId, int32_t handle) {
    kit::LogFormat("Sound Error - DataID: %d / handle: %d", dataId, handle);
}

}  // namespace

//--------------------------------------------------------------------------------------------
// Serving
//--------------------------------------------------------------------------------------------
bool CEffectSoundManager::serve(const CEffectTimingManager& timings, const CDataList& table) {
    // An unknown timing name is an engine error: reported, and the serving ends there.
    return ReportedOr(false, [&] {
        // Stops go first so that a stop and a ring queued for the same sound in one frame end the
        // earlier play and not the new one.
        return serveStops(table) && serveRings(timings, table) && serveVolumes(timings, table);
    });
}

bool CEffectSoundManager::serveStops(const CDataList& table) {
    for (const int32_t dataId : stopRequests_) {
        const SoundCallsFor calls(dataId);
        const int32_t handle = HandleOf(table, dataId);
        // Only -1 is an error. A sound that is merely silent passes, so stopping it again does no
        // harm to the list.
        if (kit::IsSoundPlaying(handle) == -1) {
            LogSoundError(dataId, handle);
            return false;  // the whole list stays, the requests served before this one too
        }
        kit::StopSound(handle);
    }
    stopRequests_.clear();
    return true;
}

bool CEffectSoundManager::serveRings(const CEffectTimingManager& timings, const CDataList& table) {
    // The loop header does not advance: each branch either steps on or takes the iterator erase()
    // returns. request refers into the list node, so it must not be used after erase().
    for (auto it = ringRequests_.begin(); it != ringRequests_.end();) {
        SoundRingRequest& request = *it;
        const SoundCallsFor calls(request.dataId);
        const TimingState timing = LookUpTiming(timings, request.timingName);
        const int32_t handle = HandleOf(table, request.dataId);
        // Read before this pass starts anything, so a request started below is first tested
        // against its end time in the next serving.
        const int32_t playing = kit::IsSoundPlaying(handle);
        if (playing == -1) {
            LogSoundError(request.dataId, handle);
            return false;
        }
        if (!request.started) {
            // With start 200, a frame at 190 ms leaves the request waiting and one at 206 ms
            // starts it.
            if (timing.running && timing.elapsed >= request.start) {
                // The handle is looked up by data id, so requests for one sound share it; a play
                // left from an earlier request is ended before the new one begins.
                kit::StopSound(handle);
                if (request.loop) kit::SetSoundLoopStart(request.loopStart, handle);
                kit::PlaySound(handle, request.loop ? kit::kPlayLoop : kit::kPlayOnce, 1);
                request.started = true;
            }
            ++it;
        } else if (playing == 1) {
            // With start 200 and end 1200 the sound is kept at 1190 ms and stopped at 1206 ms. If
            // the timing was fired again between two servings, elapsed merely falls: the sound
            // plays on and is not restarted.
            const bool keep =
                timing.running && (request.end == request.start || timing.elapsed < request.end);
            if (keep) {
                ++it;
            } else {
                kit::StopSound(handle);
                it = ringRequests_.erase(it);
            }
        } else {
            // A sound silenced by a "#sndStop" ends up here too; dropping its request keeps it
            // from being played again.
            it = ringRequests_.erase(it);  // played to its end
        }
    }
    return true;
}

bool CEffectSoundManager::serveVolumes(const CEffectTimingManager& timings, const CDataList& table) {
    for (auto it = volumeRequests_.begin(); it != volumeRequests_.end();) {
        const SoundVolumeRequest& request = *it;
        const TimingState timing = LookUpTiming(timings, request.timingName);
        // A waiting request does not block those behind it. Its handle is not checked before it is
        // due, whereas serveRings() checks waiting requests too.
        if (!timing.running || timing.elapsed < request.start) {
            ++it;
            continue;
        }
        const SoundCallsFor calls(request.dataId);
        const int32_t handle = HandleOf(table, request.dataId);
        if (kit::IsSoundPlaying(handle) == -1) {
            LogSoundError(request.dataId, handle);
            return false;
        }
        kit::SetSoundPan(request.pan, handle);
        kit::SetSoundVolume(request.volume, handle);
        // Leaves the queue at once, so the settings are made once per request, even when a request
        // further back then fails.
        it = volumeRequests_.erase(it);
    }
    return true;
}

//--------------------------------------------------------------------------------------------
// "#sndRing"
//--------------------------------------------------------------------------------------------
bool SoundRingCommand::parse(const std::vector<std::string>& columns, CEffectVarManager& vars) {
    if (columns.size() < 6) return false;
    // Exactly "T": any other text, "t" included, means a single play and column 6 is not read.
    const bool loops = columns[5] == "T";
    if (loops && columns.size() < 7) return false;
    return ParsedLine([&] {
        // A literal takes a new slot, a "$name" the slot of its variable. With 40 slots in use, id
        // 12, start 200 and end 1200 get slots 40, 41 and 42.
        dataId = vars.resolveOperand(columns[1], false);
        timingName = columns[2];
        start = vars.resolveOperand(columns[3], false);
        end = vars.resolveOperand(columns[4], false);
        loop = loops;
        loopStart = loops ? vars.resolveOperand(columns[6], false) : -1;
        return true;
    });
}

bool SoundRingCommand::run(const CEffectVarManager& vars, CEffectSoundManager& sounds) const {
    return ReportedOr(false, [&] {
        SoundRingRequest request;
        request.dataId = vars.getValue(dataId);
        request.timingName = timingName;
        request.start = vars.getValue(start);
        request.end = vars.getValue(end);
        // Without a loop the slot is -1, for which getValue() throws, so loop has to be tested
        // first.
        request.loopStart = loop ? vars.getValue(loopStart) : 0;
        request.loop = loop;
        sounds.queueRing(request);
        return true;
    });
}

//--------------------------------------------------------------------------------------------
// "#sndStop"
//--------------------------------------------------------------------------------------------
bool SoundStopCommand::parse(const std::vector<std::string>& columns, CEffectVarManager& vars) {
    if (columns.size() < 2) return false;
    return ReportedOr(false, [&] {
        dataId = vars.resolveOperand(columns[1], false);
        return true;
    });
}

bool SoundStopCommand::run(const CEffectVarManager& vars, CEffectSoundManager& sounds) const {
    return ReportedOr(false, [&] {
        // The slot is read before queueStop() is entered, so a bad one leaves the list untouched.
        sounds.queueStop(vars.getValue(dataId));
        return true;
    });
}

//--------------------------------------------------------------------------------------------
// "#sndVol"
//--------------------------------------------------------------------------------------------
bool SoundVolumeCommand::parse(const std::vector<std::string>& columns, CEffectVarManager& vars) {
    if (columns.size() < 6) return false;
    return ReportedOr(false, [&] {
        dataId = vars.resolveOperand(columns[1], false);
        // Not looked up here: an unknown name shows only when serveVolumes() reaches the request.
        timingName = columns[2];
        start = vars.resolveOperand(columns[3], false);
        volume = vars.resolveOperand(columns[4], false);
        pan = vars.resolveOperand(columns[5], false);
        return true;
    });
}

bool SoundVolumeCommand::run(const CEffectVarManager& vars, CEffectSoundManager& sounds) const {
    return ReportedOr(false, [&] {
        // Filled as a local and queued last, so a bad slot never leaves a half-filled request in
        // the queue.
        SoundVolumeRequest request;
        request.dataId = vars.getValue(dataId);
        request.timingName = timingName;
        request.start = vars.getValue(start);
        request.volume = vars.getValue(volume);
        request.pan = vars.getValue(pan);
        sounds.queueVolume(request);
        return true;
    });
}
