// The game's own screens in the player's language: the options screen opened under a Japanese
// locale draws its texts in Japanese, with glyphs (not blanks), where the English run draws English,
// also for a machine whose menu fonts have no Japanese.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "HeadlessRun.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the driver runs of one scope, and puts it back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The options screen's title line: "Options" in gold at the panel's top left.
constexpr int32_t kTitleX1 = 460, kTitleY1 = 110, kTitleX2 = 900, kTitleY2 = 180;

int32_t GoldPixels(const headlessrun::Shot& shot) {
    int32_t count = 0;
    for (int32_t y = kTitleY1; y < kTitleY2; ++y) {
        for (int32_t x = kTitleX1; x < kTitleX2; ++x) count += headlessrun::Near(shot.At(x, y), 0xFFD257, 40) ? 1 : 0;
    }
    return count;
}

class ScreenLanguage : public headlessrun::MachineRun {
protected:
    // The options screen's frame under LANGUAGE=`language`.
    fs::path OptionsShot(const char* language) {
        const ScopedEnv locale("LC_ALL", "C.UTF-8"), chosen("LANGUAGE", language);
        EXPECT_EQ(Run(40, "30 press O\n", {38}), 0) << Log();
        return ShotPath(38);
    }
};

TEST_F(ScreenLanguage, TheOptionsScreenDrawsInTheLocalesLanguage) {
    const fs::path english = OptionsShot("en"), japanese = OptionsShot("ja");
    const headlessrun::Shot en(english), ja(japanese);
    ASSERT_TRUE(en.Exists() && ja.Exists());
    EXPECT_FALSE(ja.SameRegion(en, kTitleX1, kTitleY1, kTitleX2, kTitleY2)) << "the title is not translated";
    // "オプション" has as much ink as "Options" or more: its glyphs are drawn, not left blank.
    EXPECT_GT(GoldPixels(en), 200);
    EXPECT_GE(GoldPixels(ja), GoldPixels(en));
}

// The fixture's menu fonts are IPA Gothic; with a Latin-only family in their place the Japanese
// title comes from the default family at the title font's size and edge: the glyphs of the IPA
// Gothic run, on the Latin font's baseline (so the same ink, perhaps a few rows lower), where the
// Latin font alone would draw its boxes for missing characters.
TEST_F(ScreenLanguage, JapaneseShowsWhenTheMachinesFontsHaveNone) {
    const fs::path withJapanese = OptionsShot("ja");
    for (const char* file : {"menuTitle.font", "menuDataMid.font"}) {
        std::string text = headlessrun::ReadText(machine / "data/font" / file);
        text.replace(text.find("IPAGothic"), 9, "DejaVu Sans");
        headlessrun::Write(machine / "data/font" / file, text);
    }
    const fs::path latinOnly = OptionsShot("ja");
    const headlessrun::Shot a(withJapanese), b(latinOnly);
    ASSERT_TRUE(a.Exists() && b.Exists());
    EXPECT_NEAR(GoldPixels(b), GoldPixels(a), GoldPixels(a) / 50);
}

}  // namespace
