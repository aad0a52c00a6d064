// SlotGameDriver.h: the slot game state on the machine in the working directory, driven frame by
// frame as the game loop drives it (window messages, clear, input, update, draw, present). The
// kit must be started first; the driver releases its state before its table.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/GameState_SlotGameMain.h"
#include "app/KeyInput.h"
#include "data/DataList.h"
#include "data/LaunchLists.h"
#include "platform/kit.h"

namespace testsupport {

class SlotGameDriver {
public:
    SlotGameDriver() = default;
    SlotGameDriver(const SlotGameDriver&) = delete;
    SlotGameDriver& operator=(const SlotGameDriver&) = delete;
    ~SlotGameDriver() {
        state.reset();
        table.ReleaseAll();
    }

    // Loads the launch list and starts the slot game; false when either fails.
    bool Init() {
        return table.LoadLaunchList(launchlist::kGameMainList) && table.CheckLoaded() && state->Init(table);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            kit::ProcessWindowMessages();
            kit::ClearDrawTarget();
            CKeyInput_S::GetInstance().UpdateInput();
            ASSERT_EQ(state->Update(table, 0), 0);
            state->Draw(table);
            kit::PresentFrame();
        }
    }

    const CSlotMachine& Core() const { return state->Core(); }
    const CReachCollection& Collection() const { return state->Collection(); }

    CDataList table;
    std::unique_ptr<CGameState_SlotGameMain> state = std::make_unique<CGameState_SlotGameMain>();
};

}  // namespace testsupport
