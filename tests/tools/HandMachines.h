// Small machines whose figures can be worked out by hand, for the payout simulator and the exact
// analysis. Every reel repeats the symbols 0 1 2, so a reel stopped at s shows symbol (s + 1) mod 3
// on the middle row, the one pay line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MachineFixture.h"
#include "machinetools/ControlCompiler.h"

namespace toolstest {

inline std::vector<std::vector<int32_t>> RepeatingStrips() {
    std::vector<int32_t> strip;
    for (int32_t j = 0; j < 21; ++j) strip.push_back(j % 3);
    return {strip, strip, strip};
}

// Writes the machine, compiles its control table file into its control file, and writes again.
inline void WriteWithCompiledControl(MachineFixture& m) {
    m.Write();
    OpenedMachine om;
    ASSERT_TRUE(om.Open(m)) << om.Messages();
    CLineUpCache lineUps(om.rules);
    CControlCompiler compiler(om.rules, lineUps);
    ASSERT_TRUE(compiler.Compile(om.controlAims, om.errors, om.warnings)) << om.Messages();
    ASSERT_TRUE(compiler.Bytes(m.control));
    m.Write();
}

// A control file whose every table stops each reel where it is pressed (type 4, slip 0), one
// record per flag number: whatever the presses show lines up, whatever the flag.
inline std::vector<uint8_t> StopWherePressed(const std::vector<int32_t>& flags) {
    std::vector<uint8_t> bytes;
    for (int32_t flag : flags) {
        const std::vector<uint8_t> header{static_cast<uint8_t>(flag), 0xFF, 4, 29, 0};
        bytes.insert(bytes.end(), header.begin(), header.end());
        bytes.insert(bytes.end(), 24, 0);
    }
    return bytes;
}

// Fixed pay: each flag always lines up its own cast (a slip of two reaches any symbol). Out of 8
// games: 4 misses, 1 "Ten" (10 medals), 2 replays (the bet back), 1 "One" (1 medal). Per game 3
// medals go in and 10/8 + 3 x 2/8 + 1/8 = 2.125 come out: a payout rate of 70.833 %. The out per
// game has a variance of 100/8 + 9 x 2/8 + 1/8 - 2.125^2 = 10.36.
inline MachineFixture FixedPayMachine() {
    MachineFixture m;
    m.dir = "fixed_pay";
    m.pictures = 3;
    m.strips = RepeatingStrips();
    m.lottery =
        "F,0,0,0,1,Miss\nF,1,0,0,2,Ten\nF,2,0,0,2,Replay\nF,3,0,0,2,One\nT,3,-1,-1,-1,-1,8,4,1,2,1\nB,0,4\n";
    m.casts =
        "L,3,15,111,-\n"
        "O,0,0,0,0,10,10,10,1,-1,,,-1,-1,,,1,Ten\n"
        "O,0,1,1,1,-128,-128,-128,0,-1,,,-1,-1,,,2,Replay\n"
        "O,0,2,2,2,1,1,1,0,-1,,,-1,-1,,,3,One\n";
    m.controlTable =
        "#maxSlip,2\n#table,0,0,,,\n#table,1,0,Ten,Ten,\n#table,2,0,Replay,Replay,\n#table,3,0,One,One,\n";
    return m;
}

// A held bonus. Normal play (bet 3) draws out of 8: 4 misses, 2 "Ten", 1 "BIG" alone and 1 "Ten"
// with BIG. BIG alone lines up at once; with "Ten" the Ten lines up and BIG is held, and lines up
// in the next game without a Ten (5 of 8). The BIG mode (bet 1) draws "Ten" every game and ends
// after three wins: 3 medals in, 30 out.
// Long-run shares: a of normal play without a bonus, c = a/5 with BIG held, a/4 in each bonus
// game, so a = 1/1.95; medals in 3 x 1.2a + 3 x a/4 = 4.35a, out 3.75a + 3.75c + 30 x a/4 = 12a:
// a payout rate of 12 / 4.35. BIG is entered once per 4.8 normal games; its rows are drawn in
// 1 of 4 normal games, some of them while it is already held.
// RT: a drawn BIG switches to RT 1 (which changes no lottery table), lining it up back to RT 0, so
// RT 1 is entered with "Ten + BIG" (once per 9.6 normal games) and lasts 1.6 normal games.
inline MachineFixture HeldBonusMachine() {
    MachineFixture m;
    m.dir = "held_bonus";
    m.pictures = 3;
    m.strips = RepeatingStrips();
    m.lottery =
        "F,0,0,0,1,Miss\nF,2,0,0,2,Ten\nF,0,1,0,4,BIG\nF,2,1,0,4,Ten + BIG\n"
        "T,3,-1,-1,0,-1,8,4,2,1,1\nT,3,-1,-1,1,-1,1,0,1,0,0\nR,1,1\nB,0,4\nB,1,1\n";
    m.casts =
        "L,1,15,111,-\nL,3,15,111,-\n"
        "O,0,0,0,0,0,0,0,4,1,3,3,0,-1,,,8,BIG\n"
        "O,-1,1,1,1,10,10,10,1,-1,,,-1,-1,,,4,Ten\n";
    m.controlTable =
        "#maxSlip,2\n#table,0,0,,,Miss\n#table,2,0,Ten,Ten,\n#table,0,1,BIG,BIG,\n#table,2,1,Ten,Ten,\n";
    return m;
}

// Aim pays: the reels stop where they are pressed, so each of 000, 111 and 222 on the middle row
// lines up in 1 of 27 random games. Normal play (bet 3): "Ten" (000) pays 10, "BIG" (222) starts
// a mode of three games (bet 1) in which "Fifteen" (111) pays 15 and "Ten" 10.
// Random player: normal play a = 27/30 of games, in 3a + 3a/27, out 10a/27 + (3a/27)(25/27):
// a payout rate of 3105 / 20412 = 15.2116 %.
// Perfect aimer: always "Ten" nets 7 medals a game; BIG then three "Fifteen" nets 39 in 4 games,
// 9.75 a game, so it lines up BIG in normal play and "Fifteen" in the bonus: 45 out for 6 in,
// 750 %, although the game that lines up BIG pays nothing.
inline MachineFixture AimPaysMachine() {
    MachineFixture m;
    m.dir = "aim_pays";
    m.pictures = 3;
    m.strips = RepeatingStrips();
    m.lottery = "F,0,0,0,1,Miss\nT,0,-1,-1,-1,-1,1,1\nB,0,4\nB,1,1\n";
    m.casts =
        "L,1,15,111,-\nL,3,15,111,-\n"
        "O,0,2,2,2,0,0,0,4,1,3,3,-1,-1,,,8,BIG\n"
        "O,1,1,1,1,15,15,15,1,-1,,,-1,-1,,,5,Fifteen\n"
        "O,-1,0,0,0,10,10,10,1,-1,,,-1,-1,,,4,Ten\n";
    m.control = StopWherePressed({0});
    return m;
}

// Two held bonuses whose line-up pays nothing. Normal play (bet 3) draws out of 8: 5 misses, 1
// "Ten" (10 medals, lined up whatever is held), 1 BIG and 1 REG. A held bonus may line up (000 BIG,
// 222 REG) but is not pulled in: the reels stop where pressed unless that lines up something
// else, so the first press of the first stop order is a miss. BIG plays three games and REG two
// of mode 1 (bet 3), each lining up "Fifteen", which pays `bonusGamePays`. With
// `tenWhileRegHeld` false a Ten drawn while REG is held cannot line up.
// The line-up that pays most now, and then the first press, never lines up a held bonus, so
// under it BIG held and REG held are two groups of normal play that never meet.
// Paying 15, a bonus game nets 12 medals and a normal game at most -1.75, so the perfect aimer
// lines up each bonus in the game that draws it: per normal game 13/8 games, 39/8 medals in and
// 10/8 + (3 + 2) x 15/8 = 85/8 out, a payout rate of 85/39 = 217.949 %, 46/13 medals a game.
// Paying 0, a bonus game nets -3 and a normal game -1.75 while a Ten can line up. With
// `tenWhileRegHeld` the aimer lines up neither bonus, and whichever is drawn first is held for
// ever: two long runs. Without, a game with REG held nets -3, so the aimer lines up REG (to leave)
// but never BIG, and plays with BIG held for ever: 1.25 medals out for 3 in, 41.667 %.
inline MachineFixture ZeroPayBonusMachine(int32_t bonusGamePays, bool tenWhileRegHeld) {
    MachineFixture m;
    m.dir = "zero_pay_bonus";
    m.pictures = 3;
    m.strips = RepeatingStrips();
    m.lottery =
        "F,0,0,0,1,Miss\nF,2,0,0,2,Ten\nF,0,1,0,4,BIG\nF,0,2,0,8,REG\nF,3,0,0,2,Bonus game\n"
        "T,4,-1,-1,0,-1,8,5,1,1,1,0\nT,4,-1,-1,1,-1,1,0,0,0,0,1\nB,0,4\nB,1,4\n";
    const std::string pay = std::to_string(bonusGamePays);
    m.casts = "L,3,15,111,-\nO,1,2,2,2," + pay + "," + pay + "," + pay +
              ",1,-1,,,-1,-1,,,5,Fifteen\n"
              "O,0,0,0,0,0,0,0,4,1,3,3,-1,-1,,,8,BIG\n"
              "O,0,2,2,2,0,0,0,4,1,2,2,-1,-1,,,8,REG\n"
              "O,0,1,1,1,10,10,10,1,-1,,,-1,-1,,,4,Ten\n";
    m.controlTable = std::string("#maxSlip,2\n#table,0,0,,,Miss\n#table,2,0,Ten,Ten,\n#table,0,1,BIG,,\n") +
                     "#table,2,1,Ten,Ten,\n#table,0,2,REG,,\n" +
                     (tenWhileRegHeld ? "#table,2,2,Ten,Ten,\n" : "#table,2,2,REG,,\n") +
                     "#table,3,0,Fifteen,Fifteen,\n";
    return m;
}

}  // namespace toolstest
