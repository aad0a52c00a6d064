// ImageSourceManager.h: the interface of the image sources, which tell for item i of a drawn
// image which rectangle of which picture is shown right now.
//
// A source is a sprite sheet animated by keyframes, one per script line:
//
//   #imgSrc,time,picture,x,y,width,height,columns,rows,columnFirst,@timing,loop,action
//
// Every keyframe names an area of a picture (x, y, width, height) cut into a grid of columns x
// rows cells; the cells are numbered along the rows (or, with columnFirst "Y", down the columns)
// and a negative column or row count mirrors the numbering along that axis. The picture column is
// an operand (a resource-table index), or "*name" for a screen made by "#makeScr" ("*mainScr" is
// the main-screen marker -2). The first line also names the driving timing, the loop time and the
// colour-map action applied to the items ("-" or empty: none). The kinds (ImageSourceDefault.h,
// ImageSourceNumber.h, ImageSourceReel.h) differ in how a cell is chosen for item i.
//
// Rules callers rely on:
//  - Parse is called with every line of the command (column 0 the command word), in order. It
//    reports too few fields and undeclared variables, timings or screens, and returns false (the
//    script reader then reports the illegal line). A literal that is not a 32-bit decimal throws
//    the standard conversion error (ScriptNumberError) on to the reader. A failed line changes
//    nothing.
//  - GetRect never throws: a bad value slot or an empty keyframe list met while answering is
//    reported to the log and the answer is empty (nothing is drawn for that item this frame).
//  - An answer's picture is a resource-table index, or a screen handle when isScreen (-2 for the
//    main screen); -1 means nothing is drawn. Sources answer full brightness (255, 255, 255);
//    colour maps may change it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/EffectImageCommonComponent.h"

class CEffectTimingManager;

// One keyframe (one script line); every field but the flags is a valueIndex.
struct ImageSourceKey {
    int32_t time = -1;     // column 1
    int32_t picture = -1;  // column 2; the screen handle itself when isScreen
    int32_t x = -1;        // columns 3, 4: top-left corner of the sheet area in the picture
    int32_t y = -1;
    int32_t width = -1;  // columns 5, 6: size of the whole sheet area
    int32_t height = -1;
    int32_t columns = -1;  // columns 7, 8: the grid; negative reverses that axis
    int32_t rows = -1;
    bool columnFirst = false;  // column 9 exactly "Y": cells counted down the columns first
    bool isScreen = false;     // column 2 began with "*"
};

// The answer of a source for one item.
struct ImageSourceRect {
    int picture = -1;  // resource-table index, or a screen handle when isScreen; -1: nothing
    int x = 0, y = 0, width = 0, height = 0;  // rectangle inside the picture
    int red = 0, green = 0, blue = 0;         // draw brightness 0-255
    bool isScreen = false;
};

class IImageSourceManager : public CEffectImageCommonComponent {
public:
    explicit IImageSourceManager(CEffectVarManager& variables) : CEffectImageCommonComponent(variables) {}
    virtual ~IImageSourceManager() = default;
    IImageSourceManager(const IImageSourceManager&) = delete;
    IImageSourceManager& operator=(const IImageSourceManager&) = delete;

    // Cells of keyframe k (the grid's abs(columns) x abs(rows)); -1 when k is not a keyframe.
    virtual int GetCellCount(int keyIndex) const;
    // One script line; see the rules above.
    virtual bool Parse(const std::vector<std::string>& fields, const CEffectTimingManager& timings) = 0;
    // The rectangle for item i of n items.
    virtual ImageSourceRect GetRect(int i, int n) const = 0;

    // The keyframe machinery (EffectImageCommonComponent.h). These raise ErrUndeclaredVar and
    // ErrInternalVarUndeclared; GetRect reports them (ReportedOr) as an empty rectangle.
    int64_t GetLoopedTime(int64_t t) const { return LoopedTimeOf(mCommonData, t); }
    int GetCurrentKey() const { return CurrentKeyOf(mCommonData); }
    // The cell of keyframe k shown now: the step position truncated; -1 when k is no keyframe.
    int GetCurrentStep(int k) const;
    // The rectangle of cell c of keyframe k, at full brightness. Empty for a negative cell and
    // for a grid with no columns or no rows.
    ImageSourceRect CellRect(int k, int64_t c) const;

    std::vector<ImageSourceKey> mCommonData;  // the keyframes, in script order
    std::string mActionName;                  // colour-map action; "-" or empty: none

protected:
    // The line checks of the sheet kinds: every line at least `lineFields` fields, the first
    // line at least `firstLineFields`. Raises ErrLessCSVDefinition.
    void RequireFields(const std::vector<std::string>& fields, size_t lineFields,
                       size_t firstLineFields) const;
    // The part of a line shared by all kinds: the keyframe of columns 1-9, and on the first line
    // the timing (column 10), loop time (11) and action (12). Raises ErrUndeclaredVar and the
    // conversion error; changes nothing then.
    void ParseKey(const std::vector<std::string>& fields, const CEffectTimingManager& timings);
    // Parse of the sheet kinds: the field checks, then ParseKey; errors reported, false.
    bool ParseSheetLine(const std::vector<std::string>& fields, const CEffectTimingManager& timings,
                        size_t firstLineFields);
};
