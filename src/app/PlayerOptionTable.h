// PlayerOptionTable.h: one row per player option, read by the options file, the options screen
// and the aid marks on the game screen.
//
// Rules callers rely on:
//  - kPlayerOptionRows is indexed by PlayerOption and holds one row per option, in the order the
//    options file writes them (checked at compile time: the count, and each row's own id).
//  - A row is a whole number (`number`) or an on/off flag (`flag`, range 0-1); exactly one is set.
//    The defaults are PlayerOptions'.
//  - A row with a `label` is a row of the options screen, in table order. Left and Right walk its
//    `values` (wrapping; a value not among them steps from the first); Return steps a row of two
//    values. With `valuesOnly`, a value inside the range but not among `values` reads as the
//    default when the game takes the options (ChoicesFrom in app/PlayAids.h).
//  - A row with a `mark` puts a line in the box of aid marks while the mark gives one ("" gives
//    none); the lines follow table order, after "AUTO-PLAY".
//  - To add an on/off aid: a member of PlayerOptions, its id here, its row in the table (key,
//    label, `Flag`, mark), and the code of its effect.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "app/PlayerOptions.h"

class CSlotMachine;

enum class PlayerOption : int32_t {
    kMasterVolume,
    kMute,
    kWindowX,
    kWindowY,
    kWindowWidth,
    kWindowHeight,
    kFullscreen,
    kAutoPlayStopOrder,
    kAutoPlayStopAtBonus,
    kFastForward,
    kPracticeShowFlag,
    kPracticeReelSpeed,
    kCount,
};

// What a change of the option on the options screen asks of the game.
enum class OptionAsks : int32_t {
    kNothing,      // not changed on the options screen
    kSaveOptions,  // write the player's options file
};

// What an aid mark reads: the options of the game, whether fast-forward runs, the slot core.
struct AidMarkContext {
    const PlayerOptions& options;
    bool fastForward;
    const CSlotMachine& core;
};

struct PlayerOptionRow {
    PlayerOption id;
    const char* key;  // in options.csv
    int32_t PlayerOptions::*number = nullptr;
    bool PlayerOptions::*flag = nullptr;
    int32_t min = 0, max = 1;
    const char* label = nullptr;                  // the options screen's row (N_); nullptr: not on the screen
    std::span<const int32_t> values = {};         // what Left and Right walk on the screen
    std::array<const char*, 2> names = {};        // the screen's words for 0 and 1 (N_); {}: the number
    const char* unit = "";                        // after the number on the screen ("x", " %")
    bool valuesOnly = false;                      // a value not among `values` reads as the default
    bool betPhaseOnly = false;                    // changed on the screen in the bet phase only
    OptionAsks asks = OptionAsks::kNothing;       // what a change on the screen asks for
    std::string (*mark)(const AidMarkContext&) = nullptr;  // nullptr: no aid mark

    int32_t Get(const PlayerOptions& o) const { return number ? o.*number : int32_t(o.*flag); }
    void Set(PlayerOptions& o, int32_t value) const {
        if (number) {
            o.*number = value;
        } else {
            o.*flag = value != 0;
        }
    }
    // The value as the options screen shows it, in the player's language.
    std::string ValueText(const PlayerOptions& o) const;
};

inline constexpr size_t kPlayerOptionCount = static_cast<size_t>(PlayerOption::kCount);
extern const std::array<PlayerOptionRow, kPlayerOptionCount> kPlayerOptionRows;

inline const PlayerOptionRow& OptionRow(PlayerOption id) { return kPlayerOptionRows[static_cast<size_t>(id)]; }

// The rows of the options screen (those with a label), in table order.
std::span<const PlayerOption> ScreenOptions();
