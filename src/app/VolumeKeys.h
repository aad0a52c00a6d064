// VolumeKeys.h: the master volume and mute on keys, in every mode of the program.
//
// Rules callers rely on:
//  - The keys are rows of the key table (KeyTable.h): - and numpad - lower the volume, = and numpad +
//    raise it, each by kVolumeStep percent; 0 switches mute. A volume key held down repeats
//    after half a second, five times a second. Changing the volume also ends a mute.
//  - A change is applied to the kit at once, saved in the player's options file at once and
//    shown for a moment as a note at the top left of the picture. Frames without a volume key
//    are left untouched.
#pragma once

#include <cstdint>
#include <string>

#include "app/PlayerOptions.h"

class CKeyExport_S;

enum class VolumeAction { None, Down, Up, ToggleMute };

constexpr int32_t kVolumeStep = 10;  // percent per press

// The action of this frame's key counters (the first key of the table that fires).
VolumeAction VolumeActionOf(const CKeyExport_S& keys);
// The options after one action.
PlayerOptions ApplyVolumeAction(PlayerOptions options, VolumeAction action);
// The note shown after a change: "Volume 70%" or "Mute".
std::string VolumeNoteText(const PlayerOptions& options);

// Reads the volume keys of this frame and applies, saves and shows a change (CPlayerOptions_S).
// True when the volume or mute changed.
bool UpdateVolumeKeys(const CKeyExport_S& keys);
