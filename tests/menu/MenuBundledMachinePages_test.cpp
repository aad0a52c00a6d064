// The bundled machine's menu data fits its pages: four how-to pictures inside the menu panel, an
// icon for every bonus type that fits its row, and licence lines that fit the page's width.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"
#include "data/LaunchLists.h"
#include "menu/MenuBonusHistory.h"
#include "menu/MenuHowTo.h"
#include "menu/MenuLicenses.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "support/TestWorkDir.h"

namespace {

class BundledMachinePages : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::WorkDir();
        home_ = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(PACHISLOT_SOURCE_DIR) / "machine");
        kit::headless::ResetOptions();
        kit::SelectBackend(kit::Backend::Headless);
        ASSERT_EQ(kit::KitInit(), 0);
        ASSERT_TRUE(table.LoadLaunchList(launchlist::kGameMainList));
        while (kit::GetPendingLoadCount() > 0) kit::ProcessWindowMessages();
        ASSERT_TRUE(table.CheckLoaded());
        sysData.LoadFromHandle(table.GetHandle(0));
    }
    void TearDown() override {
        table.ReleaseAll();
        kit::KitEnd();
        std::filesystem::current_path(home_);
    }
    int32_t Handle(const char* name) { return table.GetHandle(sysData.GetIndex(name)); }

    CDataList table;
    CGetSysDataFromCSV sysData;

private:
    std::filesystem::path home_;
};

TEST_F(BundledMachinePages, HowToPicturesFitTheMenuPanel) {
    const CMenuHowTo page(table, -1, -1);
    ASSERT_EQ(page.pictures.size(), 4u);
    for (int32_t picture : page.pictures) {
        int32_t w = 0, h = 0;
        ASSERT_EQ(kit::GetImageSize(picture, &w, &h), 0);
        EXPECT_LE(231 + w, 1245);  // the panel's dark area ends at x = 1245 and y = 894
        EXPECT_LE(320 + h, 894);
    }
}

TEST_F(BundledMachinePages, EveryBonusTypeHasAnIconThatStaysAboveTheRowUnderline) {
    const CMenuBonusHistory page(table, -1, -1, -1, CDataCounter{}, -1);
    for (int32_t id : {8, 7, 6, 5}) {  // BIG, REG, JAC-in, JAC: the payout effects of the bonus casts
        const BonusTypeEntry* icon = nullptr;
        for (const BonusTypeEntry& e : page.bonusTypes) {
            if (e.id == id && !icon) icon = &e;
        }
        ASSERT_NE(icon, nullptr) << "bonus type " << id;
        int32_t w = 0, h = 0;
        ASSERT_EQ(kit::GetImageSize(icon->picture, &w, &h), 0);
        EXPECT_LE(icon->x + icon->width, w);
        EXPECT_LE(icon->y + icon->height, h);
        // Centred 16 pixels below the row top, it must end above the underline 32 pixels down
        // and keep clear of the games (x = 408) and medals (x = 605) columns.
        EXPECT_LE(icon->height, 32);
        EXPECT_LE(icon->width, 100);
    }
}

TEST_F(BundledMachinePages, LicenceLinesFitThePage) {
    const int32_t font = Handle("menuDataFont");
    CMenuLicenses page(-1, -1, Handle("license"), font);
    page.Init();
    EXPECT_GE(page.pageStarts.size(), 2u);
    const int32_t file = page.textFile;
    ASSERT_EQ(kit::FileSeek(file, 0), 0);
    std::array<char, 2048> line{};
    for (int32_t n = 0; kit::FileAtEnd(file) == 0; ++n) {
        const int32_t length = kit::FileReadLine(line.data(), 2048, file);
        ASSERT_GE(length, 0);
        EXPECT_LE(171 + kit::GetTextWidth(line.data(), length, font), 1245)
            << "line " << n << ": " << line.data();
    }
}

}  // namespace
