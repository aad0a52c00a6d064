// The decoded size the authors' tools read from a header is the charge the kit makes when it
// loads the same file: pictures of every format, sounds of every rate, channel count and coder.
#include "platform/decoded_size.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/decode_budget.h"
#include "platform/kit.h"
#include "support/TestTemp.h"

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, closed at the end of its statement, so the file is complete on disk
// before the path is returned.
std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = TestTemp() + "decoded_" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Low byte first: 300 (0x012C) gives the bytes 2C 01. The result has two characters even when one
// is zero, since it is built from a character list and not from a C string.
std::string Le16(int v) { return {char(v & 0xFF), char(v >> 8 & 0xFF)}; }
std::string Le32(int v) { return Le16(v & 0xFFFF) + Le16(v >> 16 & 0xFFFF); }

// An uncompressed 24-bit TGA, bottom-up, all grey.
std::string Tga(int w, int h) {
    std::string b(18, '\0');
    // Type 2 is uncompressed true colour. Width and height go in bytes 12 to 15; byte 17 stays
    // zero, which puts the first row at the bottom.
    b[2] = 2;
    b.replace(12, 4, Le16(w) + Le16(h));
    b[16] = 24;
    return b + std::string(size_t(w) * h * 3, '\x80');
}

// A 24-bit BMP with rows padded to 4 bytes.
std::string Bmp(int w, int h) {
    // Rounds up to a multiple of 4: 13 pixels take 39 bytes, so the row becomes 40.
    const int row = (w * 3 + 3) / 4 * 4;
    // The pixels begin at byte 54, after the 14-byte file header and the 40-byte info header.
    std::string b = "BM" + Le32(54 + row * h) + Le32(0) + Le32(54);
    b += Le32(40) + Le32(w) + Le32(h) + Le16(1) + Le16(24) + Le32(0) + Le32(row * h) + Le32(2835) + Le32(2835) +
         Le32(0) + Le32(0);
    return b + std::string(size_t(row) * h, '\x40');
}

// Writes a sine of `frames` frames with libsndfile; "" when it cannot write the format.
std::string Sound(const std::string& name, int format, int channels, int rate, int frames) {
    const std::string path = TestTemp() + "decoded_" + name;
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    if (!sf_format_check(&info)) return "";
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return "";
    std::vector<float> samples(size_t(frames) * channels);
    // The samples are interleaved, and the integer division gives all channels of a frame the same
    // value.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.4f * std::sin(0.05f * float(i / channels));
    // The count is in frames, not in single samples. The file is complete only after the close
    // below, so the path is returned after it.
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    return path;
}

// Runs each test on a freshly started headless kit with loading in the foreground, as Charged
// compares the budget immediately before and after a load.
class DecodedSize : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SelectBackend(kit::Backend::Headless);
        ASSERT_EQ(kit::KitInit(), 0);
        kit::SetAsyncLoading(0);
    }
    void TearDown() override { kit::KitEnd(); }

    // What loading `path` takes from the decode budget while the handle lives.
    static int64_t Charged(const std::string& path, bool picture) {
        const int64_t before = kit::detail::DecodedBudgetLeft();
        const int32_t handle = picture ? kit::LoadImage(path.c_str()) : kit::LoadSound(path.c_str());
        // EXPECT and not ASSERT: a fatal assertion can't be used in a function that returns a
        // value, so the reading below goes on after a failed load.
        EXPECT_NE(handle, -1) << path;
        const int64_t charged = before - kit::detail::DecodedBudgetLeft();
        // Released only after the second reading, since a release before it could hide the charge.
        kit::ReleaseHandle(handle);
        return charged;
    }
};

TEST_F(DecodedSize, PicturesAreChargedWhatTheirHeaderSays) {
    const std::string png = std::string(PACHISLOT_SOURCE_DIR) + "/tests/fixtures/game/data/picture/digits.png";
    const std::vector<std::string> paths = {png, Write("odd.tga", Tga(37, 11)), Write("odd.bmp", Bmp(13, 7))};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const int64_t figure = kit::DecodedPictureBytes(path);
        EXPECT_GT(figure, 0);
        EXPECT_EQ(figure, Charged(path, true));
    }
    // Four bytes a pixel although the file stores three: 37 x 11 pixels give 1628.
    EXPECT_EQ(kit::DecodedPictureBytes(paths[1]), 37 * 11 * 4);
    // Starts at 1: the first path is the fixture in the source tree and must not be deleted.
    for (size_t i = 1; i < paths.size(); ++i) fs::remove(paths[i]);
}

TEST_F(DecodedSize, SoundsAreChargedTheirFramesAtTheMixingRate) {
    const struct {
        const char* name;
        int format, channels, rate, frames;
    } kCases[] = {
        {"mix.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 48000, 4800},
        {"cd.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 4410},
        {"three.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 3, 22050, 1001},
        {"slow.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 7, 9},  // rounded up: 61714.3 frames
        {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 44100, 4410},
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 22050},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = Sound(c.name, c.format, c.channels, c.rate, c.frames);
        if (path.empty()) {
            std::printf("this libsndfile cannot write %s; skipped\n", c.name);
            continue;
        }
        const int64_t figure = kit::DecodedSoundBytes(path);
        EXPECT_EQ(figure, Charged(path, false));
        // For Vorbis only the agreement of figure and charge is checked, not an exact frame count.
        if (c.format != (SF_FORMAT_OGG | SF_FORMAT_VORBIS)) {
            // Eight bytes a frame whatever the channel count, with the frames rounded up: 9 frames
            // at 7 Hz give (432000 + 6) / 7 = 61715 frames, so 493720 bytes.
            EXPECT_EQ(figure, 8 * ((int64_t(c.frames) * 48000 + c.rate - 1) / c.rate));
        }
        fs::remove(path);
    }
}

TEST_F(DecodedSize, WhatIsNoPictureOrSoundHasNoFigure) {
    const std::string text = Write("text.csv", "#sysData,flags,2\n");
    // Only the eight-byte PNG signature, with no header chunk after it to give a width and height.
    const std::string noSize = Write("head.png", std::string("\x89PNG\r\n\x1a\n", 8));
    const std::string ogg = Write("other.ogg", "OggS" + std::string(60, '\0'));  // no Vorbis packet
    EXPECT_EQ(kit::DecodedPictureBytes(text), -1);
    EXPECT_EQ(kit::DecodedPictureBytes(noSize), -1);
    EXPECT_EQ(kit::DecodedSoundBytes(text), -1);
    EXPECT_EQ(kit::DecodedSoundBytes(ogg), -1);
    EXPECT_EQ(kit::DecodedSoundBytes(TestTemp() + "decoded_missing.wav"), -1);
    for (const std::string& path : {text, noSize, ogg}) fs::remove(path);
}

}  // namespace
