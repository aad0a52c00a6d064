// The menu's tables: the bonus-type table, the how-to list and the licence text. The input is
// the three files one after the other, separated by "\n#NEXT\n". The pages are built on them
// (with the fixture machine's menu pictures at IndexNos 1 to 3) and drawn, paged and drawn again.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "menu/MenuBonusHistory.h"
#include "menu/MenuHowTo.h"
#include "menu/MenuLicenses.h"
#include "platform/kit.h"
#include "slot/DataCounter.h"

namespace {

void DrawPages(IMenuElements& page, int32_t screen) {
    page.Init();
    page.Draw(200, screen);
    for (int32_t key : {kit::KEY_DOWN, kit::KEY_DOWN, kit::KEY_UP}) page.OnKey(key);
    page.Draw(200, screen);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    // A quarter of the screen: the pages clip, and a whole-screen page per draw is too slow under ASan.
    static const int32_t screen = kit::MakeScreen(960, 540, 0);
    const auto [bonusTypes, rest] = fuzz::SplitInput(data, size, "\n#NEXT\n");
    const auto [howto, license] =
        fuzz::SplitInput(reinterpret_cast<const uint8_t*>(rest.data()), rest.size(), "\n#NEXT\n");
    fuzz::DataFiles files;
    files.AddEntry("ReelForMenu", kDataImage, "data/picture/reelForMenu.png");
    files.AddEntry("BonusHistoryBase", kDataImage, "data/picture/menuBase.png");
    files.AddEntry("", kDataImage, "data/picture/collection.png");
    files.Add("MenuBonusType", bonusTypes);
    files.Add("howtoList", howto);
    const int32_t licenseIndex = files.Add("license", license);
    if (!files.Load()) return 0;

    CDataCounter counter;
    for (int32_t type = -1; type < 4; ++type) {
        CBonusHistoryRecord record;
        record.bonusType = type;
        record.started = 1;
        record.stopPositions = {0, 5, 20};
        record.firstStoppedReel = 1;
        counter.bonusHistory.push_back(record);
    }
    CMenuBonusHistory bonus(files.table, -1, -1, -1, counter, -1);
    DrawPages(bonus, screen);
    CMenuHowTo howtoPage(files.table, -1, -1);
    DrawPages(howtoPage, screen);
    CMenuLicenses licenses(-1, -1, files.table.GetHandle(static_cast<uint32_t>(licenseIndex)), -1);
    DrawPages(licenses, screen);
    return 0;
}
