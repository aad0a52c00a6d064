// Sound handles: decoding with libsndfile and the playback operations, which hand their work to
// the mixer (mixer.cpp).
//
// Every sound is decoded whole into memory as stereo float at kMixRate, whatever keep mode was
// asked for: a machine's sounds are short effects and jingles, and a decoded sound costs 384 KB
// a second. The keep mode is still accepted and remembered with each sound.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>

#include "platform/decode_budget.h"
#include "platform/kit_internal.h"
#include "platform/mixer.h"
#include "platform/sound_decode.h"

namespace kit::detail {
namespace {

constexpr int32_t kMaxBuffers = 64;       // voices per handle; more would only waste memory
constexpr int64_t kMaxSeconds = 30 * 60;  // longer files are refused rather than filling memory
constexpr int64_t kReadChunkFrames = 4096;

struct SoundResource : Resource {
    SoundResource() : Resource(Kind::Sound) {}
    // Released handles go quiet at once: the mixer (on the audio thread) forgets the channel
    // before its voices and samples are freed.
    ~SoundResource() override { TheMixer().Detach(channel); }
    Channel channel;
    int32_t keepMode = 0;
};

int32_t g_keepMode = 0;
int32_t g_callIndexNo = -1;  // SetSoundCallIndexNo

std::shared_ptr<SoundResource> FindSound(int32_t sound) { return Find<SoundResource>(sound, Kind::Sound); }

std::shared_ptr<SoundResource> MakeSoundResource(int32_t bufferCount) {
    auto res = std::make_shared<SoundResource>();
    res->channel.voices.resize(static_cast<size_t>(std::clamp(bufferCount, 1, kMaxBuffers)));
    res->keepMode = g_keepMode;
    return res;
}

// Appends one chunk of interleaved frames with `channels` channels as stereo: mono goes to both
// sides; with three or more channels the first two are left and right and every other channel
// is spread over both at -3 dB, the sum scaled back so that full scale stays full scale.
void AppendAsStereo(const float* in, int64_t frames, int32_t channels, std::vector<float>& out) {
    const size_t base = out.size();
    out.resize(base + 2 * static_cast<size_t>(frames));
    float* dst = out.data() + base;
    if (channels == 1) {
        for (int64_t i = 0; i < frames; ++i) dst[2 * i] = dst[2 * i + 1] = in[i];
        return;
    }
    if (channels == 2) {
        std::copy(in, in + 2 * frames, dst);
        return;
    }
    constexpr float kSpread = 0.70710678f;
    const float scale = 1.0f / (1.0f + kSpread * static_cast<float>(channels - 2));
    for (int64_t i = 0; i < frames; ++i) {
        const float* frame = in + i * channels;
        float rest = 0.0f;
        for (int32_t c = 2; c < channels; ++c) rest += frame[c];
        dst[2 * i] = (frame[0] + kSpread * rest) * scale;
        dst[2 * i + 1] = (frame[1] + kSpread * rest) * scale;
    }
}

// The frames at kMixRate of `frames` frames at `rate`.
int64_t ResampledFrames(int64_t frames, int64_t rate) { return (frames * kMixRate + rate - 1) / rate; }

// Linear interpolation from `rate` to kMixRate. Output frame j sits at input position
// j * rate / kMixRate; the last input frame is held for positions past it.
std::vector<float> ResampleStereo(const std::vector<float>& in, int64_t rate) {
    const int64_t inFrames = static_cast<int64_t>(in.size() / 2);
    const int64_t outFrames = ResampledFrames(inFrames, rate);
    std::vector<float> out;
    ReserveToFill(out, 2 * static_cast<size_t>(outFrames));
    out.resize(2 * static_cast<size_t>(outFrames));
    for (int64_t j = 0; j < outFrames; ++j) {
        const int64_t scaled = j * rate;
        const int64_t i0 = scaled / kMixRate;
        const int64_t i1 = std::min(i0 + 1, inFrames - 1);
        const float t = static_cast<float>(scaled % kMixRate) / static_cast<float>(kMixRate);
        for (int c = 0; c < 2; ++c) {
            const float a = in[2 * i0 + c];
            const float b = in[2 * i1 + c];
            out[2 * j + c] = a + (b - a) * t;
        }
    }
    return out;
}

void ReportDecodeFailure(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "kit: sound \"%s\" cannot be decoded: %s\n", path.c_str(), reason.c_str());
}

// Decodes a whole file. Missing files fail quietly (the caller reports them); files that exist
// but cannot be decoded also leave one line on stderr saying why.
bool DecodeSoundFile(const std::string& path, SoundSamples& out) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) return false;  // only a regular file is read
    std::string error;
    const std::unique_ptr<PcmReader> reader = OpenSoundBytes(bytes, &error);
    if (!reader) {
        ReportDecodeFailure(path, error);
        return false;
    }
    // Read in chunks until the decoder runs dry instead of trusting the frame count of the
    // header, which a damaged file may overstate (and which is an estimate for MP3).
    const int64_t rate = reader->rate;
    const int64_t maxFrames = kMaxSeconds * rate;
    std::vector<float> chunk(static_cast<size_t>(kReadChunkFrames) * static_cast<size_t>(reader->channels));
    std::vector<float> stereo;
    // The header's frame count sizes the buffer once (a hint only: reading still decides).
    if (reader->frameHint > 0 && reader->frameHint <= maxFrames && 8 * reader->frameHint <= DecodedBudgetLeft())
        ReserveLarge(stereo, 2 * static_cast<size_t>(reader->frameHint));
    MapAheadOfFill<float> mapping(stereo);
    int64_t total = 0;
    int64_t got;
    while ((got = reader->Read(chunk.data(), kReadChunkFrames, &error)) > 0) {
        total += got;
        if (total > maxFrames) {
            ReportDecodeFailure(path, "longer than 30 minutes");
            return false;
        }
        // The decoded frames and, while they are resampled, the frames at the mixing rate must
        // fit into what is left of the decode budget; a few bytes of a file can hold minutes of
        // silence at a rate far from the mixing rate.
        const int64_t held = 8 * (total + (rate == kMixRate ? 0 : ResampledFrames(total, rate)));
        if (held > DecodedBudgetLeft()) {
            ChargeDecoded(path, held);  // refused, with its log line
            return false;
        }
        mapping.Before(2 * static_cast<size_t>(got));
        AppendAsStereo(chunk.data(), got, reader->channels, stereo);
    }
    if (got < 0) {
        ReportDecodeFailure(path, error);
        return false;
    }
    if (stereo.empty()) {
        ReportDecodeFailure(path, "no samples");
        return false;
    }
    // The length limit holds for what is kept, at the mixing rate, and so does the budget.
    const int64_t kept = rate == kMixRate ? total : ResampledFrames(total, rate);
    if (kept > kMaxSeconds * kMixRate) {
        ReportDecodeFailure(path, "longer than 30 minutes");
        return false;
    }
    out.budget = ChargeDecoded(path, 8 * kept);
    if (!out.budget) return false;
    out.interleaved = rate == kMixRate ? std::move(stereo) : ResampleStereo(stereo, rate);
    return true;
}

// Volume in hundredths of a decibel above -100 dB (10000 = unity) to a linear gain.
float VolumeToGain(int32_t volume) {
    if (volume <= 0) return 0.0f;
    if (volume >= 10000) return 1.0f;
    return static_cast<float>(std::pow(10.0, (volume - 10000) / 2000.0));
}

// Constant-power pan, scaled so that the centre leaves both sides at unity: the sides follow
// cos and sin of an angle from 0 (full left) to pi/2 (full right), times sqrt(2), capped at 1.
// So a side keeps unity gain from the centre towards its own end and fades towards the other.
void PanToGains(int32_t pan, float& left, float& right) {
    const double p = std::clamp(pan, -10000, 10000);
    const double angle = (p + 10000.0) / 20000.0 * (std::numbers::pi / 2.0);
    left = static_cast<float>(std::min(1.0, std::sqrt(2.0) * std::cos(angle)));
    right = static_cast<float>(std::min(1.0, std::sqrt(2.0) * std::sin(angle)));
    if (pan <= -10000) right = 0.0f;  // exact silence on the far side (cos(pi/2) is not quite 0)
    if (pan >= 10000) left = 0.0f;
}

}  // namespace

int32_t SoundCallIndexNo() { return g_callIndexNo; }

}  // namespace kit::detail

namespace kit {
using namespace detail;

int32_t SetSoundKeepMode(int32_t mode) {
    if (mode < 0 || mode > 3) return -1;
    g_keepMode = mode == 1 ? 0 : mode;
    return 0;
}

int32_t LoadSound(const char* path, int32_t bufferCount, int32_t /*unused*/) {
    if (!path) return -1;
    auto res = MakeSoundResource(bufferCount);
    const std::string p = path;
    return StartLoad(res, [p](Resource& r) {
        auto samples = std::make_shared<SoundSamples>();
        if (!DecodeSoundFile(p, *samples)) return false;
        static_cast<SoundResource&>(r).channel.samples = std::move(samples);
        return true;
    });
}

int32_t CopySound(int32_t sound, int32_t bufferCount) {
    auto src = FindSound(sound);
    if (!src) return -1;
    auto copy = MakeSoundResource(bufferCount);
    copy->keepMode = src->keepMode;
    copy->channel.samples = src->channel.samples;  // the source is loaded: its samples never change again
    return RegisterResource(std::move(copy));
}

int32_t PlaySound(int32_t sound, int32_t playType, int32_t fromStart) {
    auto s = FindSound(sound);
    if (!s || (playType != kPlayOnce && playType != kPlayLoop)) return -1;
    TheMixer().Play(s->channel, playType == kPlayLoop, fromStart != 0);
    NotifySoundCall("play", sound, playType);
    return 0;
}

int32_t StopSound(int32_t sound) {
    auto s = FindSound(sound);
    if (!s) return -1;
    TheMixer().Stop(s->channel);
    NotifySoundCall("stop", sound, 0);
    return 0;
}

int32_t IsSoundPlaying(int32_t sound) {
    auto s = FindSound(sound);
    if (!s) return -1;
    return TheMixer().IsPlaying(s->channel) ? 1 : 0;
}

int32_t SetSoundVolume(int32_t volume, int32_t sound) {
    auto s = FindSound(sound);
    if (!s) return -1;
    TheMixer().SetGain(s->channel, VolumeToGain(volume));
    NotifySoundCall("volume", sound, volume);
    return 0;
}

int32_t SetSoundPan(int32_t pan, int32_t sound) {
    auto s = FindSound(sound);
    if (!s) return -1;
    float left, right;
    PanToGains(pan, left, right);
    TheMixer().SetPan(s->channel, left, right);
    NotifySoundCall("pan", sound, pan);
    return 0;
}

int32_t SetSoundCallIndexNo(int32_t indexNo) {
    g_callIndexNo = indexNo < 0 ? -1 : indexNo;
    return 0;
}

int32_t SetSoundLoopStart(int32_t ms, int32_t sound) {
    auto s = FindSound(sound);
    if (!s) return -1;
    const int64_t frame = ms < 0 ? 0 : static_cast<int64_t>(ms) * kMixRate / 1000;
    TheMixer().SetLoopStart(s->channel, frame);
    NotifySoundCall("loopStart", sound, ms);
    return 0;
}

namespace {

// The master volume and mute, kept here so that they hold before KitInit and across runs.
struct MasterVolume {
    int32_t percent = 100;
    bool mute = false;
};

MasterVolume& Master() {
    static MasterVolume master;
    return master;
}

// The scale of the mixed sum: (percent/100)^2, exactly 1 at 100 so that full volume changes no
// sample, 0 when muted.
void ApplyMasterVolume() {
    const MasterVolume& m = Master();
    const float share = float(m.percent) / 100.0f;
    TheMixer().SetMasterGain(m.mute ? 0.0f : share * share);
}

}  // namespace

int32_t SetMasterVolume(int32_t percent) {
    Master().percent = std::clamp(percent, 0, 100);
    ApplyMasterVolume();
    NotifySoundCall("masterVolume", 0, Master().percent);
    return 0;
}

int32_t GetMasterVolume() { return Master().percent; }

int32_t SetMute(bool mute) {
    Master().mute = mute;
    ApplyMasterVolume();
    NotifySoundCall("mute", 0, mute ? 1 : 0);
    return 0;
}

bool IsMuted() { return Master().mute; }

}  // namespace kit
