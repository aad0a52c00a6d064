// MenuManager.h: the in-game menu controller of the slot game.
//
// The menu key (M) opens the menu on the page shown last (how to play at first) and fades it in
// over 250 ms; the menu key or Escape fades it out over 250 ms, after which the page is gone.
// While the menu is open the input mode is 1: the game ignores its keys, the touch layout of
// the menu applies, and every key pressed in a frame is offered to the page, which may switch
// to another page (Left and Right walk the ring 1, 3, 2, 4, 5).
//
//     closed (no page, input mode 0) -> opening (page, openTime set) -> open (openTime -1)
//         -> closing (closeTime set) -> closed
//
// Pages can be switched in any open state, fades included.
//
// Rules callers rely on:
//  - Update runs once per frame in the slot game's update step, after the effect components
//    were refreshed; Draw runs in its draw step after the effects and sounds, onto the main
//    screen, which is then copied to the back buffer.
//  - Times are GetTimeMs milliseconds (or the clock given to the constructor).
//  - The handles of the five menu resources are looked up once, when the slot game starts, and
//    stored in the fields below; -1 leaves that part of the menu out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "menu/MenuElements.h"

class CDataList;
class CSlotMachine;
class IMenuInput;

class CMenuManager {
public:
    using Clock = std::function<int32_t()>;

    static constexpr int32_t kFadeMs = 250;
    static constexpr int32_t kMenuKey = 0x32;    // M
    static constexpr int32_t kEscapeKey = 0x01;  // Escape

    // The clock is the kit's GetTimeMs; tests may pass their own.
    CMenuManager();
    explicit CMenuManager(Clock clock);
    ~CMenuManager();
    CMenuManager(const CMenuManager&) = delete;
    CMenuManager& operator=(const CMenuManager&) = delete;

    // Input, the fades and page switches for this frame. Without input nothing happens.
    void Update(const CDataList& table, CSlotMachine& slot);

    // Replaces the page by a new page of `type` (1 to 5), calls its Init and remembers the
    // type; any other type changes nothing.
    void OpenPage(int32_t type, const CDataList& table, CSlotMachine& slot);

    // The fade alpha at time `now`: 255, rising from 0 over 250 ms after the opening and falling
    // to 0 over 250 ms after closing began; kept within 0-255.
    int32_t FadeAlpha(int32_t now) const;

    // Draws the open page, if any, onto `screen` with the fade alpha of now. False when the page
    // could not draw all of itself.
    bool Draw(int32_t screen);

    bool IsOpen() const { return page != nullptr; }

    std::unique_ptr<IMenuElements> page;  // shown while the menu is open; null when closed
    int32_t openTime = -1;                // when the menu was opened; -1 once the fade-in is over
    int32_t closeTime = -1;               // when closing began; -1 when not closing
    int32_t pageType = kMenuPageHowTo;    // the type shown last; the menu reopens on it
    int32_t basePicture = -1;             // picture of system-data key "menuBase"
    int32_t titleFont = -1;               // font of "menuTitleFont"
    int32_t dataFont = -1;                // font of "menuDataFont"
    int32_t dataFontMid = -1;             // font of "menuDataFontMid"
    int32_t licenseFile = -1;             // data file of "license"
    IMenuInput* input = nullptr;          // key counters and input mode (not owned)

private:
    bool Pressed(int32_t key) const;
    std::unique_ptr<IMenuElements> MakePage(int32_t type, const CDataList& table, CSlotMachine& slot) const;

    Clock clock_;
};
