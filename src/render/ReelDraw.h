// ReelDraw.h: drawing a reel of the slot core.
//
// DrawReel draws one reel in two stages. First the symbols around the reel's current position are
// composed one under the other on an off-screen work screen (cleared first), from the symbol
// pictures of a "#reelSrc" source: symbol i of the composition is the strip symbol at
// top - symbolsAbove + i (wrapping around the strip), top being the reel's position index, or
// fixedTop when that is 0 or more. Then a window of the work screen, shifted down by the part of a
// symbol the reel has moved past its top symbol, is copied onto the target, stretched and blended.
// While the reel spins, trailCount fainter copies follow, each 2.5 times fainter than the one
// before and shifted by the distance the reel travelled in trailStep more milliseconds, computed
// from the ideal speed profile (linear acceleration up to full speed) rather than from recorded
// positions. A stopped reel is drawn once, at the full parameter.
//
// DrawStripWindow draws a still window of a reel strip from the reel's own symbol art, for the
// reel-control test mode: count symbols from a strip index, with margins filled by the
// neighbouring symbols, onto the back buffer.
//
// Both read everything from the reel and the parameters at each call and keep nothing; the work
// screen is composed and copied out within the call, so several reels may share one.
// Coordinates of the window are pixels of the work screen; of the target rectangle, pixels of the
// target.
#pragma once

#include <cstdint>

class CColorDataStore;
class CDataList;
class CReel;
class IImageSourceManager;

// What a "#reelDst" destination hands to DrawReel, the values already read from the variable
// store; the comment names the script column.
struct ReelDrawParams {
    int32_t windowX = 0;          // 15: left edge of the window on the work screen
    int32_t windowY = 0;          // 16: top edge of the window, added to the sub-symbol offset
    int32_t windowWidth = 0;      // 17
    int32_t windowHeight = 0;     // 18
    int32_t x = 0;                // key 3: target rectangle left
    int32_t y = 0;                // key 4: target rectangle top
    int32_t width = 0;            // key 5
    int32_t height = 0;           // key 6
    int32_t blendParam = 255;     // key 7: blend parameter of the main copy
    int32_t bilinear = 0;         // key 8: 1 for "Bilinear"
    int32_t blendCode = 0;        // key 9: the kit's SetBlendMode code
    int32_t target = -1;          // key 1: target screen, the main screen already in place of -2
    int32_t workScreen = -1;      // 12: screen the strip is composed on
    int32_t trailCount = 0;       // 13: trail copies; negative: compose only, copy nothing
    int32_t trailStep = 0;        // 14: ms of reel travel between two copies
    int32_t reelNumber = 0;       // 19: id of the reel drawn
    int32_t symbolCount = 0;      // 20: symbols composed on the work screen
    int32_t symbolsAbove = 0;     // 21: symbols composed above the top symbol
    int32_t fixedTop = -1;        // 22: strip index shown at the top; negative follows the reel
    int32_t colourItemLimit = 0;  // 23: largest colour-map item number given to a symbol
};

// Composes the reel on the work screen and copies it to the target (see above). The colour of
// composed symbol i comes from the maps of the source's action for item 0 when i < symbolsAbove,
// else for item min(i - symbolsAbove, colourItemLimit). With no symbol composed, or a first symbol
// without height, the window is not shifted. Always succeeds.
void DrawReel(const CReel& reel, const CDataList& table, const IImageSourceManager& source,
              const CColorDataStore& colours, const ReelDrawParams& params);

// A still window of a strip on the back buffer, in pixels of the back buffer.
struct StripWindow {
    float x = 0;
    float y = 0;
    float width = 0;
    float symbolHeight = 0;  // height of one symbol on screen
    float topMargin = 0;     // strip shown above the first symbol
    float bottomMargin = 0;  // strip shown below the last symbol
    int32_t count = 3;       // symbols shown
};

// Draws `count` symbols of the reel's strip from index `top` into the window, composing count + 4
// symbols (from two above top) on the work screen first; the work screen must be at least one
// symbol wide and count + 4 symbols tall. Nothing is drawn for a reel without strip or art, or
// whose first symbol has no height.
void DrawStripWindow(const CReel& reel, const CDataList& table, const StripWindow& window, int32_t workScreen,
                     int32_t top);
