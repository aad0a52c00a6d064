/*
 * Draws the frame shared by the pages, works out where Left and Right lead, and places text by its
 * measured width. A page calls DrawBase first, since it sets the target and blend mode that later
 * drawing inherits. The text helpers measure before they draw, so a failed measurement leaves the
 * screen untouched.
 */
#include "menu/MenuElements.h"

#include "platform/kit.h"

namespace {

constexpr int32_t kBaseX = 161;
constexpr int32_t kBaseY = 180;
constexpr int32_t kTitleAreaLeft = 255;  // the title is centred in 792 pixels from here
constexpr int32_t kTitleAreaWidth = 792;
constexpr int32_t kTitleY = 206;

// The ring, in the order Right walks it.
constexpr int32_t kRing[] = {kMenuPageLicenses, kMenuPageHowTo, kMenuPageReelHistory, kMenuPageBonusHistory,
                             kMenuPageReachCollection};
// Must equal the number of entries in kRing, as it bounds the search and the wrap-around.
constexpr int32_t kRingSize = 5;

}  // namespace

bool IMenuElements::DrawBase(int32_t alpha, int32_t screen) const {
    kit::SetDrawTarget(screen);
    kit::SetBlendMode(kit::kBlendAlpha, alpha);
    kit::DrawImage(kBaseX, kBaseY, basePicture, 1);
    const int32_t w = menutext::Width(title, titleFont);
    if (w == -1) return false;
    // A 200-pixel title starts at (792 - 200) / 2 + 255 = 551, which puts its middle at 651.
    kit::DrawTextWithFont((kTitleAreaWidth - w) / 2 + kTitleAreaLeft, kTitleY, title.c_str(), kMenuWhite,
                          titleFont);
    return true;
}

int32_t IMenuElements::RingNeighbour(int32_t type, int32_t key) {
    for (int32_t i = 0; i < kRingSize; ++i) {
        if (kRing[i] != type) continue;
        if (key == kit::KEY_RIGHT) return kRing[(i + 1) % kRingSize];
        // Adding kRingSize - 1 steps back without a negative index: from entry 0, (0 + 4) % 5 = 4,
        // the last page.
        if (key == kit::KEY_LEFT) return kRing[(i + kRingSize - 1) % kRingSize];
        return kMenuPageNone;
    }
    return kMenuPageNone;
}

namespace menutext {

int32_t Width(const std::string& text, int32_t font) {
    return kit::GetTextWidth(text.c_str(), static_cast<int32_t>(text.size()), font);
}

int32_t DrawLeft(int32_t x, int32_t y, const std::string& text, uint32_t colour, int32_t font) {
    const int32_t w = Width(text, font);
    if (w == -1) return -1;
    kit::DrawTextWithFont(x, y, text.c_str(), colour, font);
    return w;
}

int32_t DrawRight(int32_t x, int32_t y, const std::string& text, uint32_t colour, int32_t font) {
    const int32_t w = Width(text, font);
    if (w == -1) return -1;
    kit::DrawTextWithFont(x - w, y, text.c_str(), colour, font);
    return w;
}

int32_t DrawCentred(int32_t x, int32_t y, const std::string& text, uint32_t colour, int32_t font) {
    const int32_t w = Width(text, font);
    if (w == -1) return -1;
    // Integer division: a width of 101 starts 50 pixels left of x.
    kit::DrawTextWithFont(x - w / 2, y, text.c_str(), colour, font);
    return w;
}

}  // namespace menutext
