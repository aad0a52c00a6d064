/*
 * Shows a number by choosing one glyph for each slot. GetRect converts the slot to a position
 * counted from the right, GlyphAt picks the digit, pad or sign for it, and the step and the
 * value's sign then select the cell passed to CellRect. GetCellCount reports whole glyph sets, so
 * the inherited timing advances by a full set at a time.
 */
#include "render/ImageSourceNumber.h"

#include <algorithm>

namespace {

int64_t DigitCount(int64_t magnitude) {
    // Starting at 1 gives the value 0 one digit.
    int64_t digits = 1;
    for (; magnitude >= 10; magnitude /= 10) ++digits;
    return digits;
}

// Digit p (0 = units) of a non-negative number.
int DigitAt(int64_t magnitude, int64_t p) {
    for (; p > 0 && magnitude > 0; --p) magnitude /= 10;
    return static_cast<int>(magnitude % 10);
}

}  // namespace

int CImageSourceNumber::GetCellCount(int keyIndex) const {
    const int cells = IImageSourceManager::GetCellCount(keyIndex);
    // A negative count is passed on undivided, since -1 / 10 would become 0 and hide the missing
    // keyframe.
    return cells < 0 ? cells : cells / mGlyphCount;
}

bool CImageSourceNumber::Parse(const std::vector<std::string>& fields, const CEffectTimingManager& timings) {
    return ReportedOr(false, [&] {
        RequireFields(fields, 10, 17);
        // Taken before ParseKey, which adds a keyframe and so ends the first-line state.
        const bool first = mCommonData.empty();
        int32_t value = mValue;
        if (first) value = mVariables.resolveValue(fields[13]);
        ParseKey(fields, timings);
        if (first) {
            mValue = value;
            mAlign = fields[14] == "L" ? kAlignLeft : kAlignRight;
            mFill = fields[15] == "T";
            mSigned = fields[16] == "T";
            mGlyphCount = kDigitGlyphs + (mFill ? 1 : 0);
            // Each half gains a sign glyph: 10 becomes 22, and 11 with the pad becomes 24.
            if (mSigned) mGlyphCount = mGlyphCount * 2 + 2;
        }
        return true;
    });
}

int CImageSourceNumber::GlyphAt(int64_t p, int64_t n, int64_t digits, int64_t magnitude) const {
    // The sign takes slot 0 with fill or when the digits use up all slots, and otherwise sits just
    // left of them. For a signed 123 in 2 slots, position 1 is the sign and position 0 the 3.
    const bool sign =
        mSigned && ((mFill && p == n - 1) || (!mFill && p == digits) || (digits >= n && p == n - 1));
    if (sign) return kDigitGlyphs + (mFill ? 1 : 0);
    if (p < digits) return DigitAt(magnitude, p);
    if (mFill) return kDigitGlyphs;  // the pad
    return -1;
}

ImageSourceRect CImageSourceNumber::GetRect(int i, int n) const {
    return ReportedOr(ImageSourceRect{}, [this, i, n] {
        if (i < 0 || i >= n) return ImageSourceRect{};
        const int k = GetCurrentKey();
        if (k < 0) return ImageSourceRect{};
        const int step = GetCurrentStep(k);
        if (step < 0) return ImageSourceRect{};
        const int64_t value = ValueOf(mValue);
        if (value < 0 && !mSigned) return ImageSourceRect{};

        const int64_t magnitude = value < 0 ? -value : value;
        const int64_t digits = DigitCount(magnitude);
        int64_t p = static_cast<int64_t>(n) - 1 - i;  // position counted from the right
        if (mAlign == kAlignLeft && !mFill) {
            // The text (sign and digits) starts in slot 0; when it is wider than the slots it
            // fills them all, as the right-aligned layout does.
            const int64_t width = std::min<int64_t>(digits + (mSigned ? 1 : 0), n);
            // For an unsigned 42 in 4 slots the width is 2: slot 0 gets position 1 (the 4), slot 1
            // position 0 (the 2), and slot 2 goes negative and stays blank.
            p = width - 1 - i;
            if (p < 0) return ImageSourceRect{};
        }
        const int glyph = GlyphAt(p, n, digits, magnitude);
        if (glyph < 0) return ImageSourceRect{};
        // Signed without fill, a set has 22 cells: at step 1, the 4 of -42 is cell 22 + 11 + 4 =
        // 37.
        const int64_t cell =
            static_cast<int64_t>(step) * mGlyphCount + (value < 0 ? mGlyphCount / 2 : 0) + glyph;
        return CellRect(k, cell);
    });
}
