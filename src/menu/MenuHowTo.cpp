#include "menu/MenuHowTo.h"

CMenuHowTo::CMenuHowTo(const CDataList& table, int32_t basePicture, int32_t titleFont)
    : IMenuElements("How to play", basePicture, titleFont) {}

bool CMenuHowTo::Draw(int32_t alpha, int32_t screen) { return DrawBase(alpha, screen); }

int32_t CMenuHowTo::OnKey(int32_t key) { return RingNeighbour(kMenuPageHowTo, key); }
