/*
 * Resolves the how-to list into picture handles once, in the constructor, and then pages through
 * them. The table's entry 0 gives the system data, which gives the index of the list, whose lines
 * give the pictures. Draw and OnKey use only the stored handles and the shared index.
 */
#include "menu/MenuHowTo.h"

#include <string>

#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"
#include "platform/kit.h"

namespace {

constexpr int32_t kPictureX = 231;
constexpr int32_t kPictureY = 320;

}  // namespace

bool CMenuReadHowtoFromCSV::GetPictureIndex(int32_t n, int32_t& indexNo) {
    readPos = 0;
    int32_t seen = 0;
    std::vector<std::string> fields;
    while (!IsEnd()) {
        fields.clear();
        SplitLine(fields);
        if (fields.size() < 2 || fields[0] != "#howto") continue;
        // Skips the first n matching lines: with n = 1 the first has seen = 0 and is passed over,
        // the second has seen = 1 and is taken.
        if (seen++ < n) continue;
        indexNo = -1;  // a blank column names no picture
        StringToInt(fields[1], indexNo);
        return true;
    }
    return false;
}

CMenuHowTo::CMenuHowTo(const CDataList& table, int32_t basePicture, int32_t titleFont)
    : IMenuElements("How to play", basePicture, titleFont) {
    CGetSysDataFromCSV sysData;
    sysData.LoadFromHandle(table.GetHandle(0));
    CMenuReadHowtoFromCSV list;
    list.LoadFromHandle(table.GetHandle(sysData.GetIndex("howtoList")));
    int32_t indexNo = -1;
    for (int32_t n = 0; list.GetPictureIndex(n, indexNo); ++n) {
        pictures.push_back(table.GetHandle(static_cast<uint32_t>(indexNo)));
    }
}

bool CMenuHowTo::Draw(int32_t alpha, int32_t screen) {
    const bool ok = DrawBase(alpha, screen);
    // Keeps index 0 from being read out of an empty list.
    if (pictures.empty()) return ok;
    kit::SetBlendMode(kit::kBlendAlpha, alpha);
    const int32_t picture = pictures[static_cast<size_t>(index)];
    // The draw call stands before ok so that the picture is drawn even when the frame reported a
    // failure.
    return kit::DrawImage(kPictureX, kPictureY, picture, 1) == 0 && ok;
}

int32_t CMenuHowTo::OnKey(int32_t key) {
    // -1 for an empty list, so Down leaves index at 0.
    const int32_t last = static_cast<int32_t>(pictures.size()) - 1;
    switch (key) {
        case kit::KEY_UP:
            if (index > 0) --index;
            return kMenuPageNone;
        case kit::KEY_DOWN:
            if (index < last) ++index;
            return kMenuPageNone;
        default:
            return RingNeighbour(kMenuPageHowTo, key);
    }
}
