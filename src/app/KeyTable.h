// KeyTable.h: every key a player (or a machine author) can press, one row each: its kit key
// codes, the gamepad buttons that press it, its group and what it does.
//
// Rules callers rely on:
//  - kKeyRows is indexed by KeyAction (the build checks its size and order). The app layer reads
//    its keys from here (KeyOf, KeysOf), so the table is the code: the aids' keys (A, F, O),
//    the key help (H, F1), the volume keys, F5, Escape and the options screen's keys. The keys
//    the slot core and the menu read themselves are checked against the table by tests
//    (tests/slot, tests/menu, tests/controltest), as are the gamepad lines of the kit.
//  - `keys` lists the kit key codes of the row (kNoKey pads the rest); a row of two keys whose
//    text says "A / B" does the first thing on its first key. Alt+Enter belongs to the window
//    backend and has no kit code.
//  - `label` (how the help writes the keys) and `does` are English marked with N_(): whoever
//    shows a row translates both with kit::Translate. The --help text, the key help screen
//    (KeyHelp.h), the manual page and docs/playing.md all list these rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/kit.h"

enum class KeyGroup : int32_t { kPlay, kMenu, kSimulator, kWindow, kControlTest, kCount };

// The game controller's buttons (SDL's standard mapping, named after the Xbox layout), as
// platform/gamepad_buttons.h maps them onto keys.
enum class PadButton : int32_t {
    kNone,
    kA,
    kB,
    kX,
    kY,
    kLeftShoulder,
    kRightShoulder,
    kStart,
    kBack,
    kDpadUp,
    kDpadDown,
    kDpadLeft,
    kDpadRight,
    kCount
};

enum class KeyAction : int32_t {
    kBetOne,
    kBetTwo,
    kBetMax,
    kLever,
    kStopLeft,
    kStopCentre,
    kStopRight,
    kMenuOpen,
    kQuit,
    kMenuClose,
    kMenuPage,
    kMenuScroll,
    kAutoPlay,
    kFastForward,
    kOptions,
    kOptionsRow,
    kOptionsValue,
    kOptionsAct,
    kKeyHelp,
    kVolumeDown,
    kVolumeUp,
    kMute,
    kReload,
    kFullScreen,
    kTestReel,
    kTestPress,
    kTestOrder,
    kTestFlag,
    kTestSearch,
    kTestPage,
    kTestToGame,
    kTestQuit,
    kCount
};

constexpr int32_t kNoKey = -1;

struct KeyRow {
    KeyAction action;
    KeyGroup group;
    std::array<int32_t, 2> keys;       // kit::KEY_* codes; kNoKey where there are fewer
    const char* label;                 // the keys as the help writes them (N_)
    std::array<PadButton, 3> buttons;  // the gamepad buttons that press its keys; kNone pads
    const char* does;                  // what it does (N_)
};

constexpr PadButton kNoPad = PadButton::kNone;

// clang-format off
inline constexpr std::array<KeyRow, static_cast<size_t>(KeyAction::kCount)> kKeyRows = {{
    {KeyAction::kBetOne, KeyGroup::kPlay, {kit::KEY_1, kNoKey}, "1", {kNoPad, kNoPad, kNoPad},
     N_("bet one medal")},
    {KeyAction::kBetTwo, KeyGroup::kPlay, {kit::KEY_2, kNoKey}, "2", {kNoPad, kNoPad, kNoPad},
     N_("bet two medals")},
    {KeyAction::kBetMax, KeyGroup::kPlay, {kit::KEY_3, kNoKey}, "3", {PadButton::kLeftShoulder, kNoPad, kNoPad},
     N_("bet the maximum")},
    {KeyAction::kLever, KeyGroup::kPlay, {kit::KEY_UP, kNoKey}, N_("Up"),
     {PadButton::kA, PadButton::kRightShoulder, PadButton::kDpadUp},
     N_("with nothing bet: bet the maximum; then pull the lever")},
    {KeyAction::kStopLeft, KeyGroup::kPlay, {kit::KEY_LEFT, kNoKey}, N_("Left"), {PadButton::kX, PadButton::kDpadLeft, kNoPad},
     N_("stop the left reel")},
    {KeyAction::kStopCentre, KeyGroup::kPlay, {kit::KEY_DOWN, kNoKey}, N_("Down"), {PadButton::kY, PadButton::kDpadDown, kNoPad},
     N_("stop the centre reel")},
    {KeyAction::kStopRight, KeyGroup::kPlay, {kit::KEY_RIGHT, kNoKey}, N_("Right"), {PadButton::kB, PadButton::kDpadRight, kNoPad},
     N_("stop the right reel")},
    {KeyAction::kMenuOpen, KeyGroup::kPlay, {kit::KEY_M, kNoKey}, "M", {PadButton::kStart, kNoPad, kNoPad},
     N_("open the menu")},
    {KeyAction::kQuit, KeyGroup::kPlay, {kit::KEY_ESCAPE, kNoKey}, N_("Escape"), {PadButton::kBack, kNoPad, kNoPad},
     N_("quit the game")},

    {KeyAction::kMenuClose, KeyGroup::kMenu, {kit::KEY_M, kit::KEY_ESCAPE}, N_("M / Escape"),
     {PadButton::kStart, PadButton::kBack, kNoPad}, N_("close the menu")},
    {KeyAction::kMenuPage, KeyGroup::kMenu, {kit::KEY_LEFT, kit::KEY_RIGHT}, N_("Left / Right"),
     {PadButton::kDpadLeft, PadButton::kDpadRight, kNoPad}, N_("previous / next page")},
    {KeyAction::kMenuScroll, KeyGroup::kMenu, {kit::KEY_UP, kit::KEY_DOWN}, N_("Up / Down"),
     {PadButton::kDpadUp, PadButton::kDpadDown, kNoPad}, N_("move within the page")},

    {KeyAction::kAutoPlay, KeyGroup::kSimulator, {kit::KEY_A, kNoKey}, "A", {kNoPad, kNoPad, kNoPad},
     N_("auto-play on / off")},
    {KeyAction::kFastForward, KeyGroup::kSimulator, {kit::KEY_F, kNoKey}, "F", {kNoPad, kNoPad, kNoPad},
     N_("fast-forward on / off (2x, 4x or 8x, chosen in the options)")},
    {KeyAction::kOptions, KeyGroup::kSimulator, {kit::KEY_O, kNoKey}, "O", {kNoPad, kNoPad, kNoPad},
     N_("open / close the options screen (Escape closes it too)")},
    {KeyAction::kOptionsRow, KeyGroup::kSimulator, {kit::KEY_UP, kit::KEY_DOWN}, N_("Up / Down"), {kNoPad, kNoPad, kNoPad},
     N_("options screen: choose a row")},
    {KeyAction::kOptionsValue, KeyGroup::kSimulator, {kit::KEY_LEFT, kit::KEY_RIGHT}, N_("Left / Right"),
     {kNoPad, kNoPad, kNoPad}, N_("options screen: change the value")},
    {KeyAction::kOptionsAct, KeyGroup::kSimulator, {kit::KEY_RETURN, kNoKey}, N_("Return"), {kNoPad, kNoPad, kNoPad},
     N_("options screen: act on the row")},
    {KeyAction::kKeyHelp, KeyGroup::kSimulator, {kit::KEY_H, kit::KEY_F1}, "H / F1", {kNoPad, kNoPad, kNoPad},
     N_("show / hide the key help (Escape hides it too)")},
    {KeyAction::kVolumeDown, KeyGroup::kSimulator, {kit::KEY_MINUS, kit::KEY_SUBTRACT}, N_("- / numpad -"),
     {kNoPad, kNoPad, kNoPad}, N_("volume down 10 % (held: repeats)")},
    {KeyAction::kVolumeUp, KeyGroup::kSimulator, {kit::KEY_EQUALS, kit::KEY_ADD}, N_("= / numpad +"),
     {kNoPad, kNoPad, kNoPad}, N_("volume up 10 % (held: repeats)")},
    {KeyAction::kMute, KeyGroup::kSimulator, {kit::KEY_0, kNoKey}, "0", {kNoPad, kNoPad, kNoPad},
     N_("mute on / off")},
    {KeyAction::kReload, KeyGroup::kSimulator, {kit::KEY_F5, kNoKey}, "F5", {kNoPad, kNoPad, kNoPad},
     N_("reload the show from disk (for machine authors)")},

    {KeyAction::kFullScreen, KeyGroup::kWindow, {kNoKey, kNoKey}, N_("Alt+Enter"), {kNoPad, kNoPad, kNoPad},
     N_("full screen on / off")},

    {KeyAction::kTestReel, KeyGroup::kControlTest, {kit::KEY_LEFT, kit::KEY_RIGHT}, N_("Left / Right"),
     {kNoPad, kNoPad, kNoPad}, N_("choose the reel whose press position changes")},
    {KeyAction::kTestPress, KeyGroup::kControlTest, {kit::KEY_UP, kit::KEY_DOWN}, N_("Up / Down"),
     {kNoPad, kNoPad, kNoPad}, N_("press position of that reel - 1 / + 1")},
    {KeyAction::kTestOrder, KeyGroup::kControlTest, {kit::KEY_Q, kit::KEY_A}, "Q / A", {kNoPad, kNoPad, kNoPad},
     N_("next / previous stop order")},
    {KeyAction::kTestFlag, KeyGroup::kControlTest, {kit::KEY_W, kit::KEY_S}, "W / S", {kNoPad, kNoPad, kNoPad},
     N_("next / previous tested flag")},
    {KeyAction::kTestSearch, KeyGroup::kControlTest, {kit::KEY_P, kNoKey}, N_("P / Shift+P"), {kNoPad, kNoPad, kNoPad},
     N_("search: the presses that end like the press positions / like the case shown")},
    {KeyAction::kTestPage, KeyGroup::kControlTest, {kit::KEY_E, kit::KEY_D}, "E / D", {kNoPad, kNoPad, kNoPad},
     N_("next / previous page of search results")},
    {KeyAction::kTestToGame, KeyGroup::kControlTest, {kit::KEY_F5, kNoKey}, "F5", {kNoPad, kNoPad, kNoPad},
     N_("switch to the slot game")},
    {KeyAction::kTestQuit, KeyGroup::kControlTest, {kit::KEY_ESCAPE, kNoKey}, N_("Escape"), {kNoPad, kNoPad, kNoPad},
     N_("quit")},
}};
// clang-format on

namespace keytable_checks {
constexpr bool InActionOrder() {
    for (size_t i = 0; i < kKeyRows.size(); ++i) {
        if (static_cast<size_t>(kKeyRows[i].action) != i) return false;
    }
    return true;
}
static_assert(InActionOrder(), "the rows of kKeyRows must be in KeyAction order");
}  // namespace keytable_checks

// The group headings, in KeyGroup order (N_).
inline constexpr std::array<const char*, static_cast<size_t>(KeyGroup::kCount)> kKeyGroupNames = {
    N_("Play"), N_("Menu"), N_("Simulator"), N_("Window"), N_("Reel-control test (--control-test)"),
};

// The gamepad buttons' names, in PadButton order (N_); "" for kNone.
inline constexpr std::array<const char*, static_cast<size_t>(PadButton::kCount)> kPadButtonNames = {
    "", "A", "B", "X", "Y", N_("left shoulder"), N_("right shoulder"), N_("Start"), N_("Back"),
    N_("d-pad up"), N_("d-pad down"), N_("d-pad left"), N_("d-pad right"),
};

constexpr const KeyRow& KeyRowOf(KeyAction action) { return kKeyRows[static_cast<size_t>(action)]; }
// The first key of the row.
constexpr int32_t KeyOf(KeyAction action) { return KeyRowOf(action).keys[0]; }
// True when `key` is one of the row's keys.
constexpr bool IsKeyOf(KeyAction action, int32_t key) {
    for (int32_t k : KeyRowOf(action).keys) {
        if (k != kNoKey && k == key) return true;
    }
    return false;
}

// The gamepad buttons of a row in the player's language, ", " between them ("" for none).
std::string PadButtonsText(const KeyRow& row);
// The list of every key, by group, in the player's language, for `pachislot --help`: a heading
// line, then per group its name and one line per row (keys, what they do, the gamepad buttons).
std::string KeysHelpText();
