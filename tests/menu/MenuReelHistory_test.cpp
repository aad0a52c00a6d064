// The stop-history page: paging through pairs of games, and what it draws where: the symbols
// under each stop position from the menu reel picture, "NO DATA" for a missing game, the title.
#include "menu/MenuReelHistory.h"

#include <gtest/gtest.h>

#include "data/DataList.h"
#include "menu/MenuTestUtil.h"
#include "platform/kit.h"
#include "slot/SlotMachine.h"
#include "support/TestImages.h"

namespace {

using menutest::Frame;
using testsupport::WriteFile;

CStopHistoryRecord Record(std::vector<int32_t> stops, int32_t bet, int32_t first) {
    CStopHistoryRecord r;
    r.stopPositions = std::move(stops);
    r.slips.assign(r.stopPositions.size(), 0);
    r.bet = bet;
    r.firstStoppedReel = first;
    return r;
}

TEST(MenuReelHistory, UpAndDownPageThroughPairsOfGamesWithWrapAround) {
    CDataList table;
    CSlotMachine slot;
    {
        CMenuReelHistory empty(table, -1, -1, -1, slot, -1);
        EXPECT_EQ(empty.OnKey(kit::KEY_DOWN), 0);
        EXPECT_EQ(empty.page, 0);
        EXPECT_EQ(empty.OnKey(kit::KEY_UP), 0);
        EXPECT_EQ(empty.page, 0);
    }
    for (int32_t i = 0; i < 5; ++i) slot.stopHistory.Push(Record({i, i, i}, 3, 0));
    CMenuReelHistory page(table, -1, -1, -1, slot, -1);
    ASSERT_EQ(page.records.size(), 5u);
    EXPECT_EQ(page.records[0].stopPositions[0], 4);  // newest first, as the core keeps them
    const int32_t downs[] = {1, 2, 0, 1};
    for (int32_t expected : downs) {
        page.OnKey(kit::KEY_DOWN);
        EXPECT_EQ(page.page, expected);
    }
    page.page = 0;
    page.OnKey(kit::KEY_UP);
    EXPECT_EQ(page.page, 2);
    page.OnKey(kit::KEY_UP);
    EXPECT_EQ(page.page, 1);
    EXPECT_EQ(page.OnKey(kit::KEY_LEFT), kMenuPageHowTo);
    EXPECT_EQ(page.OnKey(kit::KEY_RIGHT), kMenuPageBonusHistory);
    EXPECT_EQ(page.page, 1);
}

// The menu reel picture: three 154-pixel columns of 21 symbols of 70 pixels, each symbol a flat
// colour that tells its reel and strip position.
uint32_t SymbolColour(int32_t reel, int32_t position) {
    return static_cast<uint32_t>(0x400000 * (reel + 1) + 0x000A00 * position + 0x40);
}

class ReelHistoryDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("menu/reel.tga", testsupport::TgaBytes(462, 21 * 70, [](int x, int y) {
                      return SymbolColour(x / 154, y / 70);
                  }));
        WriteFile("menu/sys.csv",
                  "#sysData,ReelForMenu,1\n#sysData,menuTitleFont,2\n#sysData,menuDataFont,3\n");
        WriteFile("menu/title.font", "font,IPAGothic\nsize,40\n");
        WriteFile("menu/data.font", "font,IPAGothic\nsize,24\n");
        WriteFile("menu/launch.act",
                  "#MainFile,3,0,menu/sys.csv\n#MainFile,0,0,menu/reel.tga\n#MainFile,7,0,menu/title.font\n"
                  "#MainFile,7,0,menu/data.font\n");
    }

    // Draws a page built from the slot core's history onto the back buffer.
    Frame Draw(const CSlotMachine& slot, int32_t pageIndex) {
        return Frame([&] {
            CDataList table;
            ASSERT_TRUE(table.LoadLaunchList("menu/launch.act"));
            ASSERT_TRUE(table.CheckLoaded());
            const int32_t font = table.GetHandle(3);
            CMenuReelHistory page(table, font, font, -1, slot, table.GetHandle(2));
            page.page = pageIndex;
            EXPECT_TRUE(page.Draw(255, kit::kBackBuffer));
            table.ReleaseAll();
        });
    }
};

TEST_F(ReelHistoryDrawing, ShowsTheThreeSymbolsFromEachStopPositionAndNoDataForAMissingGame) {
    CSlotMachine slot;
    slot.stopHistory.Push(Record({2, 9, 17}, 3, 0));  // game 2 (shown on page 1, upper half)
    slot.stopHistory.Push(Record({0, 0, 0}, 1, 2));
    slot.stopHistory.Push(Record({0, 0, 0}, 1, 2));
    const Frame frame = Draw(slot, 1);
    const int32_t stops[] = {2, 9, 17};
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t k = 0; k < 3; ++k) {
            EXPECT_EQ(frame.At(257 + 156 * r + 77, 350 + 70 * k + 35), SymbolColour(r, stops[r] + k))
                << "reel " << r << " row " << k;
        }
    }
    // The gap between two columns is not drawn.
    EXPECT_EQ(frame.At(257 + 155, 400), 0u);
    // Upper game present, lower game (3) missing: "NO DATA" in red below only.
    EXPECT_EQ(frame.Count(420, 430, 620, 480, menutest::IsRed), 0);
    EXPECT_GT(frame.Count(680, 705, 880, 755, menutest::IsRed), 40);
    // "<1st>" under the left reel, the title centred on x = 651.
    EXPECT_GT(frame.Count(300, 555, 380, 600, menutest::IsWhite), 20);
    EXPECT_EQ(frame.Count(300 + 156 * 2, 555, 380 + 156 * 2, 600, menutest::IsWhite), 0);
    EXPECT_GT(frame.Count(560, 200, 740, 260, menutest::IsWhite), 40);
    EXPECT_EQ(frame.Count(161, 200, 450, 260, menutest::IsWhite), 0);
}

TEST_F(ReelHistoryDrawing, NoGameYetShowsNoDataTwice) {
    const CSlotMachine slot;
    const Frame frame = Draw(slot, 0);
    EXPECT_GT(frame.Count(420, 430, 620, 480, menutest::IsRed), 40);
    EXPECT_GT(frame.Count(680, 705, 880, 755, menutest::IsRed), 40);
    EXPECT_EQ(frame.At(257 + 77, 350 + 35), 0u);
}

}  // namespace
