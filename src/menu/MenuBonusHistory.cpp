#include "menu/MenuBonusHistory.h"

CMenuBonusHistory::CMenuBonusHistory(const CDataList& table, int32_t dataFont, int32_t dataFontMid,
                                     int32_t basePicture, const CDataCounter& counter, int32_t titleFont)
    : IMenuElements("Bonus History", basePicture, titleFont), dataFont(dataFont), dataFontMid(dataFontMid) {}

bool CMenuBonusHistory::Draw(int32_t alpha, int32_t screen) { return DrawBase(alpha, screen); }

int32_t CMenuBonusHistory::OnKey(int32_t key) { return RingNeighbour(kMenuPageBonusHistory, key); }
