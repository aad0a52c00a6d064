/*
 * Runs the kit demonstration as a game state: Init loads its files, Update tests Escape on the
 * shared key counters before stepping the demonstration, and Draw points the kit at the back
 * buffer first.
 */
#include "app/GameState_SlotGameDemo.h"

#include "app/KeyExport.h"
#include "platform/kit.h"

bool CGameState_SlotGameDemo::Init(CDataList&) {
    demo_.Load();
    return true;
}

StateHandle CGameState_SlotGameDemo::Update(CDataList&, uint8_t) {
    const CKeyExport_S& keys = CKeyExport_S::GetInstance();
    if (!keys.IsMenuOpen() && keys.IsPressed(kit::KEY_ESCAPE)) return kStateQuit;
    demo_.Update();  // the demonstration's own Escape test is not needed: the counters decide
    return kStateStay;
}

bool CGameState_SlotGameDemo::Draw(CDataList&) {
    kit::SetDrawTarget(kit::kBackBuffer);
    demo_.Draw();
    return true;
}
