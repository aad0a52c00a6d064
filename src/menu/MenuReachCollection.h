// MenuReachCollection.h: menu page 5, "Reach-pattern Collection".
//
// For now the page shows its frame and title; the collection comes with its own file.
#pragma once

#include <cstdint>

#include "menu/MenuElements.h"

class CMenuReachCollection : public IMenuElements {
public:
    CMenuReachCollection(int32_t basePicture, int32_t titleFont, int32_t dataFont);

    bool Draw(int32_t alpha, int32_t screen) override;
    // Left and Right walk the page ring; nothing else yet.
    int32_t OnKey(int32_t key) override;

    int32_t dataFont = -1;
};
