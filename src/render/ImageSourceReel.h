// ImageSourceReel.h: "#reelSrc", the symbol pictures of a reel. The sheet of the current keyframe
// holds one cell per symbol number, so item i is cell i; the reel drawing asks with the symbol
// number of each strip position it composes. Keyframes can swap the whole symbol set over time.
//
//   #reelSrc,0,7,0,0,128,640,1,5,N,@general,0,-     five symbols, one above the other
//
// Lines need 10 fields, the first 13; the step of a keyframe plays no part.
#pragma once

#include "render/ImageSourceManager.h"

class CImageSourceReel : public IImageSourceManager {
public:
    using IImageSourceManager::IImageSourceManager;

    bool Parse(const std::vector<std::string>& fields, const CEffectTimingManager& timings) override;
    // Cell i (a symbol number) of the current keyframe; empty for a negative i, and when no
    // keyframe is current. n is not used.
    ImageSourceRect GetRect(int i, int n) const override;
};
