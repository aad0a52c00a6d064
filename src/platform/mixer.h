// mixer.h: the software mixer behind the sound operations of the kit.
//
// A sound handle owns one Channel: the decoded samples (shared with its copies), its voices
// (one per playback buffer, each a read position into the samples) and the settings that apply
// to all of them (gain, pan, loop start). The mixer keeps a list of the channels that have a
// playing voice and sums them in MixAudio, which runs on SDL's audio thread or on the frame loop
// (headless, or no audio device). Every read or write of a Channel after it was handed to the
// mixer goes through the Mixer methods, which take the mixer's lock.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace kit::detail {

// Decoded sound: interleaved stereo float (L R L R ...) at kMixRate, never empty once loaded.
struct SoundSamples {
    std::vector<float> interleaved;
    std::shared_ptr<void> budget;  // the samples' share of the decode budget (decode_budget.h)
    int64_t frames() const { return static_cast<int64_t>(interleaved.size() / 2); }
};

struct Voice {
    bool playing = false;
    bool loop = false;
    int64_t position = 0;  // next frame to mix
    uint64_t order = 0;    // when it was started: the smallest is the oldest
};

struct Channel {
    std::shared_ptr<const SoundSamples> samples;
    std::vector<Voice> voices;
    float gain = 1.0f;     // from the volume, 0-1
    float panLeft = 1.0f;  // from the pan, 0-1 per side
    float panRight = 1.0f;
    int64_t loopStart = 0;  // frame a looping voice returns to
    int64_t resumeAt = 0;   // where the last stop left the newest voice (PlaySound without from-start)
    bool listed = false;    // in the mixer's list of channels with a playing voice
};

// Keeps the mixed sum inside full scale without clipping it. Where every sample of a block is
// inside [-1, 1] and no reduction is still fading out, the gain is exactly 1 and the samples pass
// unchanged (bit for bit). Where the sum would exceed full scale, the gain (the same on both
// channels) falls to kCeiling / peak along a ramp that starts up to kAttackFrames ahead of the
// peak within the block (a peak too close to the start of a block lowers the gain at once, which
// only happens as a sound starts), and rises back to 1 at kReleasePerFrame.
class Limiter {
public:
    static constexpr float kCeiling = 0.98f;           // the largest sample a reduced stretch reaches
    static constexpr int32_t kAttackFrames = 96;       // 2 ms at 48 kHz
    static constexpr float kReleasePerFrame = 1.0f / 4800.0f;  // from 0 to 1 in 100 ms

    // Limits `frames` interleaved stereo frames in place.
    void Process(float* samples, int32_t frames);
    float Gain() const { return gain_; }  // the gain of the last frame processed

private:
    float gain_ = 1.0f;
    std::vector<float> envelope_;  // per frame of the block: the largest gain allowed
};

class Mixer {
public:
    // Starts a voice: a free one, or the oldest when all play. From the start, or at resumeAt.
    void Play(Channel& channel, bool loop, bool fromStart);
    // Stops every voice of the channel.
    void Stop(Channel& channel);
    bool IsPlaying(const Channel& channel);
    void SetGain(Channel& channel, float gain);
    void SetPan(Channel& channel, float left, float right);
    void SetLoopStart(Channel& channel, int64_t frame);
    // Stops the channel's voices and forgets the channel; called before a Channel is destroyed.
    void Detach(Channel& channel);
    // Overwrites `frames` stereo frames of `out` with the sum of every playing voice, times the
    // master gain, through the limiter.
    void Mix(float* out, int32_t frames);
    // The scale of the sum (the master volume); 1 leaves it unchanged.
    void SetMasterGain(float gain);
    // Stops every voice, forgets every channel and lets the limiter start afresh.
    void StopAll();

private:
    void List(Channel& channel);
    void Unlist(Channel& channel);
    static void MixVoice(const Channel& channel, Voice& voice, float* out, int32_t frames);

    std::mutex mutex_;
    std::vector<Channel*> playing_;  // channels with at least one voice started since the last mix
    float masterGain_ = 1.0f;        // the master volume's scale of the sum
    Limiter limiter_;
    uint64_t nextOrder_ = 1;
};

// The one mixer of the process. Never destroyed, so that sound resources released during
// static destruction can still detach from it.
Mixer& TheMixer();

}  // namespace kit::detail
