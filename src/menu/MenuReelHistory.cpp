/*
 * Shows the reel stops of past games, two to a screen. The constructor copies the slot core's
 * history and looks up two picture handles, so games played later do not change a page already
 * built. OnKey moves page, and Draw passes game numbers 2 x page and 2 x page + 1 to DrawGame,
 * which also handles numbers beyond the history.
 */
#include "menu/MenuReelHistory.h"

#include <string>

#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"
#include "platform/kit.h"
#include "slot/SlotMachine.h"

namespace {

constexpr int32_t kPageBaseX = 231;
constexpr int32_t kPageBaseY = 320;
constexpr int32_t kReelColumnWidth = 154;  // one column of "ReelForMenu" per reel
constexpr int32_t kReelPitch = 156;        // columns on the page are 156 pixels apart
constexpr int32_t kSymbolHeight = 70;      // one strip position in "ReelForMenu"
constexpr int32_t kSymbolsShown = 3;
constexpr int32_t kLabelDrop = 7;  // the small-font labels sit this much lower than the numbers

}  // namespace

CMenuReelHistory::CMenuReelHistory(const CDataList& table, int32_t dataFont, int32_t dataFontMid,
                                   int32_t basePicture, const CSlotMachine& slot, int32_t titleFont)
    : IMenuElements("Stop History", basePicture, titleFont),
      dataFont(dataFont),
      dataFontMid(dataFontMid),
      records(slot.stopHistory.begin(), slot.stopHistory.end()) {
    CGetSysDataFromCSV sysData;
    // Handle 0 of the table is the system data that maps keys to indexes, so it has to be loaded
    // before the GetIndex calls below.
    sysData.LoadFromHandle(table.GetHandle(0));
    pageBase = table.GetHandle(sysData.GetIndex("ReelHistoryBase"));
    reelPicture = table.GetHandle(sysData.GetIndex("ReelForMenu"));
}

bool CMenuReelHistory::Draw(int32_t alpha, int32_t screen) {
    bool ok = DrawBase(alpha, screen);
    kit::SetBlendMode(kit::kBlendAlpha, alpha);
    kit::DrawImage(kPageBaseX, kPageBaseY, pageBase, 1);
    // Values follow the field order of Slot. The upper reels start at y 350 and are 210 high, so
    // the "<1st>" row at 560 begins right below them.
    static constexpr Slot kUpper = {255, 319, 691, 257, 350, 560, 429, 439};
    static constexpr Slot kLower = {510, 594, 948, 513, 624, 836, 685, 713};
    ok = DrawGame(kUpper, 2 * page) && ok;
    ok = DrawGame(kLower, 2 * page + 1) && ok;
    return ok;
}

bool CMenuReelHistory::DrawGame(const Slot& slot, int32_t number) const {
    const int32_t numberWidth =
        menutext::DrawLeft(slot.labelX, slot.labelY, std::to_string(number), kMenuWhite, dataFontMid);
    if (numberWidth < 0) return false;
    // DrawLeft returned the width of the number, which puts the label directly behind it whether
    // the number has one digit or two.
    menutext::DrawLeft(slot.labelX + numberWidth, slot.labelY + kLabelDrop, "G前", kMenuWhite, dataFont);

    // A game the history lacks is a normal state, so it is reported on screen and the result stays
    // true. This also covers the second game of the last page when the count is odd.
    if (number < 0 || static_cast<size_t>(number) >= records.size()) {
        menutext::DrawLeft(slot.noDataX, slot.noDataY, "NO DATA", kMenuRed, dataFontMid);
        return true;
    }
    const CStopHistoryRecord& record = records[static_cast<size_t>(number)];
    menutext::DrawRight(slot.betRight, slot.labelY, std::to_string(record.bet), kMenuWhite, dataFontMid);
    menutext::DrawLeft(slot.betRight, slot.labelY + kLabelDrop, "BET", kMenuWhite, dataFont);
    for (size_t r = 0; r < record.stopPositions.size(); ++r) {
        const int32_t column = static_cast<int32_t>(r);
        // Stop position 5 cuts the source from y 350 with height 210, which is strip positions 5,
        // 6 and 7. Source columns are 154 apart and target columns 156, leaving a 2-pixel gap
        // between reels.
        kit::DrawImagePart(slot.reelX + kReelPitch * column, slot.reelY, kReelColumnWidth * column,
                           record.stopPositions[r] * kSymbolHeight, kReelColumnWidth,
                           kSymbolHeight * kSymbolsShown, reelPicture, 1);
    }
    menutext::DrawLeft(slot.reelX + 51 + kReelPitch * record.firstStoppedReel, slot.firstY, "<1st>",
                       kMenuWhite, dataFont);
    return true;
}

int32_t CMenuReelHistory::OnKey(int32_t key) {
    // 30 records give 29 / 2 = 14 as the last page, 5 records give 2. The empty case is separate
    // because size() - 1 would wrap around on an unsigned zero.
    const int32_t last = records.empty() ? 0 : static_cast<int32_t>((records.size() - 1) / 2);
    switch (key) {
        case kit::KEY_UP:
            page = page == 0 ? last : page - 1;
            return kMenuPageNone;
        case kit::KEY_DOWN:
            page = page >= last ? 0 : page + 1;
            return kMenuPageNone;
        default:
            return RingNeighbour(kMenuPageReelHistory, key);
    }
}
