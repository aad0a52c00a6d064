// ControlTester.h: the reel-control test mode. Launch list "data/launchData/controlTest.act";
// states: loading, then the control test. F5 pressed in any frame switches to the slot game,
// even in a frame whose state asked to quit.
#pragma once

#include "app/GameModeBase.h"
#include "app/KeyExportInput.h"

class CControlTester : public IGameModeBase {
public:
    CControlTester() = default;

protected:
    const char* LaunchListPath() const override;
    const Messages& GetMessages() const override;
    std::unique_ptr<IGameStateBase> MakeMainState() override;
    GameModeCode CodeAfterDraw(StateHandle handle) override;

private:
    CKeyExportInput input_;  // the program's key counters, as the test state reads them
};
