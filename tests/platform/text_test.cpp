/*
 * Checks how the kit loads font data files, measures text and draws it. The tests write small data
 * files to temporary paths, turn them into handles with LoadFont, and pass those handles to the
 * width and drawing calls. The measuring tests need no drawing surface, while the drawing tests
 * use a fixture that sets up a small back buffer and finds the bounding box of pixels of a given
 * colour. Expected sizes are mostly relative to other measured widths or given as ranges, so they
 * don't depend on exact glyph shapes.
 */
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TestTemp.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

using kit::detail::ChA;
using kit::detail::ChB;
using kit::detail::ChG;
using kit::detail::ChR;

std::string TempPath(const std::string& name) { return TestTemp() + "text_" + name; }

// Binary mode keeps "\r\n" exactly as given. The stream is a temporary that closes at the end of
// its statement, so the bytes are written before a caller opens the path. It creates no
// directories: a name such as "dir/case.font" needs its folder made first.
std::string WriteTemp(const std::string& name, const std::string& bytes) {
    const std::string path = TempPath(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The file fontconfig gives for IPA Gothic, the font the fixtures use.
std::string IpaGothicFile() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic"));
    // Both substitutions fill in the pattern from the configuration and the defaults, which
    // fontconfig requires before FcFontMatch.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    std::string out;
    // The string belongs to the match pattern, so it is copied into `out` before the pattern is
    // destroyed. With no match or no file entry, the result stays empty.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        out = reinterpret_cast<char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return out;
}

// An edge of 0 leaves the edge to the data file's own key; a positive one takes its place.
int32_t LoadFontText(const std::string& name, const std::string& text, int32_t edge = 0) {
    return kit::LoadFont(WriteTemp(name, text).c_str(), edge);
}

struct Box {
    // The corners start inverted so that the first pixel found sets all four through min and max.
    // They mean nothing while count is 0, and subtracting them then would overflow.
    int32_t x1 = INT32_MAX, y1 = INT32_MAX, x2 = INT32_MIN, y2 = INT32_MIN;  // inclusive
    int32_t count = 0;
    bool empty() const { return count == 0; }
};

// Draws into a small opaque black back buffer and inspects its pixels.
class Text : public ::testing::Test {
protected:
    static constexpr int32_t kW = 200, kH = 120;
    // The target and blend mode are set through free functions rather than held by the fixture, so
    // every test sets them anew. Without blending, solid glyph pixels can be compared with exact
    // colours.
    void SetUp() override {
        kit::detail::CreateBackBuffer(kW, kH);
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::SetBlendMode(kit::kBlendNone, 255);
    }
    void TearDown() override { kit::detail::ReleaseBackBuffer(); }

    // There is no bounds check: x must lie in 0 to 199 and y in 0 to 119.
    uint32_t At(int32_t x, int32_t y) const { return kit::detail::BackBuffer()->row(y)[x]; }

    // Scans the whole buffer and grows the box around each pixel that `pred` accepts. Hits at (3,
    // 5) and (7, 6) give x1 = 3, y1 = 5, x2 = 7, y2 = 6 and count = 2.
    template <class Pred>
    Box Find(Pred pred) const {
        Box b;
        for (int32_t y = 0; y < kH; ++y) {
            for (int32_t x = 0; x < kW; ++x) {
                if (!pred(At(x, y))) continue;
                b.x1 = std::min(b.x1, x), b.y1 = std::min(b.y1, y);
                b.x2 = std::max(b.x2, x), b.y2 = std::max(b.y2, y);
                ++b.count;
            }
        }
        return b;
    }
    Box Lit() const {
        // The top byte is masked off, since an opaque black pixel is not zero as a whole.
        return Find([](uint32_t p) { return (p & 0xFFFFFF) != 0; });
    }
};

// Also exercises the parser's tolerance: CRLF line ends, comment lines, a space after the comma, a
// comment after a value, a blank line and a key it doesn't know must all still load.
const std::string kFont32 =
    "// menu title font\r\nfont, IPAGothic\r\nsize,32 // pixels\r\n\r\nunknown,key\r\n";

TEST(FontData, GoodFilesLoadAndBadOnesGiveMinusOne) {
    const std::string ttf = IpaGothicFile();
    ASSERT_FALSE(ttf.empty()) << "IPA Gothic (fonts-ipafont-gothic) is not installed";
    // Creates both levels, because the data files go into "dir" itself and the font link into
    // "dir/fonts".
    std::filesystem::create_directories(TempPath("dir/fonts"));
    // A link left by an earlier run would make create_symlink throw.
    std::filesystem::remove(TempPath("dir/fonts/gothic.ttf"));
    // The link gives the font a path relative to the data file, so "file,fonts/gothic.ttf" loads
    // only if it is resolved from the data file's folder and not from the working directory.
    std::filesystem::create_symlink(ttf, TempPath("dir/fonts/gothic.ttf"));

    struct Case {
        const char* name;
        std::string text;
        bool loads;
    };
    const std::vector<Case> cases = {
        {"family", kFont32, true},
        {"absolute file", "file," + ttf + "\nsize,20\nedge,2\nspacing,-1\n", true},
        {"file beside the data file", "file,fonts/gothic.ttf\nsize,20\n", true},
        {"missing file, family as fallback", "file,fonts/none.ttf\nfont,IPAGothic\n", true},
        {"size left to its default", "font,IPAGothic\n", true},
        {"empty file", "", false},
        {"only comments", "// nothing here\n\n", false},
        {"missing font file", "file,fonts/none.ttf\nsize,20\n", false},
        {"font file that is not a font", "file,notafont.ttf\n", false},
        {"empty font name", "font,\nsize,20\n", false},
        {"size zero", "font,IPAGothic\nsize,0\n", false},
        {"size not a number", "font,IPAGothic\nsize,big\n", false},
        {"size with trailing text", "font,IPAGothic\nsize,20px\n", false},
        {"negative edge", "font,IPAGothic\nedge,-1\n", false},
        {"edge too large", "font,IPAGothic\nedge,1000\n", false},
    };
    WriteTemp("dir/notafont.ttf", "this is no TrueType file");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file is rewritten for each case, which works because opening the stream
        // truncates it.
        const std::string data = WriteTemp("dir/case.font", c.text);
        const int32_t font = kit::LoadFont(data.c_str(), 0);
        if (c.loads) {
            ASSERT_GT(font, 0);
            // A positive handle alone doesn't show that the glyphs are usable, so a width is
            // measured too.
            EXPECT_GT(kit::GetTextWidth("Ab", -1, font), 0);
            EXPECT_EQ(kit::ReleaseHandle(font), 0);
        } else {
            EXPECT_EQ(font, -1);
        }
    }
    EXPECT_EQ(kit::LoadFont(TempPath("dir/missing.font").c_str(), 0), -1);
    EXPECT_EQ(kit::LoadFont(TempPath("dir").c_str(), 0), -1);  // a directory
    EXPECT_EQ(kit::LoadFont(nullptr, 0), -1);
}

TEST(FontData, WidthsFollowTheAdvancesSpacingLinesAndByteLength) {
    const int32_t font = LoadFontText("w.font", kFont32);
    const int32_t spaced = LoadFontText("spaced.font", "font,IPAGothic\nsize,32\nspacing,3\n");
    ASSERT_GT(font, 0);
    ASSERT_GT(spaced, 0);
    const int32_t a = kit::GetTextWidth("A", -1, font);
    const int32_t ab = kit::GetTextWidth("AB", -1, font);
    EXPECT_GT(a, 5);
    EXPECT_LT(a, 32);
    EXPECT_EQ(kit::GetTextWidth("", -1, font), 0);
    EXPECT_EQ(kit::GetTextWidth("AA", -1, font), 2 * a);
    // A length of 2 cuts "ABC" to "AB", while -1 takes the whole string.
    EXPECT_EQ(kit::GetTextWidth("ABC", 2, font), ab);     // length in bytes
    EXPECT_EQ(kit::GetTextWidth("AB", 100, font), ab);    // stops at the end of the string
    EXPECT_EQ(kit::GetTextWidth("AB\nA", -1, font), ab);  // the longest line
    // The trailing carriage return must add no width.
    EXPECT_EQ(kit::GetTextWidth("A\nAB\r", -1, font), ab);
    // Two characters have one gap, so the width grows by 3 and not by 6.
    EXPECT_EQ(kit::GetTextWidth("AA", -1, spaced), 2 * a + 3);  // spacing between characters only
    EXPECT_EQ(kit::GetTextWidth("A", -1, spaced), a);
    // IPA Gothic's kana and kanji are full width: one em of 32 pixels.
    EXPECT_EQ(kit::GetTextWidth("あ", -1, font), 32);
    EXPECT_EQ(kit::GetTextWidth("達成", -1, font), 64);
    // The character takes three bytes in UTF-8. Its first two form one incomplete sequence, which
    // counts as a single replacement character.
    EXPECT_EQ(kit::GetTextWidth("あ", 2, font), kit::GetTextWidth("\xEF\xBF\xBD", -1, font));  // cut inside
    // Vertical: characters stand one line height apart, columns do not add up.
    const int32_t tall = kit::GetTextWidth("あ", -1, font, 1);
    EXPECT_GE(tall, 32);
    EXPECT_EQ(kit::GetTextWidth("あいう", -1, font, 1), 3 * tall);
    // The result is the longest column, three characters against one; adding the columns up would
    // give 4 * tall.
    EXPECT_EQ(kit::GetTextWidth("あいう\nA", -1, font, 1), 3 * tall);
    kit::ReleaseHandle(font);
    kit::ReleaseHandle(spaced);
}

TEST(FontData, InvalidUtf8IsMeasuredAsReplacementCharacters) {
    const int32_t font = LoadFontText("utf8.font", kFont32);
    ASSERT_GT(font, 0);
    const int32_t a = kit::GetTextWidth("A", -1, font);
    const int32_t bad = kit::GetTextWidth("\xEF\xBF\xBD", -1, font);  // U+FFFD itself
    // With a zero width, the cases below could not tell one replacement character from four.
    ASSERT_GT(bad, 0);
    struct Case {
        const char* text;
        int32_t width;
    };
    // A valid but unfinished prefix, such as E3 81, becomes one replacement character. Where the
    // second byte can't follow the first, as in ED A0 or F4 90, every byte is replaced by itself,
    // hence the factors 3 and 4.
    const std::vector<Case> cases = {
        {"\xFF", bad},                  // never a UTF-8 byte
        {"\x80\x41", bad + a},          // stray continuation byte
        {"\xE3\x81\x41", bad + a},      // cut-off sequence, the next character survives
        {"A\xE3", a + bad},             // cut off by the end of the text
        {"\xC0\xAF", 2 * bad},          // overlong '/'
        {"\xED\xA0\x80", 3 * bad},      // a surrogate
        {"\xF4\x90\x80\x80", 4 * bad},  // above U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kit::GetTextWidth(c.text, -1, font), c.width);
    }
    // A valid 4-byte character (an emoji the font lacks) is one character, not four bad bytes.
    const int32_t emoji = kit::GetTextWidth("\xF0\x9F\x98\x80\x41", -1, font);
    EXPECT_GT(emoji, a);
    // Four bad bytes would measure 4 * bad + a, so this bound shows that the sequence was read as
    // a unit, and the trailing "A" accounts for the a.
    EXPECT_LT(emoji, 2 * bad + a);
    kit::ReleaseHandle(font);
}

TEST(FontData, BadHandlesAndTextGiveMinusOne) {
    const int32_t font = LoadFontText("bad.font", kFont32);
    ASSERT_GT(font, 0);
    EXPECT_EQ(kit::GetTextWidth(nullptr, -1, font), -1);
    // `font + 1` is a number right next to a live handle that was never handed out.
    for (int32_t bad : {-1, 0, 12345, font + 1}) {
        EXPECT_EQ(kit::GetTextWidth("A", -1, bad), -1);
        EXPECT_EQ(kit::DrawTextWithFont(0, 0, "A", 0xFFFFFF, bad), -1);
    }
    EXPECT_EQ(kit::ReleaseHandle(font), 0);
    // A released handle must stop working at once, and releasing it a second time is an error.
    EXPECT_EQ(kit::GetTextWidth("A", -1, font), -1);
    EXPECT_EQ(kit::ReleaseHandle(font), -1);
}

TEST(FontData, BackgroundLoadsFinishAndMissingFilesReportFailure) {
    const std::string good = WriteTemp("async.font", kFont32);
    // The mode is switched on only around the LoadFont calls and off again afterwards, so that
    // later tests in the same process load synchronously.
    kit::SetAsyncLoading(1);
    std::vector<int32_t> fonts;
    for (int i = 0; i < 4; ++i) fonts.push_back(kit::LoadFont(good.c_str(), i));
    const int32_t missing = kit::LoadFont(TempPath("async-missing.font").c_str(), 0);
    const int32_t corrupt = kit::LoadFont(WriteTemp("async-corrupt.font", "size,12\n").c_str(), 0);
    kit::SetAsyncLoading(0);
    // In the background a failure is not known when LoadFont returns, so even a missing file gets
    // a handle, where a synchronous load gives -1.
    EXPECT_GT(missing, 0);
    // The time limit turns a stuck load into a failed assertion below instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (kit::GetPendingLoadCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(kit::GetPendingLoadCount(), 0);
    for (int32_t f : fonts) {
        EXPECT_EQ(kit::IsHandleLoading(f), 0);
        // The four fonts have edges 0 to 3, yet the width stays 32 because an edge takes no part
        // in the layout.
        EXPECT_EQ(kit::GetTextWidth("あ", -1, f), 32);
        kit::ReleaseHandle(f);
    }
    // A failed load reports -1, which sets it apart from the 0 of a finished one.
    EXPECT_EQ(kit::IsHandleLoading(missing), -1);
    EXPECT_EQ(kit::IsHandleLoading(corrupt), -1);
    EXPECT_EQ(kit::GetTextWidth("A", -1, missing), -1);
    kit::ReleaseHandle(missing);
    kit::ReleaseHandle(corrupt);
}

TEST_F(Text, GlyphIsDrawnInTheLineBoxWithItsEdgeAroundIt) {
    // U+25A0 BLACK SQUARE: a solid block whose inside and rim are easy to tell apart.
    const int32_t font = LoadFontText("edge.font", "font,IPAGothic\nsize,32\nedge,2\n");
    ASSERT_GT(font, 0);
    ASSERT_EQ(kit::DrawTextWithFont(20, 10, "■", 0xFF0000, font, 0x0000FF), 0);
    // Only pure colours count here and in the next search, so the blended pixels on the glyph's
    // rim fall into neither box.
    const Box red = Find([](uint32_t p) { return ChR(p) == 255 && ChG(p) == 0 && ChB(p) == 0; });
    const Box blue = Find([](uint32_t p) { return ChB(p) == 255 && ChR(p) == 0; });
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(blue.empty());
    EXPECT_GT(red.count, 100);
    // The square lies in the 32-pixel line box that starts at (20, 10) ...
    EXPECT_GE(red.x1, 20);
    EXPECT_LE(red.x2, 20 + 32);
    EXPECT_GE(red.y1, 10);
    // The two extra pixels leave room for a line height slightly above the font size.
    EXPECT_LE(red.y2, 10 + 34);
    // ... and the solid edge runs round it, about two pixels wide on every side.
    EXPECT_NEAR(red.x1 - blue.x1, 2, 1);
    EXPECT_NEAR(red.y1 - blue.y1, 2, 1);
    EXPECT_NEAR(blue.x2 - red.x2, 2, 1);
    EXPECT_NEAR(blue.y2 - red.y2, 2, 1);
    const int32_t cx = (red.x1 + red.x2) / 2, cy = (red.y1 + red.y2) / 2;
    EXPECT_EQ(At(cx, cy), kit::detail::ColourToPixel(0xFF0000));          // the glyph covers its edge
    EXPECT_EQ(At(red.x1 - 2, cy), kit::detail::ColourToPixel(0x0000FF));  // past the glyph's soft rim
    // Five pixels out lies beyond the widest edge accepted above, which is three, so the
    // background must show.
    EXPECT_EQ(At(red.x1 - 5, cy), kit::detail::ColourToPixel(0));
    EXPECT_EQ(At(5, 100) & 0xFFFFFF, 0u);
    kit::ReleaseHandle(font);
}

TEST_F(Text, EdgeOnlyWhenTheFontHasOneAndTheLoadArgumentOverridesTheFile) {
    const std::string data = WriteTemp("noedge.font", "font,IPAGothic\nsize,32\n");
    const int32_t plain = kit::LoadFont(data.c_str(), 0);
    const int32_t edged = kit::LoadFont(data.c_str(), 3);
    ASSERT_GT(plain, 0);
    ASSERT_GT(edged, 0);
    // The glyph colour has no blue part, so any blue at all comes from the edge.
    auto blue = [](uint32_t p) { return ChB(p) > 0; };
    // The edge colour is passed to the plain font as well, to show that it is ignored when the
    // font has no edge.
    kit::DrawTextWithFont(10, 10, "■A", 0xFF0000, plain, 0x0000FF);
    EXPECT_TRUE(Find(blue).empty());
    const Box plainInk = Lit();
    kit::ClearDrawTarget();
    kit::DrawTextWithFont(10, 10, "■A", 0xFF0000, edged, 0x0000FF);
    const Box edgedInk = Find(blue);
    ASSERT_FALSE(edgedInk.empty());
    EXPECT_NEAR(plainInk.x1 - edgedInk.x1, 3, 1);
    EXPECT_NEAR(edgedInk.x2 - plainInk.x2, 3, 1);
    // Edges do not change the layout.
    EXPECT_EQ(kit::GetTextWidth("■A", -1, plain), kit::GetTextWidth("■A", -1, edged));
    kit::ReleaseHandle(plain);
    kit::ReleaseHandle(edged);
}

TEST_F(Text, JapaneseLinesAndColumnsLandWhereTheLayoutSays) {
    const int32_t font = LoadFontText("ja.font", kFont32);
    ASSERT_GT(font, 0);
    const int32_t w = kit::GetTextWidth("日本語", -1, font);
    ASSERT_EQ(kit::DrawTextWithFont(4, 0, "日本語", 0xFFFFFF, font), 0);
    Box ink = Lit();
    ASSERT_GT(ink.count, 150);
    EXPECT_GE(ink.x1, 4);
    EXPECT_LE(ink.x2, 4 + w);
    // Three full-width characters make w = 96, so the third one occupies x = 68 to 100, and ink
    // past 84 can only be its own.
    EXPECT_GT(ink.x2, 4 + w - 16);  // the third character is drawn too
    EXPECT_LT(ink.y2, 34);

    // A second line one line height down.
    kit::ClearDrawTarget();
    kit::DrawTextWithFont(4, 0, "■\n■", 0xFFFFFF, font);
    ink = Lit();
    // In vertical mode, the length of a single character is one line height.
    const int32_t lineHeight = kit::GetTextWidth("■", -1, font, 1);
    // From the top of the first square to the top of the second is one line height; the 20 is a
    // lower bound for the second square's own height.
    EXPECT_GE(ink.y2 - ink.y1, lineHeight + 20);
    EXPECT_LT(ink.x2 - ink.x1, 34);

    // Vertical: one below the other in one column; a second column to the left of the first.
    kit::ClearDrawTarget();
    kit::DrawTextWithFont(4, 0, "■■", 0xFFFFFF, font, 0, 1);
    const Box column = Lit();
    EXPECT_LT(column.x2 - column.x1, 34);
    EXPECT_GE(column.y2 - column.y1, lineHeight + 20);
    kit::ClearDrawTarget();
    // The "A" column starts at x = 4 and the square's column one line height further right. The
    // box below covers the ink of both, so its right end shows where the first column went.
    kit::DrawTextWithFont(4, 0, "■\nA", 0xFFFFFF, font, 0, 1);
    const Box square = Find([](uint32_t p) { return (p & 0xFFFFFF) != 0; });
    EXPECT_GE(square.x1, 4);
    EXPECT_GT(square.x2, 4 + lineHeight);  // the first column is the right one
    kit::ReleaseHandle(font);
}

TEST_F(Text, DefaultFontDrawsPlainAndFormattedTextAndClipsAtTheEdges) {
    EXPECT_EQ(kit::GetDefaultFontSize(), 16);
    ASSERT_EQ(kit::DrawText(2, 2, "Reach 42 達成", 0x00FF00), 0);
    const Box ink = Lit();
    ASSERT_GT(ink.count, 50);
    EXPECT_LT(ink.y2, 2 + 18);
    // This is a copy of the pixels, so it outlives the clearing and can be compared with the
    // formatted drawing pixel by pixel.
    std::vector<uint32_t> plain = kit::detail::BackBuffer()->Pixels();
    kit::ClearDrawTarget();
    ASSERT_EQ(kit::DrawTextFormat(2, 2, 0x00FF00, "Reach %d %s", 42, "達成"), 0);
    EXPECT_EQ(kit::detail::BackBuffer()->Pixels(), plain);
    // Partly or wholly outside the target: clipped, never a fault.
    EXPECT_EQ(kit::DrawText(-8, -8, "ABC", 0xFFFFFF), 0);
    // Only the first 4 x 4 pixels of the text area lie inside the target; drawing still returns 0,
    // as it does when nothing is visible. Only the null text below is an error.
    EXPECT_EQ(kit::DrawText(kW - 4, kH - 4, "ABC", 0xFFFFFF), 0);
    EXPECT_EQ(kit::DrawText(100000, -100000, "ABC", 0xFFFFFF), 0);
    EXPECT_EQ(kit::DrawText(0, 0, nullptr, 0xFFFFFF), -1);
}

}  // namespace
