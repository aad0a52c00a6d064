#include "app/KeyInput.h"

#include <cstdint>

#include "app/KeyExport.h"
#include "platform/kit.h"

namespace {

struct TouchRegion {
    uint32_t x1, x2, y1, y2;  // inclusive
    int32_t key;
};

// The game screen (input mode 0), in the order tried.
constexpr TouchRegion kGameScreenLayout[] = {
    {103, 256, 372, 501, kit::KEY_3},        // bet the maximum
    {103, 256, 524, 653, kit::KEY_2},        // bet 2
    {103, 256, 676, 805, kit::KEY_1},        // bet 1
    {283, 628, 318, 9999, kit::KEY_LEFT},    // stop the left reel
    {629, 974, 318, 9999, kit::KEY_DOWN},    // stop the centre reel
    {975, 1320, 318, 9999, kit::KEY_RIGHT},  // stop the right reel
    {0, 1602, 318, 9999, kit::KEY_UP},       // lever: the rest of the lower screen left of 1603
    {1611, 1914, 990, 1063, kit::KEY_M},     // open the menu
};

// An open menu (input mode 1), in the order tried.
constexpr TouchRegion kMenuLayout[] = {
    {171, 250, 190, 269, kit::KEY_LEFT}, {1051, 1130, 190, 269, kit::KEY_RIGHT},
    {1251, 1330, 290, 369, kit::KEY_UP}, {1251, 1330, 810, 889, kit::KEY_DOWN},
    {1351, 1430, 190, 269, kit::KEY_M},
};

bool InRange(int32_t v, uint32_t low, uint32_t high) { return static_cast<uint32_t>(v) - low <= high - low; }

template <size_t N>
int32_t FindKey(const TouchRegion (&layout)[N], int32_t x, int32_t y) {
    for (const TouchRegion& r : layout) {
        if (InRange(x, r.x1, r.x2) && InRange(y, r.y1, r.y2)) return r.key;
    }
    return -1;
}

}  // namespace

int32_t CKeyInput_S::TouchToKey(int32_t inputMode, int32_t x, int32_t y) {
    switch (inputMode) {
        case 0:
            return FindKey(kGameScreenLayout, x, y);
        case 1:
            return FindKey(kMenuLayout, x, y);
        default:
            return -1;
    }
}

void CKeyInput_S::ApplyInput(const uint8_t keys[256], const std::vector<TouchPos>& touches,
                             CKeyExport_S& out) {
    bool down[CKeyExport_S::kKeyCount];
    for (int32_t k = 0; k < CKeyExport_S::kKeyCount; ++k) down[k] = keys[k] != 0;
    for (const TouchPos& t : touches) {
        const int32_t key = TouchToKey(out.inputMode, t.x, t.y);
        if (key >= 0) down[key] = true;
    }
    for (int32_t k = 0; k < CKeyExport_S::kKeyCount; ++k) {
        int32_t& count = out.keyCount[k];
        count = down[k] ? count + (count < INT32_MAX) : 0;  // a key held for over a year stays at the top
    }
    out.touches = touches;
}

bool CKeyInput_S::UpdateInput() {
    uint8_t keys[256];
    if (kit::GetKeyboardState(keys) != 0) return false;
    for (const int32_t key : generated_) keys[key & 0xFF] = 0x80;
    generated_.clear();
    const int32_t count = kit::GetTouchCount();
    std::vector<TouchPos> touches;
    touches.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int32_t i = 0; i < count; ++i) {
        int32_t x = 0, y = 0, id = 0, device = 0;
        if (kit::GetTouchPoint(i, &x, &y, &id, &device) == -1) return false;
        touches.push_back({x, y});
    }
    ApplyInput(keys, touches, CKeyExport_S::GetInstance());
    return true;
}
