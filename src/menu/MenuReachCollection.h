// MenuReachCollection.h: menu page 5, "Reach-pattern Collection".
//
// Twelve entries of the collection per screen, four columns by three rows; slot k sits at
// x0 = 240 x (k mod 4), y0 = 320 + 180 x (k div 4). Each shows its number, then either how often
// and when it was achieved with its picture, or "未達成" with the placeholder picture (or its own
// picture dimmed, when it is a hint entry or the entry before it has been achieved).
// position p >= 0 shows entries 12p to 12p + 11; position -1 shows the twelve most recent first
// achievements, newest first. Down walks 0, 1, ..., last, -1, 0 and Up the other way; Left goes
// to the bonus history, Right to the licences.
//
// The page reads the collection the slot core holds (CSlotMachine::collection); without one it
// shows its frame only.
#pragma once

#include <cstdint>

#include "menu/MenuElements.h"

class CReachCollection;
class CSlotMachine;
struct ReachCollectionEntry;

class CMenuReachCollection : public IMenuElements {
public:
    CMenuReachCollection(int32_t basePicture, int32_t titleFont, int32_t dataFont,
                         const CReachCollection* collection);
    // The collection of the slot core, when it keeps one.
    CMenuReachCollection(int32_t basePicture, int32_t titleFont, int32_t dataFont, const CSlotMachine& slot);

    bool Draw(int32_t alpha, int32_t screen) override;
    int32_t OnKey(int32_t key) override;

    int32_t dataFont = -1;
    int32_t position = 0;  // first entry shown is 12 x position; -1 shows the recent list
    const CReachCollection* collection = nullptr;

    static constexpr int32_t kRecentList = -1;
    static constexpr int32_t kEntriesPerScreen = 12;

private:
    bool DrawEntry(int32_t slot, const ReachCollectionEntry& entry, bool previousAchieved) const;
    int32_t LastPosition() const;
};
