// OptionsScreen.h: the options screen of the slot game, over the game screen on a key of its own
// (O) or a touch held for a second on the top panel (above the reels).
//
// Rows, in order: the machine's setting (1 to 6, or random and hidden), reveal the hidden setting,
// reveal it after a number of games, the player's options with a label in app/PlayerOptionTable.h
// (auto-play's stop order and when it stops, the fast-forward factor, the practice aids), the
// master volume (Return mutes), the key help (Return shows it), and the reset of the play data.
// Keys (rows of KeyTable.h): Up and Down choose a row, Left and Right change its value, Return
// acts on it; O or Escape closes the screen. A touch or click on a row's arrows changes it, on its name
// acts on it; a touch outside the panel closes the screen.
//
// Rules callers rely on:
//  - While it is open the input mode is kInputOptions: the game and the menu ignore their keys,
//    and no touch on the game screen presses a key. While the input mode is another (the key
//    help opened from its row) the open screen takes no key and no touch.
//  - Every text it shows is in the player's language (kit::Translate).
//  - The setting, the reset and the options marked so in their table can be changed in the bet
//    phase only (a notice says so otherwise);
//    a new setting is asked of the game at once (IGameRequests::ChangeSetting), so the next
//    lever pull draws with it. The screen reads the slot core and writes nothing of it.
//  - Touches come from the input layer (CKeyExport_S::touches), read with the keys.
//  - The reset needs a second Return (or a second touch) on its row; any other key cancels it.
//  - Update returns what the slot game must do: save the choice, or reset the play data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/GameRequests.h"
#include "app/KeyExport.h"
#include "app/PlayAids.h"
#include "app/PlayerOptionTable.h"
#include "app/SettingChoice.h"

class CSlotMachine;
class IMenuInput;

class COptionsScreen {
public:
    static constexpr int32_t kInputOptions = 2;    // the input mode while it is open
    static constexpr int32_t kLongPressFrames = 60;  // a touch held this long on the top panel opens it

    // The kinds of row: the screen's own, and one kOption row per labelled player option.
    enum class Row : int32_t {
        kSetting,
        kReveal,
        kRevealAfter,
        kOption,
        kVolume,
        kKeys,
        kReset,
    };

    enum class Request : int32_t {
        kNone,
        kSaveSetting,    // the setting or its reveal rule changed: save the play data and setting.csv
        kSaveChoices,    // an aid's choice or the volume changed: save the player's options
        kResetPlayData,  // delete the save files and start afresh
        kShowKeys,       // open the key help over the screen (KeyHelp.h); the screen waits under it
    };

    // What the rows show and change.
    struct Context {
        const CSlotMachine& core;
        IGameRequests& game;  // the phase, and the setting changed
        SettingChoice& setting;
        PlayerOptions& choices;  // the rows of the player's options (app/PlayerOptionTable.h)
        const std::vector<int32_t>& offered;  // the machine's settings
        CHiddenSettingDraw& hiddenDraw;
        const std::vector<CKeyExport_S::Touch>& touches;  // this frame's touch points
    };

    bool IsOpen() const { return open_; }
    // Once per frame, after the flows: opens on its key or a long touch, handles keys and touches.
    Request Update(IMenuInput& input, Context& c);
    // Draws the panel while open; `titleFont` and `font` are kit font handles (-1: the default font).
    // `keyFont` draws the close button's key (-1: `font`).
    void Draw(const Context& c, int32_t titleFont, int32_t font, int32_t keyFont) const;

    // The setting as the row shows it: the number, or "random, hidden" until it is revealed.
    static std::string SettingText(int32_t set, const SettingChoice& setting, int32_t totalGames);
    static constexpr int32_t kRevealAfterGames[] = {0, 100, 300, 1000, 3000};

private:
    void Open(IMenuInput& input);
    void Close(IMenuInput& input);
    Request OnKey(int32_t key, Context& c);
    Request Change(int32_t row, int32_t step, Context& c);
    Request Act(int32_t row, Context& c);
    Request ChangeSetting(int32_t step, Context& c);
    Request ChangeOption(PlayerOption option, int32_t step, Context& c);
    Request OnTouch(int32_t x, int32_t y, IMenuInput& input, Context& c);
    bool LongTouchOnTopPanel(const std::vector<CKeyExport_S::Touch>& touches);
    std::string ValueText(int32_t row, const Context& c) const;

    bool open_ = false;
    int32_t row_ = 0;
    bool confirmReset_ = false;
    std::string notice_;     // a line under the rows until the next change
    bool touching_ = false;  // a touch was down in the last frame
    int32_t topPanelFrames_ = 0;
};
