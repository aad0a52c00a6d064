#include "menu/MenuManager.h"

#include <algorithm>
#include <cmath>

#include "menu/MenuBonusHistory.h"
#include "menu/MenuHowTo.h"
#include "menu/MenuInput.h"
#include "menu/MenuLicenses.h"
#include "menu/MenuReachCollection.h"
#include "menu/MenuReelHistory.h"
#include "platform/kit.h"
#include "slot/SlotMachine.h"

namespace {

constexpr int32_t kInputGame = 0;
constexpr int32_t kInputMenu = 1;

// floor(elapsed / 250 x 255) in single precision: the share of a fade that has passed.
int32_t FadeLevel(int32_t elapsed) {
    return static_cast<int32_t>(std::floor(static_cast<float>(elapsed) / CMenuManager::kFadeMs * 255.0f));
}

}  // namespace

CMenuManager::CMenuManager() : clock_([] { return kit::GetTimeMs(); }) {}
CMenuManager::CMenuManager(Clock clock) : clock_(std::move(clock)) {}
CMenuManager::~CMenuManager() = default;

bool CMenuManager::Pressed(int32_t key) const { return input->KeyCount(key) == 1; }

void CMenuManager::Update(const CDataList& table, CSlotMachine& slot) {
    if (!input) return;
    const int32_t now = clock_();
    if (input->GetInputMode() == kInputGame) {
        if (Pressed(kMenuKey)) {
            OpenPage(pageType, table, slot);
            input->SetInputMode(kInputMenu);
            openTime = now;
        }
        return;
    }
    if (input->GetInputMode() != kInputMenu || !page) return;

    // Every key pressed in this frame, in code order, goes to the page current at that moment.
    for (int32_t key = 0; key < 256; ++key) {
        if (!Pressed(key)) continue;
        const int32_t next = page->OnKey(key);
        if (next >= kMenuPageLicenses && next <= kMenuPageReachCollection) OpenPage(next, table, slot);
    }
    if (closeTime < 0 && (Pressed(kMenuKey) || Pressed(kEscapeKey))) closeTime = now;
    // The fades end 250 ms after they began. A start time of 0 is a time like any other (the
    // kit's counter starts at 0 and wraps to 0), so the tests take 0 and later as "set".
    if (openTime >= 0 && now - openTime > kFadeMs - 1) openTime = -1;
    if (closeTime >= 0 && now - closeTime > kFadeMs - 1) {
        page.reset();
        closeTime = -1;
        input->SetInputMode(kInputGame);
    }
}

void CMenuManager::OpenPage(int32_t type, const CDataList& table, CSlotMachine& slot) {
    if (type < kMenuPageLicenses || type > kMenuPageReachCollection) return;
    page.reset();  // the old page goes before the new one is built
    page = MakePage(type, table, slot);
    page->Init();
    pageType = type;
}

std::unique_ptr<IMenuElements> CMenuManager::MakePage(int32_t type, const CDataList& table,
                                                      CSlotMachine& slot) const {
    switch (type) {
        case kMenuPageLicenses:
            return std::make_unique<CMenuLicenses>(basePicture, titleFont, licenseFile, dataFont);
        case kMenuPageReelHistory:
            return std::make_unique<CMenuReelHistory>(table, dataFont, dataFontMid, basePicture, slot,
                                                      titleFont);
        case kMenuPageHowTo:
            return std::make_unique<CMenuHowTo>(table, basePicture, titleFont);
        case kMenuPageBonusHistory:
            return std::make_unique<CMenuBonusHistory>(table, dataFont, dataFontMid, basePicture,
                                                       slot.dataCounter, titleFont);
        default:
            return std::make_unique<CMenuReachCollection>(basePicture, titleFont, dataFont, slot);
    }
}

int32_t CMenuManager::FadeAlpha(int32_t now) const {
    int32_t alpha = 255;
    if (openTime >= 0) alpha = FadeLevel(now - openTime);
    if (closeTime >= 0) alpha = 255 - FadeLevel(now - closeTime);
    return std::clamp(alpha, 0, 255);
}

bool CMenuManager::Draw(int32_t screen) {
    if (!page) return true;
    kit::SetDrawBrightness(255, 255, 255);  // the effects may have left another brightness
    return page->Draw(FadeAlpha(clock_()), screen);
}
