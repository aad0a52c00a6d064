// Text: fonts from font data files, the default font, layout and drawing.
//
// [SECTION] UTF-8
// [SECTION] Font data files
// [SECTION] Font files
// [SECTION] Faces and the glyph cache
// [SECTION] Layout
// [SECTION] Fonts as resources, the default font
// [SECTION] Kit operations
//
// A font handle owns one FreeType face at one pixel size and a cache of its rendered glyphs:
// the glyph's coverage mask, the mask of its edge (the outline grown by the edge size with
// FreeType's stroker), its advance and bearings. Text drawn every frame is therefore a walk over
// cached masks handed to the compositor; a glyph is rasterised once, the first time it is met
// (printable ASCII already while the font loads).
//
// Coordinates: (x, y) is the top-left corner of the first line's box; the baseline lies at
// y + ascent and each '\n' moves down by the line height (ascent + descent). Edges do not move
// the text: they spill edge-size pixels around the glyphs. Vertical text stands the characters
// upright one below the other in columns one line height wide; '\n' starts a new column to the
// left of the previous one (Japanese order), the first column being the rightmost of the box
// that starts at x.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "platform/font_match.h"
#include "platform/kit_internal.h"

namespace kit::detail {
namespace {

constexpr int32_t kDefaultFontSize = 16;  // the reel-control test screen sets its rows 15-22 px apart
constexpr int32_t kMaxFontSize = 512;
constexpr int32_t kMaxEdgeSize = 32;
constexpr int32_t kTabSpaces = 4;
constexpr char32_t kReplacement = 0xFFFD;

//--------------------------------------------------------------------------------------------
// [SECTION] UTF-8
//--------------------------------------------------------------------------------------------
// Decodes the code point at s[i] (i < n) and moves i past it. An ill-formed sequence (a stray
// continuation byte, an overlong form, a surrogate, a value above U+10FFFF, a cut-off sequence)
// yields U+FFFD for its longest valid-looking prefix, so one bad byte never hides the text
// after it.
char32_t NextCodePoint(const uint8_t* s, size_t n, size_t& i) {
    const uint8_t b0 = s[i];
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int32_t len;
    char32_t cp;
    uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        ++i;
        return kReplacement;
    }
    size_t j = i + 1;
    for (int32_t k = 1; k < len; ++k, ++j) {
        if (j >= n || s[j] < lo || s[j] > hi) {
            i = j;
            return kReplacement;
        }
        cp = (cp << 6) | (s[j] & 0x3F);
        lo = 0x80, hi = 0xBF;
    }
    i = j;
    return cp;
}

//--------------------------------------------------------------------------------------------
// [SECTION] Font data files
//--------------------------------------------------------------------------------------------
// A font data file is CSV text: one "key,value" per line, "//" starts a comment, blank lines and
// unknown keys are ignored, keys and values are trimmed. Keys: file (a font file, relative to
// the data file's folder or the working directory), font (a fontconfig family), index (face in
// a collection), size (pixels), edge (pixels), spacing (extra pixels between characters). The
// "Font data files" section of docs/authoring/reference/files.md is the author's reference.
struct FontSettings {
    std::string file;
    std::string family;
    int32_t index = 0;
    int32_t size = kDefaultFontSize;
    int32_t edge = 0;
    int32_t spacing = 0;
};

std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\f\v";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

bool ParseInt(std::string_view s, int32_t& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// Fills `settings` from the text of a font data file; false (with the reason in `error`) when the
// text names no font or holds a bad number.
bool ParseFontData(std::string_view text, FontSettings& settings, std::string& error) {
    bool named = false;
    size_t pos = 0;
    int32_t lineNo = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        const size_t comment = line.find("//");
        if (comment != std::string_view::npos) line = line.substr(0, comment);
        const size_t comma = line.find(',');
        const std::string_view key = Trim(line.substr(0, comma));
        std::string_view value =
            comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
        value = Trim(value.substr(0, value.find(',')));  // fields past the second are ignored
        if (key.empty()) continue;
        auto number = [&](int32_t& out, int32_t lo, int32_t hi) {
            if (ParseInt(value, out) && out >= lo && out <= hi) return true;
            error = "line " + std::to_string(lineNo) + ": " + std::string(key) + " must be a number from " +
                    std::to_string(lo) + " to " + std::to_string(hi);
            return false;
        };
        if (key == "file" || key == "font") {
            if (value.empty()) {
                error = "line " + std::to_string(lineNo) + ": " + std::string(key) + " is empty";
                return false;
            }
            (key == "file" ? settings.file : settings.family) = std::string(value);
            named = true;
        } else if (key == "index") {
            if (!number(settings.index, 0, 65535)) return false;
        } else if (key == "size") {
            if (!number(settings.size, 1, kMaxFontSize)) return false;
        } else if (key == "edge") {
            if (!number(settings.edge, 0, kMaxEdgeSize)) return false;
        } else if (key == "spacing") {
            if (!number(settings.spacing, -kMaxFontSize, kMaxFontSize)) return false;
        }
    }
    if (!named) error = "no file or font line";
    return named;
}

//--------------------------------------------------------------------------------------------
// [SECTION] Font files
//--------------------------------------------------------------------------------------------
// A font file FreeType may open: a regular file that can be read (a fifo would hang its open).
bool Readable(const std::string& path) {
    const int fd = OpenForReading(path.c_str());
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// The font file the settings name: its "file" (relative to the data file's folder, then to the
// working directory), else its family. A named file that is missing falls back to the family
// only when the font data gives one.
bool ResolveFontFile(const FontSettings& settings, const std::string& dataFolder, std::string& file,
                     int32_t& index) {
    index = settings.index;
    if (!settings.file.empty()) {
        if (settings.file.front() == '/') {
            if (Readable(settings.file)) return file = settings.file, true;
        } else {
            // A relative font file is the machine's: it must stay inside the machine folder.
            std::string inMachine = dataFolder + settings.file;
            const std::string& machine = MachineFolder();
            if (!machine.empty() && inMachine.compare(0, machine.size() + 1, machine + "/") == 0)
                inMachine.erase(0, machine.size() + 1);
            // (A font data file named by an absolute path outside the machine folder is a tool's
            // or a test's, not a machine's: nothing to confine it to.)
            const PathEscape escape =
                inMachine.front() == '/' ? PathEscape::kInside : CheckMachinePath(machine, inMachine);
            if (escape != PathEscape::kInside) {
                LogFormat("フォント\"%s\"はマシンのフォルダの外を指すので読みません（%s）。",
                          EscapeControls(settings.file).c_str(), PathEscapeWords(escape));
                return false;
            }
            if (!dataFolder.empty() && Readable(dataFolder + settings.file))
                return file = dataFolder + settings.file, true;
            if (Readable(settings.file)) return file = settings.file, true;
        }
    }
    if (settings.family.empty()) return false;
    return MatchFamily({settings.family}, file, index);
}

//--------------------------------------------------------------------------------------------
// [SECTION] Faces and the glyph cache
//--------------------------------------------------------------------------------------------
// An 8-bit coverage mask placed relative to the pen: left of the pen by `left`, its top row
// `top` pixels above the baseline.
struct Mask {
    int32_t left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> coverage;  // width * height
};

struct Glyph {
    int32_t advance = 0;
    Mask body;
    Mask edge;  // empty when the font has no edge
};

// One face at one pixel size. Each face has its own FreeType library, so faces opened on the
// loader thread and glyphs rendered on the frame loop never share FreeType state.
class FontFace {
public:
    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace() {
        if (stroker_) FT_Stroker_Done(stroker_);
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }

    bool Open(const std::string& file, int32_t index, int32_t size, int32_t edge, int32_t spacing) {
        if (FT_Init_FreeType(&library_) != 0) return false;
        if (FT_New_Face(library_, file.c_str(), index, &face_) != 0) return false;
        if (!FT_IS_SCALABLE(face_)) return false;  // edges need outlines
        if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(size)) != 0) return false;
        if (edge > 0) {
            if (FT_Stroker_New(library_, &stroker_) != 0) return false;
            FT_Stroker_Set(stroker_, FT_Fixed(edge) * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                           0);
        }
        size_ = size;
        edge_ = edge;
        spacing_ = spacing;
        const FT_Size_Metrics& m = face_->size->metrics;
        ascent_ = int32_t((m.ascender + 63) >> 6);
        const int32_t descent = int32_t((-m.descender + 63) >> 6);
        lineHeight_ = std::max<int32_t>(1, ascent_ + descent);
        return true;
    }

    // Rasterises the printable ASCII range ahead of use (while the font loads).
    void Warm() {
        for (char32_t c = 0x20; c < 0x7F; ++c) GlyphFor(c);
    }

    // The cached glyph of a code point, rendered on first use. References stay valid.
    const Glyph& GlyphFor(char32_t c) {
        if (c < ascii_.size()) {
            if (!asciiReady_[c]) {
                ascii_[c] = Render(c);
                asciiReady_[c] = true;
            }
            return ascii_[c];
        }
        auto it = others_.find(c);
        if (it == others_.end()) it = others_.emplace(c, Render(c)).first;
        return it->second;
    }

    // Whether the face has a glyph of its own for `c` (ASCII and control characters count as had).
    bool HasGlyph(char32_t c) const { return c < 0x80 || FT_Get_Char_Index(face_, FT_ULong(c)) != 0; }

    // A face of the default font's family at this face's size, edge and spacing, for the
    // characters this one lacks; opened on first use, null when there is none.
    FontFace* Fallback();

    int32_t Size() const { return size_; }
    int32_t Ascent() const { return ascent_; }
    int32_t LineHeight() const { return lineHeight_; }
    int32_t Spacing() const { return spacing_; }
    int32_t Edge() const { return edge_; }
    bool HasEdge() const { return edge_ > 0; }

private:
    static void CopyBitmap(FT_Glyph glyph, Mask& out) {
        const auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& bm = bg->bitmap;
        out.left = bg->left;
        out.top = bg->top;
        out.width = int32_t(bm.width);
        out.height = int32_t(bm.rows);
        out.coverage.assign(size_t(out.width) * size_t(out.height), 0);
        for (int32_t y = 0; y < out.height; ++y) {
            const uint8_t* src = bm.buffer + (bm.pitch >= 0 ? ptrdiff_t(y) : ptrdiff_t(out.height - 1 - y)) *
                                                 std::abs(bm.pitch);
            uint8_t* dst = out.coverage.data() + size_t(y) * size_t(out.width);
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                for (int32_t x = 0; x < out.width; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                std::memcpy(dst, src, size_t(out.width));
            }
        }
    }

    // Renders an outline glyph (consumed) into a mask.
    static void RenderOutline(FT_Glyph glyph, Mask& out) {
        if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) CopyBitmap(glyph, out);
        FT_Done_Glyph(glyph);
    }

    Glyph Render(char32_t c) {
        Glyph g;
        if (c < 0x20 && c != '\t') return g;  // other control characters take no room
        const bool tab = c == '\t';
        const FT_UInt index = FT_Get_Char_Index(face_, tab ? ' ' : FT_ULong(c));
        // Light hinting: full hinting renders thin strokes such as the underscore of IPAGothic with no
        // rows at small sizes.
        if (FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return g;
        g.advance = int32_t((face_->glyph->advance.x + 32) >> 6);
        if (tab) {
            g.advance *= kTabSpaces;
            return g;
        }
        FT_Glyph outline = nullptr;
        if (FT_Get_Glyph(face_->glyph, &outline) != 0) return g;
        if (outline->format != FT_GLYPH_FORMAT_OUTLINE) {
            FT_Done_Glyph(outline);
            return g;
        }
        if (stroker_) {
            FT_Glyph grown = nullptr;
            if (FT_Glyph_Copy(outline, &grown) == 0) {
                // The outer border of the stroke is the outline grown by the edge size; filled,
                // it is the glyph's edge, and the glyph drawn over it leaves the rim showing.
                if (FT_Glyph_StrokeBorder(&grown, stroker_, 0, 1) == 0) {
                    RenderOutline(grown, g.edge);
                } else {
                    FT_Done_Glyph(grown);
                }
            }
        }
        RenderOutline(outline, g.body);
        return g;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    FT_Stroker stroker_ = nullptr;
    int32_t size_ = 0, edge_ = 0, spacing_ = 0, ascent_ = 0, lineHeight_ = 1;
    std::array<Glyph, 128> ascii_;
    std::array<bool, 128> asciiReady_{};
    std::unordered_map<char32_t, Glyph> others_;
    std::unique_ptr<FontFace> fallback_;
    bool fallbackTried_ = false;
};

// The file of the default font's family (IPA Gothic, else Noto Sans CJK JP).
bool DefaultFamilyFile(std::string& file, int32_t& index) {
    return MatchFamily({"IPAGothic", "Noto Sans CJK JP"}, file, index);
}

FontFace* FontFace::Fallback() {
    if (!fallbackTried_) {
        fallbackTried_ = true;
        std::string file;
        int32_t index = 0;
        auto face = std::make_unique<FontFace>();
        if (DefaultFamilyFile(file, index) && face->Open(file, index, size_, edge_, spacing_)) fallback_ = std::move(face);
    }
    return fallback_.get();
}

//--------------------------------------------------------------------------------------------
// [SECTION] Layout
//--------------------------------------------------------------------------------------------
struct PlacedGlyph {
    const Glyph* glyph;
    int32_t penX, baseY;  // pen position relative to the text's top-left corner
};

// The glyphs of a text in lines (horizontal) or columns (vertical). Kept between calls so that
// text drawn every frame allocates nothing once the vectors have grown.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<size_t> runStarts;  // index of the first glyph of each line or column
    int32_t extent = 0;             // longest line or column along the writing direction, in pixels
};

// Pass 1: the glyph of every character, and where each line (or column) starts. Control
// characters other than '\n' and tab take no room. With `fallback`, a character the face lacks
// comes from its fallback face.
void CollectGlyphs(FontFace& face, const char* text, size_t length, bool fallback, TextLayout& out) {
    out.glyphs.clear();
    out.runStarts.assign(1, 0);
    const auto* s = reinterpret_cast<const uint8_t*>(text);
    size_t i = 0;
    while (i < length) {
        const char32_t c = NextCodePoint(s, length, i);
        if (c == '\n') {
            out.runStarts.push_back(out.glyphs.size());
        } else if (c >= 0x20 || c == '\t') {
            FontFace* from = &face;
            if (fallback && !face.HasGlyph(c) && face.Fallback()) from = face.Fallback();
            out.glyphs.push_back({&from->GlyphFor(c), 0, 0});
        }
    }
}

// Pass 2: pen positions. Horizontal: run r is line r. Vertical: run r is the column r places
// left of the rightmost one, each character centred in its column and one line height below the
// one before. The spacing goes between characters, not after the last.
void PlaceGlyphs(const FontFace& face, bool vertical, TextLayout& out) {
    const int32_t lineHeight = face.LineHeight();
    const size_t runs = out.runStarts.size();
    out.extent = 0;
    for (size_t r = 0; r < runs; ++r) {
        const size_t first = out.runStarts[r];
        const size_t last = r + 1 < runs ? out.runStarts[r + 1] : out.glyphs.size();
        const int32_t columnX = int32_t(runs - 1 - r) * lineHeight;
        int32_t along = 0;
        for (size_t k = first; k < last; ++k) {
            PlacedGlyph& p = out.glyphs[k];
            if (k > first) along += face.Spacing();
            if (vertical) {
                p.penX = columnX + (lineHeight - p.glyph->advance) / 2;
                p.baseY = along + face.Ascent();
                along += lineHeight;
            } else {
                p.penX = along;
                p.baseY = int32_t(r) * lineHeight + face.Ascent();
                along += p.glyph->advance;
            }
        }
        out.extent = std::max(out.extent, along);
    }
}

TextLayout& LayOut(FontFace& face, const char* text, size_t length, bool vertical, bool fallback = false) {
    static TextLayout layout;  // the kit runs on one thread
    CollectGlyphs(face, text, length, fallback, layout);
    PlaceGlyphs(face, vertical, layout);
    return layout;
}

void DrawMask(Surface& target, int32_t penX, int32_t baseY, const Mask& m, uint32_t rgb) {
    if (m.width <= 0 || m.height <= 0) return;
    DrawCoverageMask(target, penX + m.left, baseY - m.top, m.coverage.data(), m.width, m.height, m.width,
                     rgb);
}

//--------------------------------------------------------------------------------------------
// [SECTION] Fonts as resources, the default font
//--------------------------------------------------------------------------------------------
struct FontResource : Resource {
    FontResource() : Resource(Kind::Font) {}
    std::unique_ptr<FontFace> face;
};

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Reads a font data file and opens its face. Runs on the loader thread for background loads.
bool LoadFontData(const std::string& path, int32_t edgeOverride, FontResource& font) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes) || bytes.empty()) return false;
    FontSettings settings;
    std::string error;
    if (!ParseFontData(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), settings,
                       error)) {
        std::fprintf(stderr, "font data file \"%s\": %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (edgeOverride > 0) settings.edge = std::min(edgeOverride, kMaxEdgeSize);
    std::string file;
    int32_t index = 0;
    if (!ResolveFontFile(settings, FolderOf(path), file, index)) return false;
    auto face = std::make_unique<FontFace>();
    if (!face->Open(file, index, settings.size, settings.edge, settings.spacing)) return false;
    face->Warm();
    font.face = std::move(face);
    return true;
}

// The default font of DrawText: IPA Gothic (Noto Sans CJK JP when that is missing) at 16 pixels,
// without an edge, opened on first use. A failed attempt is not repeated every frame.
FontFace* DefaultFont() {
    static std::unique_ptr<FontFace> font;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string file;
        int32_t index = 0;
        auto face = std::make_unique<FontFace>();
        if (DefaultFamilyFile(file, index) &&
            face->Open(file, index, kDefaultFontSize, 0, 0)) {
            face->Warm();
            font = std::move(face);
        }
    }
    return font.get();
}

FontFace* FindFont(int32_t handle) {
    auto res = Find<FontResource>(handle, Kind::Font);
    return res ? res->face.get() : nullptr;
}

int32_t DrawTextIn(FontFace* face, int32_t x, int32_t y, const char* text, uint32_t colour,
                   uint32_t edgeColour, bool vertical, bool fallback = false) {
    Surface* target = CurrentTarget();
    if (!face || !text || !target) return -1;
    if (CompositionSkipped()) return 0;
    const TextLayout& layout = LayOut(*face, text, std::strlen(text), vertical, fallback);
    if (face->HasEdge()) {
        // Every edge first, so that a neighbour's edge never covers a glyph.
        for (const PlacedGlyph& p : layout.glyphs)
            DrawMask(*target, x + p.penX, y + p.baseY, p.glyph->edge, edgeColour & 0xFFFFFF);
    }
    for (const PlacedGlyph& p : layout.glyphs)
        DrawMask(*target, x + p.penX, y + p.baseY, p.glyph->body, colour & 0xFFFFFF);
    return 0;
}

}  // namespace

int32_t DefaultFontTextWidth(const char* text) {
    FontFace* face = DefaultFont();
    if (!face || !text) return 0;
    return LayOut(*face, text, std::strlen(text), false).extent;
}

}  // namespace kit::detail

//--------------------------------------------------------------------------------------------
// [SECTION] Kit operations
//--------------------------------------------------------------------------------------------
namespace kit {
using namespace detail;

int32_t LoadFont(const char* path, int32_t edgeSize) {
    if (!path || !*path) return -1;
    auto res = std::make_shared<FontResource>();
    const std::string p = path;
    return StartLoad(
        res, [p, edgeSize](Resource& r) { return LoadFontData(p, edgeSize, static_cast<FontResource&>(r)); });
}

int32_t LoadFontLike(int32_t font, const char* family) {
    const FontFace* like = FindFont(font);
    std::string file;
    int32_t index = 0;
    if (!like || !family || !MatchFamily({family}, file, index)) return -1;
    auto face = std::make_unique<FontFace>();
    if (!face->Open(file, index, like->Size(), like->Edge(), like->Spacing())) return -1;
    face->Warm();
    auto res = std::make_shared<FontResource>();
    res->face = std::move(face);
    return RegisterResource(res);
}

int32_t DrawTextWithFont(int32_t x, int32_t y, const char* text, uint32_t colour, int32_t font,
                         uint32_t edgeColour, int32_t verticalFlag) {
    return DrawTextIn(FindFont(font), x, y, text, colour, edgeColour, verticalFlag != 0);
}

int32_t GetTextWidth(const char* text, int32_t length, int32_t font, int32_t verticalFlag) {
    FontFace* face = FindFont(font);
    if (!face || !text) return -1;
    const size_t n = length < 0 ? std::strlen(text) : strnlen(text, size_t(length));
    return LayOut(*face, text, n, verticalFlag != 0).extent;
}

int32_t DrawScreenText(int32_t x, int32_t y, const char* text, uint32_t colour, int32_t font, uint32_t edgeColour) {
    return DrawTextIn(FindFont(font), x, y, text, colour, edgeColour, false, true);
}

int32_t GetScreenTextWidth(const char* text, int32_t length, int32_t font) {
    FontFace* face = FindFont(font);
    if (!face || !text) return -1;
    const size_t n = length < 0 ? std::strlen(text) : strnlen(text, size_t(length));
    return LayOut(*face, text, n, false, true).extent;
}

int32_t DrawText(int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t edgeColour) {
    return DrawTextIn(DefaultFont(), x, y, text, colour, edgeColour, false);
}

int32_t DrawTextFormat(int32_t x, int32_t y, uint32_t colour, const char* format, ...) {
    if (!format) return -1;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), size_t(n) + 1, format, args);
    va_end(args);
    return DrawText(x, y, text.c_str(), colour, 0);
}

int32_t GetDefaultFontSize() { return kDefaultFontSize; }

}  // namespace kit
