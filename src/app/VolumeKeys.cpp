/*
 * Turns the frame counters of the volume keys into one action per frame, and that action into new
 * player options. UpdateVolumeKeys runs the whole path: it picks the action, computes the options,
 * stores them in the shared CPlayerOptions_S, passes them to the kit, shows the note and saves.
 * The steps before it only compute values, so they can be used without touching the shared
 * options.
 */
#include "app/VolumeKeys.h"

#include <algorithm>
#include <cstdio>

#include "app/KeyExport.h"
#include "app/KeyTable.h"
#include "platform/kit.h"

namespace {

struct VolumeKey {
    int32_t key;
    VolumeAction action;
};

// The rows of the key table (KeyTable.h), each of its keys in turn.
constexpr VolumeKey kVolumeKeys[] = {
    {KeyRowOf(KeyAction::kVolumeDown).keys[0], VolumeAction::Down},
    {KeyRowOf(KeyAction::kVolumeDown).keys[1], VolumeAction::Down},
    {KeyRowOf(KeyAction::kVolumeUp).keys[0], VolumeAction::Up},
    {KeyRowOf(KeyAction::kVolumeUp).keys[1], VolumeAction::Up},
    {KeyOf(KeyAction::kMute), VolumeAction::ToggleMute},
};

constexpr int32_t kRepeatAfterFrames = 30;  // half a second at 60 frames per second
constexpr int32_t kRepeatEveryFrames = 12;  // then five times a second
constexpr int32_t kNoteFrames = 90;         // the note stays for a second and a half

// A count of 1 fires at once. A held volume key then fires at counts 30, 42, 54 and so on, as (42
// - 30) % 12 is 0. Mute fires at 1 alone, since a repeat would switch it back and forth.
bool Fires(int32_t count, VolumeAction action) {
    if (count == 1) return true;
    const bool repeats = action != VolumeAction::ToggleMute;
    return repeats && count >= kRepeatAfterFrames && (count - kRepeatAfterFrames) % kRepeatEveryFrames == 0;
}

}  // namespace

VolumeAction VolumeActionOf(const CKeyExport_S& keys) {
    // The order of the table decides when two keys fire in the same frame: down wins over up, and
    // up over mute.
    for (const VolumeKey& k : kVolumeKeys) {
        if (Fires(keys.keyCount[k.key], k.action)) return k.action;
    }
    return VolumeAction::None;
}

PlayerOptions ApplyVolumeAction(PlayerOptions options, VolumeAction action) {
    switch (action) {
        case VolumeAction::Down:
            // Clamped at 0, so a step from 5 gives 0 and not -5.
            options.masterVolume = std::max(options.masterVolume - kVolumeStep, 0);
            options.mute = false;
            break;
        case VolumeAction::Up:
            options.masterVolume = std::min(options.masterVolume + kVolumeStep, 100);
            options.mute = false;
            break;
        case VolumeAction::ToggleMute:
            options.mute = !options.mute;
            break;
        case VolumeAction::None:
            break;
    }
    return options;
}

std::string VolumeNoteText(const PlayerOptions& options) {
    if (options.mute) return _("Mute");
    return kit::Format(_("Volume %d%%"), int(options.masterVolume));
}

bool UpdateVolumeKeys(const CKeyExport_S& keys) {
    const VolumeAction action = VolumeActionOf(keys);
    if (action == VolumeAction::None) return false;
    CPlayerOptions_S& player = CPlayerOptions_S::GetInstance();
    player.values = ApplyVolumeAction(player.values, action);
    kit::SetMasterVolume(player.values.masterVolume);
    kit::SetMute(player.values.mute);
    kit::ShowNote(VolumeNoteText(player.values).c_str(), kNoteFrames);
    player.Save();
    return true;
}
