// Sound files as the game loads them: the input becomes a file (named .wav; libsndfile knows
// the format by its bytes: WAV, FLAC, Ogg, AIFF, ...) decoded and resampled through
// kit::LoadSound, with a small decode budget. A loaded sound is played a few frames' worth
// (the mixer reads its samples) and released; every charge of the budget must come back.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "FuzzSupport.h"
#include "platform/decode_budget.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    // Whatever the kit holds already stays charged; each input must give back all it took.
    static const int64_t left = (kit::detail::SetDecodedBudget(int64_t{64} << 20), kit::detail::DecodedBudgetLeft());
    std::ofstream("sound.wav", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    kit::SetAsyncLoading(0);
    const int32_t sound = kit::LoadSound("sound.wav", 2, -1);
    if (sound != -1) {
        kit::PlaySound(sound, kit::kPlayOnce, 1);
        std::vector<float> out(2 * 800);
        kit::detail::MixAudio(out.data(), 800);
        kit::ReleaseHandle(sound);
    }
    if (kit::detail::DecodedBudgetLeft() != left) std::abort();
    return 0;
}
