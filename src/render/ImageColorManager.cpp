/*
 * Tints a drawn item with a pixel read from the cell grid that the running animation has reached.
 * Parse appends one keyframe per script line, and the first line also fixes the timing, loop time
 * and name. ApplyColor then goes from the current keyframe to a fractional step position, a whole
 * step number and a pixel read by PixelColor. For an interpolating keyframe it reads a second
 * pixel at the step NextStep names and mixes the two by the fraction.
 */
#include "render/ImageColorManager.h"

#include <cmath>
#include <limits>

#include "data/DataList.h"
#include "effect/EffectTimingManager.h"
#include "platform/kit.h"

namespace {

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

bool FitsInt(int64_t v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

}  // namespace

int CImageColorManager::GetCellCount(int keyIndex) const {
    if (keyIndex < 0 || static_cast<size_t>(keyIndex) >= mCommonData.size()) return -1;
    const ColorMapKey& key = mCommonData[static_cast<size_t>(keyIndex)];
    // The signs of columns and rows only choose a direction, so they are dropped from the count,
    // while repeat keeps its sign. A grid of 4 by -2 with repeat 3 gives 4 * 2 * 3 = 24 steps.
    const int64_t grid = Abs(ValueOf(key.columns)) * Abs(ValueOf(key.rows));
    // grid < 2^62 and repeat < 2^31: saturate instead of overflowing.
    const double cells = static_cast<double>(grid) * ValueOf(key.repeat);
    if (cells >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (cells <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    // Past the two range tests the product fits an int, so the exact integer multiplication cannot
    // overflow.
    return static_cast<int>(grid * ValueOf(key.repeat));
}

//--------------------------------------------------------------------------------------------
// Parsing
//--------------------------------------------------------------------------------------------
bool CImageColorManager::Parse(const std::vector<std::string>& fields, const CEffectTimingManager& timings) {
    return ReportedOr(false, [&] {
        if (fields.size() < 13) throw ErrLessCSVDefinition(fields, 13);
        // An empty keyframe list is what marks the first line, so columns 13 to 15 are read only
        // until one keyframe has been stored.
        const bool first = mCommonData.empty();
        if (first && fields.size() < 16) throw ErrLessCSVDefinition(fields, 16);
        // Filled as a local and stored only after every lookup has succeeded. A lookup that throws
        // halfway therefore leaves the keyframes, timing, loop time and name as they were.
        ColorMapKey key;
        key.time = mVariables.resolveValue(fields[1]);
        key.picture = mVariables.resolveValue(fields[2]);
        key.x = mVariables.resolveValue(fields[3]);
        key.y = mVariables.resolveValue(fields[4]);
        key.width = mVariables.resolveValue(fields[5]);
        key.height = mVariables.resolveValue(fields[6]);
        key.columns = mVariables.resolveValue(fields[7]);
        key.rows = mVariables.resolveValue(fields[8]);
        key.cellsColumnFirst = fields[9] == "Y";
        key.pixelsColumnFirst = fields[10] == "Y";
        key.interpolate = fields[11] == "T";
        key.repeat = mVariables.resolveValue(fields[12]);
        if (first) {
            const int timingId = timings.findTiming(fields[13]);
            const int loopTime = mVariables.resolveValue(fields[14]);
            mTimingId = timingId;
            mLoopTime = loopTime;
            mName = fields[15];
        }
        mCommonData.push_back(key);
        return true;
    });
}

//--------------------------------------------------------------------------------------------
// Colour lookup
//--------------------------------------------------------------------------------------------
bool CImageColorManager::ApplyColor(const CDataList& table, ImageSourceRect& rect, int item) const {
    return ReportedOr(false, [&] {
        const int k = GetCurrentKey();
        if (k < 0) return false;
        const double position = GetStepPosition(k);
        // Written as a negated comparison so that NaN is turned away along with negative
        // positions.
        if (!(position >= 0.0)) return false;
        const int c = TruncateStep(position);
        if (!PixelColor(table, k, c, item, rect)) return false;
        if (!mCommonData[static_cast<size_t>(k)].interpolate) return true;

        // Cross-fade by the fraction of the step already played.
        const auto [nextKey, nextCell] = NextStep(k, c);
        // At position 2.25 the step is 2 and f is 0.25: a channel of 100 whose next step has 200
        // becomes 125, and one fading to black goes from 200 to 150.
        const double f = position - std::floor(position);
        int* const channels[] = {&rect.red, &rect.green, &rect.blue};
        if (nextKey < 0) {
            for (int* v : channels) *v -= static_cast<int>(*v * f);  // towards black
            return true;
        }
        // The second colour is read into a copy, because PixelColor overwrites the channels. If
        // that read fails, rect keeps the first colour even though the result is false.
        ImageSourceRect next = rect;
        if (!PixelColor(table, nextKey, nextCell, item, next)) return false;
        const int targets[] = {next.red, next.green, next.blue};
        for (int i = 0; i < 3; ++i) *channels[i] += static_cast<int>((targets[i] - *channels[i]) * f);
        return true;
    });
}

bool CImageColorManager::PixelColor(const CDataList& table, int k, int c, int item,
                                    ImageSourceRect& rect) const {
    const ColorMapKey& key = mCommonData.at(static_cast<size_t>(k));
    const int64_t columns = ValueOf(key.columns);
    const int64_t rows = ValueOf(key.rows);
    // Cell sizes carry the signs of width and height; a grid without columns or rows has none.
    const int64_t cellWidth = columns == 0 ? 0 : ValueOf(key.width) / Abs(columns);
    const int64_t cellHeight = rows == 0 ? 0 : ValueOf(key.height) / Abs(rows);
    // A cell size of 0 on either axis makes the product 0, so every item number is turned away
    // here. This also keeps the divisions and remainders below from dividing by zero.
    if (item < 0 || item >= Abs(cellWidth) * Abs(cellHeight)) {
        rect.red = rect.green = rect.blue = 0;
        return false;
    }

    // Wrapping the step number is what replays the grid for repeat. With 4 columns and 2 rows,
    // step 9 becomes cell 1: column 1, row 0 when counting along rows, or column 0, row 1 with
    // cellsColumnFirst.
    const int64_t cell = static_cast<int64_t>(c) % (Abs(columns) * Abs(rows));
    int64_t column, row;
    if (key.cellsColumnFirst) {
        column = cell / Abs(rows);
        row = cell % Abs(rows);
    } else {
        column = cell % Abs(columns);
        row = cell / Abs(columns);
    }
    // With columns = -4, column 0 becomes 3 and column 3 becomes 0, so the cells are visited from
    // the other end.
    if (columns < 0) column = Abs(columns) - column - 1;
    if (rows < 0) row = Abs(rows) - row - 1;

    int64_t px, py;
    if (key.pixelsColumnFirst) {
        px = item / Abs(cellHeight);
        py = item % Abs(cellHeight);
    } else {
        px = item % Abs(cellWidth);
        py = item / Abs(cellWidth);
    }
    // A negative size mirrors the pixels within the cell, and the multiplication below also lays
    // the cells out backwards. With cellWidth = -8, pixel 0 becomes 7, and column 1 lies 8 pixels
    // to the left of column 0.
    if (cellWidth < 0) px = Abs(cellWidth) - px - 1;
    if (cellHeight < 0) py = Abs(cellHeight) - py - 1;

    const int64_t x = column * cellWidth + px + ValueOf(key.x);
    const int64_t y = row * cellHeight + py + ValueOf(key.y);
    // The kit takes 32-bit coordinates; narrowing a larger value would address a different pixel,
    // so the lookup fails and leaves rect alone.
    if (!FitsInt(x) || !FitsInt(y)) return false;
    const int32_t handle = table.GetHandle(static_cast<uint32_t>(ValueOf(key.picture)));
    int32_t red = 0, green = 0, blue = 0, alpha = 0;
    if (kit::GetPixel(handle, static_cast<int32_t>(x), static_cast<int32_t>(y), &red, &green, &blue,
                      &alpha) != 0) {
        return false;
    }
    rect.red = red;
    rect.green = green;
    rect.blue = blue;
    return true;
}

std::pair<int, int> CImageColorManager::NextStep(int k, int c) const {
    // Widened before adding 1, because TruncateStep can deliver the largest int.
    if (static_cast<int64_t>(c) + 1 < GetCellCount(k)) return {k, c + 1};
    if (static_cast<size_t>(k) + 1 < mCommonData.size()) return {k + 1, 0};
    const int64_t loop = ValueOf(mLoopTime);
    for (size_t index = 0; index < mCommonData.size(); ++index) {
        // Finds the keyframe that holds the loop time. With keyframes at 0, 100 and 300 and a loop
        // time of 150, index 2 is the first one later, so keyframe 1 follows. A loop time of -1
        // already stops at index 0, which means there is no next step.
        if (ValueOf(mCommonData[index].time) > loop) {
            if (index == 0) return {-1, -1};
            return {static_cast<int>(index) - 1, 0};
        }
    }
    // No keyframe starts after the loop time, so the last one is followed by its own first cell.
    return {static_cast<int>(mCommonData.size()) - 1, 0};
}
