/*
 * Gives every item the same cell by going from current keyframe to step to rectangle, and answers
 * empty as soon as the keyframe or step is negative.
 */
#include "render/ImageSourceDefault.h"

bool CImageSourceDefault::Parse(const std::vector<std::string>& fields, const CEffectTimingManager& timings) {
    return ParseSheetLine(fields, timings, 13);
}

ImageSourceRect CImageSourceDefault::GetRect(int /*i*/, int /*n*/) const {
    return ReportedOr(ImageSourceRect{}, [this] {
        const int k = GetCurrentKey();
        if (k < 0) return ImageSourceRect{};
        const int c = GetCurrentStep(k);
        if (c < 0) return ImageSourceRect{};
        return CellRect(k, c);
    });
}
