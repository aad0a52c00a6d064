// MenuBonusHistory.h: menu page 4, "Bonus History": the data counter's line graph of the medal
// balance, the list of the bonuses won with their icons, and the stop pattern of the game in
// which the selected bonus was won.
//
// Layout (pixels of the 1920 x 1080 screen; the page background is drawn at (231, 320)):
//  - List, left: up to 10 rows 50 pixels apart from y = 370, newest at the top, each with the
//    bonus number (centred on x = 288), the games played before it (x = 408), its icon
//    (x = 515) and, once it has ended, the medals it gave (x = 605). The selected row is
//    underlined in yellow. The window of rows follows the selection: it sits 4 rows below the
//    top where it can.
//  - Details, top right: how many games before the bonus started its flag was won ("G前"),
//    that game's bet, the three symbols from each reel's stop position, and "<1st>" under the
//    reel stopped first.
//  - Graph, bottom right: one sample every 10 games, pixel columns 773 to 1192, zero at
//    y = 778, 80 pixels per graphScale medals, +2 scale units above zero and 1 below, the
//    labels right-aligned to x = 767.
// Up selects the next newer bonus, Down the next older one, both wrapping around; Left goes to
// the stop history, Right to the reach-pattern collection. A bonus drawn but not yet entered is
// left out of the list and the selection. Without any bonus, "NO DATA" shows in the list and
// in the details.
//
// Resources, by system-data key: "BonusHistoryBase" (background), "ReelForMenu" (one 154-pixel
// column per reel, 70 pixels per strip position), "MenuBonusType" (the icon table:
//     #bonusType,<id>,<picture IndexNo>,<x>,<y>,<width>,<height>
// where id is matched against the bonus type of a record, i.e. the payout effect of the win that
// started it). A record without a matching icon entry, or whose icon picture is missing, ends
// the list there in that frame; the graph and the rows above stay.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "data/ReadCSVBase.h"
#include "menu/MenuElements.h"
#include "slot/DataCounter.h"

class CDataList;

// One "#bonusType" line: where the icon of a bonus type is.
struct BonusTypeEntry {
    int32_t id = -1;       // matched against the record's bonus type
    int32_t picture = -1;  // IndexNo of the icon sheet when read; its handle once the page has it
    int32_t x = -1, y = -1;
    int32_t width = -1, height = -1;
};

// Reader of the bonus-type table: every "#bonusType" line with at least 7 fields gives one
// entry; an empty column gives -1; other lines are skipped.
class CMenuReadBonusTypeFromCSV : public IReadCSVBase {
public:
    std::vector<BonusTypeEntry> ReadAll();
};

class CMenuBonusHistory : public IMenuElements {
public:
    static constexpr int32_t kGraphColumns = 419;  // pixel columns after the first sample

    CMenuBonusHistory(const CDataList& table, int32_t dataFont, int32_t dataFontMid, int32_t basePicture,
                      const CDataCounter& counter, int32_t titleFont);

    // Fits the graph: graphStep and graphScale.
    bool Init() override;
    bool Draw(int32_t alpha, int32_t screen) override;
    int32_t OnKey(int32_t key) override;

    // Index of the graph sample shown in pixel column i (floor(i x graphStep), exact).
    int32_t SampleIndex(int32_t column) const;
    // Records in the list: all but a newest one that has not started.
    int32_t StartedCount() const;

    int32_t dataFont = -1;
    int32_t dataFontMid = -1;
    int32_t pageBase = -1;                     // picture of "BonusHistoryBase"
    int32_t reelPicture = -1;                  // picture of "ReelForMenu"
    std::vector<CBonusHistoryRecord> records;  // the data counter's bonus history, oldest first
    std::vector<BonusTypeEntry> bonusTypes;    // picture holds the icon sheet's handle
    std::deque<int32_t> samples;               // balance samples, oldest first
    int32_t selected = -1;                     // index into records; -1 without a started record
    float graphStep = 1;                       // samples per pixel column, at least 1
    int32_t graphScale = 500;                  // medals per 80 pixels of graph height

private:
    void DrawGraph() const;
    // The list rows; false when an icon is missing (the rows below it are not drawn).
    bool DrawList() const;
    void DrawDetails() const;
    const BonusTypeEntry* FindBonusType(int32_t id) const;
};
