#include "menu/MenuReachCollection.h"

CMenuReachCollection::CMenuReachCollection(int32_t basePicture, int32_t titleFont, int32_t dataFont)
    : IMenuElements("Reach-pattern Collection", basePicture, titleFont), dataFont(dataFont) {}

bool CMenuReachCollection::Draw(int32_t alpha, int32_t screen) { return DrawBase(alpha, screen); }

int32_t CMenuReachCollection::OnKey(int32_t key) { return RingNeighbour(kMenuPageReachCollection, key); }
