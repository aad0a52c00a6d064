#include "app/ControlTester.h"

#include "app/KeyExport.h"
#include "platform/kit.h"

const char* CControlTester::LaunchListPath() const { return "data/launchData/controlTest.act"; }

const IGameModeBase::Messages& CControlTester::GetMessages() const {
    static constexpr Messages kMessages = {
        "制御テスト本体の初期化中にエラーが発生しました。",
        "制御テスト画面描画中にエラーが発生しました。",
        "制御テストの処理中にエラーが発生しました。",
    };
    return kMessages;
}

// The control test's main state is not part of this build yet: the mode loads its launch list
// and then stops with the initialisation message.
std::unique_ptr<IGameStateBase> CControlTester::MakeMainState() {
    kit::LogText("制御テストの本体はまだ組み込まれていません。");
    return nullptr;
}

GameModeCode CControlTester::CodeAfterDraw(StateHandle handle) {
    if (CKeyExport_S::GetInstance().IsPressed(kit::KEY_F5)) return kGameModeToSlotGame;
    return IGameModeBase::CodeAfterDraw(handle);
}
