// The how-to-play page: the picture list read from the "#howto" table, paging without wrap,
// the picture drawn inside the frame, and a machine without a list.
#include <gtest/gtest.h>

#include "data/DataList.h"
#include "menu/MenuHowTo.h"
#include "menu/MenuTestUtil.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "support/TestImages.h"

namespace {

using menutest::Frame;
using testsupport::WriteFile;

// A flat-colour picture.
std::string FlatTga(int w, int h, uint32_t rgb) {
    return testsupport::TgaBytes(w, h, [rgb](int, int) { return rgb; });
}

constexpr uint32_t kFirstColour = 0x30A050;
constexpr uint32_t kSecondColour = 0x5030A0;

// IndexNos: 0 system data, 1 the list, 2 and 3 two pictures, 4 the title font.
void WriteMachine(const std::string& list, bool withListName = true) {
    WriteFile("howto/sys.csv",
              std::string(withListName ? "#sysData,howtoList,1\n" : "") + "#sysData,other,2\n");
    WriteFile("howto/list.csv", list);
    WriteFile("howto/one.tga", FlatTga(40, 30, kFirstColour));
    WriteFile("howto/two.tga", FlatTga(40, 30, kSecondColour));
    WriteFile("howto/title.font", "font,IPAGothic\nsize,40\n");
    WriteFile("howto/launch.act",
              "#MainFile,3,0,howto/sys.csv\n#MainFile,3,0,howto/list.csv\n#MainFile,0,0,howto/one.tga\n"
              "#MainFile,0,0,howto/two.tga\n#MainFile,7,0,howto/title.font\n");
}

// Runs `body` with the kit up and the machine's table loaded.
template <typename Body>
void WithTable(const Body& body) {
    kit::headless::ResetOptions();
    kit::SelectBackend(kit::Backend::Headless);
    ASSERT_EQ(kit::KitInit(), 0);
    CDataList table;
    ASSERT_TRUE(table.LoadLaunchList("howto/launch.act"));
    ASSERT_TRUE(table.CheckLoaded());
    body(table);
    table.ReleaseAll();
    kit::KitEnd();
}

TEST(MenuHowToPage, ReadsTheHowtoLinesInOrderAndPagesWithoutWrapping) {
    WriteMachine(
        "// pictures\n"
        "#howto,2\n"
        "#howto\n"          // no picture column: skipped
        "#howtoo,3\n"       // another keyword
        "#howto,9,extra\n"  // beyond the table: keeps its place with no picture
        " #howto,3\n"       // the keyword must be exact
        "#howto,3\r\n");
    WithTable([](const CDataList& table) {
        CMenuHowTo page(table, -1, -1);
        page.Init();
        ASSERT_EQ(page.pictures, (std::vector<int32_t>{table.GetHandle(2), -1, table.GetHandle(3)}));
        EXPECT_EQ(page.title, "How to play");

        struct Step {
            int32_t key, index;
        };
        const Step steps[] = {{kit::KEY_UP, 0},   {kit::KEY_DOWN, 1}, {kit::KEY_DOWN, 2},
                              {kit::KEY_DOWN, 2}, {kit::KEY_UP, 1},   {kit::KEY_UP, 0}};
        for (const Step& s : steps) {
            EXPECT_EQ(page.OnKey(s.key), kMenuPageNone);
            EXPECT_EQ(page.index, s.index);
        }
        EXPECT_EQ(page.OnKey(kit::KEY_LEFT), kMenuPageLicenses);
        EXPECT_EQ(page.OnKey(kit::KEY_RIGHT), kMenuPageReelHistory);
    });
}

TEST(MenuHowToPage, WithoutAListThePageHasNoPicturesAndIgnoresUpAndDown) {
    for (bool withName : {false, true}) {
        WriteMachine("// nothing here\n#other,2\n", withName);
        WithTable([](const CDataList& table) {
            CMenuHowTo page(table, -1, -1);
            EXPECT_TRUE(page.pictures.empty());
            page.OnKey(kit::KEY_DOWN);
            page.OnKey(kit::KEY_UP);
            EXPECT_EQ(page.index, 0);
        });
    }
}

TEST(MenuHowToPage, DrawsThePictureShownAtItsPlace) {
    WriteMachine("#howto,2\n#howto,3\n");
    const Frame frame([] {
        CDataList table;
        ASSERT_TRUE(table.LoadLaunchList("howto/launch.act"));
        ASSERT_TRUE(table.CheckLoaded());
        CMenuHowTo page(table, -1, table.GetHandle(4));
        page.OnKey(kit::KEY_DOWN);
        EXPECT_TRUE(page.Draw(255, kit::kBackBuffer));
        table.ReleaseAll();
    });
    EXPECT_EQ(frame.At(231, 320), kSecondColour);
    EXPECT_EQ(frame.At(270, 349), kSecondColour);
    EXPECT_EQ(frame.At(230, 320), 0u);
    EXPECT_EQ(frame.At(271, 350), 0u);
    EXPECT_GT(frame.Count(560, 200, 740, 260, menutest::IsWhite), 40);  // the title
}

}  // namespace
