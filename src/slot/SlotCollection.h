// SlotCollection.h: what the slot flows and the state export ask of the reach-pattern
// collection. The collection itself lives with the menus; the slot core only holds this face
// of it (CSlotMachine::collection, null when the machine keeps none).
//
// Rules callers rely on:
//  - Check runs right after every stop-key press of the reel-move flow, whether or not the press
//    stopped a reel; the stop positions of the reels stopped so far are known then (-1 for a
//    reel still spinning).
//  - Record runs once per game, when the payout starts, after the hits have been applied;
//    countIt is true only when the game mode did not change. It empties this game's matches in
//    every case.
//  - SetRecording runs every frame from the effect variable "$collectionFlag".
#pragma once

class CSlotMachine;
struct CSlotState;

class ISlotCollection {
public:
    virtual ~ISlotCollection() = default;
    virtual void Check(const CSlotMachine& core, const CSlotState& state) = 0;
    virtual void Record(bool countIt) = 0;
    virtual void SetRecording(bool on) = 0;
};
