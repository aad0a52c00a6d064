/*
 * Fills in the hooks of the shared mode base for the reel-control test, and lets one key decide
 * the next mode ahead of the base.
 */
#include "app/ControlTester.h"

#include "app/KeyExport.h"
#include "app/KeyTable.h"
#include "controltest/GameState_ControlTestMain.h"
#include "data/LaunchLists.h"
#include "platform/kit.h"

const char* CControlTester::LaunchListPath() const { return launchlist::kControlTestList; }

const IGameModeBase::Messages& CControlTester::GetMessages() const {
    static constexpr Messages kMessages = {
        "制御テスト本体の初期化中にエラーが発生しました。",
        "制御テスト画面描画中にエラーが発生しました。",
        "制御テストの処理中にエラーが発生しました。",
    };
    return kMessages;
}

std::unique_ptr<IGameStateBase> CControlTester::MakeMainState() {
    // The state receives the address of a member, which is valid only as long as this mode object
    // exists.
    return std::make_unique<CGameState_ControlTestMain>(&input_);
}

GameModeCode CControlTester::CodeAfterDraw(StateHandle handle) {
    if (CKeyExport_S::GetInstance().IsPressed(KeyOf(KeyAction::kTestToGame))) return kGameModeToSlotGame;
    return IGameModeBase::CodeAfterDraw(handle);
}
