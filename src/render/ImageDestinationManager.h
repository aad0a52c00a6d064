// ImageDestinationManager.h: the interface of the image destinations, which decide where, at what
// size, on which screen and with which blend the items of their paired image source are drawn.
//
// A destination is a list of keyframes, one per script line:
//
//   #imgDst,screen,time,x,y,width,height,blendParam,filter,blendKind,@timing,loop,...
//
// column 1 names the target ("*mainScr" or "*name" of a "#makeScr" screen); column 2 is the
// keyframe time, or "-" for a static destination; columns 3-7 are operands (x, y, width, height and
// the blend parameter 0-255); column 8 is "Bilinear" for bilinear scaling (anything else: nearest);
// column 9 is one of the seventeen blend words below. The first line also names the driving timing
// (column 10) and the loop time (11); the kinds read further columns of their first line
// (ImageDestinationDefault.h, ImageDestinationReel.h).
//
// Blend words. Kinds 0-7 are blend modes of ordinary drawing (SetBlendMode with the parameter);
// kinds 8-16 are image filters done with BlendImages against a blend base, the parameter being the
// mix ratio. Any other word is kind 0.
//
//   None 0   Alpha 1   Add 2   Sub 3   Mula 4   PMAAlpha 5   PMAAdd 6   PMASub 7
//   Screen 8   Overlay 9   Dodge 10   Burn 11   Darken 12   Lighten 13   Softlight 14
//   Hardlight 15   Exclusion 16
//
// When a destination is shown (GetCurrentKey):
//  - static (first keyframe time "-"): its first keyframe, but only while its own timing is NOT
//    running; it disappears while that timing runs;
//  - timed: only while its timing runs, the keyframe at the looped time, exactly as for sources
//    (EffectImageCommonComponent.h);
//  - never when it was not refreshed since it was last drawn.
//
// Rules callers rely on:
//  - Parse reports too few fields and undeclared variables, timings or screens and returns false
//    (the script reader then reports the illegal line). A literal that is not a 32-bit decimal
//    throws the standard conversion error (ScriptNumberError) on to the reader. A failed line
//    changes nothing.
//  - DrawItems never throws: errors met while drawing (a bad value slot, a "-" time on a later
//    keyframe) are reported and the rest of the destination is skipped for the frame.
//  - The draw state DrawItems sets (target, filter, blend mode, brightness) stays set after the
//    call; every later drawer sets what it needs.
//  - The main-screen marker -2 ("*mainScr") stands for the main screen handed to DrawItems,
//    wherever a screen is named: the target, a screen picture of the source, the blend base.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "render/EffectImageCommonComponent.h"

class CColorDataStore;
class CDataList;
class CEffectTimingManager;
class IImageSourceManager;

// The blend kinds of column 9: the kit's draw modes in the order of kit_blend_modes.h (today
// kinds 0-7), then its image filters (8-16). The numbers live only while the script is loaded;
// the script names kinds by word.
enum BlendKind : int32_t {
#define BLEND_KIND_ENUMERATOR(name, ...) kBlendKind##name,
    KIT_ENUMERATE_BLEND_MODES(BLEND_KIND_ENUMERATOR) KIT_ENUMERATE_IMAGE_FILTERS(BLEND_KIND_ENUMERATOR)
#undef BLEND_KIND_ENUMERATOR
    kBlendKindCount
};
static_assert(kBlendKindNone == 0, "an unknown blend word reads as kind 0, which must be None");

// The kind of a blend word, compared byte for byte; 0 for any other word.
BlendKind BlendKindOfWord(const std::string& word);
// Kinds 8-16 are done with BlendImages against a blend base.
inline bool IsImageFilterKind(int32_t kind) { return kind >= kBlendKindScreen && kind < kBlendKindCount; }
// The code the kit is given for a kind: a SetBlendMode code for kinds 0-7 (0, 1, 2, 3, 11, 17, 18,
// 19), a BlendImages type for kinds 8-16 (5 to 13). Kinds outside 0-16 give 0.
int32_t KitCodeOfBlendKind(int32_t kind);

// One destination line.
struct ImageDestinationKey {
    int32_t screen = -1;  // column 1: target screen handle; -2 = the main screen
    int32_t time = -1;    // column 2: valueIndex of the keyframe time; -1 for "-"
    int32_t x = -1;       // columns 3, 4: valueIndex of the top-left corner of item 0
    int32_t y = -1;
    int32_t width = -1;  // columns 5, 6: valueIndex of the size each item is stretched to
    int32_t height = -1;
    int32_t blendParam = -1;  // column 7: valueIndex of the blend parameter or mix ratio
    int32_t filter = 0;       // column 8: 1 for exactly "Bilinear", else 0
    int32_t blendKind = 0;    // column 9: a BlendKind
};

class IImageDestinationManager : public CEffectImageCommonComponent {
public:
    explicit IImageDestinationManager(CEffectVarManager& variables)
        : CEffectImageCommonComponent(variables) {}
    virtual ~IImageDestinationManager() = default;
    IImageDestinationManager(const IImageDestinationManager&) = delete;
    IImageDestinationManager& operator=(const IImageDestinationManager&) = delete;

    // One script line (column 0 the command word); see the rules above.
    virtual bool Parse(const std::vector<std::string>& fields, const CEffectTimingManager& timings) = 0;
    // Draws the items of `source` for this frame, when the destination is shown.
    virtual void DrawItems(const IImageSourceManager& source, const CColorDataStore& colours,
                           const CDataList& table, int32_t mainScreen) = 0;

    // The keyframe shown now, or -1 (see above). Raises ErrUndeclaredVar for a bad value slot
    // and ErrInternalVarUndeclared for an empty keyframe list met while looping.
    int GetCurrentKey() const;
    // A static destination: its first keyframe time is "-".
    bool IsStatic() const { return !mCommonData.empty() && mCommonData.front().time == -1; }

    std::vector<ImageDestinationKey> mCommonData;  // the keyframes, in script order

protected:
    // Columns 1-9 of a line into a key. Raises ErrUndeclaredVar and the conversion error.
    ImageDestinationKey ParseKey(const std::vector<std::string>& fields) const;
    // On the first line: the timing (column 10) and the loop time (column 11).
    void ParseTimingColumns(const std::vector<std::string>& fields, const CEffectTimingManager& timings,
                            int& timingId, int& loopTime) const;
    // A screen handle with the main-screen marker replaced.
    static int32_t ScreenOrMain(int32_t screen, int32_t mainScreen) {
        return screen == CEffectVarManager::kMainScreen ? mainScreen : screen;
    }
    // GetCurrentKey with its errors reported: -1 then.
    int ReportedCurrentKey() const;
};
