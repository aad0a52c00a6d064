// MenuLicenses.h: menu page 1, "Credits / Licenses": the machine's plain text file of credits and
// licence texts, 28 lines a screen at x = 171 from y = 290, 21 pixels apart, in white.
//
// Up and Down scroll by 20 lines, so consecutive screens share 8 lines; screen p shows lines
// 20 p to 20 p + 27, and the last screen is the one that starts at the last multiple of 20.
// Left goes to the reach-pattern collection, Right to how to play.
//
// The text is the data file of system-data key "license", read line by line (LF or CR LF) as
// UTF-8. A line longer than 2047 bytes continues on the next row. Without the file, or with an
// empty one, the page shows only its frame.
#pragma once

#include <cstdint>
#include <vector>

#include "menu/MenuElements.h"

class CMenuLicenses : public IMenuElements {
public:
    static constexpr int32_t kRowsShown = 28;     // rows of one screen
    static constexpr int32_t kLinesPerPage = 20;  // lines scrolled by Up and Down

    CMenuLicenses(int32_t basePicture, int32_t titleFont, int32_t textFile, int32_t dataFont);

    // Finds where every screen starts (pageStarts).
    bool Init() override;
    bool Draw(int32_t alpha, int32_t screen) override;
    int32_t OnKey(int32_t key) override;

    int32_t textFile = -1;  // data file of system-data key "license"
    int32_t dataFont = -1;
    int32_t page = 0;                 // the screen shown
    std::vector<int64_t> pageStarts;  // file position of line 20 p, for each screen p
};
