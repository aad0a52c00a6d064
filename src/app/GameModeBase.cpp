/*
 * Runs each frame of a mode as update, possible change of state, draw and result code. Init makes
 * the table before the loading state, whose Init needs it, and Update hands the same table to the
 * current state. Derived modes fill in the paths, texts, main state and final code.
 */
#include "app/GameModeBase.h"

#include "app/GameState_ReadingData.h"
#include "platform/kit.h"

IGameModeBase::~IGameModeBase() {
    // Spelled out because members would otherwise be destroyed in reverse order of declaration,
    // the state first.
    if (dataList) dataList->ReleaseAll();
    dataList.reset();
    state.reset();
}

bool IGameModeBase::Init() {
    dataList = std::make_unique<CDataList>();
    if (!dataList->LoadLaunchList(LaunchListPath())) return false;
    state = std::make_unique<CGameState_ReadingData>();
    return state->Init(*dataList);
}

GameModeCode IGameModeBase::CodeAfterDraw(StateHandle handle) {
    return handle == kStateQuit ? kGameModeQuit : kGameModeStay;
}

GameModeCode IGameModeBase::Update(uint8_t screenExtend) {
    const Messages& messages = GetMessages();
    if (!state || !dataList) {  // Init failed before a state existed
        kit::LogText(messages.initFailed);
        return kGameModeError;
    }
    StateHandle handle = state->Update(*dataList, screenExtend);
    if (handle == kStateFinished) {
        state.reset();
        state = MakeMainState();
        if (!state || !state->Init(*dataList)) {
            kit::LogText(messages.initFailed);
            return kGameModeError;
        }
        // The new state is drawn in this same frame, before its first Update, so its Init must
        // leave it ready to draw.
        handle = kStateStay;
    }
    switch (handle) {
        case kStateStay:
        case kStateQuit:
            if (!state->Draw(*dataList)) {
                kit::LogText(messages.drawFailed);
                return kGameModeError;
            }
            return CodeAfterDraw(handle);
        case kStateError:
            kit::LogText(messages.processFailed);
            return kGameModeError;
        default:
            kit::LogText("不明なStateハンドルを取得しました。");
            return kGameModeError;
    }
}
