// The RT rules of the hits, and the count-down of the two limit levels on the state alone (whole
// games through the modes are in SlotFlow_test.cpp).
#include "slot/ModeRules.h"

#include <gtest/gtest.h>

#include <string>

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

// A nested mode counts its own games and wins (G + 100 x W) while the outer count waits; the
// outer mode counts either its own winning games or, with -W wins, the nested modes that ended.
// Each case plays games after the outer mode's start: 'N' a winning game whose hit starts the
// nested mode (mode 2), 'W' a winning game, '-' a game without a win; `modes` is the game mode
// after each of them (1 the outer mode, 0 after it).
TEST(ModeRules, ANestedModeEndsAtItsLastWinOrGameAndTheOuterModeCountsIt) {
    struct Case {
        const char* what;
        int32_t outerWins;                 // -W: W ended nested modes
        int32_t nestedGames, nestedWins;
        const char* games;
        const char* modes;
    };
    const Case cases[] = {
        {"the nested mode ends at its third win, not its second", 5, 12, 3, "N-WWW", "22221"},
        {"the nested mode runs out of games before its wins", 5, 3, 8, "N---", "2221"},
        {"a winning game is one of its games too", 5, 3, 8, "NW--", "2221"},
        {"its start game counts for neither level", 1, 2, 5, "N--", "221"},
        {"the outer count waits, then takes the game that ends it", 2, 12, 2, "N-W-WW", "222210"},
        {"the outer mode ends at its own second win", 2, 12, 1, "WNW", "120"},
        {"the outer mode ends after its second nested mode", -2, 12, 1, "NWWNW", "21120"},
        {"ended nested modes, not wins, count with -W", -2, 12, 1, "WWWWNW", "111121"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCast outer, nested;
        outer.nextGameMode = 1;
        outer.games = 30;
        outer.wins = c.outerWins;
        nested.nextGameMode = 2;
        nested.games = c.nestedGames;
        nested.wins = c.nestedWins;
        CSlotState state;
        ApplyHits({&outer}, state);
        UpdateModeLimits(state, true);  // the outer mode's start game
        std::string modes;
        for (const char* game = c.games; *game; ++game) {
            if (*game == 'N') ApplyHits({&nested}, state);
            UpdateModeLimits(state, *game != '-');
            modes += std::to_string(state.gameMode);
        }
        EXPECT_EQ(modes, c.modes);
    }
}

}  // namespace
