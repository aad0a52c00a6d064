/*
 * Does the keyframe and grid work that sheet sources share: checking and storing script lines,
 * turning time into an animation step, and turning a cell number into a picture rectangle. A
 * derived GetRect chains GetCurrentKey, GetCurrentStep and CellRect, and wraps them in ReportedOr
 * because they can throw. GetCurrentStep uses the virtual GetCellCount, so a class that groups
 * several cells into one step only has to override that count.
 */
#include "render/ImageSourceManager.h"

#include <cstdlib>
#include <limits>

#include "effect/EffectTimingManager.h"

namespace {

// Working in 64 bits gives even the lowest 32-bit value a positive counterpart.
int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

// A position mirrored along an axis of `count` cells when the count is negative.
int64_t Mirrored(int64_t index, int64_t count) { return count < 0 ? Abs(count) - index - 1 : index; }

}  // namespace

int IImageSourceManager::GetCellCount(int keyIndex) const {
    if (keyIndex < 0 || static_cast<size_t>(keyIndex) >= mCommonData.size()) return -1;
    const ImageSourceKey& key = mCommonData[static_cast<size_t>(keyIndex)];
    const int64_t cells = Abs(ValueOf(key.columns)) * Abs(ValueOf(key.rows));
    // The cap keeps a huge grid from wrapping to a negative count, which could be mistaken for the
    // -1 of a missing keyframe.
    return static_cast<int>(std::min<int64_t>(cells, std::numeric_limits<int>::max()));
}

int IImageSourceManager::GetCurrentStep(int k) const {
    const int cells = GetCellCount(k);
    // Only a missing keyframe stops here; a count of 0 still goes on to StepPositionOf.
    if (cells == -1) return -1;
    return TruncateStep(StepPositionOf(mCommonData, k, cells));
}

ImageSourceRect IImageSourceManager::CellRect(int k, int64_t c) const {
    const ImageSourceKey& key = mCommonData.at(static_cast<size_t>(k));
    const int64_t columns = ValueOf(key.columns);
    const int64_t rows = ValueOf(key.rows);
    // A grid without columns or rows has no cells (and no cell size to divide by).
    if (c < 0 || columns == 0 || rows == 0) return ImageSourceRect{};
    int64_t column, row;
    // In a grid of 4 columns and 2 rows, cell 5 is column 2, row 1 when counted down the columns,
    // and column 1, row 1 when counted along the rows.
    if (key.columnFirst) {
        row = c % Abs(rows);
        column = c / Abs(rows);
    } else {
        column = c % Abs(columns);
        row = c / Abs(columns);
    }
    // The division drops any remainder: a width of 130 over 4 columns gives cells of 32, leaving
    // the last 2 pixels unused.
    const int64_t cellWidth = ValueOf(key.width) / Abs(columns);
    const int64_t cellHeight = ValueOf(key.height) / Abs(rows);

    ImageSourceRect rect;
    // With -4 columns over a width of 256, cell 0 mirrors to column 3 and starts 192 to the right
    // of the area's left edge.
    rect.x = static_cast<int>(Mirrored(column, columns) * cellWidth + ValueOf(key.x));
    rect.y = static_cast<int>(Mirrored(row, rows) * cellHeight + ValueOf(key.y));
    rect.width = static_cast<int>(cellWidth);
    rect.height = static_cast<int>(cellHeight);
    rect.red = rect.green = rect.blue = 255;
    rect.isScreen = key.isScreen;
    rect.picture = key.isScreen ? key.picture : ValueOf(key.picture);
    return rect;
}

//--------------------------------------------------------------------------------------------
// Parsing
//--------------------------------------------------------------------------------------------
void IImageSourceManager::RequireFields(const std::vector<std::string>& fields, size_t lineFields,
                                        size_t firstLineFields) const {
    if (fields.size() < lineFields) throw ErrLessCSVDefinition(fields, static_cast<int32_t>(lineFields));
    // An empty keyframe list marks the first line, so this check has to run before ParseKey adds
    // one.
    if (mCommonData.empty() && fields.size() < firstLineFields) {
        throw ErrLessCSVDefinition(fields, static_cast<int32_t>(firstLineFields));
    }
}

void IImageSourceManager::ParseKey(const std::vector<std::string>& fields,
                                   const CEffectTimingManager& timings) {
    ImageSourceKey key;
    key.time = mVariables.resolveValue(fields[1]);
    // The empty test comes first because front() on an empty string is undefined.
    if (!fields[2].empty() && fields[2].front() == '*') {
        key.isScreen = true;
        key.picture = mVariables.findScreen(fields[2]);
    } else {
        key.picture = mVariables.resolveValue(fields[2]);
    }
    key.x = mVariables.resolveValue(fields[3]);
    key.y = mVariables.resolveValue(fields[4]);
    key.width = mVariables.resolveValue(fields[5]);
    key.height = mVariables.resolveValue(fields[6]);
    key.columns = mVariables.resolveValue(fields[7]);
    key.rows = mVariables.resolveValue(fields[8]);
    key.columnFirst = fields[9] == "Y";
    if (mCommonData.empty()) {
        // Both lookups may throw, so they finish before either member is set.
        const int timingId = timings.findTiming(fields[10]);
        const int loopTime = mVariables.resolveValue(fields[11]);
        mTimingId = timingId;
        mLoopTime = loopTime;
        mActionName = fields[12];
    }
    // Stored last, so a line that throws earlier adds no keyframe.
    mCommonData.push_back(key);
}

bool IImageSourceManager::ParseSheetLine(const std::vector<std::string>& fields,
                                         const CEffectTimingManager& timings, size_t firstLineFields) {
    return ReportedOr(false, [&] {
        RequireFields(fields, 10, firstLineFields);
        ParseKey(fields, timings);
        return true;
    });
}
