// Placeholder until sound lands.
#include "platform/kit_internal.h"
namespace kit::detail {
void MixAudio(float* out, int32_t frames) { for (int32_t i = 0; i < frames * 2; ++i) out[i] = 0.f; }
void ShutdownMixer() {}
}
namespace kit {
int32_t SetSoundKeepMode(int32_t) { return 0; }
int32_t LoadSound(const char*, int32_t, int32_t) { return -1; }
int32_t CopySound(int32_t, int32_t) { return -1; }
int32_t PlaySound(int32_t, int32_t, int32_t) { return -1; }
int32_t StopSound(int32_t) { return -1; }
int32_t IsSoundPlaying(int32_t) { return -1; }
int32_t SetSoundVolume(int32_t, int32_t) { return -1; }
int32_t SetSoundPan(int32_t, int32_t) { return -1; }
int32_t SetSoundLoopStart(int32_t, int32_t) { return -1; }
}
