/*
 * Runs single updates of two game modes with scripted fake states in place of the real ones. A
 * Plan says what a fake answers; the fakes and the mode write their calls into one event list,
 * which is compared with the expected order along with the mode code and the log text. Each case
 * gets a fresh mode, so cases share only the key counts. The last test uses the real modes to
 * check a failed Init.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ControlTester.h"
#include "app/GameMode_SlotGameMain.h"
#include "app/KeyExport.h"
#include "platform/kit.h"
#include "support/TestWorkDir.h"

namespace {

using testsupport::LogWatch;

// What a fake state does, and the record of what was done to it.
struct Plan {
    // The defaults describe a state that stays and succeeds, so a case names only what differs.
    StateHandle update = kStateStay;
    bool initOk = true;
    bool drawOk = true;
};

// Each method records its event before it returns the planned result, so a failing Init or Draw
// shows in the list too.
class FakeState : public IGameStateBase {
public:
    FakeState(std::string name, Plan plan, std::vector<std::string>& events)
        : name_(std::move(name)), plan_(plan), events_(events) {}
    ~FakeState() override { events_.push_back(name_ + " deleted"); }
    bool Init(CDataList&) override {
        events_.push_back(name_ + " init");
        return plan_.initOk;
    }
    StateHandle Update(CDataList&, uint8_t) override {
        events_.push_back(name_ + " update");
        return plan_.update;
    }
    bool Draw(CDataList&) override {
        events_.push_back(name_ + " draw");
        return plan_.drawOk;
    }

private:
    std::string name_;
    Plan plan_;
    // Not owned: the list must outlive the fake, whose destructor still writes to it.
    std::vector<std::string>& events_;
};

// A mode of type Base whose states are fakes: it starts in `first`; its next state follows `next`.
template <class Base>
class TestMode : public Base {
public:
    TestMode(Plan first, Plan next, std::vector<std::string>& events) : next_(next), events_(events) {
        // Base is a template parameter, so its members are reached through this->. Setting them
        // here replaces Init, which would read a launch list.
        this->dataList = std::make_unique<CDataList>();
        this->state = std::make_unique<FakeState>("loading", first, events);
    }

protected:
    // The event recorded here lets the cases prove that the old state is deleted before the new
    // one is made.
    std::unique_ptr<IGameStateBase> MakeMainState() override {
        events_.push_back("main made");
        return std::make_unique<FakeState>("main", next_, events_);
    }

private:
    Plan next_;
    std::vector<std::string>& events_;
};

struct ModeCase {
    const char* name;
    Plan first, next;
    GameModeCode code;
    std::vector<std::string> events;
    const char* log;
};

template <class Mode>
void RunCases(const std::vector<ModeCase>& cases) {
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> events;
        LogWatch log;
        {
            // The inner scope destroys the mode, and its current state with it, before the events
            // are compared.
            TestMode<Mode> mode(c.first, c.next, events);
            EXPECT_EQ(mode.Update(0), c.code);
        }
        events.pop_back();  // the deletion of the last state with the mode
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(log.Text(), c.log);
    }
}

class GameModes : public ::testing::Test {
protected:
    // The key export is one shared object, so an F5 count set by one test would otherwise reach
    // the next.
    void SetUp() override {
        CKeyExport_S& keys = CKeyExport_S::GetInstance();
        std::fill(std::begin(keys.keyCount), std::end(keys.keyCount), 0);
    }
};

// Quit gives 3 after a draw; an error or unknown handle gives 4 without one. When the first state
// finishes, the main state is made, initialised and drawn in the same call but not updated, so a
// main state planned to quit still gives 0.
TEST_F(GameModes, SlotGameTurnsStateHandlesIntoModeCodes) {
    const Plan stay{kStateStay}, finished{kStateFinished}, quit{kStateQuit}, error{kStateError};
    RunCases<CGameMode_SlotGameMain>({
        {"stay", stay, stay, 0, {"loading update", "loading draw"}, ""},
        {"quit is drawn first", quit, stay, 3, {"loading update", "loading draw"}, ""},
        {"next state is entered and drawn in the same frame",
         finished,
         stay,
         0,
         {"loading update", "loading deleted", "main made", "main init", "main draw"},
         ""},
        {"next state's quit waits for its own update",
         finished,
         quit,
         0,
         {"loading update", "loading deleted", "main made", "main init", "main draw"},
         ""},
        {"next state's Init fails",
         finished,
         Plan{kStateStay, false},
         4,
         {"loading update", "loading deleted", "main made", "main init"},
         "ゲーム本体の初期化中にエラーが発生しました。\n"},
        {"draw fails",
         Plan{kStateStay, true, false},
         stay,
         4,
         {"loading update", "loading draw"},
         "ゲーム画面描画中にエラーが発生しました。\n"},
        {"error", error, stay, 4, {"loading update"}, "ゲーム本体の処理中にエラーが発生しました。\n"},
        {"unknown handle", Plan{2}, stay, 4, {"loading update"}, "不明なStateハンドルを取得しました。\n"},
        {"unknown negative handle",
         Plan{-1},
         stay,
         4,
         {"loading update"},
         "不明なStateハンドルを取得しました。\n"},
    });
}

// A press of F5 turns codes 0 and 3 into 2 after the state's update and draw, while an error still
// gives 4. The cases before the press rely on the zero counts from SetUp.
TEST_F(GameModes, ControlTestSwitchesToTheSlotGameOnF5) {
    const Plan stay{kStateStay}, quit{kStateQuit}, error{kStateError};
    RunCases<CControlTester>({
        {"quit", quit, stay, 3, {"loading update", "loading draw"}, ""},
        {"draw fails",
         Plan{kStateStay, true, false},
         stay,
         4,
         {"loading update", "loading draw"},
         "制御テスト画面描画中にエラーが発生しました。\n"},
        {"error", error, stay, 4, {"loading update"}, "制御テストの処理中にエラーが発生しました。\n"},
        {"next state's Init fails",
         Plan{kStateFinished},
         Plan{kStateStay, false},
         4,
         {"loading update", "loading deleted", "main made", "main init"},
         "制御テスト本体の初期化中にエラーが発生しました。\n"},
    });
    CKeyExport_S::GetInstance().keyCount[kit::KEY_F5] = 1;  // pressed this frame
    RunCases<CControlTester>({
        {"F5 wins over quit", quit, stay, 2, {"loading update", "loading draw"}, ""},
        {"F5 while staying", stay, stay, 2, {"loading update", "loading draw"}, ""},
        {"F5 does not hide an error",
         error,
         stay,
         4,
         {"loading update"},
         "制御テストの処理中にエラーが発生しました。\n"},
    });
    // One press must switch only once: with a count of 2 the same stay case gives 0 instead of 2.
    CKeyExport_S::GetInstance().keyCount[kit::KEY_F5] = 2;  // held: not pressed
    RunCases<CControlTester>({{"F5 held", stay, stay, 0, {"loading update", "loading draw"}, ""}});
}

TEST_F(GameModes, AModeWhoseLaunchListCannotBeReadReportsAnErrorFromItsFirstUpdate) {
    LogWatch log;
    CGameMode_SlotGameMain slot;  // there is no data/launchData here
    EXPECT_FALSE(slot.Init());
    EXPECT_EQ(slot.Update(0), kGameModeError);
    CControlTester test;
    EXPECT_FALSE(test.Init());
    EXPECT_EQ(test.Update(0), kGameModeError);
    // One watch spans both modes, so the text also fixes that each failure is logged once, though
    // both Init and Update report it.
    EXPECT_EQ(log.Text(),
              "CSVファイル\"data/launchData/gameMain.act\"が読み込めませんでした。\n"
              "ゲーム本体の初期化中にエラーが発生しました。\n"
              "CSVファイル\"data/launchData/controlTest.act\"が読み込めませんでした。\n"
              "制御テスト本体の初期化中にエラーが発生しました。\n");
}

}  // namespace
