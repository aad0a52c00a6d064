// ImageDestinationReel.h: "#reelDst", one reel of the slot machine drawn through a work screen.
//
//   #reelSrc,0,7,0,0,128,640,1,5,N,@general,0,-
//   #reelDst,*mainScr,-,600,300,128,384,255,Nearest,PMAAlpha,@general,-1,*work,2,8,0,128,128,384,0,6,1,-1,2
//
// Columns 1-11 as for every destination (ImageDestinationManager.h). The first line adds:
//   12 the work screen the strip is composed on     13 trail copies (negative: compose only)
//   14 ms of reel travel between trail copies       15-18 the window on the work screen: x, y,
//   width, height                                   19 the reel number (matched against reel ids)
//   20 symbols composed                             21 symbols composed above the top symbol
//   22 a fixed strip index at the top (negative follows the reel)
//   23 the largest colour-map item number given to a symbol
// Columns 13-23 are operands, read every frame. Lines need 10 fields, the first 24.
//
// DrawItems draws the first reel whose id equals column 19 (ReelDraw.h), with the look of the
// current keyframe; no such reel: nothing. The image-filter kinds (8-16) have no meaning for a
// reel: such a reel is drawn like "PMAAlpha", which suits the premultiplied work screen.
#pragma once

#include <vector>

#include "render/ImageDestinationManager.h"
#include "render/ReelDraw.h"

class CReel;

class CImageDestinationReel : public IImageDestinationManager {
public:
    // `reels` is the slot machine's reel list; it must outlive the destination.
    CImageDestinationReel(CEffectVarManager& variables, const std::vector<CReel>& reels)
        : IImageDestinationManager(variables), mReels(reels) {}

    bool Parse(const std::vector<std::string>& fields, const CEffectTimingManager& timings) override;
    void DrawItems(const IImageSourceManager& source, const CColorDataStore& colours, const CDataList& table,
                   int32_t mainScreen) override;

    // The parameters of keyframe k; throws ErrUndeclaredVar for a bad value slot.
    ReelDrawParams ParamsOfKey(int k, int32_t mainScreen) const;

    const std::vector<CReel>& mReels;
    int32_t mWorkScreen = -1;       // screen handle of column 12
    int32_t mTrailCount = -1;       // valueIndex of column 13
    int32_t mTrailStep = -1;        // 14
    int32_t mWindowX = -1;          // 15
    int32_t mWindowY = -1;          // 16
    int32_t mWindowWidth = -1;      // 17
    int32_t mWindowHeight = -1;     // 18
    int32_t mReelNumber = -1;       // 19
    int32_t mSymbolCount = -1;      // 20
    int32_t mSymbolsAbove = -1;     // 21
    int32_t mFixedTop = -1;         // 22
    int32_t mColourItemLimit = -1;  // 23
};
