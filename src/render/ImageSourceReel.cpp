/*
 * Reads sheet lines through a shared parser, then turns a symbol number into its current cell.
 */
#include "render/ImageSourceReel.h"

bool CImageSourceReel::Parse(const std::vector<std::string>& fields, const CEffectTimingManager& timings) {
    return ParseSheetLine(fields, timings, 13);
}

ImageSourceRect CImageSourceReel::GetRect(int i, int /*n*/) const {
    return ReportedOr(ImageSourceRect{}, [this, i] {
        const int k = GetCurrentKey();
        // Keeps negative keys and cell numbers from reaching CellRect.
        if (k < 0 || i < 0) return ImageSourceRect{};
        return CellRect(k, i);
    });
}
