// The volume keys: which key counts fire which action, and what each action does to the options.
#include "app/VolumeKeys.h"

#include <gtest/gtest.h>

#include "app/KeyExport.h"
#include "platform/kit.h"

namespace {

TEST(VolumeKeys, KeysFireOnPressAndVolumeKeysRepeatWhileHeld) {
    struct Case {
        int32_t key, count;
        VolumeAction expected;
    };
    // A count of 1 is the frame of the press. Held volume keys stay silent at 2 and 29, fire again
    // at 30, and fire at 42 but not at 41, so the repeat does not come every frame. The mute key
    // at 30 gives None: repeating it would flip the mute back and forth while held.
    const Case cases[] = {
        {kit::KEY_MINUS, 1, VolumeAction::Down},   {kit::KEY_SUBTRACT, 1, VolumeAction::Down},
        {kit::KEY_EQUALS, 1, VolumeAction::Up},    {kit::KEY_ADD, 1, VolumeAction::Up},
        {kit::KEY_0, 1, VolumeAction::ToggleMute}, {kit::KEY_MINUS, 2, VolumeAction::None},
        {kit::KEY_MINUS, 29, VolumeAction::None},  {kit::KEY_MINUS, 30, VolumeAction::Down},
        {kit::KEY_EQUALS, 42, VolumeAction::Up},   {kit::KEY_EQUALS, 41, VolumeAction::None},
        {kit::KEY_0, 30, VolumeAction::None},      {kit::KEY_9, 1, VolumeAction::None},
    };
    CKeyExport_S& keys = CKeyExport_S::GetInstance();
    for (const Case& c : cases) {
        // The key state is a single shared instance, so the count set by the previous case must be
        // cleared or two keys would be down at once.
        for (int32_t& count : keys.keyCount) count = 0;
        keys.keyCount[c.key] = c.count;
        EXPECT_EQ(VolumeActionOf(keys), c.expected) << "key " << c.key << " held " << c.count;
    }
    // Leaves no key held for later tests in the same process.
    for (int32_t& count : keys.keyCount) count = 0;
}

TEST(VolumeKeys, StepsStayInRangeAndAVolumeChangeEndsAMute) {
    struct Case {
        int32_t volume;
        bool mute;
        VolumeAction action;
        int32_t expectedVolume;
        bool expectedMute;
    };
    // A step is 10 (50 to 40) and is clamped at both ends: 95 goes up to 100, 5 goes down to 0.
    // Toggling the mute keeps the volume, and None keeps an active mute.
    const Case cases[] = {
        {100, false, VolumeAction::Up, 100, false},      {95, true, VolumeAction::Up, 100, false},
        {50, false, VolumeAction::Down, 40, false},      {5, true, VolumeAction::Down, 0, false},
        {70, false, VolumeAction::ToggleMute, 70, true}, {70, true, VolumeAction::ToggleMute, 70, false},
        {70, true, VolumeAction::None, 70, true},
    };
    for (const Case& c : cases) {
        PlayerOptions o;
        o.masterVolume = c.volume;
        o.mute = c.mute;
        o.fastForward = 8;  // untouched
        const PlayerOptions after = ApplyVolumeAction(o, c.action);
        EXPECT_EQ(after.masterVolume, c.expectedVolume);
        EXPECT_EQ(after.mute, c.expectedMute);
        EXPECT_EQ(after.fastForward, 8);
    }
}

}  // namespace
