/*
 * Holds the mode in its loading state until the kit has no pending loads, and only then lets
 * CheckLoaded choose between finished and error, drawing a loading text in the system font
 * meanwhile.
 */
#include "app/GameState_ReadingData.h"

#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"
#include "platform/kit.h"

bool CGameState_ReadingData::Init(CDataList& dataList) {
    CGetSysDataFromCSV sysData;
    sysData.LoadFromHandle(dataList.GetHandle(0));
    fontHandle_ = dataList.GetHandle(sysData.GetIndex("systemFont"));
    return true;
}

StateHandle CGameState_ReadingData::Update(CDataList& dataList, uint8_t) {
    if (kit::GetPendingLoadCount() != 0) return kStateStay;
    return dataList.CheckLoaded() ? kStateFinished : kStateError;
}

bool CGameState_ReadingData::Draw(CDataList&) {
    kit::DrawTextWithFont(0, 0, "NowLoading...", 0xFFFFFF, fontHandle_, 0, 0);
    return true;
}
