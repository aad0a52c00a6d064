// The RT rules of the hits, and the count-down of the two limit levels on the state alone (whole
// games through the modes are in SlotFlow_test.cpp).
#include "slot/ModeRules.h"

#include <gtest/gtest.h>

#include "slot/CastTable.h"
#include "slot/SlotState.h"

namespace {

CCast RTCast(int32_t rtMode, int32_t rtLimit, int32_t nextGameMode = -1) {
    CCast cast;
    cast.rtMode = rtMode;
    cast.rtLimit = rtLimit;
    cast.nextGameMode = nextGameMode;
    cast.games = nextGameMode >= 0 ? 10 : -1;
    cast.wins = nextGameMode >= 0 ? 2 : -1;
    return cast;
}

TEST(ModeRules, RTModesFollowCanOverwriteRT) {
    struct Case {
        const char* what;
        CCast cast;
        uint8_t canOverwrite;
        int32_t rtMode, rtLimit;  // afterwards
        uint8_t canOverwriteAfter;
    };
    const Case cases[] = {
        {"an ordinary win with a limit", RTCast(2, 50), 1, 2, 50, 1},
        {"an ordinary win without a limit", RTCast(2, -1), 1, 2, -1, 1},
        {"an ordinary win while RT may not be overwritten", RTCast(2, 50), 0, 7, 9, 0},
        {"a mode start with a limit locks the RT", RTCast(3, 40, 1), 0, 3, 40, 0},
        {"a mode start without a limit frees it", RTCast(3, -1, 1), 0, 3, -1, 1},
        {"a cast without an RT mode", RTCast(-1, 50), 1, 7, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSlotState state;
        state.nowRTMode = 7;
        state.nowRTLimit = 9;
        state.canOverwriteRT = c.canOverwrite;
        ApplyHits({&c.cast}, state);
        EXPECT_EQ(state.nowRTMode, c.rtMode);
        EXPECT_EQ(state.nowRTLimit, c.rtLimit);
        EXPECT_EQ(state.canOverwriteRT, c.canOverwriteAfter);
    }
}

TEST(ModeRules, AModeStartUsesUpTheBonusAndAnnouncesTheNextRT) {
    CCast starter = RTCast(-1, -1, 1);
    starter.nextRTMode = 4;
    starter.nextRTLimit = 100;
    CCast ordinary;
    ordinary.nextRTMode = 9;  // read only with a mode start; a hand-made cast shows it is ignored
    CSlotState state;
    state.bonusID = 3;
    ApplyHits({nullptr, &ordinary, &starter, nullptr}, state);
    EXPECT_EQ(state.gameMode, 1);
    EXPECT_EQ(state.bonusID, 0);
    EXPECT_EQ(std::tuple(state.nextRTMode, state.nextRTLimit), std::tuple(4, 100));
    EXPECT_EQ(std::tuple(state.modeLim[0], state.isGameLim[0], state.nextGame[0], state.limitJustSet[0]),
              std::tuple(210, uint8_t{1}, 0, uint8_t{1}));
}

// A cast that wins on two lines is applied twice: the second start is nested in the first.
TEST(ModeRules, ACastOnTwoLinesStartsANestedModeInsideItself) {
    CCast starter = RTCast(-1, -1, 2);
    CSlotState state;
    ApplyHits({&starter, &starter}, state);
    EXPECT_EQ(state.gameMode, 2);
    EXPECT_EQ(std::tuple(state.modeLim[0], state.modeLim[1], state.nextGame[1]), std::tuple(210, 210, 2));
}

// A medal limit leaves a running nested level as it is and is counted only by the payout.
TEST(ModeRules, MedalLimitEndsAtZeroOnly) {
    CCast medals;
    medals.nextGameMode = 3;
    medals.medalLimit = 20;
    CSlotState state;
    ApplyHits({&medals}, state);
    EXPECT_EQ(std::tuple(state.gameMode, state.modeLim[0], state.isGameLim[0]),
              std::tuple(3, 20, uint8_t{0}));
    UpdateModeLimits(state, true);
    EXPECT_EQ(state.modeLim[0], 20);
    state.modeLim[0] = 0;
    UpdateModeLimits(state, false);
    EXPECT_EQ(std::tuple(state.gameMode, state.modeLim[0], state.nextGame[0]), std::tuple(0, -1, -1));
}

}  // namespace
