// Sound handles and the mixer, driven without an audio device: the tests call MixAudio directly
// and read the mixed frames. Fixtures are tiny sound files written here with libsndfile; most
// hold float samples so that mixed values can be compared exactly.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "support/TestTemp.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/mixer.h"

namespace {

using kit::detail::kMixRate;
using namespace std::string_literals;

// Writes interleaved samples to a sound file; "" when this libsndfile cannot write the format.
std::string WriteSound(const std::string& name, const std::vector<float>& samples, int channels, int rate,
                       int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT) {
    const std::string path = TestTemp() + "sound_" + name;
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    if (!sf_format_check(&info)) return "";
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return "";
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
    sf_close(file);
    return path;
}

std::string WriteBytes(const std::string& name, const std::string& bytes) {
    const std::string path = TestTemp() + "sound_" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::vector<float> Constant(int frames, float value) { return std::vector<float>(frames, value); }

// Mono ramp: frame k holds k / frames.
std::vector<float> Ramp(int frames) {
    std::vector<float> v(frames);
    for (int k = 0; k < frames; ++k) v[k] = static_cast<float>(k) / static_cast<float>(frames);
    return v;
}

std::vector<float> Sine(int frames, int rate, float amplitude, int channels) {
    std::vector<float> v(static_cast<size_t>(frames) * channels);
    for (int k = 0; k < frames; ++k) {
        const float s = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * k / rate));
        for (int c = 0; c < channels; ++c) v[static_cast<size_t>(k) * channels + c] = s;
    }
    return v;
}

class Sound : public ::testing::Test {
protected:
    void TearDown() override {
        kit::detail::ShutdownMixer();
        kit::SetAsyncLoading(0);
        for (int32_t h : handles_) kit::ReleaseHandle(h);
    }

    int32_t Keep(int32_t handle) {
        if (handle > 0) handles_.push_back(handle);
        return handle;
    }
    int32_t Load(const std::string& path, int32_t buffers = 3) {
        return Keep(kit::LoadSound(path.c_str(), buffers, -1));
    }

    // The next `frames` stereo frames of the mixer.
    static std::vector<float> Mix(int32_t frames) {
        std::vector<float> out(2 * static_cast<size_t>(frames), 123.0f);  // MixAudio overwrites
        kit::detail::MixAudio(out.data(), frames);
        return out;
    }

    // Plays a sound once and mixes it frame by frame until it stops; returns the frames heard.
    static std::vector<float> PlayThrough(int32_t sound, int32_t maxFrames) {
        std::vector<float> heard;
        EXPECT_EQ(kit::PlaySound(sound, kit::kPlayOnce, 1), 0);
        while (kit::IsSoundPlaying(sound) == 1 && static_cast<int32_t>(heard.size() / 2) < maxFrames) {
            const std::vector<float> frame = Mix(1);
            heard.insert(heard.end(), frame.begin(), frame.end());
        }
        return heard;
    }

    std::vector<int32_t> handles_;
};

TEST_F(Sound, DecodesFormatsToStereoAtTheMixRate) {
    struct Case {
        std::string name;
        int format, channels, rate, frames;
        int64_t expectFrames;  // after resampling to 48000
        int64_t tolerance;     // lossy coders pad or trim a little
        float peakTolerance = 0.08f;
    };
    const Case cases[] = {
        {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 48000, 4800, 4800, 0},
        {"cd.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 4410, 4800, 0},
        {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 44100, 4410, 4800, 0},
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 22050, 24000, 0},  // libvorbisfile
        {"tone.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 1, 48000, 24000, 24000, 1000, 0.15f},  // Ogg, not Vorbis
        {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 44100, 22050, 24000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            WriteSound(c.name, Sine(c.frames, c.rate, 0.5f, c.channels), c.channels, c.rate, c.format);
        if (path.empty()) {
            std::printf("this libsndfile cannot write %s; skipped\n", c.name.c_str());
            continue;
        }
        const int32_t h = Load(path);
        ASSERT_GT(h, 0);
        const std::vector<float> heard = PlayThrough(h, 10 * kMixRate);
        EXPECT_NEAR(static_cast<double>(heard.size() / 2), static_cast<double>(c.expectFrames), c.tolerance);
        float peakLeft = 0, peakRight = 0;
        for (size_t i = 0; i < heard.size(); i += 2) {
            peakLeft = std::max(peakLeft, std::fabs(heard[i]));
            peakRight = std::max(peakRight, std::fabs(heard[i + 1]));
        }
        EXPECT_NEAR(peakLeft, 0.5f, c.peakTolerance);  // mono reaches both sides
        EXPECT_NEAR(peakRight, 0.5f, c.peakTolerance);
    }
}

TEST_F(Sound, ChannelsAreMappedToStereoAndOtherRatesInterpolated) {
    // Stereo keeps its sides.
    const int32_t stereo = Load(WriteSound("lr.wav", {0.25f, -0.25f, 0.25f, -0.25f}, 2, kMixRate));
    std::vector<float> heard = PlayThrough(stereo, 10);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0], 0.25f);
    EXPECT_EQ(heard[1], -0.25f);

    // Six channels: the first two are the sides, the others spread over both at -3 dB.
    const int32_t surround = Load(WriteSound("six.wav", {0.3f, 0.1f, 0.2f, 0.0f, 0.0f, 0.0f}, 6, kMixRate));
    heard = PlayThrough(surround, 10);
    ASSERT_EQ(heard.size(), 2u);
    const float k = std::sqrt(0.5f), scale = 1.0f / (1.0f + 4.0f * k);
    EXPECT_NEAR(heard[0], (0.3f + k * 0.2f) * scale, 1e-6);
    EXPECT_NEAR(heard[1], (0.1f + k * 0.2f) * scale, 1e-6);

    // 24000 Hz: each source frame becomes two, the second halfway to the next source frame.
    const int32_t half = Load(WriteSound("half.wav", Ramp(100), 1, 24000));
    heard = PlayThrough(half, 1000);
    ASSERT_EQ(heard.size(), 2u * 200);
    EXPECT_NEAR(heard[2 * 6], 0.03f, 1e-6);        // output frame 6 = source frame 3
    EXPECT_NEAR(heard[2 * 7], 0.035f, 1e-6);       // halfway between source frames 3 and 4
    EXPECT_NEAR(heard[2 * 199 + 1], 0.99f, 1e-6);  // the last source frame is held
}

// Ogg Vorbis goes through libvorbisfile: every frame written comes back (the encoder's padding
// trimmed by the granule positions), the channels in their order, the signal within the coder's
// error; a stream cut short or with a damaged or repeated header fails the load.
TEST_F(Sound, OggVorbisDecodesEveryFrameInChannelOrder) {
    constexpr int kFrames = 30000;
    std::vector<float> written(2 * kFrames);
    for (int k = 0; k < kFrames; ++k) {
        const float s = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * k / kMixRate));
        written[2 * k] = s;             // left: the tone
        written[2 * k + 1] = -0.5f * s;  // right: half of it, inverted
    }
    const std::string path = WriteSound("lr.ogg", written, 2, kMixRate, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    ASSERT_FALSE(path.empty());
    const std::vector<float> heard = PlayThrough(Load(path), 2 * kFrames);
    ASSERT_EQ(heard.size(), written.size());
    double worst = 0;
    for (size_t i = 0; i < heard.size(); ++i) worst = std::max(worst, std::fabs(double(heard[i]) - written[i]));
    EXPECT_LT(worst, 0.05);

    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Load(WriteBytes("cut.ogg", bytes.substr(0, bytes.size() / 2))), -1);

    // The identification header's channel count (byte 39 of the first page) set to 0.
    std::string damaged = bytes;
    ASSERT_EQ(damaged.compare(29, 6, "vorbis"), 0);
    damaged[39] = 0;
    EXPECT_EQ(Load(WriteBytes("damaged.ogg", damaged)), -1);

    // The first page twice over (two identification headers of one stream): refused, and under
    // the sanitizer build without the 5784 bytes libsndfile's Vorbis reader kept of such a file.
    const size_t segments = static_cast<uint8_t>(bytes[26]);
    size_t firstPage = 27 + segments;
    for (size_t i = 0; i < segments; ++i) firstPage += static_cast<uint8_t>(bytes[27 + i]);
    const std::string page = bytes.substr(0, firstPage);
    EXPECT_EQ(Load(WriteBytes("twice.ogg", page + page)), -1);
    EXPECT_EQ(Load(WriteBytes("twice_and_the_rest.ogg", page + bytes)), -1);
}

TEST_F(Sound, ThreeVoicesOverlapAndAFourthPlayRestartsTheOldest) {
    const int32_t h = Load(WriteSound("dc.wav", Constant(1000, 0.1f), 1, kMixRate), 3);
    ASSERT_GT(h, 0);
    // Voices started 200, 100 and 0 frames ago.
    kit::PlaySound(h, kit::kPlayOnce, 1);
    Mix(100);
    kit::PlaySound(h, kit::kPlayOnce, 1);
    Mix(100);
    kit::PlaySound(h, kit::kPlayOnce, 1);
    EXPECT_NEAR(Mix(1)[0], 0.3f, 1e-6);
    // All three busy: the oldest (now at frame 201) starts again, the others run on.
    kit::PlaySound(h, kit::kPlayOnce, 1);
    const std::vector<float> out = Mix(1000);
    EXPECT_NEAR(out[2 * 0], 0.3f, 1e-6);
    EXPECT_NEAR(out[2 * 898], 0.3f, 1e-6);
    EXPECT_NEAR(out[2 * 899], 0.2f, 1e-6);  // the voice started second ends
    EXPECT_NEAR(out[2 * 998], 0.2f, 1e-6);
    EXPECT_NEAR(out[2 * 999], 0.1f, 1e-6);  // the newest voice ends; the restarted one plays its last frame
    EXPECT_EQ(kit::IsSoundPlaying(h), 0);

    // One buffer (and a count of 0 or less, which counts as one): a second play restarts.
    for (int32_t buffers : {1, 0, -3}) {
        const int32_t single = Load(WriteSound("dc.wav", Constant(1000, 0.1f), 1, kMixRate), buffers);
        kit::PlaySound(single, kit::kPlayOnce, 1);
        kit::PlaySound(single, kit::kPlayOnce, 1);
        EXPECT_NEAR(Mix(1)[0], 0.1f, 1e-6) << buffers;
        kit::StopSound(single);
    }
}

TEST_F(Sound, APlayedOnceSoundStopsAfterItsLengthAndALoopDoesNot) {
    const std::string path = WriteSound("short.wav", Constant(480, 0.5f), 1, kMixRate);
    const int32_t once = Load(path), loop = Load(path);
    EXPECT_EQ(kit::IsSoundPlaying(once), 0);
    kit::PlaySound(once, kit::kPlayOnce, 1);
    kit::PlaySound(loop, kit::kPlayLoop, 1);
    Mix(479);
    EXPECT_EQ(kit::IsSoundPlaying(once), 1);
    Mix(1);
    EXPECT_EQ(kit::IsSoundPlaying(once), 0);
    Mix(48000);
    EXPECT_EQ(kit::IsSoundPlaying(loop), 1);
    EXPECT_EQ(Mix(1)[0], 0.5f);  // only the loop is heard
    EXPECT_EQ(kit::StopSound(loop), 0);
    EXPECT_EQ(kit::IsSoundPlaying(loop), 0);
    EXPECT_EQ(Mix(1)[0], 0.0f);
}

TEST_F(Sound, ALoopingVoiceReturnsToTheLoopStart) {
    const int32_t h = Load(WriteSound("ramp.wav", Ramp(1000), 1, kMixRate));
    ASSERT_GT(h, 0);
    // 10 ms = 480 frames at the mix rate.
    EXPECT_EQ(kit::SetSoundLoopStart(10, h), 0);
    kit::PlaySound(h, kit::kPlayLoop, 1);
    std::vector<float> out = Mix(2000);
    EXPECT_FLOAT_EQ(out[2 * 999], 0.999f);
    EXPECT_FLOAT_EQ(out[2 * 1000], 0.480f);  // first repeat
    EXPECT_FLOAT_EQ(out[2 * 1519], 0.999f);
    EXPECT_FLOAT_EQ(out[2 * 1520], 0.480f);  // and every one after it
    // A new loop start applies at the next repeat; -1 and a start past the end both mean frame 0.
    for (int32_t ms : {-1, 500}) {
        kit::StopSound(h);
        kit::SetSoundLoopStart(10, h);
        kit::PlaySound(h, kit::kPlayLoop, 1);
        Mix(900);
        kit::SetSoundLoopStart(ms, h);
        out = Mix(200);
        EXPECT_FLOAT_EQ(out[2 * 99], 0.999f) << ms;
        EXPECT_FLOAT_EQ(out[2 * 100], 0.0f) << ms;
        EXPECT_FLOAT_EQ(out[2 * 101], 0.001f) << ms;
    }
}

TEST_F(Sound, PlayingWithoutFromStartResumesWhereTheSoundWasStopped) {
    const int32_t h = Load(WriteSound("ramp.wav", Ramp(1000), 1, kMixRate));
    kit::PlaySound(h, kit::kPlayOnce, 1);
    Mix(250);
    kit::StopSound(h);
    kit::PlaySound(h, kit::kPlayOnce, 0);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.25f);
    kit::PlaySound(h, kit::kPlayOnce, 1);  // a second voice, from the start
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.251f);    // 0.251 from the resumed voice, 0 from the new one
}

TEST_F(Sound, VolumeIsInHundredthsOfADecibel) {
    const int32_t h = Load(WriteSound("dc.wav", Constant(48000, 0.5f), 1, kMixRate));
    struct Case {
        int32_t volume;
        double gain;
    };
    const Case cases[] = {{10000, 1.0}, {5000, std::pow(10.0, -2.5)}, {8000, 0.1}, {0, 0.0}, {-20, 0.0},
                          {12000, 1.0}};
    for (const Case& c : cases) {
        EXPECT_EQ(kit::SetSoundVolume(c.volume, h), 0);
        kit::PlaySound(h, kit::kPlayOnce, 1);
        const std::vector<float> out = Mix(1);
        EXPECT_NEAR(out[0], 0.5 * c.gain, 1e-7) << c.volume;
        EXPECT_NEAR(out[1], 0.5 * c.gain, 1e-7) << c.volume;
        kit::StopSound(h);
    }
    // A change reaches voices that are already playing.
    kit::SetSoundVolume(10000, h);
    kit::PlaySound(h, kit::kPlayLoop, 1);
    EXPECT_EQ(Mix(1)[0], 0.5f);
    kit::SetSoundVolume(6000, h);
    EXPECT_NEAR(Mix(1)[0], 0.005f, 1e-7);
}

TEST_F(Sound, PanIsConstantPowerWithUnityInTheCentre) {
    const int32_t h = Load(WriteSound("dc.wav", Constant(48000, 0.5f), 1, kMixRate));
    const double r2 = std::sqrt(2.0),
                 q = std::numbers::pi / 8;  // pan 5000 is the angle 3q, -5000 the angle q
    struct Case {
        int32_t pan;
        double left, right;
    };
    const Case cases[] = {{0, 1, 1},
                          {-10000, 1, 0},
                          {10000, 0, 1},
                          {-20000, 1, 0},
                          {5000, r2 * std::cos(3 * q), 1},
                          {-5000, 1, r2 * std::sin(q)}};
    kit::PlaySound(h, kit::kPlayLoop, 1);
    for (const Case& c : cases) {
        EXPECT_EQ(kit::SetSoundPan(c.pan, h), 0);
        const std::vector<float> out = Mix(1);
        EXPECT_NEAR(out[0], 0.5 * c.left, 1e-6) << c.pan;
        EXPECT_NEAR(out[1], 0.5 * c.right, 1e-6) << c.pan;
    }
    // Volume and pan multiply.
    kit::SetSoundPan(-10000, h);
    kit::SetSoundVolume(8000, h);
    const std::vector<float> out = Mix(1);
    EXPECT_NEAR(out[0], 0.05, 1e-7);
    EXPECT_EQ(out[1], 0.0f);
}

TEST_F(Sound, ACopySharesTheSamplesButPlaysOnItsOwn) {
    const int32_t original = Load(WriteSound("dc.wav", Constant(1000, 0.1f), 1, kMixRate));
    const int32_t copy = Keep(kit::CopySound(original, 3));
    ASSERT_GT(copy, 0);
    EXPECT_NE(copy, original);
    // Three voices each: six overlapping plays sound together.
    for (int i = 0; i < 3; ++i) {
        kit::PlaySound(original, kit::kPlayOnce, 1);
        kit::PlaySound(copy, kit::kPlayOnce, 1);
    }
    EXPECT_NEAR(Mix(1)[0], 0.6f, 1e-6);
    // Stopping, volume and pan of one handle leave the other alone.
    kit::StopSound(copy);
    EXPECT_EQ(kit::IsSoundPlaying(copy), 0);
    EXPECT_EQ(kit::IsSoundPlaying(original), 1);
    kit::SetSoundVolume(0, original);
    kit::PlaySound(copy, kit::kPlayOnce, 1);
    EXPECT_NEAR(Mix(1)[0], 0.1f, 1e-6);
    // The copy keeps the samples after the original is released.
    EXPECT_EQ(kit::ReleaseHandle(original), 0);
    EXPECT_EQ(kit::IsSoundPlaying(original), -1);
    EXPECT_EQ(kit::CopySound(original, 3), -1);
    const int32_t second = Keep(kit::CopySound(copy, 3));
    kit::StopSound(copy);
    kit::PlaySound(second, kit::kPlayOnce, 1);
    EXPECT_NEAR(Mix(1)[0], 0.1f, 1e-6);
}

TEST_F(Sound, ReleasingAndShuttingDownSilenceTheVoices) {
    const std::string path = WriteSound("dc.wav", Constant(48000, 0.25f), 1, kMixRate);
    const int32_t a = kit::LoadSound(path.c_str(), 3, -1);
    const int32_t b = Load(path);
    kit::PlaySound(a, kit::kPlayLoop, 1);
    kit::PlaySound(b, kit::kPlayLoop, 1);
    EXPECT_EQ(Mix(1)[0], 0.5f);
    EXPECT_EQ(kit::ReleaseHandle(a), 0);
    EXPECT_EQ(Mix(1)[0], 0.25f);
    kit::detail::ShutdownMixer();
    EXPECT_EQ(kit::IsSoundPlaying(b), 0);
    EXPECT_EQ(Mix(4), std::vector<float>(8, 0.0f));
    // The handle still plays after a shutdown of the mixer.
    kit::PlaySound(b, kit::kPlayOnce, 1);
    EXPECT_EQ(Mix(1)[1], 0.25f);
}

// A sound's samples as the mixer holds them, read back through a mix of it alone.
TEST_F(Sound, ASoundAloneAtFullVolumePassesTheLimiterBitForBit) {
    std::vector<float> full = Sine(4800, kMixRate, 1.0f, 2);
    full[200] = 1.0f;  // full scale exactly
    full[201] = -1.0f;
    const int32_t sound = Load(WriteSound("full.wav", full, 2, kMixRate));
    ASSERT_EQ(kit::PlaySound(sound, kit::kPlayOnce, 1), 0);
    std::vector<float> heard;
    for (int32_t block : {1, 799, 800, 1024, 2176}) {
        const std::vector<float> part = Mix(block);
        heard.insert(heard.end(), part.begin(), part.end());
    }
    ASSERT_EQ(heard.size(), full.size());
    for (size_t i = 0; i < full.size(); ++i) ASSERT_EQ(heard[i], full[i]) << "sample " << i;
}

// Two sounds peaking at 0.92 started together (the lever click and the reel start), and one
// started over another already playing: the sum would clip; the limited mix stays below full
// scale, moves by no larger a step than the sum itself (plus the gain's own ramp), and once the
// overlap is over the survivor passes unchanged again.
TEST_F(Sound, OverlappingSoundsAreLimitedWithoutClippingOrJumps) {
    constexpr float kPeak = 0.92f;
    const std::vector<float> tone = Sine(9600, kMixRate, kPeak, 1);
    std::vector<float> click(2400, 0.0f);  // a square burst: full steps of 0.92
    for (size_t k = 0; k < click.size(); ++k) click[k] = (k / 48) % 2 ? -kPeak : kPeak;
    const int32_t toneSound = Load(WriteSound("tone92.wav", tone, 1, kMixRate));
    const int32_t clickSound = Load(WriteSound("click92.wav", click, 1, kMixRate));
    struct Case {
        const char* name;
        int32_t clickAfterFrames;  // the click starts this many frames after the tone
        int32_t block;             // frames per mix call
    };
    for (const Case& c : {Case{"together", 0, 800}, Case{"over a playing tone", 1600, 1024},
                          Case{"small blocks", 3200, 64}}) {
        SCOPED_TRACE(c.name);
        kit::detail::ShutdownMixer();
        std::vector<float> heard, sum;
        kit::PlaySound(toneSound, kit::kPlayOnce, 1);
        int32_t frame = 0;
        auto mix = [&](int32_t frames) {
            const std::vector<float> part = Mix(frames);
            heard.insert(heard.end(), part.begin(), part.end());
            for (int32_t k = 0; k < frames; ++k, ++frame) {
                const int32_t ck = frame - c.clickAfterFrames;
                const float both = tone[frame] + (ck >= 0 && ck < int32_t(click.size()) ? click[ck] : 0.0f);
                sum.insert(sum.end(), {both, both});
            }
        };
        while (frame < c.clickAfterFrames) mix(std::min(c.block, c.clickAfterFrames - frame));
        kit::PlaySound(clickSound, kit::kPlayOnce, 1);
        while (frame < int32_t(tone.size())) mix(std::min(c.block, int32_t(tone.size()) - frame));

        float peak = 0.0f, largestStep = 0.0f, largestSumStep = 0.0f;
        int32_t over = 0;
        for (size_t i = 0; i < heard.size(); ++i) {
            peak = std::max(peak, std::fabs(heard[i]));
            over += std::fabs(sum[i]) > 1.0f;
            if (i >= 2) {
                largestStep = std::max(largestStep, std::fabs(heard[i] - heard[i - 2]));
                largestSumStep = std::max(largestSumStep, std::fabs(sum[i] - sum[i - 2]));
            }
        }
        EXPECT_GT(over, 1000);  // the unlimited sum would clip this often
        EXPECT_LE(peak, kit::detail::Limiter::kCeiling + 1e-6f);  // the ceiling, up to rounding
        EXPECT_LE(largestStep, largestSumStep + 2.0f * kPeak / kit::detail::Limiter::kAttackFrames);
        // 100 ms after the click ends the gain is back at 1: the tone's own samples again.
        const size_t after = 2 * size_t(c.clickAfterFrames + int32_t(click.size()) + kMixRate / 10);
        for (size_t i = after; i < heard.size(); ++i) ASSERT_EQ(heard[i], sum[i]) << "sample " << i;
    }
}

TEST_F(Sound, MasterVolumeScalesTheMixAndMuteSilencesIt) {
    const int32_t sound = Load(WriteSound("half.wav", Constant(100, 0.5f), 1, kMixRate));
    kit::PlaySound(sound, kit::kPlayLoop, 1);
    struct Case {
        int32_t percent;
        bool mute;
        float expected;
        int32_t reported;
    };
    for (const Case& c : {Case{50, false, 0.125f, 50}, Case{120, false, 0.5f, 100}, Case{-3, false, 0.0f, 0},
                          Case{100, true, 0.0f, 100}, Case{100, false, 0.5f, 100}}) {
        kit::SetMasterVolume(c.percent);
        kit::SetMute(c.mute);
        EXPECT_EQ(kit::GetMasterVolume(), c.reported);
        EXPECT_EQ(kit::IsMuted(), c.mute);
        EXPECT_FLOAT_EQ(Mix(1)[0], c.expected) << c.percent << (c.mute ? " muted" : "");
    }
}

TEST_F(Sound, ReleasingWhileTheAudioThreadMixesIsSafe) {
    const std::string path = WriteSound("dc.wav", Constant(4800, 0.1f), 1, kMixRate);
    std::atomic<bool> stop{false};
    std::thread audio([&stop] {
        std::vector<float> out(2 * 256);
        while (!stop.load()) kit::detail::MixAudio(out.data(), 256);
    });
    for (int i = 0; i < 200; ++i) {
        const int32_t h = kit::LoadSound(path.c_str(), 3, -1);
        const int32_t c = kit::CopySound(h, 3);
        kit::PlaySound(h, kit::kPlayLoop, 1);
        kit::PlaySound(c, kit::kPlayOnce, 1);
        kit::SetSoundVolume(9000, c);
        kit::ReleaseHandle(h);
        kit::ReleaseHandle(c);
    }
    stop = true;
    audio.join();
    EXPECT_EQ(Mix(1)[0], 0.0f);
}

TEST_F(Sound, BackgroundLoadsFinishAndFailuresReportMinusOne) {
    const std::string good = WriteSound("bg.wav", Constant(4410, 0.5f), 1, 44100);
    const std::string corrupt = WriteBytes("bg_corrupt.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunk"s);
    kit::SetAsyncLoading(1);
    const int32_t ok = Load(good), missing = Load(good + ".missing"), bad = Load(corrupt);
    kit::SetAsyncLoading(0);
    for (int32_t h : {ok, missing, bad}) ASSERT_GT(h, 0) << "background loads return a handle at once";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (kit::GetPendingLoadCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(kit::GetPendingLoadCount(), 0);
    EXPECT_EQ(kit::IsHandleLoading(ok), 0);
    EXPECT_EQ(kit::IsHandleLoading(missing), -1);
    EXPECT_EQ(kit::IsHandleLoading(bad), -1);
    EXPECT_EQ(kit::PlaySound(missing, kit::kPlayOnce, 1), -1);
    EXPECT_EQ(kit::CopySound(bad, 3), -1);
    EXPECT_EQ(PlayThrough(ok, kMixRate).size(), 2u * 4800);
    EXPECT_GT(Keep(kit::CopySound(ok, 3)), 0);
}

TEST_F(Sound, MissingEmptyAndCorruptFilesGiveMinusOne) {
    const std::string header = WriteSound("noframes.wav", {}, 1, kMixRate);
    const std::string paths[] = {
        TestTemp() + "sound_nothing_here.wav",
        WriteBytes("empty.wav", ""),
        WriteBytes("noise.ogg", "OggS\0\x02 not really a stream"s),
        WriteBytes("text.mp3", "this is no sound at all\n"),
        header,                // a valid header with no frames
        TestTemp(),  // a directory
    };
    for (const std::string& path : paths) EXPECT_EQ(Load(path), -1) << path;
    EXPECT_EQ(kit::LoadSound(nullptr, 3, -1), -1);
}

TEST_F(Sound, BadHandlesAndArgumentsGiveMinusOne) {
    const int32_t released =
        kit::LoadSound(WriteSound("dc.wav", Constant(100, 0.1f), 1, kMixRate).c_str(), 3, -1);
    kit::ReleaseHandle(released);
    const std::string text = WriteBytes("file.txt", "x");
    const int32_t file = kit::FileOpen(text.c_str(), 0);  // a handle of another kind
    for (int32_t bad : {-1, 0, 12345, released, file}) {
        EXPECT_EQ(kit::CopySound(bad, 3), -1) << bad;
        EXPECT_EQ(kit::PlaySound(bad, kit::kPlayOnce, 1), -1) << bad;
        EXPECT_EQ(kit::StopSound(bad), -1) << bad;
        EXPECT_EQ(kit::IsSoundPlaying(bad), -1) << bad;
        EXPECT_EQ(kit::SetSoundVolume(10000, bad), -1) << bad;
        EXPECT_EQ(kit::SetSoundPan(0, bad), -1) << bad;
        EXPECT_EQ(kit::SetSoundLoopStart(0, bad), -1) << bad;
    }
    kit::ReleaseHandle(file);
    const int32_t h = Load(WriteSound("dc.wav", Constant(100, 0.1f), 1, kMixRate));
    for (int32_t type : {0, 2, 4, -1}) EXPECT_EQ(kit::PlaySound(h, type, 1), -1) << type;
    EXPECT_EQ(kit::IsSoundPlaying(h), 0);
    for (int32_t mode : {0, 1, 2, 3}) EXPECT_EQ(kit::SetSoundKeepMode(mode), 0);
    for (int32_t mode : {-1, 4}) EXPECT_EQ(kit::SetSoundKeepMode(mode), -1);
    kit::SetSoundKeepMode(0);
}

}  // namespace
