// MenuReelHistory.h: menu page 2, "Stop History": how the reels stopped in the last normal-mode
// games, two games per screen. For each game: how many games ago it was ("G前", the newest game
// is 0), the three symbols from every reel's stop position downwards, the bet, and which reel
// was stopped first ("<1st>"). A missing game shows "NO DATA".
//
// The page copies the slot core's stop history (newest first, at most 30) when it is built.
// Up and Down page through the pairs of games with wrap-around; Left goes to how to play, Right
// to the bonus history.
//
// Pictures, by system-data key: "ReelHistoryBase" (the page background, drawn at (231, 320))
// and "ReelForMenu" (one 154-pixel column per reel, its strip top to bottom at 70 pixels per
// symbol).
#pragma once

#include <cstdint>
#include <vector>

#include "menu/MenuElements.h"
#include "slot/StopHistoryRecord.h"

class CDataList;
class CSlotMachine;

class CMenuReelHistory : public IMenuElements {
public:
    CMenuReelHistory(const CDataList& table, int32_t dataFont, int32_t dataFontMid, int32_t basePicture,
                     const CSlotMachine& slot, int32_t titleFont);

    bool Draw(int32_t alpha, int32_t screen) override;
    int32_t OnKey(int32_t key) override;

    int32_t dataFont = -1;
    int32_t dataFontMid = -1;
    int32_t pageBase = -1;                    // picture of "ReelHistoryBase"
    int32_t reelPicture = -1;                 // picture of "ReelForMenu"
    std::vector<CStopHistoryRecord> records;  // newest first
    int32_t page = 0;                         // games 2 x page and 2 x page + 1 are shown

private:
    // Where one game of the screen goes.
    struct Slot {
        int32_t labelX, labelY;  // the games-ago number (the "G前" label sits 7 pixels lower)
        int32_t betRight;        // right edge of the bet; "BET" starts there
        int32_t reelX, reelY;    // reel 0's column; the next reels are 156 pixels apart
        int32_t firstY;          // "<1st>" row; x = reelX + 51 + 156 x first-stopped reel
        int32_t noDataX, noDataY;
    };

    bool DrawGame(const Slot& slot, int32_t number) const;
};
