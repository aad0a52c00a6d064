/*
 * Draws one page of the reach-pattern collection and moves between its screens. OnKey changes
 * position; Draw reads it to choose between twelve consecutive entries and the recent list, and
 * hands each chosen entry to DrawEntry, which turns a slot number into screen coordinates. The
 * collection is borrowed and read without being changed, so its owner must outlive the page. A
 * null collection leaves the frame drawn by DrawBase.
 */
#include "menu/MenuReachCollection.h"

#include <string>

#include "menu/ReachCollection.h"
#include "platform/kit.h"
#include "slot/SlotMachine.h"

namespace {

constexpr int32_t kSlotWidth = 240;
constexpr int32_t kSlotHeight = 180;
constexpr int32_t kColumns = 4;
constexpr int32_t kTopY = 320;
constexpr int32_t kPictureLeft = 231;  // the picture is centred in 240 pixels from x0 + 231
constexpr int32_t kDimmed = 128;

}  // namespace

CMenuReachCollection::CMenuReachCollection(int32_t basePicture, int32_t titleFont, int32_t dataFont,
                                           const CReachCollection* collection)
    : IMenuElements("Reach-pattern Collection", basePicture, titleFont),
      dataFont(dataFont),
      collection(collection) {}

// The cast gives null when the core holds no collection or one of another type; Draw and
// LastPosition both test for that.
CMenuReachCollection::CMenuReachCollection(int32_t basePicture, int32_t titleFont, int32_t dataFont,
                                           const CSlotMachine& slot)
    : CMenuReachCollection(basePicture, titleFont, dataFont,
                           dynamic_cast<const CReachCollection*>(slot.collection)) {}

bool CMenuReachCollection::Draw(int32_t alpha, int32_t screen) {
    bool ok = DrawBase(alpha, screen);
    kit::SetBlendMode(kit::kBlendAlpha, alpha);
    if (collection == nullptr) return ok;
    const auto& entries = collection->entries;
    if (position >= 0) {
        for (int32_t k = 0; k < kEntriesPerScreen; ++k) {
            // Position 2 and k = 5 give index 29, the entry numbered 30.
            const size_t i = static_cast<size_t>(kEntriesPerScreen) * static_cast<size_t>(position) + k;
            if (i >= entries.size()) break;
            // The look back crosses screens: the first entry of position 1 is index 12 and depends
            // on index 11, shown on the screen before. Index 0 has no predecessor.
            const bool previousAchieved = i > 0 && entries[i - 1].count > 0;
            // The draw call stands before "&& ok" so that one failed entry does not stop the later
            // ones from being drawn.
            ok = DrawEntry(k, entries[i], previousAchieved) && ok;
        }
        return ok;
    }
    ok = menutext::DrawLeft(231, 295, "<最近の新規達成コレクション>", kMenuYellow, dataFont) >= 0 && ok;
    int32_t k = 0;
    for (size_t i : collection->recent) {
        if (k == kEntriesPerScreen) break;
        // An entry gets into recent when its count reaches 1, so DrawEntry takes the achieved
        // branch and the false here has no effect.
        ok = DrawEntry(k++, entries[i], false) && ok;
    }
    return ok;
}

bool CMenuReachCollection::DrawEntry(int32_t slot, const ReachCollectionEntry& e, bool previousAchieved) const {
    const int32_t x0 = kSlotWidth * (slot % kColumns);
    const int32_t y0 = kTopY + kSlotHeight * (slot / kColumns);
    bool ok = menutext::DrawLeft(x0 + 243, y0 + 109, "No." + std::to_string(e.number), kMenuWhite, dataFont) >= 0;
    if (e.count > 0) {
        const std::string times = "達成: " + std::to_string(e.count) + "回";
        ok = menutext::DrawRight(x0 + 458, y0 + 109, times, kMenuWhite, dataFont) >= 0 && ok;
        ok = menutext::DrawCentred(x0 + 351, y0 + 131, "初回: " + e.firstTime, kMenuWhite, dataFont) >= 0 && ok;
        ok = menutext::DrawCentred(x0 + 351, y0 + 153, "最近: " + e.latestTime, kMenuWhite, dataFont) >= 0 && ok;
        // A picture 200 wide starts 20 pixels into the 240-pixel slot.
        kit::DrawImagePart(x0 + kPictureLeft + (kSlotWidth - e.picWidth) / 2, y0, e.picX, e.picY, e.picWidth,
                           e.picHeight, collection->listHandle, 1, 0, 0);
        return ok;
    }
    ok = menutext::DrawRight(x0 + 458, y0 + 109, "未達成", kMenuRed, dataFont) >= 0 && ok;
    if (previousAchieved || e.hint) {
        kit::SetDrawBrightness(kDimmed, kDimmed, kDimmed);
        kit::DrawImagePart(x0 + kPictureLeft + (kSlotWidth - e.picWidth) / 2, y0, e.picX, e.picY, e.picWidth,
                           e.picHeight, collection->listHandle, 1, 0, 0);
        // Brightness is a drawing state that outlasts this call; without the reset the following
        // entries would be dimmed too.
        kit::SetDrawBrightness(255, 255, 255);
    } else {
        const CReachCollection& c = *collection;
        kit::DrawImagePart(x0 + kPictureLeft + (kSlotWidth - c.secretWidth) / 2, y0, c.secretX, c.secretY,
                           c.secretWidth, c.secretHeight, c.secretHandle, 1, 0, 0);
    }
    return ok;
}

int32_t CMenuReachCollection::LastPosition() const {
    const size_t n = collection == nullptr ? 0 : collection->entries.size();
    // The index of the last entry is divided, so 24 entries end at position 1 and 25 at position
    // 2.
    return n == 0 ? 0 : static_cast<int32_t>((n - 1) / kEntriesPerScreen);
}

int32_t CMenuReachCollection::OnKey(int32_t key) {
    const int32_t last = LastPosition();
    switch (key) {
        case kit::KEY_UP:
            // The recent list sits between the last screen and screen 0. With a single screen, Up
            // and Down both switch between 0 and -1.
            position = position == kRecentList ? last : position - 1;
            return kMenuPageNone;
        case kit::KEY_DOWN:
            position = position >= last ? kRecentList : position + 1;
            return kMenuPageNone;
        default:
            return RingNeighbour(kMenuPageReachCollection, key);
    }
}
