// The pictures of Lantern Tide stay exactly as they are: one scripted session of the bundled
// machine (tests/support/LanternTidePlay.h) is played by the headless driver, and the pixels of
// the back buffer at chosen frames - normal play, a reach, the BIG fanfare, BIG and JAC games,
// every page of the menu - must hash to the values recorded from the compositor as it draws
// today. Any change of a blend result, a skipped draw that mattered or a draw in the wrong
// order shows as a changed hash. When a picture is meant to change, look at the screenshots the
// test leaves in its work folder and record the new hashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "support/LanternTidePlay.h"

namespace {

namespace fs = std::filesystem;

struct Checkpoint {
    int32_t frame;
    const char* what;
    uint64_t hash;  // FNV-1a of the frame's pixels, 0xRRGGBB each, row by row
};

// clang-format off
const Checkpoint kCheckpoints[] = {
    {0,    "the loading screen",                        0xD693295A59E1583Full},
    {90,   "normal play, the reels spinning",           0x2D14FEE0CC49FB0Full},
    {150,  "normal play, the reels at rest",            0x4FF20DC0A0915286ull},
    {214,  "a BIG reach, the last reel spinning",       0xB92800C902839446ull},
    {300,  "the BIG fanfare",                           0x484CCECE3C679196ull},
    {530,  "a BIG game, the reels spinning",            0x2086C867D3FEAD67ull},
    {590,  "a BIG game paying out",                     0x5DE3F44339E2DD1Cull},
    {2830, "JAC-in",                                    0xC04806E7C6E3FC17ull},
    {2880, "a JAC game, the reels spinning",            0x09E6E625474D59A7ull},
    {2950, "a JAC game paying out",                     0x741632270BE89DFEull},
    {3330, "the menu: How to play",                     0xACC200895AA0AF32ull},
    {3370, "the menu: Stop History",                    0x87A7A40A11D90E1Dull},
    {3410, "the menu: Bonus History",                   0x31512E5B55BA861Cull},
    {3450, "the menu: Reach-pattern Collection",        0xBD9E2E4E0011A53Full},
    {3490, "the menu: Credits / Licenses",              0x79D0A6D965553548ull},
    {3530, "the menu: Credits / Licenses, paged down",  0xD3205F28052ED52Aull},
    {3570, "the game screen after the menu",            0xA2885EFD38620C0Eull},
};
// clang-format on

uint64_t HashOf(const headlessrun::Shot& shot) {
    uint64_t h = 14695981039346656037ull;
    for (int32_t y = 0; y < 1080; ++y) {
        for (int32_t x = 0; x < 1920; ++x) {
            const uint32_t p = shot.At(x, y);
            for (int shift : {16, 8, 0}) {
                h ^= (p >> shift) & 0xFF;
                h *= 1099511628211ull;
            }
        }
    }
    return h;
}

class FramePixels : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(testsupport::WorkDir()) / "FramePixels";
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(PACHISLOT_SOURCE_DIR) / "machine", root / "machine", fs::copy_options::recursive);
    }
    fs::path root;
};

TEST_F(FramePixels, TheScriptedSessionOfLanternTideDrawsTheRecordedPictures) {
    headlessrun::Write(root / "input.txt", lanterntide::SessionScript());
    int32_t last = 0;
    std::vector<std::string> argv = {headlessrun::kDriver,
                                     "--machine",
                                     (root / "machine").string(),
                                     "--seed",
                                     std::to_string(lanterntide::kSeed),
                                     "--input",
                                     (root / "input.txt").string()};
    for (const Checkpoint& c : kCheckpoints) {
        argv.insert(argv.end(),
                    {"--screenshot", std::to_string(c.frame) + ":" +
                                         (root / ("frame" + std::to_string(c.frame) + ".png")).string()});
        last = std::max(last, c.frame);
    }
    argv.insert(argv.end(), {"--frames", std::to_string(last + 1)});
    ASSERT_EQ(testsupport::RunProgram(argv), 0);

    for (const Checkpoint& c : kCheckpoints) {
        const headlessrun::Shot shot(root / ("frame" + std::to_string(c.frame) + ".png"));
        ASSERT_TRUE(shot.Exists()) << "frame " << c.frame;
        const uint64_t hash = HashOf(shot);
        char text[32];
        std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(hash));
        EXPECT_EQ(hash, c.hash) << "frame " << c.frame << " (" << c.what << ") hashes to " << text;
    }
}

}  // namespace
