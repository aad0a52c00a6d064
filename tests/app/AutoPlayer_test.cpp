// The auto-player in the bet phase, game by game: with "stop at a bonus" it switches itself off
// once a bonus is held or a bonus mode begins after it was switched on; switched on during a
// bonus, it plays that one out and stops at the next.
#include "app/AutoPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit.h"
#include "slot/SlotMachine.h"

namespace {

// One bet phase: waits out the auto-player's wait, then what it did: '3' it bet, 'o' it switched
// itself off, '.' it pressed nothing.
char BetPhase(CAutoPlayer& player, const CSlotMachine& core, const PlayerOptions& choices) {
    for (int32_t frame = 0; frame <= CAutoPlayer::kBetWaitMax + 1; ++frame) {
        const std::vector<int32_t> keys = player.NextKeys(core, CAutoPlayer::Phase::kBet, true, choices);
        if (!player.IsOn()) return 'o';
        if (keys == std::vector<int32_t>{kit::KEY_3}) return '3';
        if (!keys.empty()) return '?';
    }
    return '.';
}

// The game's bonus as a letter: '-' none, 'B' a bonus held, 'M' a bonus mode under way.
void SetBonus(CSlotMachine& core, char bonus) {
    core.state.bonusID = bonus == 'B' ? 1 : 0;
    core.state.gameMode = bonus == 'M' ? 1 : 0;
}

TEST(AutoPlayer, StopsAtTheFirstBonusSinceItWasSwitchedOn) {
    struct Case {
        const char* what;
        bool stopAtBonus;
        char atSwitchOn;    // the bonus when it is switched on
        const char* games;  // the bonus in the bet phase of each game after that
        const char* done;   // what it did in each of them
    };
    const Case cases[] = {
        {"a bonus comes to be held", true, '-', "--B", "33o"},
        {"a bonus comes to be held in the game it was switched on in", true, '-', "B", "o"},
        {"a bonus mode begins", true, '-', "-M", "3o"},
        {"without the choice it plays on through bonuses", false, '-', "-BMM-B", "333333"},
        {"switched on during a bonus mode: that one is played out, the next stops it", true, 'M', "MM--B",
         "3333o"},
        {"switched on with a bonus held: it is lined up and played, the next stops it", true, 'B', "BMM-M",
         "3333o"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSlotMachine core;
        ASSERT_TRUE(core.timings.init(3));
        PlayerOptions choices;
        choices.autoPlayStopAtBonus = c.stopAtBonus;
        CAutoPlayer player;
        player.Seed(1);
        SetBonus(core, c.atSwitchOn);
        player.SwitchOn(core);
        std::string done;
        for (const char* game = c.games; *game && player.IsOn(); ++game) {
            SetBonus(core, *game);
            done += BetPhase(player, core, choices);
        }
        EXPECT_EQ(done, c.done);
    }
}

}  // namespace
