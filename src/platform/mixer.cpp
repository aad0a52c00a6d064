// The software mixer: sums the playing voices of every sound handle into interleaved stereo
// float at kMixRate. One lock guards every channel the mixer knows; MixAudio holds it for one
// block only (a few microseconds per voice), the sound operations for a handful of assignments.
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/kit_internal.h"

namespace kit::detail {

Mixer& TheMixer() {
    static Mixer* mixer = new Mixer;  // deliberately leaked: see the header
    return *mixer;
}

void Mixer::List(Channel& channel) {
    if (channel.listed) return;
    channel.listed = true;
    playing_.push_back(&channel);
}

void Mixer::Unlist(Channel& channel) {
    if (!channel.listed) return;
    channel.listed = false;
    playing_.erase(std::remove(playing_.begin(), playing_.end(), &channel), playing_.end());
}

void Mixer::Play(Channel& channel, bool loop, bool fromStart) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (channel.voices.empty() || !channel.samples || channel.samples->frames() == 0) return;
    auto free =
        std::find_if(channel.voices.begin(), channel.voices.end(), [](const Voice& v) { return !v.playing; });
    Voice& voice = free != channel.voices.end()
                       ? *free
                       : *std::min_element(channel.voices.begin(), channel.voices.end(),
                                           [](const Voice& a, const Voice& b) { return a.order < b.order; });
    const int64_t resume = channel.resumeAt < channel.samples->frames() ? channel.resumeAt : 0;
    voice.playing = true;
    voice.loop = loop;
    voice.position = fromStart ? 0 : resume;
    voice.order = nextOrder_++;
    channel.resumeAt = 0;
    List(channel);
}

void Mixer::Stop(Channel& channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* newest = nullptr;
    for (Voice& v : channel.voices) {
        if (v.playing && (!newest || v.order > newest->order)) newest = &v;
    }
    if (newest) channel.resumeAt = newest->position;
    for (Voice& v : channel.voices) v.playing = false;
    Unlist(channel);
}

bool Mixer::IsPlaying(const Channel& channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(channel.voices.begin(), channel.voices.end(),
                       [](const Voice& v) { return v.playing; });
}

void Mixer::SetGain(Channel& channel, float gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    channel.gain = gain;
}

void Mixer::SetPan(Channel& channel, float left, float right) {
    std::lock_guard<std::mutex> lock(mutex_);
    channel.panLeft = left;
    channel.panRight = right;
}

void Mixer::SetLoopStart(Channel& channel, int64_t frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    channel.loopStart = frame;
}

void Mixer::Detach(Channel& channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : channel.voices) v.playing = false;
    Unlist(channel);
}

void Mixer::StopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Channel* channel : playing_) {
        for (Voice& v : channel->voices) v.playing = false;
        channel->listed = false;
    }
    playing_.clear();
    limiter_ = Limiter();
}

// Adds one voice's next frames to `out`. A voice that reaches the end either returns to the loop
// start (a loop start at or past the end counts as the start) or stops at once, so a sound
// played once reports "not playing" as soon as its length has been mixed.
void Mixer::MixVoice(const Channel& channel, Voice& voice, float* out, int32_t frames) {
    const float* samples = channel.samples->interleaved.data();
    const int64_t length = channel.samples->frames();
    const float gainLeft = channel.gain * channel.panLeft;
    const float gainRight = channel.gain * channel.panRight;
    int32_t done = 0;
    while (done < frames) {
        if (voice.position >= length) {
            if (!voice.loop) break;
            voice.position = channel.loopStart < length ? channel.loopStart : 0;
        }
        const int32_t n = static_cast<int32_t>(std::min<int64_t>(frames - done, length - voice.position));
        const float* src = samples + 2 * voice.position;
        float* dst = out + 2 * done;
        for (int32_t i = 0; i < n; ++i) {
            dst[2 * i] += src[2 * i] * gainLeft;
            dst[2 * i + 1] += src[2 * i + 1] * gainRight;
        }
        voice.position += n;
        done += n;
    }
    if (!voice.loop && voice.position >= length) voice.playing = false;
}

void Mixer::Mix(float* out, int32_t frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < playing_.size();) {
        Channel& channel = *playing_[i];
        bool any = false;
        for (Voice& v : channel.voices) {
            if (!v.playing) continue;
            MixVoice(channel, v, out, frames);
            any = any || v.playing;
        }
        if (any) {
            ++i;
        } else {  // every voice ended: drop the channel from the list (order does not matter)
            channel.listed = false;
            playing_[i] = playing_.back();
            playing_.pop_back();
        }
    }
    const size_t count = 2 * static_cast<size_t>(frames);
    if (masterGain_ != 1.0f) {
        for (size_t i = 0; i < count; ++i) out[i] *= masterGain_;
    }
    limiter_.Process(out, frames);
    // Rounding alone could still leave a sample a hair beyond full scale.
    for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::SetMasterGain(float gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    masterGain_ = gain;
}

void Limiter::Process(float* samples, int32_t frames) {
    if (!samples || frames <= 0) return;
    // The gain each frame needs on its own: 1 inside full scale, kCeiling / peak beyond it.
    envelope_.resize(static_cast<size_t>(frames));
    bool anyOver = false;
    for (int32_t i = 0; i < frames; ++i) {
        const float peak = std::max(std::fabs(samples[2 * i]), std::fabs(samples[2 * i + 1]));
        const bool over = peak > 1.0f;
        envelope_[i] = over ? kCeiling / peak : 1.0f;
        anyOver = anyOver || over;
    }
    if (!anyOver && gain_ == 1.0f) return;  // the common case: nothing to do, bit for bit
    // Backwards: the gain falls towards a peak along a ramp of kAttackFrames.
    constexpr float kAttackStep = 1.0f / kAttackFrames;
    for (int32_t i = frames - 2; i >= 0; --i) envelope_[i] = std::min(envelope_[i], envelope_[i + 1] + kAttackStep);
    // Forwards: never above the envelope, rising back by kReleasePerFrame at most.
    float gain = gain_;
    for (int32_t i = 0; i < frames; ++i) {
        gain = std::min({envelope_[i], gain + kReleasePerFrame, 1.0f});
        if (gain != 1.0f) {
            samples[2 * i] *= gain;
            samples[2 * i + 1] *= gain;
        }
    }
    gain_ = gain;
}

void MixAudio(float* out, int32_t frames) { TheMixer().Mix(out, frames); }

void ShutdownMixer() { TheMixer().StopAll(); }

}  // namespace kit::detail
