// MenuHowTo.h: menu page 3, "How to play": one full picture at a time from the machine's list of
// how-to pictures, paged with Up and Down (no wrap-around). Left goes to the credits and
// licences, Right to the stop history.
//
// The list is the data file of system-data key "howtoList", in the CSV dialect of the data
// tables, one picture per line:
//     #howto,<IndexNo of the picture in the launch list>
// Lines of other keywords, and "#howto" lines without a picture column, are skipped. A picture
// whose IndexNo is not in the table keeps its place in the list as handle -1 and shows nothing.
// Without the list file the page shows only its frame.
//
// The picture is drawn at (231, 320) with its transparency, inside the menu frame.
#pragma once

#include <cstdint>
#include <vector>

#include "data/ReadCSVBase.h"
#include "menu/MenuElements.h"

class CDataList;

// Reader of the how-to list: the IndexNos of the "#howto" lines, in file order.
class CMenuReadHowtoFromCSV : public IReadCSVBase {
public:
    // Column 1 of the `n`-th "#howto" line (counted from 0) in `indexNo`; false when there are
    // fewer lines. Each call reads the list from its start.
    bool GetPictureIndex(int32_t n, int32_t& indexNo);
};

class CMenuHowTo : public IMenuElements {
public:
    CMenuHowTo(const CDataList& table, int32_t basePicture, int32_t titleFont);

    bool Draw(int32_t alpha, int32_t screen) override;
    // Up: the previous picture, Down: the next one, each stopping at the end of the list.
    int32_t OnKey(int32_t key) override;

    std::vector<int32_t> pictures;  // picture handles in list order; -1 for a missing picture
    int32_t index = 0;              // the picture shown
};
