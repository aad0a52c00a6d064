// Helpers shared by the menu tests: key counters with an input mode, a clock the test moves,
// and a headless frame whose back buffer the test reads back pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>

#include "menu/MenuInput.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "support/TestWorkDir.h"

namespace menutest {

// Key counters the test steps frame by frame, and the input mode the menu sets.
class TestInput : public IMenuInput {
public:
    int32_t KeyCount(int32_t key) const override { return counts[static_cast<size_t>(key & 0xFF)]; }
    int32_t GetInputMode() const override { return mode; }
    void SetInputMode(int32_t m) override { mode = m; }

    // The counters of the next frame: the given keys went down in it, every other key is up.
    void Press(std::initializer_list<int32_t> keys) {
        counts.fill(0);
        for (int32_t k : keys) counts[static_cast<size_t>(k)] = 1;
    }

    std::array<int32_t, 256> counts{};
    int32_t mode = 0;
};

// The back buffer of one headless frame drawn by `draw`, readable after the frame.
class Frame {
public:
    explicit Frame(const std::function<void()>& draw) {
        const std::string shot = testsupport::WorkDir() + "/menu_frame.png";
        std::remove(shot.c_str());
        kit::headless::ResetOptions();
        kit::headless::AddScreenshot(0, shot);
        kit::SelectBackend(kit::Backend::Headless);
        EXPECT_EQ(kit::KitInit(), 0);
        kit::ClearDrawTarget();
        draw();
        kit::PresentFrame();
        kit::KitEnd();
        pixels_ = kit::LoadPixelImage(shot.c_str());
        EXPECT_GT(pixels_, 0);
    }
    ~Frame() { kit::DeletePixelImage(pixels_); }

    uint32_t At(int32_t x, int32_t y) const {
        int32_t r = 0, g = 0, b = 0, a = 0;
        kit::GetPixel(pixels_, x, y, &r, &g, &b, &a);
        return static_cast<uint32_t>(r << 16 | g << 8 | b);
    }
    // Pixels of the rectangle [x1, x2) x [y1, y2) for which `test` holds.
    int32_t Count(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  const std::function<bool(uint32_t)>& test) const {
        int32_t n = 0;
        for (int32_t y = y1; y < y2; ++y) {
            for (int32_t x = x1; x < x2; ++x) n += test(At(x, y));
        }
        return n;
    }

private:
    int32_t pixels_ = -1;
};

inline bool IsRed(uint32_t c) { return (c >> 16) > 200 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) < 60; }
inline bool IsWhite(uint32_t c) { return (c >> 16) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 200; }

}  // namespace menutest
