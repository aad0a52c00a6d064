// LanternTidePlay.h: one scripted session of the bundled machine, Lantern Tide, shared by the
// frame-pixel test and the game benchmark. With the lottery seed kSeed the first game draws a
// BIG, which lines up a few games later; the BIG brings JAC games, and the menu is opened and
// walked through its pages at the end. Every frame of the session is the same in every run.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace lanterntide {

constexpr uint32_t kSeed = 532;  // the lottery's seed: a BIG in the first game

// Rounds of play from frame `first` until frame `last`: the maximum bet, the lever and the
// three stop buttons in an order drawn from a fixed generator, 3 to 9 frames apart. Presses
// that come while the machine is busy are ignored by the game, so the rounds drift across the
// games' phases and the reels stop at varied positions.
inline std::string PlayRounds(int64_t first, int64_t last, int64_t* end = nullptr) {
    static const char* const kOrders[6][3] = {{"LEFT", "DOWN", "RIGHT"}, {"LEFT", "RIGHT", "DOWN"},
                                              {"DOWN", "LEFT", "RIGHT"}, {"DOWN", "RIGHT", "LEFT"},
                                              {"RIGHT", "LEFT", "DOWN"}, {"RIGHT", "DOWN", "LEFT"}};
    std::mt19937 rng(11);
    std::string script;
    int64_t frame = first;
    while (frame < last) {
        const char* const* order = kOrders[rng() % 6];
        const char* const keys[5] = {"3", "UP", order[0], order[1], order[2]};
        for (const char* key : keys) {
            script += std::to_string(frame) + " press " + key + "\n";
            frame += 3 + int64_t(rng() % 7);
        }
    }
    if (end) *end = frame;
    return script;
}

// The whole session: play until the JAC games of the BIG have paid (frame 3100 and the round
// under way then), then the menu: opened at 3300, every page, one page down, closed at 3540.
inline std::string SessionScript() {
    return PlayRounds(30, 3100) +
           "3300 press M\n3340 press RIGHT\n3380 press RIGHT\n3420 press RIGHT\n3460 press RIGHT\n"
           "3500 press DOWN\n3540 press M\n";
}

}  // namespace lanterntide
