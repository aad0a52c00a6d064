// KeyInput.h: the per-frame input read. UpdateInput runs once per frame before the game mode
// updates: it reads the whole keyboard and every touch point from the kit, turns touches inside
// the button regions of the current layout into key presses, and updates CKeyExport_S.
#pragma once

#include <cstdint>
#include <vector>

#include "app/KeyExport.h"
#include "app/Singleton.h"

class CKeyInput_S : public ISingleton<CKeyInput_S> {
public:
    using TouchPos = CKeyExport_S::Touch;

    // False when the kit failed to deliver the keyboard state or a touch point; the counters
    // then keep their values (the frame loop ends the program after this frame).
    bool UpdateInput();

    // The key that a touch at (x, y) presses in the layout of `inputMode`, or -1 for none.
    // Regions are tried in order and the first that holds the point wins; bounds are inclusive
    // and compared unsigned, so negative coordinates never match.
    static int32_t TouchToKey(int32_t inputMode, int32_t x, int32_t y);

    // Steps the counters: a key is down when its keyboard byte is non-zero or a touch maps to it
    // (a key both held and touched counts once); down keys count up, others go to 0. The
    // touches are kept as this frame's touch points.
    static void ApplyInput(const uint8_t keys[256], const std::vector<TouchPos>& touches, CKeyExport_S& out);

    // Keys that go down in the next UpdateInput as if held on the keyboard, for that one read
    // only (auto-play presses keys this way, so they follow every rule a player's keys do).
    void GenerateKeys(const std::vector<int32_t>& keys) { generated_ = keys; }

private:
    friend class ISingleton<CKeyInput_S>;
    CKeyInput_S() = default;

    std::vector<int32_t> generated_;  // DirectInput codes for the next read
};
