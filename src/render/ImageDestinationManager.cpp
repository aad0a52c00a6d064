/*
 * Translates the blend words of script lines into kinds and kit codes, works out which keyframe of
 * a destination is showing, and parses the columns that destinations share. One table serves both
 * blend lookups, so its order must match the BlendKind values. The parsing helpers store nothing
 * themselves: a derived Parse calls them and commits their results, and a derived DrawItems starts
 * from ReportedCurrentKey.
 */
#include "render/ImageDestinationManager.h"

#include <array>
#include <string_view>

#include "effect/EffectTimingManager.h"
#include "platform/kit.h"

namespace {

struct BlendKindEntry {
    std::string_view word;
    int32_t kitCode;
};

// Indexed by BlendKind.
constexpr std::array<BlendKindEntry, 17> kBlendKinds = {{
    {"None", kit::kBlendNone},
    {"Alpha", kit::kBlendAlpha},
    {"Add", kit::kBlendAdd},
    {"Sub", kit::kBlendSub},
    {"Mula", kit::kBlendMula},
    {"PMAAlpha", kit::kBlendPmaAlpha},
    {"PMAAdd", kit::kBlendPmaAdd},
    {"PMASub", kit::kBlendPmaSub},
    {"Screen", kit::kFilterScreen},
    {"Overlay", kit::kFilterOverlay},
    {"Dodge", kit::kFilterDodge},
    {"Burn", kit::kFilterBurn},
    {"Darken", kit::kFilterDarken},
    {"Lighten", kit::kFilterLighten},
    {"Softlight", kit::kFilterSoftLight},
    {"Hardlight", kit::kFilterHardLight},
    {"Exclusion", kit::kFilterExclusion},
}};

}  // namespace

BlendKind BlendKindOfWord(const std::string& word) {
    for (size_t kind = 0; kind < kBlendKinds.size(); ++kind) {
        if (kBlendKinds[kind].word == word) return static_cast<BlendKind>(kind);
    }
    // Matching is case-sensitive and a miss is not reported, so "alpha" parses as None just as
    // "None" does.
    return kBlendKindNone;
}

int32_t KitCodeOfBlendKind(int32_t kind) {
    // Kinds such as -1 or 17 get the no-blend code instead of an index past the table.
    if (kind < 0 || static_cast<size_t>(kind) >= kBlendKinds.size()) return kit::kBlendNone;
    return kBlendKinds[static_cast<size_t>(kind)].kitCode;
}

//--------------------------------------------------------------------------------------------
// The keyframe shown now
//--------------------------------------------------------------------------------------------
int IImageDestinationManager::GetCurrentKey() const {
    if (mCommonData.empty() || !mUpdated) return -1;
    // This test must precede the running test below, because a running timing hides a static
    // destination but shows a timed one.
    if (IsStatic()) return mRunning ? -1 : 0;
    if (!mRunning) return -1;
    return KeyAtTime(mCommonData, LoopedTimeOf(mCommonData, mTime));
}

int IImageDestinationManager::ReportedCurrentKey() const {
    // Turns an error into -1, so drawing code handles a failed lookup just like a hidden
    // destination.
    return ReportedOr(-1, [&] { return GetCurrentKey(); });
}

//--------------------------------------------------------------------------------------------
// Parsing
//--------------------------------------------------------------------------------------------
ImageDestinationKey IImageDestinationManager::ParseKey(const std::vector<std::string>& fields) const {
    // The fields are indexed unchecked, so the caller must have made sure of at least ten.
    // Operands become value indexes here; their values are read when drawing.
    ImageDestinationKey key;
    key.screen = mVariables.findScreen(fields[1]);
    key.time = fields[2] == "-" ? -1 : mVariables.resolveValue(fields[2]);
    key.x = mVariables.resolveValue(fields[3]);
    key.y = mVariables.resolveValue(fields[4]);
    key.width = mVariables.resolveValue(fields[5]);
    key.height = mVariables.resolveValue(fields[6]);
    key.blendParam = mVariables.resolveValue(fields[7]);
    key.filter = fields[8] == "Bilinear" ? kit::kFilterBilinear : kit::kFilterNearest;
    key.blendKind = BlendKindOfWord(fields[9]);
    return key;
}

void IImageDestinationManager::ParseTimingColumns(const std::vector<std::string>& fields,
                                                  const CEffectTimingManager& timings, int& timingId,
                                                  int& loopTime) const {
    // timingId is already written if resolving the loop time throws, so callers pass locals rather
    // than members.
    timingId = timings.findTiming(fields[10]);
    loopTime = mVariables.resolveValue(fields[11]);
}
