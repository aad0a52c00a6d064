/*
 * Parses reel destination lines and, for each frame, combines the current keyframe with the first
 * line's settings into one parameter block for DrawReel. Numeric settings are kept as value
 * indexes and read through ValueOf when drawing, so a changed variable shows without parsing
 * again; screens are kept as handles. Parse resolves everything into locals before it touches a
 * member, which is how a rejected line leaves the destination as it was.
 */
#include "render/ImageDestinationReel.h"

#include "effect/EffectTimingManager.h"
#include "platform/kit.h"
#include "slot/Reel.h"

namespace {

// Both counts include the command word in column 0, so 10 fields reach column 9 and 24 reach
// column 23.
constexpr int32_t kLineFields = 10;
constexpr int32_t kFirstLineFields = 24;

}  // namespace

bool CImageDestinationReel::Parse(const std::vector<std::string>& fields,
                                  const CEffectTimingManager& timings) {
    return ReportedOr(false, [&] {
        if (fields.size() < size_t{kLineFields}) throw ErrLessCSVDefinition(fields, kLineFields);
        // Decided by the stored keyframes, so after a rejected first line the next line is again
        // held to the first-line rules.
        const bool firstLine = mCommonData.empty();
        if (firstLine && fields.size() < size_t{kFirstLineFields}) {
            throw ErrLessCSVDefinition(fields, kFirstLineFields);
        }

        int32_t workScreen = mWorkScreen;
        // Starting from the current members lets later lines write the same settings back
        // unchanged. The order must match both columns 13-23 and the assignments below.
        int32_t values[11] = {mTrailCount,   mTrailStep,    mWindowX,        mWindowY,
                              mWindowWidth,  mWindowHeight, mReelNumber,     mSymbolCount,
                              mSymbolsAbove, mFixedTop,     mColourItemLimit};
        if (firstLine) {
            workScreen = mVariables.findScreen(fields[12]);
            // values[0] comes from column 13 and values[10] from column 23.
            for (size_t i = 0; i < 11; ++i) values[i] = mVariables.resolveValue(fields[13 + i]);
        }
        const ImageDestinationKey key = ParseKey(fields);
        int timingId = mTimingId, loopTime = mLoopTime;
        if (firstLine) ParseTimingColumns(fields, timings, timingId, loopTime);

        // All names and operands are resolved by now, so a lookup or conversion error can no
        // longer leave half a line stored.
        mWorkScreen = workScreen;
        mTrailCount = values[0];
        mTrailStep = values[1];
        mWindowX = values[2];
        mWindowY = values[3];
        mWindowWidth = values[4];
        mWindowHeight = values[5];
        mReelNumber = values[6];
        mSymbolCount = values[7];
        mSymbolsAbove = values[8];
        mFixedTop = values[9];
        mColourItemLimit = values[10];
        mTimingId = timingId;
        mLoopTime = loopTime;
        mCommonData.push_back(key);
        return true;
    });
}

// Position, size, filter, blend and target come from keyframe k; the window, trail, strip and work
// screen settings are the same for every keyframe.
ReelDrawParams CImageDestinationReel::ParamsOfKey(int k, int32_t mainScreen) const {
    const ImageDestinationKey& key = mCommonData.at(static_cast<size_t>(k));
    ReelDrawParams p;
    p.windowX = ValueOf(mWindowX);
    p.windowY = ValueOf(mWindowY);
    p.windowWidth = ValueOf(mWindowWidth);
    p.windowHeight = ValueOf(mWindowHeight);
    p.x = ValueOf(key.x);
    p.y = ValueOf(key.y);
    p.width = ValueOf(key.width);
    p.height = ValueOf(key.height);
    p.blendParam = ValueOf(key.blendParam);
    p.bilinear = key.filter == kit::kFilterBilinear ? 1 : 0;
    // The image-filter kinds mean nothing for a reel: drawn like "PMAAlpha".
    p.blendCode = IsImageFilterKind(key.blendKind) ? KitCodeOfBlendKind(kBlendKindPmaAlpha)
                                                   : KitCodeOfBlendKind(key.blendKind);
    p.target = ScreenOrMain(key.screen, mainScreen);
    p.workScreen = ScreenOrMain(mWorkScreen, mainScreen);
    p.trailCount = ValueOf(mTrailCount);
    p.trailStep = ValueOf(mTrailStep);
    p.reelNumber = ValueOf(mReelNumber);
    p.symbolCount = ValueOf(mSymbolCount);
    p.symbolsAbove = ValueOf(mSymbolsAbove);
    p.fixedTop = ValueOf(mFixedTop);
    p.colourItemLimit = ValueOf(mColourItemLimit);
    return p;
}

void CImageDestinationReel::DrawItems(const IImageSourceManager& source, const CColorDataStore& colours,
                                      const CDataList& table, int32_t mainScreen) {
    const int k = ReportedCurrentKey();
    if (k < 0) return;
    ReelDrawParams params;
    // The flag separates a failed read from a finished one, since params holds its defaults after
    // a failure.
    const bool valuesRead = ReportedOr(false, [&] {
        params = ParamsOfKey(k, mainScreen);
        return true;
    });
    if (!valuesRead) return;  // reported
    // The search stops at the first matching id, so a later reel with the same id is not drawn.
    for (const CReel& reel : mReels) {
        if (reel.reelId == params.reelNumber) {
            DrawReel(reel, table, source, colours, params);
            return;
        }
    }
}
