// The bonus-history page: the icon table, fitting the graph to the samples, choosing a bonus
// with Up and Down, and what it draws where: the window of list rows around the selection with
// their icons, the underline, the medals of ended bonuses, the stops of the selected bonus, the
// graph and its labels, "NO DATA", and a list cut short by a missing icon.
#include <gtest/gtest.h>

#include "data/DataList.h"
#include "menu/MenuBonusHistory.h"
#include "menu/MenuTestUtil.h"
#include "platform/kit.h"
#include "support/TestImages.h"

namespace {

using menutest::Frame;
using testsupport::WriteFile;

CBonusHistoryRecord Record(int32_t type, bool started = true, bool ended = true) {
    CBonusHistoryRecord r;
    r.gamesBefore = 123;
    r.balanceAtStart = -400;
    r.balanceAtEnd = ended ? -100 : -1;
    r.bonusType = type;
    r.gamesAfterFlag = 2;
    r.stopPositions = {0, 0, 0};
    r.slips = {0, 0, 0};
    r.bet = 3;
    r.firstStoppedReel = 0;
    r.started = started;
    r.ended = ended;
    return r;
}

TEST(MenuBonusHistoryPage, ReadsBonusTypeLinesWithSevenFieldsOrMore) {
    CMenuReadBonusTypeFromCSV reader;
    reader.text =
        "// icons\n"
        "#bonusType,1,52,0,0,96,36\n"
        "#bonusType,2,52,96,0,96\n"         // six fields: ignored
        "#bonusType,3,,192,0,96,36,note\n"  // an empty column gives -1; more fields are fine
        "#bonustype,4,52,0,0,96,36\n"       // another keyword
        "#bonusType,5,52,0,0,96,36\r\n";
    const std::vector<BonusTypeEntry> entries = reader.ReadAll();
    ASSERT_EQ(entries.size(), 3u);
    const int32_t expected[3][6] = {{1, 52, 0, 0, 96, 36}, {3, -1, 192, 0, 96, 36}, {5, 52, 0, 0, 96, 36}};
    for (size_t i = 0; i < 3; ++i) {
        const BonusTypeEntry& e = entries[i];
        EXPECT_EQ((std::vector<int32_t>{e.id, e.picture, e.x, e.y, e.width, e.height}),
                  (std::vector<int32_t>(expected[i], expected[i] + 6)))
            << "entry " << i;
    }
}

TEST(MenuBonusHistoryPage, FitsTheGraphScaleToTheHighestAndLowestSample) {
    struct Case {
        std::deque<int32_t> samples;
        float step;
        int32_t scale;
    };
    std::deque<int32_t> many(2000, 0);
    many[700] = 999;
    const Case cases[] = {
        {{}, 1.0f, 500},
        {{0}, 1.0f, 500},
        {{0, 999, -499}, 1.0f, 500},
        {{0, 1000}, 1.0f, 1000},
        {{0, -500}, 1.0f, 1000},
        {{0, -1700, 2500}, 1.0f, 2000},
        {many, 1999.0f / 419.0f, 500},
        {{INT32_MIN, INT32_MAX}, 1.0f, INT32_MAX},
    };
    const CDataList table;
    for (const Case& c : cases) {
        CDataCounter counter;
        counter.graph = c.samples;
        CMenuBonusHistory page(table, -1, -1, -1, counter, -1);
        page.Init();
        EXPECT_FLOAT_EQ(page.graphStep, c.step) << c.samples.size() << " samples";
        EXPECT_EQ(page.graphScale, c.scale) << c.samples.size() << " samples";
    }
}

TEST(MenuBonusHistoryPage, SpreadsManySamplesOverTheColumnsEndingOnTheNewest) {
    const CDataList table;
    CDataCounter counter;
    counter.graph.assign(2000, 0);
    CMenuBonusHistory page(table, -1, -1, -1, counter, -1);
    page.Init();
    for (int32_t i : {1, 2, 100, 418, 419}) EXPECT_EQ(page.SampleIndex(i), i * 1999 / 419) << "column " << i;
    counter.graph.assign(300, 0);
    CMenuBonusHistory few(table, -1, -1, -1, counter, -1);
    few.Init();
    EXPECT_EQ(few.SampleIndex(299), 299);
}

TEST(MenuBonusHistoryPage, UpAndDownChooseAmongTheStartedBonusesWithWrapAround) {
    const CDataList table;
    CDataCounter counter;
    {
        CMenuBonusHistory page(table, -1, -1, -1, counter, -1);
        EXPECT_EQ(page.selected, -1);
        EXPECT_EQ(page.OnKey(kit::KEY_UP), kMenuPageNone);
        EXPECT_EQ(page.OnKey(kit::KEY_DOWN), kMenuPageNone);
        EXPECT_EQ(page.selected, -1);
        EXPECT_EQ(page.OnKey(kit::KEY_LEFT), kMenuPageReelHistory);
        EXPECT_EQ(page.OnKey(kit::KEY_RIGHT), kMenuPageReachCollection);
    }
    // Three bonuses played and a fourth drawn but not entered yet: it is left out.
    counter.bonusHistory = {Record(1), Record(2), Record(1), Record(-1, false, false)};
    CMenuBonusHistory page(table, -1, -1, -1, counter, -1);
    EXPECT_EQ(page.StartedCount(), 3);
    EXPECT_EQ(page.selected, 2);
    struct Step {
        int32_t key, selected;
    };
    const Step steps[] = {{kit::KEY_UP, 0},   {kit::KEY_UP, 1},   {kit::KEY_UP, 2},  {kit::KEY_DOWN, 1},
                          {kit::KEY_DOWN, 0}, {kit::KEY_DOWN, 2}, {kit::KEY_LEFT, 2}};
    for (const Step& s : steps) {
        page.OnKey(s.key);
        EXPECT_EQ(page.selected, s.selected);
    }
}

// The menu reel picture: three 154-pixel columns of 23 rows of 70 pixels, each row a flat colour
// that tells its reel and position.
uint32_t SymbolColour(int32_t reel, int32_t position) {
    return static_cast<uint32_t>(0x400000 * (reel + 1) + 0x000A00 * position + 0x40);
}
constexpr uint32_t kIconA = 0x11AA33;
constexpr uint32_t kIconB = 0x3311AA;

std::string Tga(int w, int h, uint32_t (*colour)(int x, int y)) {
    return testsupport::TgaBytes(w, h, colour);
}

class BonusHistoryDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("bh/reel.tga",
                  Tga(462, 23 * 70, [](int x, int y) { return SymbolColour(x / 154, y / 70); }));
        // Two icons of 40 x 20 side by side: type 1 and type 2. Type 3's picture is missing.
        WriteFile("bh/icons.tga", Tga(80, 20, [](int x, int) { return x < 40 ? kIconA : kIconB; }));
        WriteFile("bh/types.csv",
                  "#bonusType,1,5,0,0,40,20\n#bonusType,2,5,40,0,40,20\n#bonusType,3,99,0,0,40,20\n");
        WriteFile("bh/sys.csv", "#sysData,ReelForMenu,1\n#sysData,MenuBonusType,4\n");
        WriteFile("bh/title.font", "font,IPAGothic\nsize,40\n");
        WriteFile("bh/data.font", "font,IPAGothic\nsize,24\n");
        WriteFile("bh/launch.act",
                  "#MainFile,3,0,bh/sys.csv\n#MainFile,0,0,bh/reel.tga\n#MainFile,7,0,bh/title.font\n"
                  "#MainFile,7,0,bh/data.font\n#MainFile,3,0,bh/types.csv\n#MainFile,0,0,bh/icons.tga\n");
    }

    // Draws the page built from `counter`, with `selected` chosen when it is not -2; `drawn` gets
    // Draw's result.
    Frame Draw(const CDataCounter& counter, int32_t selected = -2, bool* drawn = nullptr) {
        return Frame([&] {
            CDataList table;
            ASSERT_TRUE(table.LoadLaunchList("bh/launch.act"));
            ASSERT_TRUE(table.CheckLoaded());
            const int32_t font = table.GetHandle(3);
            CMenuBonusHistory page(table, font, font, -1, counter, table.GetHandle(2));
            page.Init();
            if (selected != -2) page.selected = selected;
            const bool ok = page.Draw(255, kit::kBackBuffer);
            if (drawn) *drawn = ok;
            table.ReleaseAll();
        });
    }

    static int32_t RowY(int32_t row) { return 370 + 50 * row; }
    static uint32_t IconIn(const Frame& frame, int32_t row) { return frame.At(515, RowY(row) + 16); }
    static int32_t YellowIn(const Frame& frame, int32_t row) {
        return frame.Count(231, RowY(row) + 32, 640, RowY(row) + 37,
                           [](uint32_t c) { return c == 0xFFFF00; });
    }
};

bool IsGrey(uint32_t c) {
    const uint32_t r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r > 60 && r == g && g == b && r < 200;
}

TEST_F(BonusHistoryDrawing, TheListShowsTenRowsAroundTheSelectionNewestAtTheTop) {
    // 25 bonuses; every fourth one (0, 4, 8, ...) of type 2, the others of type 1.
    CDataCounter counter;
    for (int32_t i = 0; i < 25; ++i) counter.bonusHistory.push_back(Record(i % 4 == 0 ? 2 : 1));
    struct Case {
        int32_t selected;
        int32_t topRecord;  // the row at the top shows this record, the rows below the older ones
        int32_t underlinedRow;
    };
    const Case cases[] = {{24, 24, 0}, {2, 9, 7}, {12, 16, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("selected " + std::to_string(c.selected));
        const Frame frame = Draw(counter, c.selected);
        for (int32_t row = 0; row < 10; ++row) {
            const int32_t record = c.topRecord - row;
            EXPECT_EQ(IconIn(frame, row), record % 4 == 0 ? kIconB : kIconA) << "row " << row;
            EXPECT_EQ(YellowIn(frame, row) > 300, row == c.underlinedRow) << "row " << row;
        }
        EXPECT_EQ(IconIn(frame, 10), 0u);
    }
}

TEST_F(BonusHistoryDrawing, RowsShowTheMedalsOnlyOnceTheBonusHasEndedAndDetailsShowTheFlagGame) {
    CDataCounter counter;
    counter.bonusHistory = {Record(1), Record(2, true, false), Record(1, false, false)};
    CBonusHistoryRecord& current = counter.bonusHistory[1];
    current.stopPositions = {3, 20, 11};
    current.firstStoppedReel = 2;
    const Frame frame = Draw(counter);
    // Record 2 is not started: the list starts with record 1 (type 2), selected and not ended.
    EXPECT_EQ(IconIn(frame, 0), kIconB);
    EXPECT_EQ(IconIn(frame, 1), kIconA);
    EXPECT_EQ(IconIn(frame, 2), 0u);
    EXPECT_GT(YellowIn(frame, 0), 300);
    auto medalsText = [&](int32_t row) {
        return frame.Count(570, RowY(row), 640, RowY(row) + 30, menutest::IsWhite);
    };
    EXPECT_EQ(medalsText(0), 0);
    EXPECT_GT(medalsText(1), 20);
    // Number, games before: white text in their columns.
    EXPECT_GT(frame.Count(270, RowY(0), 306, RowY(0) + 30, menutest::IsWhite), 10);
    EXPECT_GT(frame.Count(380, RowY(0), 436, RowY(0) + 30, menutest::IsWhite), 10);
    // The three symbols from each stop position, the last two past the strip's end.
    const int32_t stops[] = {3, 20, 11};
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t k = 0; k < 3; ++k) {
            EXPECT_EQ(frame.At(694 + 156 * r + 77, 375 + 70 * k + 35), SymbolColour(r, stops[r] + k))
                << "reel " << r << " row " << k;
        }
    }
    EXPECT_EQ(frame.At(694 + 155, 420), 0u);
    // "<1st>" under the right reel only; games after the flag and the bet above the reels.
    EXPECT_GT(frame.Count(745 + 312, 587, 745 + 312 + 60, 612, menutest::IsWhite), 20);
    EXPECT_EQ(frame.Count(745, 587, 745 + 60, 612, menutest::IsWhite), 0);
    EXPECT_GT(frame.Count(691, 345, 760, 372, menutest::IsWhite), 20);
    EXPECT_GT(frame.Count(1100, 345, 1129, 372, menutest::IsWhite), 5);
    EXPECT_GT(frame.Count(1129, 345, 1180, 372, menutest::IsWhite), 20);
    EXPECT_EQ(frame.Count(161, 250, 1440, 900, menutest::IsRed), 0);
}

TEST_F(BonusHistoryDrawing, AMissingIconEndsTheListThereAndLeavesOutTheDetails) {
    CDataCounter counter;
    // Record 1's type has an entry without a picture, record 0's type has none at all.
    counter.bonusHistory = {Record(7), Record(3), Record(1)};
    bool drawn = true;
    const Frame frame = Draw(counter, -2, &drawn);
    EXPECT_FALSE(drawn);
    EXPECT_EQ(IconIn(frame, 0), kIconA);
    EXPECT_EQ(IconIn(frame, 1), 0u);
    EXPECT_GT(frame.Count(270, RowY(1), 306, RowY(1) + 30, menutest::IsWhite), 10);  // its number
    EXPECT_EQ(frame.Count(231, RowY(2), 640, RowY(2) + 40, menutest::IsWhite), 0);   // row 2: nothing
    EXPECT_EQ(frame.At(694 + 77, 375 + 35), 0u);                                     // no reels
    EXPECT_GT(frame.Count(700, 600, 767, 870, IsGrey), 20);                          // the labels stay
}

TEST_F(BonusHistoryDrawing, NoBonusYetShowsTheGraphAndNoDataTwice) {
    CDataCounter counter;
    counter.graph.assign(420, 1000);  // scale 1000: 1000 medals sit 80 pixels above zero
    counter.graph[0] = 0;
    const Frame frame = Draw(counter);
    EXPECT_GT(frame.Count(360, 365, 540, 400, menutest::IsRed), 40);
    EXPECT_GT(frame.Count(840, 452, 1010, 487, menutest::IsRed), 40);
    EXPECT_EQ(frame.Count(231, 420, 640, 880, menutest::IsRed), 0);
    // The line: at y = 778 - 80 = 698 from column 2 to column 419, nothing above or below.
    for (int32_t x : {776, 900, 1191}) {
        EXPECT_GT(frame.Count(x, 696, x + 1, 701, menutest::IsWhite), 0) << "x " << x;
        EXPECT_EQ(frame.Count(x, 610, x + 1, 694, menutest::IsWhite), 0) << "x " << x;
        EXPECT_EQ(frame.Count(x, 703, x + 1, 860, menutest::IsWhite), 0) << "x " << x;
    }
    EXPECT_EQ(frame.Count(1194, 600, 1260, 860, menutest::IsWhite), 0);
    // Labels 2000, 1000, 0 and -1000 right-aligned to x = 767, 80 pixels apart.
    for (int32_t y : {607, 687, 767, 847}) {
        EXPECT_GT(frame.Count(700, y, 767, y + 26, IsGrey), 10) << "y " << y;
    }
    EXPECT_GT(frame.Count(700, 847, 720, 873, IsGrey), 5);  // "-1000" is wider than "0"
    EXPECT_EQ(frame.Count(700, 767, 740, 793, IsGrey), 0);
    EXPECT_EQ(frame.Count(767, 600, 773, 880, IsGrey), 0);
}

}  // namespace
