#include "app/GameMode_SlotGameMain.h"

#include "app/GameState_SlotGameDemo.h"

const char* CGameMode_SlotGameMain::LaunchListPath() const { return "data/launchData/gameMain.act"; }

const IGameModeBase::Messages& CGameMode_SlotGameMain::GetMessages() const {
    static constexpr Messages kMessages = {
        "ゲーム本体の初期化中にエラーが発生しました。",
        "ゲーム画面描画中にエラーが発生しました。",
        "ゲーム本体の処理中にエラーが発生しました。",
    };
    return kMessages;
}

// Until the slot game itself is built, its place is held by the kit demonstration.
std::unique_ptr<IGameStateBase> CGameMode_SlotGameMain::MakeMainState() {
    return std::make_unique<CGameState_SlotGameDemo>();
}
