// ImageSourceDefault.h: "#imgSrc", a sprite-sheet animation. Every item of the image shows the
// same cell: the cell of the current keyframe that its step position has reached.
//
//   #imgSrc,0,5,0,0,256,64,4,1,N,@payout,-1,-     four 64 x 64 cells over 0 .. 400 ms
//   #imgSrc,400,5,0,0,256,64,4,1,N                of the payout; the last line marks the end
//
// Lines need 10 fields, the first 13. Everything else is in ImageSourceManager.h.
#pragma once

#include "render/ImageSourceManager.h"

class CImageSourceDefault : public IImageSourceManager {
public:
    using IImageSourceManager::IImageSourceManager;

    bool Parse(const std::vector<std::string>& fields, const CEffectTimingManager& timings) override;
    // The cell of the current step, whatever i and n are; empty before the first keyframe,
    // after the end of an animation that plays once, and while the timing is not running.
    ImageSourceRect GetRect(int i, int n) const override;
};
