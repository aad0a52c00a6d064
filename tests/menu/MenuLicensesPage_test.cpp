// The licence page: where its screens start, scrolling by 20 lines within the text, the 28 rows
// of a screen, and texts that are empty or missing.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataList.h"
#include "menu/MenuLicenses.h"
#include "menu/MenuTestUtil.h"
#include "platform/headless.h"
#include "platform/kit.h"

namespace {

using menutest::Frame;
using testsupport::WriteFile;

// Line k is "k:" followed by k % 3 + 1 blocks, so that every line is visible and the lines differ.
std::string Lines(int32_t count, const char* end = "\n") {
    std::string text;
    for (int32_t k = 0; k < count; ++k) text += std::to_string(k) + ":" + std::string(k % 3 + 1, '#') + end;
    return text;
}

// The page built on the text file `text` with the kit up; `body` gets the page after its Init.
template <typename Body>
void WithPage(const std::string& text, const Body& body) {
    WriteFile("lic/license.txt", text);
    kit::headless::ResetOptions();
    kit::SelectBackend(kit::Backend::Headless);
    ASSERT_EQ(kit::KitInit(), 0);
    const int32_t file = kit::FileOpen("lic/license.txt");
    ASSERT_GT(file, 0);
    CMenuLicenses page(-1, -1, file, -1);
    page.Init();
    body(page);
    kit::ReleaseHandle(file);
    kit::KitEnd();
}

TEST(MenuLicensesPage, ScreensStartEveryTwentyLinesAndScrollingStopsAtBothEnds) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int64_t> starts;
    };
    const std::string lf = Lines(45);
    const std::string crlf = Lines(45, "\r\n");
    const Case cases[] = {
        {"45 lines", lf, {0, int64_t(Lines(20).size()), int64_t(Lines(40).size())}},
        {"45 CR LF lines", crlf, {0, int64_t(Lines(20, "\r\n").size()), int64_t(Lines(40, "\r\n").size())}},
        {"20 lines", Lines(20), {0}},
        {"21 lines, the last without a line end", Lines(20) + "x", {0, int64_t(Lines(20).size())}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WithPage(c.text, [&](CMenuLicenses& page) {
            EXPECT_EQ(page.title, "Credits / Licenses");
            EXPECT_EQ(page.pageStarts, c.starts);
            const int32_t last = std::max<int32_t>(0, static_cast<int32_t>(c.starts.size()) - 1);
            for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(page.OnKey(kit::KEY_DOWN), kMenuPageNone);
            EXPECT_EQ(page.page, last);
            for (int32_t k = 0; k < 4; ++k) page.OnKey(kit::KEY_UP);
            EXPECT_EQ(page.page, 0);
        });
    }
}

TEST(MenuLicensesPage, LeftAndRightLeaveThePage) {
    CMenuLicenses page(-1, -1, -1, -1);
    EXPECT_EQ(page.OnKey(kit::KEY_LEFT), kMenuPageReachCollection);
    EXPECT_EQ(page.OnKey(kit::KEY_RIGHT), kMenuPageHowTo);
}

TEST(MenuLicensesPage, AMissingTextGivesNoScreensAndOnlyTheFrame) {
    WriteFile("lic/title.font", "font,IPAGothic\nsize,40\n");
    const Frame frame([] {
        const int32_t titleFont = kit::LoadFont("lic/title.font", 0);
        CMenuLicenses page(-1, titleFont, -1, -1);
        page.Init();  // the scan of a bad handle ends at once
        EXPECT_TRUE(page.pageStarts.empty());
        page.OnKey(kit::KEY_DOWN);
        EXPECT_EQ(page.page, 0);
        EXPECT_TRUE(page.Draw(255, kit::kBackBuffer));
        kit::ReleaseHandle(titleFont);
    });
    EXPECT_GT(frame.Count(560, 200, 740, 260, menutest::IsWhite), 40);
    EXPECT_EQ(frame.Count(171, 290, 900, 880, menutest::IsWhite), 0);
}

// The rows of screen `page` of `text`: for each row, its pixels from x = 171 to 260.
std::vector<std::vector<uint32_t>> DrawScreen(int32_t page) {
    std::vector<std::vector<uint32_t>> rows;
    const Frame frame([&] {
        const int32_t file = kit::FileOpen("lic/license.txt");
        const int32_t font = kit::LoadFont("lic/data.font", 0);
        CMenuLicenses licenses(-1, font, file, font);
        licenses.Init();
        for (int32_t k = 0; k < page; ++k) licenses.OnKey(kit::KEY_DOWN);
        EXPECT_TRUE(licenses.Draw(255, kit::kBackBuffer));
        kit::ReleaseHandle(font);
        kit::ReleaseHandle(file);
    });
    // The kit's handles end with the frame's run, so the pixels are copied out.
    for (int32_t row = 0; row < CMenuLicenses::kRowsShown; ++row) {
        std::vector<uint32_t>& pixels = rows.emplace_back();
        for (int32_t y = 290 + 21 * row; y < 290 + 21 * row + 21; ++y) {
            for (int32_t x = 171; x < 260; ++x) pixels.push_back(frame.At(x, y));
        }
    }
    EXPECT_EQ(frame.Count(150, 290, 171, 880, menutest::IsWhite), 0);  // nothing left of x = 171
    return rows;
}

bool HasText(const std::vector<uint32_t>& row) {
    return std::count_if(row.begin(), row.end(), menutest::IsWhite) > 10;
}

TEST(MenuLicensesPage, AScreenShowsTwentyEightRowsFromItsStartAndEmptyRowsPastTheEnd) {
    WriteFile("lic/data.font", "font,IPAGothic\nsize,18\n");
    WriteFile("lic/license.txt", Lines(45));
    // Screen 0 fills all 28 rows; screen 2 shows lines 40 to 44 and 23 empty rows.
    const auto screen0 = DrawScreen(0);
    const auto screen2 = DrawScreen(2);
    for (int32_t row = 0; row < 28; ++row) {
        EXPECT_TRUE(HasText(screen0[row])) << "screen 0, row " << row;
        EXPECT_EQ(HasText(screen2[row]), row < 5) << "screen 2, row " << row;
    }
    // Screen 1 starts with line 20, which is screen 0's row 20; its last row is line 47's
    // place, past the end.
    const auto screen1 = DrawScreen(1);
    EXPECT_EQ(screen1[0], screen0[20]);
    EXPECT_NE(screen1[0], screen0[0]);
    EXPECT_TRUE(HasText(screen1[24]));
    EXPECT_FALSE(HasText(screen1[25]));
}

}  // namespace
