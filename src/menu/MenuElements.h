// MenuElements.h: the page base of the in-game menu and the page types.
//
// The menu shows one page at a time inside a common frame: the menu base picture at (161, 180)
// and the page title centred on x = 651 at y = 206. Left and Right walk the ring of pages
// 1, 3, 2, 4, 5 (Right) and back (Left); Up and Down act inside a page. A page is built from the
// current data each time it is opened or switched to, so it shows a snapshot of that moment.
//
// Rules callers rely on:
//  - Init runs once, right after construction; its result is not examined.
//  - Draw(alpha, screen) draws the frame and the page onto `screen` with opacity alpha (0-255,
//    alpha blending). It returns false when the page could not draw all of itself (the title
//    width could not be measured, a picture is missing); the game goes on.
//  - OnKey(key) handles one key pressed in this frame and returns the MenuPageType to switch
//    to, or 0 to stay. Keys the page does not use return 0.
//  - Draw leaves the draw target on `screen` and the blend mode set; later drawers set theirs.
#pragma once

#include <cstdint>
#include <string>

// The five pages; the menu key opens the type shown last (how to play at first).
enum MenuPageType : int32_t {
    kMenuPageNone = 0,
    kMenuPageLicenses = 1,
    kMenuPageReelHistory = 2,
    kMenuPageHowTo = 3,
    kMenuPageBonusHistory = 4,
    kMenuPageReachCollection = 5,
};

// Colours shared by the pages (0xRRGGBB).
constexpr uint32_t kMenuWhite = 0xFFFFFF;   // text
constexpr uint32_t kMenuRed = 0xFF0000;     // "NO DATA" and not-achieved marks
constexpr uint32_t kMenuYellow = 0xFFFF00;  // highlights
constexpr uint32_t kMenuGrey = 0xB0B0B0;    // graph labels

class IMenuElements {
public:
    IMenuElements(std::string title, int32_t basePicture, int32_t titleFont)
        : title(std::move(title)), basePicture(basePicture), titleFont(titleFont) {}
    virtual ~IMenuElements() = default;
    IMenuElements(const IMenuElements&) = delete;
    IMenuElements& operator=(const IMenuElements&) = delete;

    virtual bool Init() { return true; }
    virtual bool Draw(int32_t alpha, int32_t screen) = 0;
    virtual int32_t OnKey(int32_t key) = 0;

    std::string title;
    int32_t basePicture = -1;  // picture of system-data key "menuBase"
    int32_t titleFont = -1;    // font of key "menuTitleFont"

protected:
    // The page frame: target and alpha blend set, the base picture at (161, 180), the title in
    // white centred on x = 651 at y = 206. false when the title width cannot be measured (the
    // title is then not drawn).
    bool DrawBase(int32_t alpha, int32_t screen) const;

    // Where Left and Right lead from a page of type `type` in the ring 1, 3, 2, 4, 5.
    static int32_t RingNeighbour(int32_t type, int32_t key);
};

// Text helpers of the pages. Each draws `text` in `font` with the given colour and returns the
// text's width in pixels, or -1 (nothing drawn) when the width cannot be measured.
namespace menutext {

int32_t Width(const std::string& text, int32_t font);
// Left edge at x.
int32_t DrawLeft(int32_t x, int32_t y, const std::string& text, uint32_t colour, int32_t font);
// Right edge at x.
int32_t DrawRight(int32_t x, int32_t y, const std::string& text, uint32_t colour, int32_t font);
// Centred on x.
int32_t DrawCentred(int32_t x, int32_t y, const std::string& text, uint32_t colour, int32_t font);

}  // namespace menutext
