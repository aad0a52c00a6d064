// ParAnalysis.h: the exact payout figures of a machine (its PAR sheet), computed from the data
// rather than sampled.
//
// How: for each (flag, held bonus) every stop order and press position (6 x 21^3 cases) goes
// through the game's reel controller, and for each (game mode, bet) every stop triple through
// the game's cast table; that gives the line-ups a game can end with, each with its share of
// the cases. The slot state between games (game mode and both limit levels, held bonus, RT mode
// and whether a win may overwrite it, a pending replay and its bet) is a Markov chain whose
// games are played through the game's own rules (lottery rows taken with CRandomizer::TakeFlag,
// the payout with CCastTable::PayoutAmount and PayEvaluatedGame). Normal play (game mode 0, no
// limit active) is the renewal set: every stretch outside it (a bonus) is solved exactly per
// state, then the chain between normal-play states, then the long-run share of every state.
//
// Two players:
//  - kRandom presses at uniformly random positions in a uniformly random stop order, always at
//    the largest bet the mode allows: the payout simulator's player.
//  - kFullAim knows the flag and chooses the stop order and press positions that maximise the
//    long-run medals (medals out - medals in per game): the optimal policy of the decision
//    process, found by policy iteration, so a bonus can be worth more than this game's small
//    win. A policy under which normal play splits into groups that never meet is valued group
//    by group on the way (long-run medals first, then relative values), so only a best aim that
//    itself splits normal play is refused. Ties between line-ups of equal long-run value (within 1e-9 medals)
//    go to the one that pays the most medals in this game, then to the one reached first in the order
//    kStopOrders (left-centre-right first), press positions from 0 up, first reel first.
//
// Rules callers rely on:
//  - Analyse fails, with a message naming what is wrong, rather than give a meaningless figure:
//    a state from which normal play is never reached again (a mode that never ends), a flag
//    with no control table for a press, a bonus that can be drawn but never line up, a game
//    for which no lottery table fits or whose draw can select no flag, a mode without a bet
//    rule, a bet without a pay-line group, and a long run that depends on how play began (for
//    kFullAim: under the best aim).
//  - Figures are per game unless named "per normal game" (a game begun in game mode 0).
//  - One CParAnalysis analyses one setting at a time; load one per thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CMachineFolder;

enum class ParPlayer { kRandom, kFullAim };

// A bonus (or a mode entered from normal play without one): how often it starts and what one
// stretch of it brings, from its first game until normal play again.
struct ParBonusFigures {
    int32_t bonus = 0;            // the held bonus used up; 0 = none
    int32_t mode = 0;             // the game mode entered from normal play
    std::string name;             // the bonus's name, or "mode m"
    double drawnPerNormal = 0;    // the lottery selects a flag carrying it, per normal game (a
                                  // draw while a bonus is held is lost)
    double enteredPerNormal = 0;  // it starts, per normal game
    double games = 0;             // average games of one stretch
    double medalsIn = 0;          // average medals bet in it
    double medalsOut = 0;         // average medals paid in it (replays' bets included)
};

struct ParRtFigures {
    int32_t rtMode = 0;
    double enteredPerNormal = 0;  // games that end in this RT mode after beginning in another
                                  // or after their draw switched it, per normal game
    double normalGames = 0;       // average normal games begun in it per entry
};

struct ParFlagFigures {
    std::string name;             // the F row's name
    int32_t flag = 0, bonus = 0;  // the F row's flag and bonus numbers
    double perNormal = 0;         // probability per normal game
    std::vector<double> lineUp;   // per cast: it lines up, given this row was drawn in normal play
};

struct ParFigures {
    int32_t setting = 0;
    ParPlayer player = ParPlayer::kRandom;
    double rate = 0;                    // medals out / medals in, in percent
    double inPerGame = 0;               // medals bet per game
    double outPerGame = 0;              // medals paid per game (replays' bets included)
    double normalShare = 0;             // share of games begun in game mode 0
    std::vector<ParFlagFigures> flags;  // per F row
    std::vector<double> castPerGame;    // per cast: games in which it lines up, per game
    std::vector<ParBonusFigures> bonuses;
    std::vector<ParRtFigures> rts;
    int64_t states = 0;            // slot states the chain has
    int32_t policyIterations = 0;  // full aim: rounds of policy iteration; 1 for the random player
    double seconds = 0;            // time of the analysis of this setting and player
};

class CParAnalysis {
public:
    static constexpr int32_t kCases = 6 * 21 * 21 * 21;  // stop orders x press positions

    // Builds the rules from an opened machine folder. False with messages.
    bool Load(CMachineFolder& folder, std::vector<std::string>& errors);

    // The figures of one setting for one player. False with `error` naming what is wrong.
    bool Analyse(int32_t setting, ParPlayer player, ParFigures& out, std::string& error);

    // Cast names, in the cast file's order (the columns of ParFlagFigures::lineUp).
    std::vector<std::string> CastNames() const;

    CParAnalysis();
    ~CParAnalysis();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One setting and player of AnalyseSettings: its figures, or why it has none.
struct ParRun {
    ParFigures figures;
    bool ok = false;
    std::string error;  // why Analyse refused it; empty when a player before it in its setting was
};

// Analyses each setting for each player, `threads` settings at a time. Runs in the order setting
// by setting, players in the order given; once a player of a setting is refused, the later ones
// of that setting are not analysed. Empty, with `errors`, when the machine cannot be loaded.
std::vector<ParRun> AnalyseSettings(CMachineFolder& folder, const std::vector<int32_t>& settings,
                                    const std::vector<ParPlayer>& players, int32_t threads,
                                    std::vector<std::string>& errors);
