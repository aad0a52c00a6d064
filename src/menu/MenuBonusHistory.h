// MenuBonusHistory.h: menu page 4, "Bonus History".
//
// For now the page shows its frame and title; the graph and the bonus list come later.
#pragma once

#include <cstdint>

#include "menu/MenuElements.h"

class CDataCounter;
class CDataList;

class CMenuBonusHistory : public IMenuElements {
public:
    CMenuBonusHistory(const CDataList& table, int32_t dataFont, int32_t dataFontMid, int32_t basePicture,
                      const CDataCounter& counter, int32_t titleFont);

    bool Draw(int32_t alpha, int32_t screen) override;
    // Left and Right walk the page ring; nothing else yet.
    int32_t OnKey(int32_t key) override;

    int32_t dataFont = -1;
    int32_t dataFontMid = -1;
};
