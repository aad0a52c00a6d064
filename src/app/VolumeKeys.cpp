#include "app/VolumeKeys.h"

#include <algorithm>
#include <cstdio>

#include "app/KeyExport.h"
#include "platform/kit.h"

namespace {

struct VolumeKey {
    int32_t key;
    VolumeAction action;
};

constexpr VolumeKey kVolumeKeys[] = {
    {kit::KEY_MINUS, VolumeAction::Down},   {kit::KEY_SUBTRACT, VolumeAction::Down},
    {kit::KEY_EQUALS, VolumeAction::Up},    {kit::KEY_ADD, VolumeAction::Up},
    {kit::KEY_0, VolumeAction::ToggleMute},
};

constexpr int32_t kRepeatAfterFrames = 30;  // half a second at 60 frames per second
constexpr int32_t kRepeatEveryFrames = 12;  // then five times a second
constexpr int32_t kNoteFrames = 90;         // the note stays for a second and a half

bool Fires(int32_t count, VolumeAction action) {
    if (count == 1) return true;
    const bool repeats = action != VolumeAction::ToggleMute;
    return repeats && count >= kRepeatAfterFrames && (count - kRepeatAfterFrames) % kRepeatEveryFrames == 0;
}

}  // namespace

VolumeAction VolumeActionOf(const CKeyExport_S& keys) {
    for (const VolumeKey& k : kVolumeKeys) {
        if (Fires(keys.keyCount[k.key], k.action)) return k.action;
    }
    return VolumeAction::None;
}

PlayerOptions ApplyVolumeAction(PlayerOptions options, VolumeAction action) {
    switch (action) {
        case VolumeAction::Down:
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
