/*
 * Shows the rows of kKeyRows as a two-column panel over the screen and holds the input while it
 * does. Update decides from the key counters and touches whether to open or close. Open saves the
 * input mode in modeBefore_ and Close puts it back, so Open must not be called while the help is
 * already open. Draw stacks each group in its column, with DrawRow returning the y at which the
 * next row starts.
 */
#include "app/KeyHelp.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/KeyTable.h"
#include "app/ScreenText.h"
#include "menu/MenuInput.h"
#include "platform/kit.h"

namespace {

// Layout in back-buffer pixels: a panel over the whole screen, two columns of groups.
constexpr int32_t kPanelX1 = 40, kPanelX2 = 1880, kPanelY1 = 24, kPanelY2 = 1056;
constexpr int32_t kTitleY = 44, kGroupsY = 118;
// The columns span x 80 to 930 and 990 to 1840, 40 pixels inside the panel's edges. A description
// has 850 - 214 = 636 pixels beside its label.
constexpr int32_t kColumnX[2] = {80, 990};
constexpr int32_t kColumnWidth = 850, kLabelWidth = 214, kGap = 16;
constexpr int32_t kLineHeight = 33, kGroupGap = 18, kHeadingHeight = 44;

// Which column each group goes in, in KeyGroup order.
constexpr std::array<int32_t, static_cast<size_t>(KeyGroup::kCount)> kGroupColumn = {0, 0, 1, 0, 1};

constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0xA8B0C0, kGold = 0xFFD257;

void DrawLine(int32_t x, int32_t y, const std::string& text, uint32_t colour, int32_t font) {
    screentext::Draw(x, y, text, colour, font);
}

int32_t TextWidth(const std::string& text, int32_t font) { return screentext::Width(text, font); }

std::vector<std::string> Wrap(const std::string& text, int32_t width, int32_t font) {
    return screentext::Wrap(text, width, [font](const std::string& line) { return TextWidth(line, font); });
}

// Draws one row at `y`; returns the y of the next.
int32_t DrawRow(const KeyRow& row, int32_t x, int32_t y, int32_t font, int32_t keyFont) {
    DrawLine(x, y, kit::Translate(row.label), kGold, keyFont);
    const int32_t textX = x + kLabelWidth, textWidth = kColumnWidth - kLabelWidth;
    std::vector<std::string> lines = Wrap(kit::Translate(row.does), textWidth, font);
    for (const std::string& line : lines) {
        DrawLine(textX, y, line, kWhite, font);
        y += kLineHeight;
    }
    const std::string pad = PadButtonsText(row);
    if (pad.empty()) return y;
    const int32_t padWidth = TextWidth(pad, font);
    // y is already below the last text line here. A button text 200 wide shares that line if the
    // line is at most 636 - 32 - 200 = 404 wide; otherwise it takes a line of its own and the row
    // grows by 33.
    const bool fitsBeside = TextWidth(lines.back(), font) + 2 * kGap + padWidth <= textWidth;
    const int32_t padY = fitsBeside ? y - kLineHeight : y;
    DrawLine(x + kColumnWidth - padWidth, padY, pad, kGrey, font);
    return fitsBeside ? y : y + kLineHeight;
}

}  // namespace

void CKeyHelp::Open(IMenuInput& input) {
    open_ = true;
    openedThisFrame_ = true;
    modeBefore_ = input.GetInputMode();
    input.SetInputMode(kInputKeyHelp);
}

void CKeyHelp::Close(IMenuInput& input) {
    open_ = false;
    input.SetInputMode(modeBefore_);
}

void CKeyHelp::Update(IMenuInput& input, const std::vector<CKeyExport_S::Touch>& touches) {
    const bool newTouch = !touches.empty() && !touching_;
    // Kept up to date while closed too, so a finger already down when the help opens is not a new
    // touch later.
    touching_ = !touches.empty();
    // kNoKey is tested first because CKeyExportInput masks codes with 0xFF, which would turn -1
    // into counter 255.
    const auto pressed = [&](int32_t key) { return key != kNoKey && input.KeyCount(key) == 1; };
    const KeyRow& own = KeyRowOf(KeyAction::kKeyHelp);
    const bool ownKey = pressed(own.keys[0]) || pressed(own.keys[1]);
    if (!open_) {
        if (input.GetInputMode() == 0 && ownKey) Open(input);
        // Opened by its own key, the help needs no skipped frame: that key's counter is 2 or 0 in
        // the next one.
        openedThisFrame_ = false;
        return;
    }
    // Set here only when Open was called from outside Update; the key or touch that did it may
    // still count as new.
    if (openedThisFrame_) {
        openedThisFrame_ = false;
        return;
    }
    if (ownKey || pressed(kit::KEY_ESCAPE) || newTouch) Close(input);
}

void CKeyHelp::Draw(int32_t titleFont, int32_t font, int32_t keyFont) const {
    if (!open_) return;
    kit::SetDrawBrightness(255, 255, 255);
    kit::SetBlendMode(kit::kBlendAlpha, 240);
    kit::DrawRectangle(kPanelX1, kPanelY1, kPanelX2, kPanelY2, 0x101828, 1);
    kit::SetBlendMode(kit::kBlendNone, 255);
    kit::DrawRectangle(kPanelX1, kPanelY1, kPanelX2, kPanelY2, kGold, 0);
    DrawLine(kColumnX[0], kTitleY, _("Keys"), kGold, titleFont >= 0 ? titleFont : font);
    const std::string hint = _("H, F1, Escape or a touch: close");
    DrawLine(kColumnX[1] + kColumnWidth - TextWidth(hint, font), kTitleY + 8, hint, kGrey, font);

    int32_t y[2] = {kGroupsY, kGroupsY};
    for (size_t g = 0; g < kKeyGroupNames.size(); ++g) {
        const int32_t column = kGroupColumn[g];
        const int32_t x = kColumnX[column];
        int32_t& top = y[column];
        DrawLine(x, top, kit::Translate(kKeyGroupNames[g]), kGold, font);
        kit::DrawLine(x, top + kHeadingHeight - 8, x + kColumnWidth, top + kHeadingHeight - 8, kGold, 1);
        top += kHeadingHeight;
        for (const KeyRow& row : kKeyRows) {
            if (static_cast<size_t>(row.group) == g) top = DrawRow(row, x, top, font, keyFont >= 0 ? keyFont : font);
        }
        top += kGroupGap;
    }
}
