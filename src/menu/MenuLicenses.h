// MenuLicenses.h: menu page 1, "Credits / Licenses".
//
// For now the page shows its frame and title; the licence text comes later.
#pragma once

#include <cstdint>

#include "menu/MenuElements.h"

class CMenuLicenses : public IMenuElements {
public:
    CMenuLicenses(int32_t basePicture, int32_t titleFont, int32_t licenseFile, int32_t dataFont);

    bool Draw(int32_t alpha, int32_t screen) override;
    // Left and Right walk the page ring; nothing else yet.
    int32_t OnKey(int32_t key) override;

    int32_t licenseFile = -1;  // data file of system-data key "license"
    int32_t dataFont = -1;
};
