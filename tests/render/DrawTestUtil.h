// Helpers for the render tests that check drawn pixels: a small headless back buffer, pictures
// with alpha written by the test, and a look at the pixels of the back buffer (through the
// headless backend's screenshot) or of any screen (copied onto the back buffer first).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "RenderTestUtil.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "support/TestImages.h"

namespace render_test {

// An uncompressed 32-bit TGA (origin top left) of w x h pixels, pixel(x, y) giving 0xAARRGGBB.
inline std::string WriteTgaWithAlpha(const std::string& name, int w, int h,
                                     const std::function<uint32_t(int, int)>& pixel) {
    return testsupport::WriteFile(name, testsupport::TgaBytesArgb(w, h, pixel));
}

// The pixels of the back buffer at one moment, as 0xRRGGBB.
class BackBufferShot {
public:
    BackBufferShot() {
        const std::string path = testsupport::WorkDir() + "/backbuffer.png";
        std::remove(path.c_str());
        kit::headless::AddScreenshot(kit::headless::FrameCount(), path);
        kit::PresentFrame();
        kit::headless::ResetOptions();
        image_ = kit::LoadPixelImage(path.c_str());
        EXPECT_GT(image_, 0) << "no screenshot";
    }
    ~BackBufferShot() { kit::DeletePixelImage(image_); }
    BackBufferShot(const BackBufferShot&) = delete;
    BackBufferShot& operator=(const BackBufferShot&) = delete;

    uint32_t At(int x, int y) const {
        int32_t r = 0, g = 0, b = 0, a = 0;
        if (kit::GetPixel(image_, x, y, &r, &g, &b, &a) != 0) return 0xDEADBEEF;
        return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    }

private:
    int32_t image_ = -1;
};

// Stores of the effect engine plus a started headless kit with a w x h back buffer, cleared to
// black and the draw target. The kit is ended after each test (which releases every handle).
class HeadlessDrawing : public EffectStores {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 100;

    void SetUp() override {
        kit::headless::ResetOptions();
        kit::SelectBackend(kit::Backend::Headless);
        kit::SetScreenMode(kWidth, kHeight, 32, 60);
        ASSERT_EQ(kit::KitInit(), 0);
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::ClearDrawTarget();
    }
    void TearDown() override {
        kit::KitEnd();
        kit::SetScreenMode(1920, 1080, 32, 60);
    }

    // The back buffer's pixels now.
    static uint32_t Pixel(int x, int y) { return BackBufferShot().At(x, y); }

    // Copies a screen onto the (cleared) back buffer without blending, so that its pixels can be
    // looked at; the draw target is the back buffer afterwards.
    static void ShowScreen(int32_t screen) {
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::ClearDrawTarget();
        kit::SetBlendMode(kit::kBlendNone, 255);
        kit::SetDrawBrightness(255, 255, 255);
        kit::DrawImage(0, 0, screen, 0);
    }
};

}  // namespace render_test
