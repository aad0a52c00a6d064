// The menu controller reads its keys itself; the key table of the app (app/KeyTable.h) lists
// them for the player. The table's menu keys open, close and walk the menu as its rows say.
#include <gtest/gtest.h>

#include "app/KeyTable.h"
#include "data/DataList.h"
#include "menu/MenuManager.h"
#include "menu/MenuTestUtil.h"
#include "slot/SlotMachine.h"

namespace {

class MenuKeys : public ::testing::Test {
protected:
    MenuKeys() : menu([this] { return now; }) { menu.input = &input; }

    void FrameWith(std::initializer_list<int32_t> keys) {
        now += 16;
        input.Press(keys);
        menu.Update(table, slot);
    }
    // Frames until the fades are over.
    void Settle() {
        now += 400;
        FrameWith({});
    }
    std::string Title() const { return menu.page ? menu.page->title : ""; }

    int32_t now = 1000;
    menutest::TestInput input;
    CDataList table;
    CSlotMachine slot;
    CMenuManager menu;
};

TEST_F(MenuKeys, TheTablesMenuKeysAreTheControllers) {
    EXPECT_EQ(CMenuManager::kMenuKey, KeyOf(KeyAction::kMenuOpen));
    for (int32_t key : KeyRowOf(KeyAction::kMenuClose).keys) {
        SCOPED_TRACE(key);
        FrameWith({KeyOf(KeyAction::kMenuOpen)});
        Settle();
        ASSERT_TRUE(menu.IsOpen());
        FrameWith({key});
        Settle();
        EXPECT_FALSE(menu.IsOpen());
        EXPECT_EQ(input.mode, 0);
    }
}

// "previous / next page": the second key goes to the next page of the ring, the first back.
TEST_F(MenuKeys, ThePageKeysWalkTheRingInTheTablesOrder) {
    const KeyRow& pages = KeyRowOf(KeyAction::kMenuPage);
    FrameWith({KeyOf(KeyAction::kMenuOpen)});
    Settle();
    const std::string first = Title();
    FrameWith({pages.keys[1]});
    EXPECT_EQ(Title(), "Stop History");
    FrameWith({pages.keys[0]});
    EXPECT_EQ(Title(), first);
}

}  // namespace
