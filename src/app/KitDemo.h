// KitDemo.h: a demonstration of the kit that the program shows until the slot game takes its
// place. It uses only kit.h: pictures from machine/demo/ scaled and blended in several modes, an
// alpha screen drawn onward premultiplied, text in English and Japanese, a chime on Space or
// Return (or a touch) and the touch points as they arrive. Escape quits.
//
// Paths are relative to the working directory, the machine folder (demo/...).
#pragma once

#include <cstdint>

class CKitDemo {
public:
    CKitDemo() = default;
    ~CKitDemo();
    CKitDemo(const CKitDemo&) = delete;
    CKitDemo& operator=(const CKitDemo&) = delete;

    // Loads the pictures, fonts and the chime. A file that cannot be loaded is logged and its
    // part of the screen stays empty; false when any was missing.
    bool Load();
    // One frame of input and animation after ProcessWindowMessages; false when the demo ends.
    bool Update();
    // Draws the frame into the back buffer (cleared by the caller).
    void Draw();

private:
    void DrawTitle();
    void DrawBlendPanels();
    void DrawScalingPanels();
    void DrawAlphaScreen();
    void DrawSymbols();
    void DrawFilterPanels();
    void DrawTouches();
    void DrawFooter();
    void DrawLabel(int32_t x, int32_t y, const char* text, uint32_t colour = 0xFFFFFF);
    void DrawCentredLabel(int32_t centreX, int32_t y, const char* text);
    void DrawHeading(int32_t x, int32_t y, const char* text);
    void PlayChime(int32_t pan);
    void ReleaseAll();

    int32_t backdrop_ = -1, stripes_ = -1, orb_ = -1, star_ = -1, seven_ = -1, cherry_ = -1;
    int32_t titleFont_ = -1, labelFont_ = -1;
    int32_t chime_ = -1;
    int32_t screen_ = -1;        // the alpha screen
    int32_t filterScreen_ = -1;  // where BlendImages writes, shown scaled
    int64_t frame_ = 0;
    int32_t chimes_ = 0;
    int32_t lastTouchCount_ = 0;
    uint8_t keys_[256] = {};
    uint8_t previousKeys_[256] = {};
};
