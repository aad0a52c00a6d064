// KeyExport.h: the per-key frame counters, the only way game code reads input.
//
// keyCount[k] for DirectInput scan code k: 0 while the key is up, n > 0 when it has been down for
// n consecutive frames (1: it went down in this frame). Touches in the screen's button regions
// count as presses of the matching keys, so keyboard and touch drive the same code.
// inputMode: 0 while the game screen has the input, 1 while a menu is open (set only by the
// menu controller); it selects the touch layout and tells game code to ignore its keys.
// touches: this frame's touch points in back-buffer pixels, for the screens that take touches
// anywhere (the options screen); read with the keys, once per frame.
#pragma once

#include <cstdint>
#include <vector>

#include "app/Singleton.h"

class CKeyExport_S : public ISingleton<CKeyExport_S> {
public:
    static constexpr int32_t kKeyCount = 256;

    struct Touch {
        int32_t x, y;  // back-buffer pixels
    };

    int32_t keyCount[kKeyCount] = {};
    int32_t inputMode = 0;
    std::vector<Touch> touches;

    bool IsPressed(int32_t key) const { return keyCount[key & 0xFF] == 1; }  // went down this frame
    bool IsHeld(int32_t key) const { return keyCount[key & 0xFF] > 0; }      // down now
    bool IsMenuOpen() const { return inputMode != 0; }

private:
    friend class ISingleton<CKeyExport_S>;
    CKeyExport_S() = default;
};
