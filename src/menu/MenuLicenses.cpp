/*
 * Shows a long text file one screen at a time without keeping its text in memory. Init scans the
 * file once and stores the position of each screen's first line; Draw seeks there and reads the
 * rows again on every call. Both move the same file position, so each seeks before it reads.
 */
#include "menu/MenuLicenses.h"

#include <array>

#include "platform/kit.h"

namespace {

constexpr int32_t kTextX = 171;
constexpr int32_t kFirstRowY = 290;
constexpr int32_t kRowPitch = 21;
constexpr int32_t kLineBuffer = 2048;  // one row holds at most 2047 bytes of a line

}  // namespace

CMenuLicenses::CMenuLicenses(int32_t basePicture, int32_t titleFont, int32_t textFile, int32_t dataFont)
    : IMenuElements("Credits / Licenses", basePicture, titleFont), textFile(textFile), dataFont(dataFont) {}

bool CMenuLicenses::Init() {
    pageStarts.clear();
    if (kit::FileSeek(textFile, 0) != 0) return false;
    std::array<char, kLineBuffer> line{};
    // FileAtEnd is -1 for a bad handle, which ends the scan like the end of the file.
    for (int32_t n = 0; kit::FileAtEnd(textFile) == 0; ++n) {
        // The position is taken before the line is read, so it marks the line's start. A file of
        // 45 lines gives entries at n = 0, 20 and 40.
        if (n % kLinesPerPage == 0) pageStarts.push_back(kit::FileTell(textFile));
        // Must use the same buffer size as Draw, or long lines would split differently and the
        // screens would no longer match their rows.
        if (kit::FileReadLine(line.data(), kLineBuffer, textFile) < 0) break;
    }
    return true;
}

bool CMenuLicenses::Draw(int32_t alpha, int32_t screen) {
    const bool ok = DrawBase(alpha, screen);
    // Also covers a page whose Init found no lines.
    if (page < 0 || static_cast<size_t>(page) >= pageStarts.size()) return ok;
    if (kit::FileSeek(textFile, pageStarts[static_cast<size_t>(page)]) != 0) return false;
    kit::SetBlendMode(kit::kBlendAlpha, alpha);
    std::array<char, kLineBuffer> line{};
    for (int32_t row = 0; row < kRowsShown; ++row) {
        // Past the end of the file the rows stay empty.
        if (kit::FileReadLine(line.data(), kLineBuffer, textFile) <= 0) continue;
        kit::DrawTextWithFont(kTextX, kFirstRowY + kRowPitch * row, line.data(), kMenuWhite, dataFont);
    }
    return ok;
}

int32_t CMenuLicenses::OnKey(int32_t key) {
    // -1 without any screen, so Down cannot move page off 0.
    const int32_t last = static_cast<int32_t>(pageStarts.size()) - 1;
    switch (key) {
        case kit::KEY_UP:
            if (page > 0) --page;
            return kMenuPageNone;
        case kit::KEY_DOWN:
            if (page < last) ++page;
            return kMenuPageNone;
        default:
            return RingNeighbour(kMenuPageLicenses, key);
    }
}
