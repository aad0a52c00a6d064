// ImageColorManager.h: a colour map ("#imgColorMap" lines closed by "#setColorMap"), which tints
// the items that a destination draws.
//
//   #imgColorMap,time,picture,x,y,width,height,columns,rows,cellsColumnFirst,pixelsColumnFirst,
//                interpolate,repeat,@timing,loop,name          (the last three on the first line)
//
// The picture is a pixel image of the resource table (type 6) holding a grid of cells; each
// cell holds one colour per item, one pixel per item (items counted along the pixel rows of the
// cell, or down its columns with pixelsColumnFirst "Y"). Like a sprite sheet, the cells are
// stepped through over a keyframe's duration, `repeat` times; with interpolate "T" the colour
// cross-fades towards the next step. The colour read for an item becomes its draw brightness.
//
// Rules callers rely on:
//  - ApplyColor never throws: errors (a bad value slot, an empty keyframe list) are reported and
//    the map does not apply.
//  - An item outside the cell turns the rect black and the map does not apply, so the next map
//    of the action may decide; when none does, the item is drawn black.
//  - A map that plays once fades its last step towards black; a looping map fades its last step
//    towards the first step of the keyframe that holds the loop time.
//  - Parse rules as for the image sources (ImageSourceManager.h): too few fields (13, the first
//    line 16) and undeclared names are reported and give false; a literal that is not a 32-bit
//    decimal throws the conversion error on to the reader; a failed line changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "render/EffectImageCommonComponent.h"
#include "render/ImageSourceManager.h"

class CDataList;
class CEffectTimingManager;

// One "#imgColorMap" line; every field but the flags is a valueIndex.
struct ColorMapKey {
    int32_t time = -1;     // column 1
    int32_t picture = -1;  // column 2: resource index of the pixel image
    int32_t x = -1;        // columns 3, 4: top-left corner of the grid in the pixel image
    int32_t y = -1;
    int32_t width = -1;  // columns 5, 6: size of the whole grid
    int32_t height = -1;
    int32_t columns = -1;  // columns 7, 8: cells of the grid; negative reverses that axis
    int32_t rows = -1;
    int32_t repeat = -1;             // column 12: times the cell sequence plays during the keyframe
    bool cellsColumnFirst = false;   // column 9 exactly "Y"
    bool pixelsColumnFirst = false;  // column 10 exactly "Y"
    bool interpolate = false;        // column 11 exactly "T"
};

class CImageColorManager : public CEffectImageCommonComponent {
public:
    explicit CImageColorManager(CEffectVarManager& variables) : CEffectImageCommonComponent(variables) {}
    virtual ~CImageColorManager() = default;
    CImageColorManager(const CImageColorManager&) = default;
    CImageColorManager(CImageColorManager&&) = default;

    // abs(columns) x abs(rows) x repeat of keyframe k (saturating); -1 when k is not a key.
    virtual int GetCellCount(int keyIndex) const;

    // One "#imgColorMap" line (column 0 the command word); see the rules above.
    bool Parse(const std::vector<std::string>& fields, const CEffectTimingManager& timings);

    // Sets rect's red, green and blue for item number `item` from the current step; true when
    // the map applied. Without a current keyframe rect is left as it is.
    bool ApplyColor(const CDataList& table, ImageSourceRect& rect, int item) const;

    // The keyframe machinery (EffectImageCommonComponent.h); these raise the engine's errors.
    int64_t GetLoopedTime(int64_t t) const { return LoopedTimeOf(mCommonData, t); }
    int GetCurrentKey() const { return CurrentKeyOf(mCommonData); }
    // The step position within keyframe k (fractional; -1 when k is not a key).
    double GetStepPosition(int k) const { return StepPositionOf(mCommonData, k, GetCellCount(k)); }
    // Reads the colour of item `item` in cell c of keyframe k into rect's red, green, blue.
    // An item outside the cell sets black and fails; a pixel the kit cannot read fails.
    bool PixelColor(const CDataList& table, int k, int c, int item, ImageSourceRect& rect) const;
    // The step after cell c of keyframe k: the next cell, the next keyframe's first cell, or,
    // after the last keyframe, the first cell of the keyframe holding the loop time; (-1, -1)
    // when the map plays once (the loop time lies before the first keyframe).
    std::pair<int, int> NextStep(int k, int c) const;

    std::vector<ColorMapKey> mCommonData;  // the keyframes, in script order
    std::string mName;                     // column 15 of the first line
};
