// MenuHowTo.h: menu page 3, "How to play".
//
// For now the page shows its frame and title; the how-to pictures come with the how-to table.
#pragma once

#include <cstdint>

#include "menu/MenuElements.h"

class CDataList;

class CMenuHowTo : public IMenuElements {
public:
    CMenuHowTo(const CDataList& table, int32_t basePicture, int32_t titleFont);

    bool Draw(int32_t alpha, int32_t screen) override;
    // Left and Right walk the page ring; nothing else yet.
    int32_t OnKey(int32_t key) override;
};
