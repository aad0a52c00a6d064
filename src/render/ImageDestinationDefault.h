// ImageDestinationDefault.h: "#imgDst", a grid of items laid out from a keyframed position.
//
//   #imgDst,*mainScr,-,100,50,32,48,255,Nearest,Alpha,@general,-1,5,40,0,,
//
// draws five items (column 12), 40 pixels apart (13) in one row (14 is the step between rows, 15
// the items per row: empty = all items in one row), each the source's rectangle for that item
// stretched to 32 x 48. Column 16, when present and not empty, names the blend base: the screen
// that the image-filter kinds (8-16) combine with the items.
//
// Item i sits in column i mod perRow and row i div perRow: at (x + stepX * column, y + stepY * row)
// of the current keyframe. A number source drawn with 5 items and stepX 40 puts its five digit
// slots 40 pixels apart, slot 0 leftmost.
//
// Per item, in order: the source's rectangle GetRect(i, itemCount); its brightness from the colour
// maps of the source's action (the first map that applies to item i); nothing for an empty answer
// (the gap keeps the grid positions of the items after it). A picture index outside the resource
// table, or a picture whose handle is -1, ends the drawing of the destination for the frame.
//
// Kinds 0-7 draw the rectangle stretched into (X, Y) - (X + width, Y + height) with the blend mode,
// parameter, filter and brightness. Kinds 8-16 blend the item's picture over the blend base into
// the target at (X, Y), rectangle for rectangle (the source rectangle's position on both the base
// and the picture), with the parameter as mix ratio; size, filter and brightness play no part,
// and without a blend base nothing is drawn.
//
// Lines need 10 fields, the first 16. An items-per-row value of 0 or less puts all items in one
// row. The item count, steps and items per row are read anew for every item.
#pragma once

#include "render/ImageDestinationManager.h"

class CImageDestinationDefault : public IImageDestinationManager {
public:
    using IImageDestinationManager::IImageDestinationManager;

    bool Parse(const std::vector<std::string>& fields, const CEffectTimingManager& timings) override;
    void DrawItems(const IImageSourceManager& source, const CColorDataStore& colours, const CDataList& table,
                   int32_t mainScreen) override;

    int32_t mItemCount = -1;  // valueIndex of column 12: the number of items drawn
    int32_t mStepX = -1;      // valueIndex of column 13: from one item to the next in a row
    int32_t mStepY = -1;      // valueIndex of column 14: from one row to the next
    int32_t mPerRow = -1;     // valueIndex of column 15; the item count's when the column is empty
    int32_t mBlendBase = -1;  // screen handle of column 16; -1 when absent or empty

private:
    // Draws the items of keyframe k; throws the engine's errors.
    void DrawKey(const ImageDestinationKey& key, const IImageSourceManager& source,
                 const CColorDataStore& colours, const CDataList& table, int32_t mainScreen) const;
};
