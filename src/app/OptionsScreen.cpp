/*
 * Turns key presses and touches into changes of the player's choices and the machine's setting,
 * and draws the panel of rows. Once per frame Update passes fresh key presses to OnKey and a new
 * touch to OnTouch; both lead to Change, which steps a row's value, or Act, which does what the
 * row is for. The Request they return goes back to the caller, who does the saving or resetting.
 * Rows are addressed by screen index, which RowOf resolves for input and drawing alike. The
 * selected row, the notice and a half-confirmed reset are kept between frames.
 */
#include "app/OptionsScreen.h"

#include <algorithm>
#include <array>
#include <span>

#include "app/KeyTable.h"
#include "app/ScreenText.h"
#include "menu/MenuInput.h"
#include "platform/kit.h"
#include "slot/SlotMachine.h"

namespace {

using Row = COptionsScreen::Row;
using Request = COptionsScreen::Request;

// The rows: the screen's own before and after the player's options.
constexpr std::array<Row, 3> kRowsBefore = {Row::kSetting, Row::kReveal, Row::kRevealAfter};
constexpr std::array<Row, 3> kRowsAfter = {Row::kVolume, Row::kKeys, Row::kReset};

// The names of the screen's own rows, in Row order (the options' are their labels).
constexpr std::array<const char*, 7> kRowNames = {
    // TRANSLATORS: the machine's setting (1 to 6), which decides its odds
    N_("Setting"), N_("Reveal the setting"), N_("Reveal it after"), "", N_("Volume (Return: mute)"), N_("Keys"),
    N_("Reset the play data"),
};
// Names are looked up by Row value, so this catches a kind added without a name as long as kReset
// stays the last enumerator.
static_assert(kRowNames.size() == static_cast<size_t>(Row::kReset) + 1, "one name per kind of row");

const int32_t kRowCount =
    static_cast<int32_t>(kRowsBefore.size() + ScreenOptions().size() + kRowsAfter.size());

// The row at screen index `i`: its kind, and the option of a kOption row.
struct RowAt {
    Row kind;
    PlayerOption option = PlayerOption::kCount;
};

// With 8 options, indices 0 to 2 are the rows before, 3 to 10 the options (5 is option 2) and 11
// to 13 the rows after. Callers keep `i` within 0 to kRowCount - 1.
RowAt RowOf(int32_t i) {
    const size_t index = static_cast<size_t>(i), options = ScreenOptions().size();
    if (index < kRowsBefore.size()) return {kRowsBefore[index]};
    if (index < kRowsBefore.size() + options) return {Row::kOption, ScreenOptions()[index - kRowsBefore.size()]};
    return {kRowsAfter[index - kRowsBefore.size() - options]};
}

// Layout in back-buffer pixels.
constexpr int32_t kPanelX1 = 420, kPanelX2 = 1500, kPanelY1 = 100, kPanelY2 = 1010;
constexpr int32_t kRowsY = 200, kRowHeight = 60;
constexpr int32_t kLabelX = 470;
constexpr int32_t kLeftArrowX1 = 1010, kRightArrowX2 = 1460, kArrowWidth = 56;
// Moves down as options are added: with 11 rows it is 200 + 660 + 14 = 874, above the close
// button's top at 935.
const int32_t kNoticeY = kRowsY + kRowHeight * kRowCount + 14;
constexpr int32_t kCloseX1 = 860, kCloseX2 = 1060, kCloseY1 = 935, kCloseY2 = 990;
constexpr int32_t kTopPanelY2 = 317;  // touches above the reels, where no game button lies

constexpr int32_t kVolumeStep = 10;  // percent per Left or Right

constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0x9A9A9A, kGold = 0xFFD257;

// The % of a negative number is negative or zero in C++, hence the second round: Wrap(-1, 5) is
// (-1 + 5) % 5 = 4. `n` must be above 0.
int32_t Wrap(int32_t i, int32_t n) { return ((i % n) + n) % n; }

// The value `step` places after `current` in `values`, wrapping; from the first when `current`
// is not among them.
int32_t Step(std::span<const int32_t> values, int32_t current, int32_t step) {
    // In {0, 100, 300}, 300 stepped by 1 wraps to 0. An unlisted 50 counts as index 0, so it steps
    // to 100 or back to 300. `values` must not be empty.
    const auto it = std::find(values.begin(), values.end(), current);
    const int32_t i = it == values.end() ? 0 : static_cast<int32_t>(it - values.begin());
    return values[static_cast<size_t>(Wrap(i + step, static_cast<int32_t>(values.size())))];
}

void DrawLine(int32_t x, int32_t y, const std::string& text, uint32_t colour, int32_t font) {
    screentext::Draw(x, y, text, colour, font);
}

int32_t TextWidth(const std::string& text, int32_t font) { return screentext::Width(text, font); }

}  // namespace

// A hidden setting keeps the word "random" once it is shown, so a drawn 4 reads "random: 4" while
// a chosen 4 reads "4".
std::string COptionsScreen::SettingText(int32_t set, const SettingChoice& setting, int32_t totalGames) {
    if (!setting.hidden) return std::to_string(set);
    if (!setting.IsShown(totalGames)) return _("random, hidden");
    return kit::Format(_("random: %d"), int(set));
}

// row_ is left alone, so the screen reopens on the row last selected.
void COptionsScreen::Open(IMenuInput& input) {
    open_ = true;
    confirmReset_ = false;
    notice_.clear();
    input.SetInputMode(kInputOptions);
}

// Mode 0 is the one mode in which Update lets the screen open again.
void COptionsScreen::Close(IMenuInput& input) {
    open_ = false;
    confirmReset_ = false;
    input.SetInputMode(0);
}

bool COptionsScreen::LongTouchOnTopPanel(const std::vector<CKeyExport_S::Touch>& touches) {
    const bool onTop = std::any_of(touches.begin(), touches.end(), [](const CKeyExport_S::Touch& t) {
        return t.x >= 0 && t.y >= 0 && t.y <= kTopPanelY2;
    });
    // Counts frames in a row and starts over once no touch is on the panel. The test for equality
    // makes a hold report once, at frame 60, however long it lasts.
    topPanelFrames_ = onTop ? topPanelFrames_ + 1 : 0;
    return topPanelFrames_ == kLongPressFrames;
}

Request COptionsScreen::Update(IMenuInput& input, Context& c) {
    const bool touchDown = !c.touches.empty();
    // A touch is new only when none was down in the frame before. touching_ is kept up to date
    // while closed too, so the held touch that opens the screen does not also press a row.
    const bool newTouch = touchDown && !touching_;
    touching_ = touchDown;
    if (!open_) {
        // Called outside the condition below so that the count runs on in every closed frame,
        // whatever the input mode.
        const bool longTouch = LongTouchOnTopPanel(c.touches);
        // Returning right after Open keeps the same key press from reaching the loop below, where
        // it would close the screen again.
        if (input.GetInputMode() == 0 && (input.KeyCount(playaids::kOptionsKey) == 1 || longTouch)) Open(input);
        return Request::kNone;
    }
    topPanelFrames_ = 0;
    if (input.GetInputMode() != kInputOptions) return Request::kNone;  // the key help over it has the input
    Request request = Request::kNone;
    // Stops as soon as a key closes the screen, so keys with higher codes pressed in the same
    // frame are not acted on.
    for (int32_t key = 0; key < 256 && open_; ++key) {
        if (input.KeyCount(key) != 1) continue;
        const Request r = OnKey(key, c);
        // A later key that asks for nothing does not wipe out a request already gathered.
        if (r != Request::kNone) request = r;
        if (key == playaids::kOptionsKey || key == kit::KEY_ESCAPE) Close(input);
        if (r == Request::kShowKeys) break;  // the key help takes the input from here on
    }
    // Skipped when a key has just closed the screen or called the key help, which would then lie
    // over the touched row.
    if (open_ && newTouch && request != Request::kShowKeys) {
        const Request r = OnTouch(c.touches[0].x, c.touches[0].y, input, c);
        if (r != Request::kNone) request = r;
    }
    // Act has no access to the input layer, so the screen is closed here, giving the input mode
    // back before the caller resets. open_ is already false if a closing key came in the same
    // frame.
    if (request == Request::kResetPlayData && open_) Close(input);
    return request;
}

Request COptionsScreen::OnKey(int32_t key, Context& c) {
    // Comes before the switch, so moving to another row by key also drops a pending reset.
    if (key != kit::KEY_RETURN) confirmReset_ = false;
    // constexpr lets the table's keys serve as case labels; two of these actions sharing a key
    // would not compile.
    constexpr const KeyRow& rows = KeyRowOf(KeyAction::kOptionsRow);
    constexpr const KeyRow& values = KeyRowOf(KeyAction::kOptionsValue);
    switch (key) {
        case rows.keys[0]:
            row_ = Wrap(row_ - 1, kRowCount);
            return Request::kNone;
        case rows.keys[1]:
            row_ = Wrap(row_ + 1, kRowCount);
            return Request::kNone;
        case values.keys[0]:
            return Change(row_, -1, c);
        case values.keys[1]:
            return Change(row_, 1, c);
        case KeyOf(KeyAction::kOptionsAct):
            return Act(row_, c);
        default:
            return Request::kNone;
    }
}

Request COptionsScreen::OnTouch(int32_t x, int32_t y, IMenuInput& input, Context& c) {
    const bool inPanel = x >= kPanelX1 && x < kPanelX2 && y >= kPanelY1 && y < kPanelY2;
    const bool onClose = x >= kCloseX1 && x < kCloseX2 && y >= kCloseY1 && y < kCloseY2;
    // The close button lies inside the panel, so it needs its own test.
    if (!inPanel || onClose) {
        Close(input);
        return Request::kNone;
    }
    // Must come before the division, which rounds toward zero: y = 190 would otherwise give row 0.
    // It also keeps the index in RowOf's range.
    if (y < kRowsY || y >= kRowsY + kRowHeight * kRowCount) return Request::kNone;
    // For example, y = 335 gives 135 / 60 = row 2.
    const int32_t row = (y - kRowsY) / kRowHeight;
    // Compared before row_ is overwritten: only a touch on the reset row already selected keeps
    // the confirmation, so Return followed by a touch there also confirms.
    if (row != row_ || RowOf(row).kind != Row::kReset) confirmReset_ = false;
    row_ = row;
    if (x >= kLeftArrowX1 && x < kLeftArrowX1 + kArrowWidth) return Change(row, -1, c);
    if (x >= kRightArrowX2 - kArrowWidth && x < kRightArrowX2) return Change(row, 1, c);
    // A touch right of the name but on neither arrow, such as on the value, only selects the row.
    if (x < kLeftArrowX1) return Act(row, c);
    return Request::kNone;
}

Request COptionsScreen::ChangeSetting(int32_t step, Context& c) {
    if (!c.game.InBetPhase()) {
        notice_ = _("The setting changes in the bet phase only.");
        return Request::kNone;
    }
    // The values: every offered setting, then "random, hidden" (index n).
    const int32_t n = static_cast<int32_t>(c.offered.size());
    int32_t index = n;
    if (!c.setting.hidden) {
        const auto it = std::find(c.offered.begin(), c.offered.end(), c.core.state.set);
        // A current setting that is not offered starts just outside the list: a step right goes
        // from -1 to the first, a step left from n to the last.
        index = it == c.offered.end() ? (step > 0 ? -1 : n) : static_cast<int32_t>(it - c.offered.begin());
    }
    // With 6 offered there are 7 places: right from index 5 gives 6, random and hidden, and right
    // again gives 0.
    const int32_t next = Wrap(index + step, n + 1);
    // An earlier reveal belonged to the setting being left; the next hidden one has to be revealed
    // afresh.
    c.setting.revealed = false;
    c.setting.chosenAtGames = c.core.dataCounter.totalGames;
    c.setting.hidden = next == n;
    // When `next` is n it is no index into `offered`; the draw picks the setting instead.
    c.game.ChangeSetting(c.setting.hidden ? c.hiddenDraw.Draw(c.offered) : c.offered[static_cast<size_t>(next)]);
    notice_ = _("The new setting draws from the next lever pull.");
    return Request::kSaveSetting;
}

Request COptionsScreen::ChangeOption(PlayerOption option, int32_t step, Context& c) {
    const PlayerOptionRow& row = OptionRow(option);
    if (row.betPhaseOnly && !c.game.InBetPhase()) {
        // TRANSLATORS: %s is the name of a row of the options screen
        notice_ = kit::Format(_("%s changes in the bet phase only."), kit::Translate(row.label));
        return Request::kNone;
    }
    row.Set(c.choices, Step(row.values, row.Get(c.choices), step));
    // The choice has already changed in `choices`; the row's table entry only decides whether the
    // caller is asked to save.
    return row.asks == OptionAsks::kSaveOptions ? Request::kSaveChoices : Request::kNone;
}

Request COptionsScreen::Change(int32_t index, int32_t step, Context& c) {
    // Cleared first, because the handlers below may set a notice of their own.
    notice_.clear();
    const RowAt row = RowOf(index);
    switch (row.kind) {
        case Row::kSetting:
            return ChangeSetting(step, c);
        case Row::kRevealAfter:
            c.setting.revealAfter = Step(kRevealAfterGames, c.setting.revealAfter, step);
            return Request::kSaveSetting;
        case Row::kOption:
            return ChangeOption(row.option, step, c);
        case Row::kVolume:
            // The volume stops at its ends where other rows wrap: 95 + 10 gives 100.
            kit::SetMasterVolume(std::clamp(kit::GetMasterVolume() + kVolumeStep * step, 0, 100));
            kit::SetMute(false);  // a change of the volume is meant to be heard
            return Request::kSaveChoices;
        default:
            return Request::kNone;  // the rows that act have no values to walk
    }
}

Request COptionsScreen::Act(int32_t index, Context& c) {
    const RowAt row = RowOf(index);
    switch (row.kind) {
        case Row::kReveal:
            // An openly chosen setting or one already revealed leaves nothing to change, so no
            // save is asked for.
            if (!c.setting.hidden || c.setting.revealed) return Request::kNone;
            c.setting.revealed = true;
            return Request::kSaveSetting;
        case Row::kReset:
            // Checked on both presses, since the phase can change between them.
            if (!c.game.InBetPhase()) {
                notice_ = _("The play data can be reset in the bet phase only.");
                return Request::kNone;
            }
            if (!confirmReset_) {
                confirmReset_ = true;
                notice_ = _("Return (or touch) again: delete the play data and start afresh.");
                return Request::kNone;
            }
            confirmReset_ = false;
            return Request::kResetPlayData;
        case Row::kVolume:
            kit::SetMute(!kit::IsMuted());
            return Request::kSaveChoices;
        case Row::kKeys:
            return Request::kShowKeys;
        case Row::kOption:  // a row of two values steps on Return
            // One step wraps between two values, so it toggles. Going through Change keeps the
            // bet-phase check.
            return OptionRow(row.option).values.size() == 2 ? Change(index, 1, c) : Request::kNone;
        default:
            return Request::kNone;
    }
}

std::string COptionsScreen::ValueText(int32_t index, const Context& c) const {
    const RowAt row = RowOf(index);
    switch (row.kind) {
        case Row::kSetting:
            return SettingText(c.core.state.set, c.setting, c.core.dataCounter.totalGames);
        case Row::kReveal:
            if (!c.setting.hidden) return "-";
            // Uses IsShown, as SettingText does, so this row and the setting's row agree.
            return c.setting.IsShown(c.core.dataCounter.totalGames) ? _("revealed") : _("Return: reveal");
        case Row::kRevealAfter:
            if (c.setting.revealAfter == 0) return _("on request only");
            return kit::Format(kit::TranslatePlural("%d game", "%d games", static_cast<unsigned long>(c.setting.revealAfter)),
                               int(c.setting.revealAfter));
        case Row::kOption:
            return OptionRow(row.option).ValueText(c.choices);
        case Row::kVolume:
            return kit::IsMuted() ? kit::Format(_("muted (%d %%)"), int(kit::GetMasterVolume()))
                                  : kit::Format("%d %%", int(kit::GetMasterVolume()));
        case Row::kKeys:
            return _("Return: show");
        case Row::kReset:
            return confirmReset_ ? _("Return: confirm") : _("Return");
    }
    return "";
}

void COptionsScreen::Draw(const Context& c, int32_t titleFont, int32_t font, int32_t keyFont) const {
    if (!open_) return;
    kit::SetDrawBrightness(255, 255, 255);
    kit::SetBlendMode(kit::kBlendAlpha, 235);
    kit::DrawRectangle(kPanelX1, kPanelY1, kPanelX2, kPanelY2, 0x101828, 1);
    // Blending stays set until changed, so it is switched off before the border and text are
    // drawn.
    kit::SetBlendMode(kit::kBlendNone, 255);
    kit::DrawRectangle(kPanelX1, kPanelY1, kPanelX2, kPanelY2, kGold, 0);
    DrawLine(kLabelX, kPanelY1 + 24, _("Options"), kGold, titleFont >= 0 ? titleFont : font);

    const int32_t textHeight = font >= 0 ? 30 : kit::GetDefaultFontSize();
    for (int32_t i = 0; i < kRowCount; ++i) {
        const RowAt row = RowOf(i);
        const int32_t y = kRowsY + kRowHeight * i;
        // Centres the text in the row: (60 - 30) / 2 = 15 pixels down.
        const int32_t textY = y + (kRowHeight - textHeight) / 2;
        if (i == row_) {
            kit::SetBlendMode(kit::kBlendAlpha, 110);
            kit::DrawRectangle(kPanelX1 + 20, y + 4, kPanelX2 - 20, y + kRowHeight - 4, 0x3C5A96, 1);
            kit::SetBlendMode(kit::kBlendNone, 255);
        }
        const bool option = row.kind == Row::kOption;
        // Mirrors the checks in ChangeSetting, ChangeOption and Act; keep them in step, or a row
        // looks open while it refuses changes.
        const bool betPhaseOnly = option ? OptionRow(row.option).betPhaseOnly
                                         : row.kind == Row::kSetting || row.kind == Row::kReset;
        const bool locked = betPhaseOnly && !c.game.InBetPhase();
        const char* name = kit::Translate(option ? OptionRow(row.option).label : kRowNames[static_cast<size_t>(row.kind)]);
        DrawLine(kLabelX, textY, name, locked ? kGrey : kWhite, font);
        const std::string value = ValueText(i, c);
        const int32_t valueX1 = kLeftArrowX1 + kArrowWidth, valueX2 = kRightArrowX2 - kArrowWidth;
        // Centred between the arrows, from 1066 to 1404: a text 100 wide starts at 1066 + 238 / 2
        // = 1185.
        DrawLine(valueX1 + (valueX2 - valueX1 - TextWidth(value, font)) / 2, textY, value, kGold, font);
        // The rows left out are those for which Change does nothing.
        const bool hasArrows = row.kind != Row::kReveal && row.kind != Row::kKeys && row.kind != Row::kReset;
        if (hasArrows) {
            DrawLine(kLeftArrowX1 + 16, textY, "<", kWhite, font);
            DrawLine(kRightArrowX2 - kArrowWidth + 16, textY, ">", kWhite, font);
        }
    }
    if (!notice_.empty()) DrawLine(kLabelX, kNoticeY, notice_, kWhite, font);
    kit::DrawRectangle(kCloseX1, kCloseY1, kCloseX2, kCloseY2, kWhite, 0);
    // TRANSLATORS: the close button of the options screen; O is the key that closes it
    const std::string close = _("O: close");
    const int32_t closeFont = keyFont >= 0 ? keyFont : font;
    DrawLine(kCloseX1 + (kCloseX2 - kCloseX1 - TextWidth(close, closeFont)) / 2,
             kCloseY1 + (kCloseY2 - kCloseY1 - textHeight) / 2, close, kWhite, closeFont);
}
