/*
 * Translates blend words, picks the keyframe a destination shows, and turns the columns shared by
 * all destination lines into keys. A key stores its blend kind as an index into one table, which
 * also yields the kit's code for that kind.
 */
#include "render/ImageDestinationManager.h"

#include <iterator>
#include <string_view>

#include "effect/EffectTimingManager.h"
#include "platform/kit.h"

namespace {

struct BlendKindEntry {
    std::string_view word;
    int32_t kitCode;
};

// Indexed by BlendKind: both lists of kit_blend_modes.h in order.
constexpr BlendKindEntry kBlendKinds[] = {
#define BLEND_KIND_MODE_ENTRY(name, code, word, ...) {word, kit::kBlend##name},
#define BLEND_KIND_FILTER_ENTRY(name, code, word, ...) {word, kit::kFilter##name},
    KIT_ENUMERATE_BLEND_MODES(BLEND_KIND_MODE_ENTRY) KIT_ENUMERATE_IMAGE_FILTERS(BLEND_KIND_FILTER_ENTRY)
#undef BLEND_KIND_MODE_ENTRY
#undef BLEND_KIND_FILTER_ENTRY
};
// Only the length is checked here; the order matches BlendKind because the enum expands the same
// two lists in the same order.
static_assert(std::size(kBlendKinds) == kBlendKindCount);

}  // namespace

BlendKind BlendKindOfWord(const std::string& word) {
    for (size_t kind = 0; kind < std::size(kBlendKinds); ++kind) {
        if (kBlendKinds[kind].word == word) return static_cast<BlendKind>(kind);
    }
    return kBlendKindNone;
}

// The code alone does not tell a mode from a filter, since 11 occurs in both number ranges;
// callers must keep the kind.
int32_t KitCodeOfBlendKind(int32_t kind) {
    if (kind < 0 || static_cast<size_t>(kind) >= std::size(kBlendKinds)) return kit::kBlendNone;
    return kBlendKinds[static_cast<size_t>(kind)].kitCode;
}

//--------------------------------------------------------------------------------------------
// The keyframe shown now
//--------------------------------------------------------------------------------------------
int IImageDestinationManager::GetCurrentKey() const {
    if (mCommonData.empty() || !mUpdated) return -1;
    // Static destinations must leave here, because their time -1 is a marker that KeyAtTime would
    // look up as a value slot.
    if (IsStatic()) return mRunning ? -1 : 0;
    if (!mRunning) return -1;
    // With key times 0, 100, 300 and loop time 100, mTime 650 folds to 100 + 550 % 200 = 250,
    // which gives key 1.
    return KeyAtTime(mCommonData, LoopedTimeOf(mCommonData, mTime));
}

int IImageDestinationManager::ReportedCurrentKey() const {
    return ReportedOr(-1, [&] { return GetCurrentKey(); });
}

//--------------------------------------------------------------------------------------------
// Parsing
//--------------------------------------------------------------------------------------------
ImageDestinationKey IImageDestinationManager::ParseKey(const std::vector<std::string>& fields) const {
    // Indexes fields 1 to 9 unchecked, so the caller must test the count first. The key is local,
    // so an error thrown midway leaves mCommonData untouched.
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
    // timingId is already overwritten if resolveValue then throws, so pass locals to keep the old
    // values on failure.
    timingId = timings.findTiming(fields[10]);
    loopTime = mVariables.resolveValue(fields[11]);
}
