// SlotInput.h: the keys as the slot flows see them.
//
// The flows read nothing but the per-key frame counters and whether a menu is open. The
// slot-game state hands the core an adapter over its key counters; a test harness hands it a
// script. Key codes are DirectInput scan codes (kit::KeyCode).
//
// Rules callers rely on:
//  - KeyCount(k) is 0 while key k is up and n > 0 when it has been down for n frames: 1 means it
//    went down in this frame ("pressed"), any non-zero value means "held".
//  - While a menu is open every flow ignores its keys.
//  - A core without input (CSlotMachine::input null) sees every key up and no menu.
#pragma once

#include <cstdint>

class ISlotInput {
public:
    virtual ~ISlotInput() = default;
    virtual int32_t KeyCount(int32_t key) const = 0;  // frames held; 1 = went down this frame
    virtual bool IsMenuOpen() const = 0;              // a menu has the input
};
