// GameState_SlotGameMain.h: the slot game itself, the main state of the slot-game mode.
//
// Init builds the whole machine from the data files, in this order: the system data, the reels
// and their control tables ("reelCha", "control"), the lottery ("flags", seeded from the kit's
// random source), the casts ("cast"), the timing store, the start values of the slot state, the
// effect script ("effect"), the reach-pattern collection, the menu's resources, the save file;
// then one tick of the clock and the first flow, the bet. The first step that fails ends Init
// with false (the mode then logs its message and the program quits with an error).
//
// Once per frame, Update:
//   make the off-screen (first frame only; 2160 wide with the screen-extend flag, else the back
//   buffer itself when that is 1920 x 1080) -> Escape on
//   the game screen quits -> tick the clock -> the current flow, and the switch to the flow its
//   code names (6 quits, 7 is an error) -> move the reels -> publish the slot state to the effect
//   variables -> refresh the timing of every image component -> the menu -> save when the flows
//   report that a game ended (once per game).
// and Draw:
//   clear the off-screen -> run the effect commands into it -> serve the sound requests -> the
//   open menu page with its fade -> copy the off-screen to the back buffer (unless it is the
//   back buffer).
// The frame of Init is drawn too, before any Update: the effect commands run and the sound
// requests are served (so a sound asked for at the start plays in that frame), but nothing is
// ready to be drawn yet, so the frame shows the cleared back buffer.
//
// F5 on the game screen (menu closed) reloads the show from disk without a restart, keeping the
// slot state (ShowReload.h); its outcome shows over the game for a few seconds, and a failed
// reload's messages also go to log.txt.
//
// The player's aids (PlayAids.h) run in the same update: A switches auto-play, F fast-forward,
// O opens the options screen (OptionsScreen.h), after the menu's update, and H or F1 the key
// help (KeyHelp.h; also the options screen's "Keys" row), after the options'; auto-play's keys for
// the next frame are chosen last. A reset of the play data from the options screen deletes the
// save files and returns kStateFinished, so the mode starts a fresh slot-game state. The marks of
// the aids that are on, the options screen and the key help are drawn over the menu. Every key
// the state reads is a row of the key table (KeyTable.h).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "app/AutoPlayer.h"
#include "app/GameRequests.h"
#include "app/KeyExportInput.h"
#include "app/KeyHelp.h"
#include "app/KeyTable.h"
#include "app/OptionsScreen.h"
#include "app/PlayAids.h"
#include "app/SettingChoice.h"
#include "app/ShowReload.h"
#include "data/GameStateBase.h"
#include "menu/MenuManager.h"
#include "platform/kit.h"
#include "menu/ReachCollection.h"
#include "render/EffectData.h"
#include "slot/SlotFlowManager.h"
#include "slot/SlotMachine.h"

class CGameState_SlotGameMain : public IGameStateBase, private IGameRequests {
public:
    // `session` holds the player's choices across states (null: the state keeps its own).
    explicit CGameState_SlotGameMain(PlayAidSession* session = nullptr);
    ~CGameState_SlotGameMain() override;  // releases the off-screen

    bool Init(CDataList& dataList) override;
    StateHandle Update(CDataList& dataList, uint8_t screenExtend) override;
    bool Draw(CDataList& dataList) override;

    // For tests and the benchmark: what the state runs on.
    const CSlotMachine& Core() const { return core_; }
    const CMenuManager& Menu() const { return menu_; }
    const CReachCollection& Collection() const { return collection_; }
    int32_t OffScreen() const { return offScreen_; }
    const CEffectData& Effect() const { return *effect_; }
    // The last live reload's result (nothing swapped before the first).
    const ShowReloadResult& LastReload() const { return lastReload_; }
    const SettingChoice& Setting() const { return setting_; }
    const CAutoPlayer& AutoPlayer() const { return autoPlayer_; }

    // What F5 on the game screen does: the live reload of the show (ShowReload.h), with its
    // notice; the slot state is published into the new show at once. Public for the benchmark.
    void ReloadShow(CDataList& table);

    static constexpr int32_t kReloadKey = KeyOf(KeyAction::kReload);  // reloads the show on the game screen
    static constexpr int32_t kReloadNoticeMs = 4000;     // how long its message stays on screen

    static constexpr int32_t kOffScreenNotMade = std::numeric_limits<int32_t>::min();

private:
    // Looks up the menu's pictures, fonts and licence text in the system data.
    void FindMenuResources(const CDataList& table, CGetSysDataFromCSV& sysData);
    // The screen the frame is drawn into: the back buffer itself when it has the screen's size
    // and the screen is not extended, else a screen of its own (-1 when it cannot be made).
    static int32_t MakeOffScreen(uint8_t screenExtend);
    void DrawReloadNotice();
    void DrawInitFrame(CDataList& table);

    // The aids' keys on the game screen: auto-play and fast-forward on and off.
    void TakeAidKeys();
    // The options screen's update and its request; false when a save failed, `reset` when the
    // play data was deleted.
    bool UpdateOptions(bool& reset);
    COptionsScreen::Context OptionsContext();
    // What the aids may ask of the game (GameRequests.h).
    SlotFlowCode Phase() const override { return flows_.CurrentCode(); }
    void ChangeSetting(int32_t set) override { core_.state.set = set; }
    void PressKeys(const std::vector<int32_t>& keys) override;
    // The aids' choices and the volume into the player's options file.
    void SavePlayerChoices();
    // The slower reels of practice, set while every reel is at rest in the bet phase.
    void ApplyReelSpeed();
    // The marks of the aids that are on, at the top right of the screen; nothing when all are off.
    void DrawAidMarks() const;

    CSlotFlowSequence flows_;
    CSlotMachine core_;
    std::unique_ptr<CEffectData> effect_ = std::make_unique<CEffectData>(core_.variables);
    CReachCollection collection_;
    CMenuManager menu_;
    CKeyExportInput input_;
    int32_t offScreen_ = kOffScreenNotMade;
    int32_t keyFont_ = -1;  // the key names of the options screen and the key help
    // The screen-extend flag of the latest Update: the off-screen's width and "isScreenExtend".
    uint8_t screenExtend_ = 0;
    CShowReload reload_;
    ShowReloadResult lastReload_;
    std::vector<std::string> notice_;  // shown over the game screen until noticeUntil_
    int64_t noticeUntil_ = 0;          // on the timing store's clock

    PlayAidSession ownSession_;
    PlayAidSession* session_;  // ownSession_ or the mode's
    COptionsScreen options_;
    CKeyHelp keyHelp_;
    CAutoPlayer autoPlayer_;
    SettingChoice setting_;
    CHiddenSettingDraw hiddenDraw_;
    std::vector<int32_t> offeredSettings_;
};
