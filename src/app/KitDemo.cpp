// The kit demonstration screen (see KitDemo.h). Layout on the 1920 x 1080 back buffer:
//   top        title and subtitle
//   upper row  blend-mode panels (left), nearest against bilinear scaling (right)
//   lower row  an alpha screen drawn onward premultiplied (left), symbols scaled with fractional
//              corners and glowing orbs (middle), BlendImages filters (right)
//   bottom     the keys, in English and Japanese, and the frame, time and chime status
#include "app/KitDemo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/kit.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Panel {
    int32_t mode;
    int32_t param;
    const char* label;
};

// Positions matter to DrawBlendPanels, which walks exactly six entries: 2 and 3 are drawn with the
// orb, the others with the star, and 5 is plain alpha blending that gets its look from a
// brightness tint set there.
constexpr Panel kBlendPanels[] = {
    {kit::kBlendNone, 255, "none"},     {kit::kBlendAlpha, 128, "alpha 50%"},
    {kit::kBlendAdd, 255, "add"},       {kit::kBlendSub, 255, "subtract"},
    {kit::kBlendMula, 255, "multiply"}, {kit::kBlendAlpha, 255, "brightness"},
};

struct Filter {
    int32_t type;
    const char* label;
};

// DrawFilterPanels reads entries 0 to 3, left to right.
constexpr Filter kFilters[] = {
    {kit::kFilterScreen, "screen"},
    {kit::kFilterOverlay, "overlay"},
    {kit::kFilterSoftLight, "soft light"},
    {kit::kFilterExclusion, "exclusion"},
};

// Shown unscaled at (80, 556), the screen ends at (640, 856), just above its caption at y 870.
constexpr int32_t kScreenW = 560, kScreenH = 300;

// Clears the flag on failure and never sets it, so one flag that starts true can gather the result
// of many loads. The -1 is passed on to the caller as the mark of a missing picture.
int32_t LoadPicture(const char* path, bool* allLoaded) {
    const int32_t handle = kit::LoadImage(path);
    if (handle == -1) {
        kit::LogFormat("kit demo: cannot load the picture %s\n", path);
        *allLoaded = false;
    }
    return handle;
}

// Draws a whole picture stretched into (x1, y1)-(x2, y2).
void DrawStretched(float x1, float y1, float x2, float y2, int32_t image) {
    int32_t w = 0, h = 0;
    // A missing picture, or one whose size cannot be read, is simply left out, so the callers need
    // no test of their own.
    if (image == -1 || kit::GetImageSize(image, &w, &h) != 0) return;
    kit::DrawImagePartScaledF(x1, y1, x2, y2, 0, 0, w, h, image, 1);
}

// Takes the centre and the full size: centre (180, 316) with 184 x 184 covers (88, 224) to (272,
// 408).
void DrawCentred(float cx, float cy, float w, float h, int32_t image) {
    DrawStretched(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, image);
}

// Also resets the brightness, so a tint lasts only until the next SetBlend and has to be set after
// it.
void SetBlend(int32_t mode, int32_t param) {
    kit::SetBlendMode(mode, param);
    kit::SetDrawBrightness(255, 255, 255);
}

// A dark translucent card behind a group of pictures.
void DrawCard(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Leaves the kit in alpha mode at 90, so callers set their own mode before drawing on the
    // card.
    SetBlend(kit::kBlendAlpha, 150);
    kit::DrawRectangle(x1, y1, x2, y2, 0x0A0C1E, 1);
    SetBlend(kit::kBlendAlpha, 90);
    kit::DrawRectangle(x1, y1, x2, y2, 0x9AA8FF, 0);
}

}  // namespace

CKitDemo::~CKitDemo() { ReleaseAll(); }

// Goes on after a failure, so that each missing file is logged and the rest can still be shown;
// false means at least one file is missing. Handles are overwritten without being released, so
// call it once, or after ReleaseAll.
bool CKitDemo::Load() {
    bool all = true;
    backdrop_ = LoadPicture("demo/backdrop.png", &all);
    stripes_ = LoadPicture("demo/stripes.png", &all);
    orb_ = LoadPicture("demo/orb.png", &all);
    star_ = LoadPicture("demo/star.png", &all);
    seven_ = LoadPicture("demo/seven.png", &all);
    cherry_ = LoadPicture("demo/cherry.png", &all);
    titleFont_ = kit::LoadFont("demo/demo.font", 3);
    labelFont_ = kit::LoadFont("demo/label.font", 2);
    if (titleFont_ == -1 || labelFont_ == -1) {
        kit::LogText("kit demo: cannot load demo/demo.font or demo/label.font; the default font is used\n");
        all = false;
    }
    chime_ = kit::LoadSound("demo/chime.wav");
    if (chime_ == -1) {
        kit::LogText("kit demo: cannot load the sound demo/chime.wav\n");
        all = false;
    }
    // The two screens do not count in the result; DrawAlphaScreen and DrawFilterPanels test for -1
    // themselves.
    screen_ = kit::MakeScreen(kScreenW, kScreenH, 1);
    filterScreen_ = kit::MakeScreen(96, 96, 0);
    return all;
}

// Each released handle goes back to -1, so a second call does nothing. A handle added to Load must
// be added to this list as well.
void CKitDemo::ReleaseAll() {
    for (int32_t* h : {&backdrop_, &stripes_, &orb_, &star_, &seven_, &cherry_, &titleFont_, &labelFont_,
                       &chime_, &screen_, &filterScreen_}) {
        if (*h != -1) kit::ReleaseHandle(*h);
        *h = -1;
    }
}

// Returns false when the keyboard cannot be read or Escape goes down, and then leaves the touches
// and the frame count untouched.
bool CKitDemo::Update() {
    // The old state is kept before the new one is read: a key counts as pressed only in the frame
    // where it goes from up to down, so holding Space chimes once.
    std::copy(std::begin(keys_), std::end(keys_), std::begin(previousKeys_));
    if (kit::GetKeyboardState(keys_) != 0) return false;
    auto pressed = [this](int32_t key) { return keys_[key] != 0 && previousKeys_[key] == 0; };
    if (pressed(kit::KEY_ESCAPE)) return false;
    if (pressed(kit::KEY_SPACE) || pressed(kit::KEY_RETURN)) PlayChime(0);

    // A new finger (or the mouse button) chimes from its side of the screen.
    const int32_t touches = kit::GetTouchCount();
    // Only a rise in the number of touches chimes. Several new fingers in one frame give a single
    // chime, placed by the last point in the list.
    if (touches > lastTouchCount_) {
        int32_t x = 960, y = 0, id = 0, device = 0;
        kit::GetTouchPoint(touches - 1, &x, &y, &id, &device);
        // Maps the screen's width to a pan of about -10000 to 10000: x 0 gives -10000, 960 gives 0
        // and 1440 gives 5000. Multiplying first matters, as 480 / 960 would be cut to 0 in
        // integers.
        PlayChime((x - 960) * 10000 / 960);
    }
    lastTouchCount_ = touches;
    // The animations take their time from this counter at 60 frames to the second, so they follow
    // the number of updates and not the clock.
    ++frame_;
    return true;
}

// Without the sound nothing is counted either, so the footer's number stands for chimes actually
// asked of the kit.
void CKitDemo::PlayChime(int32_t pan) {
    if (chime_ == -1) return;
    kit::SetSoundPan(pan, chime_);
    kit::PlaySound(chime_, kit::kPlayOnce, 1);
    ++chimes_;
}

// Expects the back buffer as the draw target, since DrawAlphaScreen switches back to it. Touch
// glows come after the panels to lie over them, and the footer comes last so that its band covers
// the glows.
void CKitDemo::Draw() {
    kit::SetScaleFilter(kit::kFilterBilinear);
    SetBlend(kit::kBlendNone, 255);
    DrawStretched(0, 0, 1920, 1080, backdrop_);  // 160 x 90 stretched twelvefold, bilinear
    DrawTitle();
    DrawBlendPanels();
    DrawScalingPanels();
    DrawAlphaScreen();
    DrawSymbols();
    DrawFilterPanels();
    DrawTouches();
    DrawFooter();
    SetBlend(kit::kBlendNone, 255);
}

void CKitDemo::DrawLabel(int32_t x, int32_t y, const char* text, uint32_t colour) {
    // Sets full alpha and normal brightness whatever the caller had in force, which also ends the
    // tint of the last blend panel before its label is drawn.
    SetBlend(kit::kBlendAlpha, 255);
    if (labelFont_ != -1) {
        kit::DrawTextWithFont(x, y, text, colour, labelFont_, 0x000000);
    } else {
        kit::DrawText(x, y, text, colour, 0x000000);
    }
}

void CKitDemo::DrawCentredLabel(int32_t centreX, int32_t y, const char* text) {
    const int32_t width =
        labelFont_ != -1 ? kit::GetTextWidth(text, int32_t(std::strlen(text)), labelFont_) : 0;
    DrawLabel(centreX - (width > 0 ? width / 2 : 0), y, text);
}

void CKitDemo::DrawHeading(int32_t x, int32_t y, const char* text) { DrawLabel(x, y, text, 0xFFE7A0); }

void CKitDemo::DrawTitle() {
    static const char kTitle[] = "pachislot kit";
    SetBlend(kit::kBlendAlpha, 255);
    int32_t width = 0;
    if (titleFont_ != -1) {
        kit::DrawTextWithFont(80, 34, kTitle, 0xFFFFFF, titleFont_, 0x5A1030);
        width = kit::GetTextWidth(kTitle, int32_t(sizeof kTitle - 1), titleFont_);
    } else {
        kit::DrawText(80, 34, kTitle, 0xFFFFFF, 0x5A1030);
    }
    // The subtitle follows 40 pixels after the title: a title 300 wide puts it at x 420. When no
    // width is known, 200 stands in and it starts at 320.
    DrawLabel(80 + (width > 0 ? width : 200) + 40, 66,
              "描画・文字・音・入力のデモ  —  drawing, text, sound and input", 0xD8DCFF);
}

void CKitDemo::DrawBlendPanels() {
    DrawHeading(80, 160, "Blend modes  合成モード");
    DrawCard(64, 200, 1426, 470);
    for (int i = 0; i < 6; ++i) {
        const Panel& p = kBlendPanels[i];
        // Panels are 200 wide at a step of 226, which leaves gaps of 26. The last runs from 1210
        // to 1410, 16 pixels inside the card's right edge.
        const int32_t x = 80 + i * 226, y = 216;
        SetBlend(kit::kBlendNone, 255);
        // The stripes go down unblended first, so that each mode works on the same base.
        DrawStretched(float(x), float(y), float(x + 200), float(y + 200), stripes_);
        kit::SetBlendMode(p.mode, p.param);
        if (i == 5) kit::SetDrawBrightness(90, 170, 255);
        DrawCentred(x + 100.f, y + 100.f, 184.f, 184.f, i == 2 || i == 3 ? orb_ : star_);
        DrawLabel(x, y + 212, p.label);
    }
}

void CKitDemo::DrawScalingPanels() {
    DrawHeading(1480, 160, "Scaling  拡大");
    DrawCard(1464, 200, 1856, 470);
    const int32_t filters[2] = {kit::kFilterNearest, kit::kFilterBilinear};
    const char* labels[2] = {"nearest", "bilinear"};
    for (int i = 0; i < 2; ++i) {
        const int32_t x = 1480 + i * 196, y = 216;
        SetBlend(kit::kBlendAlpha, 60);
        kit::DrawRectangle(x, y, x + 176, y + 176, 0xFFFFFF, 1);
        SetBlend(kit::kBlendAlpha, 255);
        // The filter is kit state that stays until changed, so it is set anew for each panel.
        kit::SetScaleFilter(filters[i]);
        DrawStretched(float(x), float(y), float(x + 176), float(y + 176), cherry_);  // 16 x 16, elevenfold
        DrawLabel(x, y + 212, labels[i]);
    }
    // The loop already ends on bilinear; this line keeps the later drawing smooth even if the
    // panels change order.
    kit::SetScaleFilter(kit::kFilterBilinear);
}

// The screen is drawn into with ordinary alpha blending, which leaves premultiplied colour in an
// alpha screen, and is then shown with the premultiplied alpha mode.
void CKitDemo::DrawAlphaScreen() {
    DrawHeading(80, 510, "Alpha screen  アルファ付きスクリーン");
    if (screen_ == -1) return;
    const double t = frame_ / 60.0;
    kit::SetDrawTarget(screen_);
    kit::ClearDrawTarget();
    SetBlend(kit::kBlendAlpha, 170);
    kit::DrawRectangle(0, 0, kScreenW, kScreenH, 0x1B2660, 1);
    SetBlend(kit::kBlendAlpha, 255);
    kit::DrawRectangle(0, 0, kScreenW, kScreenH, 0x8FA0FF, 0);
    for (int i = 0; i < 4; ++i) {
        const double a = t * 1.4 + i * kPi / 2;
        // The four stars sit a quarter turn apart on an ellipse, with opacities 120, 160, 200 and
        // 240, so that the screen holds several degrees of alpha.
        SetBlend(kit::kBlendAlpha, 120 + 40 * i);
        DrawCentred(float(150 + 90 * std::cos(a)), float(150 + 70 * std::sin(a)), 96.f, 96.f, star_);
    }
    SetBlend(kit::kBlendAlpha, 255);
    DrawCentred(400.f, 150.f, 150.f, 188.f, seven_);
    DrawLabel(24, kScreenH - 44, "drawn with alpha, shown premultiplied");
    // Must come before the screen is shown: otherwise the rest of the frame would be drawn into
    // the small screen.
    kit::SetDrawTarget(kit::kBackBuffer);

    // Swings between 190 - 65 = 125 and 190 + 65 = 255, so it stays within the range of an
    // opacity.
    const int32_t opacity = int32_t(190 + 65 * std::sin(t * 2.0));
    SetBlend(kit::kBlendPmaAlpha, opacity);
    kit::DrawImage(80, 556, screen_, 0);
    char text[64];
    std::snprintf(text, sizeof text, "opacity %d / 255", opacity);
    DrawLabel(80, 870, text, 0xC8CCE8);
}

void CKitDemo::DrawSymbols() {
    DrawHeading(700, 510, "Fractional scaling  補間拡大");
    const double t = frame_ / 60.0;
    const float cx = 900.f, cy = 706.f;
    // The scale runs from 0.86 to 1.14, so the height of 160 x 1.25 = 200 varies between 172 and
    // 228. The corners mostly fall between whole pixels, which is why the drawing takes floats.
    const float s = float(1.0 + 0.14 * std::sin(t * 3.0));
    SetBlend(kit::kBlendAlpha, 255);
    DrawCentred(cx, cy, 128.f * s * 1.25f, 160.f * s * 1.25f, seven_);
    DrawCentred(1110.f, float(700 + 26 * std::sin(t * 2.2)), 110.f, 110.f, star_);
    for (int i = 0; i < 5; ++i) {
        // Five orbs, 72 degrees apart, circle the seven on an ellipse 190 wide and 120 high to
        // each side of its centre.
        const double a = t * 0.9 + i * 2 * kPi / 5;
        SetBlend(kit::kBlendAdd, 200);
        DrawCentred(float(cx + 190 * std::cos(a)), float(cy + 120 * std::sin(a)), 90.f, 90.f, orb_);
    }
    DrawLabel(700, 870, "add-blended orbs, bilinear", 0xC8CCE8);
}

// Each filter blends the stripes (base) with the star into a small screen, shown a third larger.
void CKitDemo::DrawFilterPanels() {
    DrawHeading(1256, 510, "BlendImages  画像の合成");
    DrawCard(1240, 556, 1856, 780);
    if (filterScreen_ == -1) return;
    for (int i = 0; i < 4; ++i) {
        const int32_t x = 1256 + i * 150, y = 572;
        // All four panels share one small screen, so each result has to be drawn before the next
        // blend overwrites it.
        kit::BlendImages(stripes_, star_, filterScreen_, 0, 0, 96, 96, 16, 16, 0, 0, 255, kFilters[i].type);
        SetBlend(kit::kBlendNone, 255);
        kit::DrawImagePartScaled(x, y, x + 128, y + 128, 0, 0, 96, 96, filterScreen_, 0);
        DrawCentredLabel(x + 64, y + 144, kFilters[i].label);
    }
    DrawLabel(1256, 870, "stripes as the base, a star blended over", 0xC8CCE8);
}

void CKitDemo::DrawTouches() {
    const int32_t n = kit::GetTouchCount();
    for (int32_t i = 0; i < n; ++i) {
        int32_t x = 0, y = 0, id = 0, device = 0;
        // A point that cannot be read is skipped, and the others still get their glow.
        if (kit::GetTouchPoint(i, &x, &y, &id, &device) != 0) continue;
        SetBlend(kit::kBlendAdd, 255);
        DrawCentred(float(x), float(y), 220.f, 220.f, orb_);
        char text[48];
        std::snprintf(text, sizeof text, "(%d, %d)", x, y);
        DrawLabel(x + 40, y - 60, text);
    }
}

void CKitDemo::DrawFooter() {
    SetBlend(kit::kBlendAlpha, 170);
    kit::DrawRectangle(0, 944, 1920, 1080, 0x05060F, 1);
    SetBlend(kit::kBlendAlpha, 120);
    kit::DrawLine(0, 944, 1920, 944, 0x9AA8FF, 2);
    DrawLabel(80, 964, "Space or Return: chime     touch or click: glow and chime     Esc: quit");
    DrawLabel(80, 1010, "スペースかリターンで音が鳴ります。画面に触れると光ります。Escで終了します。",
              0xFFE7A0);

    const int64_t ms = kit::GetTimeMs();
    char status[96];
    // Whole seconds and the remainder are printed apart, padded to three digits: 83045 ms reads
    // 83.045 s. The casts match the format on platforms where int64_t is not long long.
    std::snprintf(status, sizeof status, "frame %lld   %lld.%03lld s", static_cast<long long>(frame_),
                  static_cast<long long>(ms / 1000), static_cast<long long>(ms % 1000));
    DrawLabel(1480, 964, status, 0xC8CCE8);
    // Only an answer of exactly 1 counts as playing; a missing chime or any other answer shows as
    // quiet.
    const bool playing = chime_ != -1 && kit::IsSoundPlaying(chime_) == 1;
    std::snprintf(status, sizeof status, "chime %s  (%d played)", playing ? "♪ playing" : "quiet", chimes_);
    DrawLabel(1480, 1010, status, playing ? 0xFFE7A0 : 0xC8CCE8);
}
