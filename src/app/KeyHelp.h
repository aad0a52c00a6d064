// KeyHelp.h: the key help of the slot game, a screen over the game that lists every row of the
// key table (KeyTable.h) with what it does, by group, in the player's language.
//
// It opens on H or F1 on the game screen (no menu, no options screen open), or from the options
// screen's "Keys" row (Open); it closes on H, F1, Escape or any new touch, and gives the input
// back to what had it: the game screen, or the options screen it was opened from.
//
// Rules callers rely on:
//  - While it is open the input mode is kInputKeyHelp: the game, the menu and the options screen
//    take no keys, and no touch on the game screen presses a key.
//  - Update runs once per frame in the slot game's update, after the options screen's; the frame
//    it opens in takes no closing key or touch (the key or touch that opened it).
//  - Draw draws with the fonts the options screen uses (kit font handles, -1: the default font).
#pragma once

#include <cstdint>
#include <vector>

#include "app/KeyExport.h"

class IMenuInput;

class CKeyHelp {
public:
    static constexpr int32_t kInputKeyHelp = 3;  // the input mode while it is open

    bool IsOpen() const { return open_; }
    // Opens over whatever has the input now; closing gives the input back to it.
    void Open(IMenuInput& input);
    // Opens on its keys while the game screen has the input; closes on its keys, Escape or a
    // new touch.
    void Update(IMenuInput& input, const std::vector<CKeyExport_S::Touch>& touches);
    // `keyFont` draws the key names (-1: `font`).
    void Draw(int32_t titleFont, int32_t font, int32_t keyFont) const;

private:
    void Close(IMenuInput& input);

    bool open_ = false;
    bool openedThisFrame_ = false;
    int32_t modeBefore_ = 0;
    bool touching_ = false;  // a touch was down in the last frame
};
