// The browser build's Ogg Vorbis reader: none (its libsndfile and libraries hold no Ogg codec),
// so an Ogg sound fails its load with this reason.
#include "platform/sound_decode.h"

namespace kit::detail {

std::unique_ptr<PcmReader> OpenOggVorbis(const std::vector<uint8_t>&, std::string* error) {
    *error = "Ogg Vorbis is not decoded in the browser build";
    return nullptr;
}

}  // namespace kit::detail
