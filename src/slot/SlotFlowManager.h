// SlotFlowManager.h: the five flows of one game and how they follow each other.
//
// One game runs through bet, waiting, reel acceleration, reel move and payout, then back to bet.
// Exactly one flow object exists at a time. Once per frame its Update runs with the slot core;
// a non-zero code names the next flow, and the owner deletes the old flow before it creates the
// next one and calls its Init. The flows read the keys (CSlotMachine::input), move medals
// between bet, credit and payout, draw the lottery, start and stop the reels, evaluate the wins
// and switch the fixed timings that the effects watch:
//
//     timing             switched on                           switched off
//     "betWait"          bet Init                              game start
//     "betInput"         every change of the target bet        the bet is complete
//     "leverAvailable"   the bet is complete and allowed       a target change; game start
//     "waitStart"        waiting Init                          end of waiting
//     "waitEnd"          end of waiting                        -
//     "allReelStart"     reel-acceleration Init                -
//     "allReelStop"      first reel-move update with all       reel-acceleration Init
//                        reels at rest
//     "payout"           payout Init                           game start
//
// Keys: "1" bet 1, "2" bet 2, "3" maximum bet, up arrow the lever (the maximum bet while the
// lever is not available), left, down and right arrows stop reels 0, 1 and 2. While a menu is
// open every flow ignores them. The credit always stays within 0 to 50.
//
// Rules callers rely on:
//  - Now is the timing store's clock: tick it before the flows run in a frame.
//  - The sequence always begins with CSlotFlowBet; a game restored from a save resumes there.
//  - Code 7 (and a failed Init) means the game cannot go on: the slot game ends with an error.
//  - Saving once per game is the sequence's: an Update reports gameEnded when the bet phase
//    after a played game reaches its save point (CSlotFlowBet::AtSavePoint), once per game, and
//    never before the first game of the sequence has started (the waiting flow's Init). The
//    owner saves then; the flows write nothing about saving.
#pragma once

#include <cstdint>
#include <memory>

class CSlotMachine;

// What Update returns.
enum SlotFlowCode : int32_t {
    kFlowStay = 0,
    kFlowBet = 1,
    kFlowWaiting = 2,
    kFlowReelAcc = 3,
    kFlowReelMove = 4,
    kFlowPayout = 5,
    kFlowQuit = 6,   // quit the slot game normally (no flow returns it)
    kFlowError = 7,  // the game stops with an error
};

class ISlotFlowManager {
public:
    virtual bool Init(CSlotMachine& core) = 0;
    virtual int32_t Update(CSlotMachine& core) = 0;
    // Whether the last Update reached the point at which the game before this phase may be
    // saved. Only the bet flow has one.
    virtual bool AtSavePoint() const { return false; }
    virtual ~ISlotFlowManager() = default;
};

// A new flow of code 1 to 5; null for any other code.
std::unique_ptr<ISlotFlowManager> MakeSlotFlow(int32_t code);

// The flow sequence as the slot-game state runs it: the current flow and the switch on its code.
class CSlotFlowSequence {
public:
    enum Result : int32_t {
        kContinue = 0,  // the game goes on
        kQuit = 1,      // a flow asked to quit normally
        kError = 2,     // an unknown code, code 7, or a failed Init
    };

    // What one Update did.
    struct Step {
        Result result = kContinue;
        bool gameEnded = false;  // a game ended and its end was not reported before: save now
    };

    // Creates the first flow, CSlotFlowBet, and returns its Init. No game is open yet.
    bool Start(CSlotMachine& core);
    // The current flow's Update, then the switch on its code: the old flow is deleted before the
    // next is created and initialised. Without a current flow (before Start, after an error)
    // the result is kError.
    Step Update(CSlotMachine& core);

    const ISlotFlowManager* Current() const { return current_.get(); }
    // The code of the current flow (kFlowBet ... kFlowPayout); kFlowStay without one.
    SlotFlowCode CurrentCode() const { return current_ ? currentCode_ : kFlowStay; }

private:
    std::unique_ptr<ISlotFlowManager> current_;
    SlotFlowCode currentCode_ = kFlowStay;
    bool gameOpen_ = false;  // a game has started whose end has not been reported
};

// Shared by the flows.
namespace slotflow {

constexpr int32_t kCreditMax = 50;

// A key went down in this frame / is down now (false for every key when the core has no
// input), and whether a menu has the input. The flows test the menu themselves.
bool Pressed(const CSlotMachine& core, int32_t key);
bool Held(const CSlotMachine& core, int32_t key);
bool MenuOpen(const CSlotMachine& core);

// Credit changes kept within 0 to 50.
void AddCredit(CSlotMachine& core, int32_t medals);
void TakeCredit(CSlotMachine& core, int32_t medals);

}  // namespace slotflow
