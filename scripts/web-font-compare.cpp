// Checks that a cut font draws what the full font draws (make web-test): for every character of
// the cut font's character map and .notdef, at every pixel size from 6 to 72, the glyph loaded as
// the kit loads it (outlines, light hinting) has the same hinted outline and advance in both,
// and each size has the same line metrics. Prints one line; exit 0 when all agree, 1 at the
// first difference (named), 2 on bad arguments or an unreadable font.
//   web-font-compare FULL.ttf CUT.ttf
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kSmallest = 6;
constexpr int kLargest = 72;
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT;  // as platform/text.cpp

struct Shape {
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> contours;
    FT_Pos advance = 0;
};

bool Load(FT_Face face, FT_UInt index, Shape& out) {
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0) return false;
    const FT_Outline& o = face->glyph->outline;
    out.points.assign(o.points, o.points + o.n_points);
    out.tags.assign(o.tags, o.tags + o.n_points);
    out.contours.assign(o.contours, o.contours + o.n_contours);
    out.advance = face->glyph->advance.x;
    return true;
}

bool Same(const Shape& a, const Shape& b) {
    if (a.points.size() != b.points.size() || a.advance != b.advance || a.tags != b.tags || a.contours != b.contours)
        return false;
    for (size_t i = 0; i < a.points.size(); ++i)
        if (a.points[i].x != b.points[i].x || a.points[i].y != b.points[i].y) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: web-font-compare FULL.ttf CUT.ttf\n");
        return 2;
    }
    FT_Library library = nullptr;
    FT_Face full = nullptr, cut = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &full) != 0 ||
        FT_New_Face(library, argv[2], 0, &cut) != 0) {
        std::fprintf(stderr, "web-font-compare: error: cannot open %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    std::vector<FT_ULong> chars;
    FT_UInt index = 0;
    for (FT_ULong c = FT_Get_First_Char(cut, &index); index != 0; c = FT_Get_Next_Char(cut, c, &index))
        chars.push_back(c);
    for (int size = kSmallest; size <= kLargest; ++size) {
        FT_Set_Pixel_Sizes(full, 0, FT_UInt(size));
        FT_Set_Pixel_Sizes(cut, 0, FT_UInt(size));
        if (std::memcmp(&full->size->metrics, &cut->size->metrics, sizeof(FT_Size_Metrics)) != 0) {
            std::printf("the line metrics differ at %d px\n", size);
            return 1;
        }
        Shape a, b;
        if (!Load(full, 0, a) || !Load(cut, 0, b) || !Same(a, b)) {
            std::printf(".notdef differs at %d px\n", size);
            return 1;
        }
        for (FT_ULong c : chars) {
            const FT_UInt fi = FT_Get_Char_Index(full, c), ci = FT_Get_Char_Index(cut, c);
            if (fi == 0 || !Load(full, fi, a) || !Load(cut, ci, b) || !Same(a, b)) {
                std::printf("U+%04lX differs at %d px\n", static_cast<unsigned long>(c), size);
                return 1;
            }
        }
    }
    std::printf("%zu characters and .notdef at %d to %d px: the same outlines, advances and line metrics\n",
                chars.size(), kSmallest, kLargest);
    FT_Done_Face(cut);
    FT_Done_Face(full);
    FT_Done_FreeType(library);
    return 0;
}
