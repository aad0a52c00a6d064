// EffectSoundManager.h: the sound requests of the effect script.
//
//   #sndRing,12,@payout,200,1200,F     play sound 12 from 200 ms into the payout, stop it at 1200
//   #sndRing,12,@general,0,0,T,1500    loop sound 12 (back to 1500 ms on each repeat)
//   #sndVol,12,@payout,0,5000,-10000   at the payout, volume 5000 and full left
//   #sndStop,12                        stop every playing instance of sound 12
//
// Sounds are named by their IndexNo in the resource table (the data id). A command never touches
// a sound itself: each frame in which its condition passes it captures the current values of its
// operands into a request and queues it with CEffectSoundManager. Once per frame, after the
// command run, serve() works through the queues: stops first, then plays, then volume changes.
//
// Rules callers rely on:
//  - Play and volume requests are bound to a timing ("@" optional). A request waits, however
//    long, until its timing has been running for at least its start time; a request whose timing
//    is already past its start is served at once.
//  - A started sound is stopped when its timing is no longer running, or once the timing reaches
//    the end time (end = start: no end time; the sound plays to its own end, or loops for as
//    long as the timing runs). A finished sound's request is dropped.
//  - A queued "#sndRing" request is served once per command firing, so a ring is normally placed
//    under a "#TIMING" line, which makes it fire once per run of the timing.
//  - Every sound call a request makes names the request's data id (kit::SetSoundCallIndexNo),
//    so a headless run's sound log shows the IndexNo beside the handle.
//  - A data id without a playable sound writes "Sound Error - DataID: %d / handle: %d" and ends
//    the serving of that frame. The failing request stays queued, so the line is written again in
//    every later frame and the requests behind it (in its queue and the later queues) wait. The
//    stop list is emptied only once every stop in it was served: the stops before the failing
//    one stay queued too and are made again in every later frame.
//  - An unknown timing name is reported (ErrUndeclaredVar "Time: ...") and ends the serving of
//    that frame in the same way.
//  - Destroying the manager drops the queues without touching any sound.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class CDataList;
class CEffectTimingManager;
class CEffectVarManager;

// A play request ("#sndRing"), with the operands' values of the frame it was queued in.
struct SoundRingRequest {
    int32_t dataId = 0;      // IndexNo of the sound
    std::string timingName;  // as written
    int32_t start = 0;       // ms of the timing at which the sound starts
    int32_t end = 0;         // ms at which it is stopped; equal to start: no end
    int32_t loopStart = 0;   // ms to which a looping sound returns
    bool loop = false;
    bool started = false;  // the sound was started for this request
};

// A volume and pan request ("#sndVol").
struct SoundVolumeRequest {
    int32_t dataId = 0;
    std::string timingName;
    int32_t start = 0;   // ms of the timing at which it applies
    int32_t volume = 0;  // hundredths of a dB above -100 dB, 0-10000 (10000 = full volume)
    int32_t pan = 0;     // -10000 full left .. 10000 full right
};

class CEffectSoundManager {
public:
    void queueRing(const SoundRingRequest& request) { ringRequests_.push_back(request); }
    void queueVolume(const SoundVolumeRequest& request) { volumeRequests_.push_back(request); }
    void queueStop(int32_t dataId) { stopRequests_.push_back(dataId); }

    // Once per frame, after the command run: serves the stop, ring and volume queues in that
    // order, oldest first. false when a sound error or an unknown timing ended the serving.
    bool serve(const CEffectTimingManager& timings, const CDataList& table);

    const std::list<SoundRingRequest>& ringRequests() const { return ringRequests_; }
    const std::list<SoundVolumeRequest>& volumeRequests() const { return volumeRequests_; }
    const std::vector<int32_t>& stopRequests() const { return stopRequests_; }

private:
    bool serveStops(const CDataList& table);
    bool serveRings(const CEffectTimingManager& timings, const CDataList& table);
    bool serveVolumes(const CEffectTimingManager& timings, const CDataList& table);

    std::list<SoundRingRequest> ringRequests_;
    std::list<SoundVolumeRequest> volumeRequests_;
    std::vector<int32_t> stopRequests_;
};

//--------------------------------------------------------------------------------------------
// The command payloads. Operands are value slots (valueIndex) fixed when the line is read and
// read when the command fires. Column 0 of every line is the command word.
//--------------------------------------------------------------------------------------------

// "#sndRing,id,@timing,start,end,loop,loopStart": loop is "T" to loop; loopStart is read only
// then (otherwise 0). At least 6 columns, 7 with "T". An undeclared or malformed operand is
// reported; it and a literal that is not a 32-bit decimal make the line illegal (false).
struct SoundRingCommand {
    int32_t dataId = -1;  // valueIndex
    std::string timingName;
    int32_t start = -1;      // valueIndex
    int32_t end = -1;        // valueIndex
    int32_t loopStart = -1;  // valueIndex; -1 when not looping
    bool loop = false;

    bool parse(const std::vector<std::string>& columns, CEffectVarManager& vars);
    // Queues a request with the operands' current values; a bad slot is reported and nothing is
    // queued (false).
    bool run(const CEffectVarManager& vars, CEffectSoundManager& sounds) const;
};

// "#sndStop,id". At least 2 columns. An undeclared operand is reported (false); a literal that
// is not a 32-bit decimal throws the conversion error on to the reader.
struct SoundStopCommand {
    int32_t dataId = -1;  // valueIndex

    bool parse(const std::vector<std::string>& columns, CEffectVarManager& vars);
    bool run(const CEffectVarManager& vars, CEffectSoundManager& sounds) const;
};

// "#sndVol,id,@timing,start,volume,pan". At least 6 columns; errors as for "#sndStop".
struct SoundVolumeCommand {
    int32_t dataId = -1;  // valueIndex
    std::string timingName;
    int32_t start = -1;   // valueIndex
    int32_t volume = -1;  // valueIndex
    int32_t pan = -1;     // valueIndex

    bool parse(const std::vector<std::string>& columns, CEffectVarManager& vars);
    bool run(const CEffectVarManager& vars, CEffectSoundManager& sounds) const;
};
