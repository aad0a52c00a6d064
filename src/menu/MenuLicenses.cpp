#include "menu/MenuLicenses.h"

CMenuLicenses::CMenuLicenses(int32_t basePicture, int32_t titleFont, int32_t licenseFile, int32_t dataFont)
    : IMenuElements("Credits / Licenses", basePicture, titleFont),
      licenseFile(licenseFile),
      dataFont(dataFont) {}

bool CMenuLicenses::Draw(int32_t alpha, int32_t screen) { return DrawBase(alpha, screen); }

int32_t CMenuLicenses::OnKey(int32_t key) { return RingNeighbour(kMenuPageLicenses, key); }
