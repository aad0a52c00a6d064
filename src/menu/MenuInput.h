// MenuInput.h: the keys and the input mode as the menu controller sees them.
//
// The menu reads the same per-key frame counters as the game and owns the input mode: it sets
// it to 1 when it opens a menu and back to 0 once the menu has faded out. The slot-game state
// hands the controller an adapter over the program's key counters; tests hand it their own.
//
// Rules callers rely on:
//  - KeyCount(k) is 0 while key k is up and n > 0 when it has been down for n frames: 1 means it
//    went down in this frame. Key codes are DirectInput scan codes (kit::KeyCode).
//  - The input mode is 0 while the game screen has the input and 1 while a menu is open; only
//    the menu controller changes it.
#pragma once

#include <cstdint>

class IMenuInput {
public:
    virtual ~IMenuInput() = default;
    virtual int32_t KeyCount(int32_t key) const = 0;  // frames held; 1 = went down this frame
    virtual int32_t GetInputMode() const = 0;
    virtual void SetInputMode(int32_t mode) = 0;
};
