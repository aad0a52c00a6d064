// The table of the player's options and the marks of the aids.
#include "app/PlayerOptionTable.h"

#include "app/PlayAids.h"
#include "platform/kit.h"
#include "slot/SlotMachine.h"

namespace {

constexpr int32_t kMaxWindowCoordinate = 32767;  // SDL's window coordinates are 16-bit

// Rows keep only a span over these values, not a copy, so the array has to live as long as the
// table does.
constexpr std::array<int32_t, 2> kOffOn = {0, 1};

// Both bounds are inclusive. The options file's reader refuses a number outside them, and the
// writer puts the default in its place.
constexpr PlayerOptionRow Number(PlayerOption id, const char* key, int32_t PlayerOptions::*member, int32_t min,
                                 int32_t max) {
    return {.id = id, .key = key, .number = member, .min = min, .max = max};
}
// The range stays at the row's own default of 0 to 1, so a 2 in the options file is refused rather
// than read as on.
constexpr PlayerOptionRow Flag(PlayerOption id, const char* key, bool PlayerOptions::*member) {
    return {.id = id, .key = key, .flag = member};
}

// A row of the options screen over `row`.
constexpr PlayerOptionRow OnScreen(PlayerOptionRow row, const char* label, std::span<const int32_t> values,
                                   std::array<const char*, 2> names, const char* unit = "") {
    // A label that is not null is what puts the row on the options screen; CountScreenOptions and
    // kScreenOptions test nothing else.
    row.label = label;
    row.values = values;
    row.names = names;
    row.unit = unit;
    row.asks = OptionAsks::kSaveOptions;
    return row;
}
// For a range with gaps: fast-forward accepts 2 to 8 by range, so a 3 passes the file's range
// check and only this mark makes it read as the default.
constexpr PlayerOptionRow ValuesOnly(PlayerOptionRow row) {
    row.valuesOnly = true;
    return row;
}
// Like the other wrappers it takes the row by value and returns the changed copy, so calls nest
// inside a constant expression.
constexpr PlayerOptionRow Marked(PlayerOptionRow row, std::string (*mark)(const AidMarkContext&)) {
    row.mark = mark;
    return row;
}

std::string FastForwardMark(const AidMarkContext& c) {
    // TRANSLATORS: the mark at the top right while fast-forward is on; %d is the factor (2, 4 or 8)
    return c.fastForward ? kit::Format(_("FAST-FORWARD %dx"), int(c.options.fastForward)) : "";
}

std::string ShowFlagMark(const AidMarkContext& c) {
    if (!c.options.practiceShowFlag) return "";
    const int32_t row = c.core.randomizer.LastDrawnRow();
    const auto& names = c.core.randomizer.FlagNames();
    // The row number may be negative or past the names, and then the mark shows "-". With 5 names,
    // row 4 gives the last name, while -1 and 5 give "-".
    const bool named = row >= 0 && static_cast<size_t>(row) < names.size();
    // TRANSLATORS: the practice mark naming the lottery flag drawn this game (the machine's own name)
    return kit::Format(_("FLAG: %s"), named ? names[static_cast<size_t>(row)].c_str() : "-");
}

std::string ReelSpeedMark(const AidMarkContext& c) {
    const int32_t percent = c.options.practiceReelSpeed;
    // TRANSLATORS: the practice mark while the reels turn slower; %d is their speed in percent
    return percent != 100 ? kit::Format(_("REELS %d %%"), int(percent)) : "";
}

using O = PlayerOption;
using P = PlayerOptions;
constexpr int32_t kW = kMaxWindowCoordinate;
constexpr std::array<const char*, 2> kNumber = {};  // the value as a number

}  // namespace

// OptionRow indexes this array by the option's id, so a row's place matters as much as its
// content. The keys are matched exactly when the file is read: after a key is renamed, lines under
// the old key are skipped and the option falls back to its default.
constexpr std::array<PlayerOptionRow, kPlayerOptionCount> kPlayerOptionRows = {
    Number(O::kMasterVolume, "masterVolume", &P::masterVolume, 0, 100),
    Flag(O::kMute, "mute", &P::mute),
    Number(O::kWindowX, "windowX", &P::windowX, -kW, kW),
    Number(O::kWindowY, "windowY", &P::windowY, -kW, kW),
    Number(O::kWindowWidth, "windowWidth", &P::windowWidth, 0, kW),
    Number(O::kWindowHeight, "windowHeight", &P::windowHeight, 0, kW),
    Flag(O::kFullscreen, "fullscreen", &P::fullscreen),
    OnScreen(Number(O::kAutoPlayStopOrder, "autoPlayStopOrder", &P::autoPlayStopOrder, 0, 1),
             N_("Auto-play (A): stop order"), kOffOn, {N_("left first"), N_("random")}),
    OnScreen(Flag(O::kAutoPlayStopAtBonus, "autoPlayStopAtBonus", &P::autoPlayStopAtBonus), N_("Auto-play stops"),
             kOffOn, {N_("never"), N_("at a bonus")}),
    Marked(ValuesOnly(OnScreen(Number(O::kFastForward, "fastForward", &P::fastForward, 2, 8), N_("Fast-forward (F)"),
                               playaids::kFastForwardFactors, kNumber, "x")),
           FastForwardMark),
    Marked(OnScreen(Flag(O::kPracticeShowFlag, "practiceShowFlag", &P::practiceShowFlag), N_("Practice: name the flag"),
                    kOffOn, {N_("off"), N_("on")}),
           ShowFlagMark),
    Marked(OnScreen(Number(O::kPracticeReelSpeed, "practiceReelSpeed", &P::practiceReelSpeed, 25, 100),
                    N_("Practice: reel speed"), playaids::kReelSpeedPercents, kNumber, " %"),
           ReelSpeedMark),
};

namespace {

// Also catches a missing row: the array's size is fixed by kCount, so a row left out leaves a
// zeroed last element whose id 0 does not match its index.
constexpr bool RowsInIdOrder() {
    for (size_t i = 0; i < kPlayerOptionRows.size(); ++i) {
        if (static_cast<size_t>(kPlayerOptionRows[i].id) != i) return false;
    }
    return true;
}
static_assert(RowsInIdOrder(), "the rows follow PlayerOption's order");

constexpr bool EveryRowHasOneMember() {
    for (const PlayerOptionRow& row : kPlayerOptionRows) {
        // The two null tests are equal when both members are set or neither is, and either case
        // fails the build.
        if ((row.number == nullptr) == (row.flag == nullptr)) return false;
        if (row.label && row.values.empty()) return false;
    }
    return true;
}
static_assert(EveryRowHasOneMember(), "a row is a number or a flag; a row on the screen has values to walk");

constexpr size_t CountScreenOptions() {
    size_t n = 0;
    for (const PlayerOptionRow& row : kPlayerOptionRows) n += row.label ? 1 : 0;
    return n;
}

// Filled at compile time in table order. The size comes from the same label test as the loop, so n
// ends exactly at the array's end.
constexpr std::array<PlayerOption, CountScreenOptions()> kScreenOptions = [] {
    std::array<PlayerOption, CountScreenOptions()> ids{};
    size_t n = 0;
    for (const PlayerOptionRow& row : kPlayerOptionRows) {
        if (row.label) ids[n++] = row.id;
    }
    return ids;
}();

}  // namespace

std::span<const PlayerOption> ScreenOptions() { return kScreenOptions; }

std::string PlayerOptionRow::ValueText(const PlayerOptions& o) const {
    const int32_t v = Get(o);
    // The 0 or 1 test keeps the index inside the two names. The names are stored untranslated and
    // looked up on each call. A stop order of 1 reads "random"; a fast-forward of 4 has no names
    // and reads "4x".
    if (names[0] && (v == 0 || v == 1)) return kit::Translate(names[static_cast<size_t>(v)]);
    return std::to_string(v) + unit;
}
