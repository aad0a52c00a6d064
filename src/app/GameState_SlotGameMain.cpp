#include "app/GameState_SlotGameMain.h"

#include <algorithm>
#include <utility>

#include "app/KeyInput.h"
#include "app/PlayDataFile.h"
#include "app/PlayerOptionTable.h"
#include "app/PlayerOptions.h"
#include "app/ScreenText.h"
#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"
#include "data/LaunchLists.h"
#include "platform/kit.h"
#include "slot/SlotFlowBet.h"

namespace {

constexpr int32_t kScreenWidth = 1920;
constexpr int32_t kExtendedWidth = 2160;
constexpr int32_t kScreenHeight = 1080;
constexpr int64_t kSeedFromRandomSource = -1;

}  // namespace

// The core and the menu keep pointers to members of this object, so they are valid just as long as
// it lives. Without a session from the caller, the choices are kept in ownSession_ and end with
// the state.
CGameState_SlotGameMain::CGameState_SlotGameMain(PlayAidSession* session)
    : session_(session ? session : &ownSession_) {
    core_.input = &input_;
    core_.collection = &collection_;
    menu_.input = &input_;
}

CGameState_SlotGameMain::~CGameState_SlotGameMain() {
    if (offScreen_ != kOffScreenNotMade && offScreen_ != -1 && offScreen_ != kit::kBackBuffer) {
        kit::ReleaseHandle(offScreen_);
    }
    if (keyFont_ >= 0) kit::ReleaseHandle(keyFont_);
}

bool CGameState_SlotGameMain::Init(CDataList& table) {
    CGetSysDataFromCSV sysData;
    sysData.LoadFromHandle(table.GetHandle(0));
    if (!core_.LoadReels(table, sysData)) return false;
    if (!core_.LoadLottery(table, sysData, kSeedFromRandomSource)) return false;
    if (!core_.LoadCasts(table, sysData)) return false;
    // The timing store is sized by the number of reels, so the reels have to be loaded before
    // this.
    if (!core_.timings.init(static_cast<int32_t>(core_.reels.size()))) return false;
    core_.ResetState();
    if (!effect_->load(table, sysData.GetIndex("effect"), core_.timings, core_)) return false;
    const int32_t reelCount = static_cast<int32_t>(core_.reels.size());
    if (!collection_.Load(table, static_cast<int32_t>(sysData.GetIndex("collection")), reelCount))
        return false;
    FindMenuResources(table, sysData);
    reload_.RememberCoreFiles(table, sysData);
    // Only kFailed ends Init; any other result of the load lets the game start.
    if (LoadPlayData(core_, collection_, kit::GetPlayDataFolder()) == PlayDataLoad::kFailed) return false;
    setting_ = LoadSettingChoice(kit::GetPlayDataFolder());
    // The settings offered to the player come from the lottery tables themselves: the set number
    // of each table is collected and OfferedSettings makes the list from them.
    std::vector<int32_t> tableSettings;
    for (const LotteryTable& t : core_.randomizer.Tables()) tableSettings.push_back(t.set);
    offeredSettings_ = OfferedSettings(tableSettings);
    // One random seed starts both auto-play's choices and the draw of the hidden setting. The
    // lottery is seeded separately, in LoadLottery.
    const uint32_t seed = kit::GetRandomSeed();
    autoPlayer_.Seed(seed);
    hiddenDraw_.Seed(seed);
    offScreen_ = kOffScreenNotMade;
    core_.timings.tick();
    return flows_.Start(core_);
}

void CGameState_SlotGameMain::FindMenuResources(const CDataList& table, CGetSysDataFromCSV& sysData) {
    menu_.titleFont = table.GetHandle(sysData.GetIndex("menuTitleFont"));
    menu_.basePicture = table.GetHandle(sysData.GetIndex("menuBase"));
    menu_.dataFontMid = table.GetHandle(sysData.GetIndex("menuDataFontMid"));
    menu_.dataFont = table.GetHandle(sysData.GetIndex("menuDataFont"));
    menu_.licenseFile = table.GetHandle(sysData.GetIndex("license"));
    // Key names in a proportional face of the default font's family, where O is round and wide
    // and 0 narrow (in the monospaced IPA Gothic they look alike).
    if (keyFont_ >= 0) kit::ReleaseHandle(keyFont_);
    keyFont_ = kit::LoadFontLike(menu_.dataFontMid, "IPAPGothic");
}

StateHandle CGameState_SlotGameMain::Update(CDataList& table, uint8_t screenExtend) {
    screenExtend_ = screenExtend;
    if (offScreen_ == kOffScreenNotMade) offScreen_ = MakeOffScreen(screenExtend);
    const CKeyExport_S& keys = CKeyExport_S::GetInstance();
    if (!keys.IsMenuOpen() && keys.IsPressed(KeyOf(KeyAction::kQuit))) return kStateQuit;
    if (!keys.IsMenuOpen() && keys.IsPressed(kReloadKey)) ReloadShow(table);
    TakeAidKeys();

    core_.timings.tick();
    const CSlotFlowSequence::Step step = flows_.Update(core_);
    switch (step.result) {
        case CSlotFlowSequence::kContinue:
            break;
        case CSlotFlowSequence::kQuit:
            return kStateQuit;
        default:
            return kStateError;
    }
    core_.MoveReels();
    core_.stateExport.Export(core_.variables, core_.state, core_.collection, core_, screenExtend);
    effect_->RefreshTiming(core_.timings);
    menu_.Update(table, core_);
    bool reset = false;
    if (!UpdateOptions(reset)) return kStateError;
    if (reset) return kStateFinished;
    ApplyReelSpeed();
    if (step.gameEnded && !SavePlayData(core_, collection_, kit::GetPlayDataFolder())) return kStateError;
    autoPlayer_.Play(core_, *this, keys.inputMode == 0, session_->choices);
    kit::ReportBetPhase(InBetPhase() ? 1 : 0, !keys.IsMenuOpen() && CSlotFlowBet::WaitsForPlayer(core_) ? 1 : 0);
    return kStateStay;
}

void CGameState_SlotGameMain::TakeAidKeys() {
    const CKeyExport_S& keys = CKeyExport_S::GetInstance();
    if (keys.IsMenuOpen()) return;
    if (keys.IsPressed(playaids::kAutoPlayKey)) {
        if (autoPlayer_.IsOn()) {
            autoPlayer_.SwitchOff();
        } else {
            autoPlayer_.SwitchOn(core_);
        }
    }
    if (keys.IsPressed(playaids::kFastForwardKey)) session_->fastForward = !session_->fastForward;
}

void CGameState_SlotGameMain::PressKeys(const std::vector<int32_t>& keys) {
    CKeyInput_S::GetInstance().GenerateKeys(keys);
}

COptionsScreen::Context CGameState_SlotGameMain::OptionsContext() {
    return {core_, *this, setting_, session_->choices, offeredSettings_, hiddenDraw_,
            CKeyExport_S::GetInstance().touches};
}

bool CGameState_SlotGameMain::UpdateOptions(bool& reset) {
    COptionsScreen::Context context = OptionsContext();
    const COptionsScreen::Request request = options_.Update(input_, context);
    if (request == COptionsScreen::Request::kShowKeys) keyHelp_.Open(input_);
    keyHelp_.Update(input_, CKeyExport_S::GetInstance().touches);
    switch (request) {
        case COptionsScreen::Request::kSaveSetting:
            // The choice first: a hidden setting is never in a save beside an open choice.
            return SaveSettingChoice(setting_, kit::GetPlayDataFolder()) &&
                   SavePlayData(core_, collection_, kit::GetPlayDataFolder());
        case COptionsScreen::Request::kSaveChoices:
            SavePlayerChoices();
            return true;
        case COptionsScreen::Request::kResetPlayData:
            RemovePlayData(kit::GetPlayDataFolder());
            RemoveSettingChoice(kit::GetPlayDataFolder());
            autoPlayer_.SwitchOff();
            reset = true;
            return true;
        default:
            return true;
    }
}

void CGameState_SlotGameMain::SavePlayerChoices() {
    CPlayerOptions_S& player = CPlayerOptions_S::GetInstance();
    StoreChoices(session_->choices, player.values);
    // Volume and mute are read back from the kit, which holds the values in force; the session has
    // the other choices.
    player.values.masterVolume = kit::GetMasterVolume();
    player.values.mute = kit::IsMuted();
    player.Save();  // a failure is logged; the game goes on with the choices in memory
}

void CGameState_SlotGameMain::ApplyReelSpeed() {
    if (!InBetPhase()) return;
    for (CReel& reel : core_.reels) reel.SetSpeedPercent(session_->choices.practiceReelSpeed);
}

void CGameState_SlotGameMain::DrawAidMarks() const {
    std::vector<std::string> lines;
    if (autoPlayer_.IsOn()) lines.push_back(_("AUTO-PLAY"));
    const AidMarkContext marks{session_->choices, session_->fastForward, core_};
    for (const PlayerOptionRow& row : kPlayerOptionRows) {
        if (!row.mark) continue;
        std::string line = row.mark(marks);
        if (!line.empty()) lines.push_back(std::move(line));
    }
    if (lines.empty()) return;

    const int32_t font = menu_.dataFontMid;
    constexpr int32_t kRight = 1906, kTop = 8, kLineHeight = 36, kPad = 12;
    int32_t width = 0;
    for (const std::string& line : lines) width = std::max(width, screentext::Width(line, font));
    const int32_t x1 = kRight - width - 2 * kPad;
    const int32_t y2 = kTop + kPad + kLineHeight * static_cast<int32_t>(lines.size());
    kit::SetDrawBrightness(255, 255, 255);
    kit::SetBlendMode(kit::kBlendAlpha, 190);
    kit::DrawRectangle(x1, kTop, kRight, y2, 0x000000, 1);
    kit::SetBlendMode(kit::kBlendNone, 255);
    kit::DrawRectangle(x1, kTop, kRight, y2, 0xFFD257, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int32_t y = kTop + kPad / 2 + 4 + kLineHeight * static_cast<int32_t>(i);
        screentext::Draw(x1 + kPad, y, lines[i], 0xFFD257, font);
    }
}

int32_t CGameState_SlotGameMain::MakeOffScreen(uint8_t screenExtend) {
    // An off-screen of the back buffer's own size would only be copied onto it whole: the frame
    // is drawn into the back buffer itself, which is opaque and cleared to black just the same,
    // so every pixel comes out as it would through the copy.
    if (!screenExtend) {
        int32_t width = 0, height = 0;
        kit::GetImageSize(kit::kBackBuffer, &width, &height);
        if (width == kScreenWidth && height == kScreenHeight) return kit::kBackBuffer;
    }
    // A failure gives -1, which is not kOffScreenNotMade, so Update does not try again in every
    // frame.
    return kit::MakeScreen(screenExtend ? kExtendedWidth : kScreenWidth, kScreenHeight, 0);
}

void CGameState_SlotGameMain::ReloadShow(CDataList& table) {
    lastReload_ = reload_.Reload(launchlist::kGameMainList, table, core_, effect_);
    notice_ = lastReload_.messages;
    if (lastReload_.swapped) {
        core_.stateExport.Export(core_.variables, core_.state, core_.collection, core_, screenExtend_);
        CGetSysDataFromCSV sysData;
        sysData.LoadFromHandle(table.GetHandle(0));
        FindMenuResources(table, sysData);
        notice_.insert(notice_.begin(), kit::Format(_("The show was reloaded (%d ms)."), int(lastReload_.wallMs)));
    } else {
        notice_.insert(notice_.begin(), _("The show was not reloaded; the running show goes on:"));
    }
    if (lastReload_.restartNeeded)
        notice_.push_back(_("The slot core's files (reels, strips, lottery, casts, control) changed: restart the game to use them."));
    // A failed reload and a needed restart are problems: they go to the log as well.
    if (!lastReload_.swapped || lastReload_.restartNeeded) {
        for (const std::string& line : notice_) kit::LogText(line.c_str());
    }
    noticeUntil_ = core_.timings.now() + kReloadNoticeMs;
}

// The reload's notice: white text on a dark band at the top of the game screen.
void CGameState_SlotGameMain::DrawReloadNotice() {
    if (notice_.empty() || core_.timings.now() >= noticeUntil_) return;
    constexpr int32_t kLineHeight = 24;
    // The band fits the line count: two lines give 16 + 48 = 64 pixels, with the text at y 8 and
    // 32.
    const int32_t height = 16 + kLineHeight * static_cast<int32_t>(notice_.size());
    kit::SetBlendMode(kit::kBlendAlpha, 200);
    kit::DrawRectangle(0, 0, kScreenWidth, height, 0x000000, 1);
    kit::SetBlendMode(kit::kBlendNone, 255);
    kit::SetDrawBrightness(255, 255, 255);
    for (size_t i = 0; i < notice_.size(); ++i) {
        const uint32_t colour = i == 0 && lastReload_.swapped ? 0x80FF80 : 0xFFFFFF;
        kit::DrawText(16, 8 + kLineHeight * static_cast<int32_t>(i), notice_[i].c_str(), colour, 0x000000);
    }
}

// The frame of Init comes before the first Update has made the off-screen and refreshed the
// timing of the image components, so no picture is ready and the cleared back buffer is all
// there is to show. The commands run all the same, so that the sounds asked for at the start
// are served in this frame: with no image component refreshed, none of them draws, and a
// "*mainScr" that is no screen is not cleared.
void CGameState_SlotGameMain::DrawInitFrame(CDataList& table) {
    effect_->run(table, core_.timings, kOffScreenNotMade);
    effect_->sounds.serve(core_.timings, table);
    kit::SetDrawTarget(kit::kBackBuffer);  // a "#clearScr" of a work screen may have changed it
}

bool CGameState_SlotGameMain::Draw(CDataList& table) {
    if (offScreen_ == kOffScreenNotMade) {
        DrawInitFrame(table);
        return true;
    }
    kit::SetDrawTarget(offScreen_);
    kit::ClearDrawTarget();
    effect_->run(table, core_.timings, offScreen_);
    effect_->sounds.serve(core_.timings, table);
    menu_.Draw(offScreen_);
    const COptionsScreen::Context context = OptionsContext();
    options_.Draw(context, menu_.titleFont, menu_.dataFontMid, keyFont_);
    keyHelp_.Draw(menu_.titleFont, menu_.dataFontMid, keyFont_);
    DrawAidMarks();
    DrawReloadNotice();

    kit::SetDrawTarget(kit::kBackBuffer);
    kit::SetBlendMode(kit::kBlendNone, 255);
    kit::SetDrawBrightness(255, 255, 255);  // the effects may have left another brightness
    if (offScreen_ != kit::kBackBuffer) kit::DrawImage(0, 0, offScreen_, 0);
    return true;
}
