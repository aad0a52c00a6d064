// decoded_size.h: what a picture or sound file takes once the kit has decoded it, worked out
// from the file's header without decoding it, for the authors' tools (pachislot-check warns
// about pictures and sounds too large for a machine that players download).
//
// Rules callers rely on:
//  - The figure is the charge the kit makes against its decode budget (decode_budget.h) when it
//    loads the file: a picture width x height x 4 bytes (RGBA8) as its header gives them, a
//    sound 8 bytes (stereo float) per frame at the mixing rate, its header's frame count
//    resampled from its own rate as the kit resamples it, whatever its channel count.
//  - -1 when the header tells nothing: not a picture or sound the kit reads, no size or frame
//    count in it, or a file that cannot be opened (opened as every file the programs read is).
//  - Ogg files are measured from their own pages (the first packet's rate, the last page's
//    granule position), without a decoder.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

int64_t DecodedPictureBytes(const std::string& path);
int64_t DecodedSoundBytes(const std::string& path);
// Frames at the mixing rate of `frames` frames at `rate` (rounded up), as the kit resamples.
int64_t FramesAtMixRate(int64_t frames, int64_t rate);

}  // namespace kit
