// ImageSourceNumber.h: "#numSrc", the decimal digits of a variable, one digit slot per item.
//
//   #numSrc,0,9,0,0,480,32,12,1,N,@general,0,-,$credit,R,F,F
//
// Columns 13-16 of the first line: the value shown (an operand), the alignment ("L" left,
// anything else right), "T" to fill unused slots with the pad glyph, "T" to show a sign.
// Lines need 10 fields, the first 17.
//
// Glyphs of one animation step (its cells, in cell order):
//  - without sign: the digits 0-9, then the pad glyph 10 (only with fill): 10 or 11 cells;
//  - with sign: two halves of 11 or 12 cells, the first for values >= 0 and the second for
//    negative values, each the digits, the pad (only with fill) and the sign: 22 or 24 cells.
// A keyframe's sheet may hold several such steps, which its duration plays one after another.
//
// Layout of n slots (slot 0 leftmost), D = the digits of abs(value) (one for 0):
//  - right alignment: the units digit in slot n-1 and the digits leftward; with sign, the sign
//    just left of the digits; with fill, the sign in slot 0 and pads between it and the digits.
//    4 slots, 42: _ _ 4 2; filled: pad pad 4 2; signed -42: _ - 4 2; signed and filled 7:
//    sign pad pad 7.
//  - left alignment, without fill: the sign (when shown) and then the digits start in slot 0
//    and the unused slots on the right stay blank: 4 slots, 42: 4 2 _ _; signed -42: - 4 2 _.
//    With fill every slot is used, so "L" looks like right alignment.
//  - a number too long for its slots keeps its lowest digits, with either alignment; with sign
//    the sign takes slot 0: 2 slots, 123: 2 3; signed: sign 3.
// A negative value without sign shows nothing.
#pragma once

#include <cstdint>

#include "render/ImageSourceManager.h"

class CImageSourceNumber : public IImageSourceManager {
public:
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignRight = 2;
    static constexpr int kDigitGlyphs = 10;

    using IImageSourceManager::IImageSourceManager;

    // Whole animation steps on keyframe k's sheet: the grid's cells div mGlyphCount.
    int GetCellCount(int keyIndex) const override;
    bool Parse(const std::vector<std::string>& fields, const CEffectTimingManager& timings) override;
    // The glyph of digit slot i of n (slot 0 leftmost); empty for a blank slot.
    ImageSourceRect GetRect(int i, int n) const override;

    bool mFill = false;              // column 15 of the first line is exactly "T"
    bool mSigned = false;            // column 16 of the first line is exactly "T"
    int32_t mValue = -1;             // valueIndex of column 13: the number shown
    int mGlyphCount = kDigitGlyphs;  // cells per step: 10, 11, 22 or 24
    int mAlign = kAlignRight;        // kAlignLeft when column 14 is exactly "L"

private:
    // The glyph of a slot at position p from the right (p = 0 the units), D digits; -1: blank.
    int GlyphAt(int64_t p, int64_t n, int64_t digits, int64_t magnitude) const;
};
