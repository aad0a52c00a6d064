/*
 * Lays items out in a row or grid from a keyframed position and draws each with the picture,
 * rectangle and tint that the source and the colour store supply. Parse appends one keyframe per
 * script line and takes the layout from the first line only. DrawItems picks the current keyframe
 * and hands it to DrawKey, which works through the items and gives each to the kit as a filter
 * blend or a stretched draw. Errors the engine raises in DrawKey are caught around that call, so
 * items drawn before one stay drawn.
 */
#include "render/ImageDestinationDefault.h"

#include <algorithm>
#include <limits>

#include "data/DataList.h"
#include "effect/EffectTimingManager.h"
#include "platform/kit.h"
#include "render/ColorDataStore.h"
#include "render/ImageSourceManager.h"

namespace {

constexpr int32_t kLineFields = 10;
constexpr int32_t kFirstLineFields = 16;
constexpr size_t kBlendBaseColumn = 16;

// A coordinate computed in 64 bits, brought back into the kit's int32 range.
int32_t Coordinate(int64_t v) {
    // Saturates, so that a position far outside the range stays on its own side instead of
    // wrapping round to the opposite one.
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

bool CImageDestinationDefault::Parse(const std::vector<std::string>& fields,
                                     const CEffectTimingManager& timings) {
    return ReportedOr(false, [&] {
        if (fields.size() < size_t{kLineFields}) throw ErrLessCSVDefinition(fields, kLineFields);
        const bool firstLine = mCommonData.empty();
        if (firstLine && fields.size() < size_t{kFirstLineFields})
            throw ErrLessCSVDefinition(fields, kFirstLineFields);

        // The locals start from the present members, so a later line, which skips the layout
        // columns, writes the same layout back.
        int32_t itemCount = mItemCount, stepX = mStepX, stepY = mStepY, perRow = mPerRow,
                blendBase = mBlendBase;
        if (firstLine) {
            itemCount = mVariables.resolveValue(fields[12]);
            stepX = mVariables.resolveValue(fields[13]);
            stepY = mVariables.resolveValue(fields[14]);
            // An empty column takes over the item count's value slot, not its present number, so
            // the items per row follow the count when it names a variable.
            perRow = fields[15].empty() ? itemCount : mVariables.resolveValue(fields[15]);
            if (fields.size() > kBlendBaseColumn && !fields[kBlendBaseColumn].empty()) {
                blendBase = mVariables.findScreen(fields[kBlendBaseColumn]);
            }
        }
        const ImageDestinationKey key = ParseKey(fields);
        int timingId = mTimingId, loopTime = mLoopTime;
        if (firstLine) ParseTimingColumns(fields, timings, timingId, loopTime);

        // Every lookup that can throw lies above this point, so a failed line changes neither the
        // layout nor the keyframes.
        mItemCount = itemCount;
        mStepX = stepX;
        mStepY = stepY;
        mPerRow = perRow;
        mBlendBase = blendBase;
        mTimingId = timingId;
        mLoopTime = loopTime;
        mCommonData.push_back(key);
        return true;
    });
}

void CImageDestinationDefault::DrawItems(const IImageSourceManager& source, const CColorDataStore& colours,
                                         const CDataList& table, int32_t mainScreen) {
    const int k = ReportedCurrentKey();
    if (k < 0) return;
    ReportedOr(false, [&] {
        DrawKey(mCommonData[static_cast<size_t>(k)], source, colours, table, mainScreen);
        return true;
    });
}

void CImageDestinationDefault::DrawKey(const ImageDestinationKey& key, const IImageSourceManager& source,
                                       const CColorDataStore& colours, const CDataList& table,
                                       int32_t mainScreen) const {
    const int32_t target = ScreenOrMain(key.screen, mainScreen);
    const int32_t code = KitCodeOfBlendKind(key.blendKind);
    for (int32_t i = 0; i < ValueOf(mItemCount); ++i) {
        ImageSourceRect rect = source.GetRect(i, ValueOf(mItemCount));
        colours.ApplyActionColor(source.mActionName, table, rect, i);
        if (rect.picture == -1) continue;  // a gap; the next items keep their places

        // Items per row of 0 or less: all items in one row.
        const int32_t perRow = ValueOf(mPerRow);
        // With 3 items per row, item 4 falls in column 1, row 1. From (100, 20) with steps of 40
        // and 50 it is placed at (140, 70).
        const int64_t column = perRow > 0 ? i % perRow : i;
        const int64_t row = perRow > 0 ? i / perRow : 0;
        // The step is widened before the multiplication, since the product of two 32-bit values
        // can exceed 32 bits; Coordinate narrows the finished sum.
        const int32_t x = Coordinate(int64_t{ValueOf(key.x)} + int64_t{ValueOf(mStepX)} * column);
        const int32_t y = Coordinate(int64_t{ValueOf(key.y)} + int64_t{ValueOf(mStepY)} * row);

        // The isScreen flag decides how the picture number is read: as a screen, or as an index
        // into the resource table.
        const int32_t handle = rect.isScreen ? ScreenOrMain(rect.picture, mainScreen)
                                             : table.GetHandle(static_cast<uint32_t>(rect.picture));
        if (handle == -1) return;  // no such picture: the rest of the destination is not drawn

        // The filter call receives its target, mode and parameter as arguments, so these kinds
        // branch off before the draw state below is set.
        if (IsImageFilterKind(key.blendKind)) {
            kit::BlendImages(ScreenOrMain(mBlendBase, mainScreen), handle, target, rect.x, rect.y,
                             Coordinate(int64_t{rect.x} + rect.width),
                             Coordinate(int64_t{rect.y} + rect.height), rect.x, rect.y, x, y,
                             ValueOf(key.blendParam), code);
            continue;
        }
        kit::SetDrawTarget(target);
        // Any filter value other than bilinear falls back to nearest.
        kit::SetScaleFilter(key.filter == kit::kFilterBilinear ? kit::kFilterBilinear : kit::kFilterNearest);
        kit::SetBlendMode(code, ValueOf(key.blendParam));
        // The tint can differ from one item to the next, so the brightness has to be set inside
        // the loop and before the draw that uses it.
        kit::SetDrawBrightness(rect.red, rect.green, rect.blue);
        // The destination is given by two corners but the source by corner and size: an item at x
        // = 140 with width 32 ends at 172.
        kit::DrawImagePartScaled(x, y, Coordinate(int64_t{x} + ValueOf(key.width)),
                                 Coordinate(int64_t{y} + ValueOf(key.height)), rect.x, rect.y, rect.width,
                                 rect.height, handle, 1);
    }
}
