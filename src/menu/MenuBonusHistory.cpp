// [SECTION] The bonus-type table
// [SECTION] Building the page and fitting the graph
// [SECTION] Drawing: graph, list, details
// [SECTION] Keys
#include "menu/MenuBonusHistory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"
#include "platform/kit.h"

namespace {

constexpr int32_t kPageBaseX = 231;
constexpr int32_t kPageBaseY = 320;

// The graph: sample 0 at x = 773, column i at x = 773 + i; zero at y = 778; 80 pixels per
// graphScale medals; labels for +2, +1, 0 and -1 scale units, right-aligned to x = 767 with
// their tops 11 pixels above the lines they name.
constexpr int32_t kGraphLeft = 773;
constexpr int32_t kGraphZeroY = 778;
constexpr float kPixelsPerScale = 80.0f;
constexpr int32_t kLabelRight = 767;
constexpr int32_t kLabelZeroY = 767;
constexpr int32_t kDefaultScale = 500;

// The list: 10 rows 50 pixels apart from y = 370; the selection stays 4 rows below the top.
constexpr int32_t kRowsShown = 10;
constexpr int32_t kRowsAboveSelection = 4;
constexpr int32_t kFirstRowY = 370;
constexpr int32_t kRowPitch = 50;
constexpr int32_t kNumberX = 288;
constexpr int32_t kGamesX = 408;
constexpr int32_t kIconX = 515;
constexpr int32_t kIconMiddleDrop = 16;  // icons are centred 16 pixels below the row top
constexpr int32_t kMedalsX = 605;
constexpr int32_t kUnderlineLeft = 231;
constexpr int32_t kUnderlineRight = 639;
constexpr int32_t kUnderlineDrop = 34;
constexpr int32_t kUnderlineThickness = 4;

// The details of the selected bonus.
constexpr int32_t kDetailY = 345;
constexpr int32_t kLabelDrop = 7;  // the small-font labels sit this much lower than the numbers
constexpr int32_t kFlagGamesX = 691;
constexpr int32_t kBetRight = 1129;
constexpr int32_t kReelX = 694;
constexpr int32_t kReelY = 375;
constexpr int32_t kReelPitch = 156;
constexpr int32_t kReelColumnWidth = 154;  // one column of "ReelForMenu" per reel
constexpr int32_t kSymbolHeight = 70;      // one strip position in "ReelForMenu"
constexpr int32_t kSymbolsShown = 3;
constexpr int32_t kFirstMarkX = 745;
constexpr int32_t kFirstMarkY = 587;

// "NO DATA" in the list and in the details.
constexpr int32_t kNoDataListX = 448;
constexpr int32_t kNoDataListY = 370;
constexpr int32_t kNoDataDetailX = 926;
constexpr int32_t kNoDataDetailY = 457;

}  // namespace

// [SECTION] The bonus-type table

std::vector<BonusTypeEntry> CMenuReadBonusTypeFromCSV::ReadAll() {
    std::vector<BonusTypeEntry> entries;
    std::vector<std::string> fields;
    while (!IsEnd()) {
        fields.clear();
        SplitLine(fields);
        if (fields.size() < 7 || fields[0] != "#bonusType") continue;
        BonusTypeEntry e;  // every column starts at -1, which an empty column keeps
        StringToInt(fields[1], e.id);
        StringToInt(fields[2], e.picture);
        StringToInt(fields[3], e.x);
        StringToInt(fields[4], e.y);
        StringToInt(fields[5], e.width);
        StringToInt(fields[6], e.height);
        entries.push_back(e);
    }
    return entries;
}

// [SECTION] Building the page and fitting the graph

CMenuBonusHistory::CMenuBonusHistory(const CDataList& table, int32_t dataFont, int32_t dataFontMid,
                                     int32_t basePicture, const CDataCounter& counter, int32_t titleFont)
    : IMenuElements("Bonus History", basePicture, titleFont),
      dataFont(dataFont),
      dataFontMid(dataFontMid),
      records(counter.bonusHistory),
      samples(counter.graph) {
    CGetSysDataFromCSV sysData;
    sysData.LoadFromHandle(table.GetHandle(0));
    pageBase = table.GetHandle(sysData.GetIndex("BonusHistoryBase"));
    reelPicture = table.GetHandle(sysData.GetIndex("ReelForMenu"));
    CMenuReadBonusTypeFromCSV reader;
    reader.LoadFromHandle(table.GetHandle(sysData.GetIndex("MenuBonusType")));
    bonusTypes = reader.ReadAll();
    for (BonusTypeEntry& e : bonusTypes) e.picture = table.GetHandle(static_cast<uint32_t>(e.picture));
    selected = StartedCount() - 1;
    graphScale = kDefaultScale;
}

int32_t CMenuBonusHistory::StartedCount() const {
    const int32_t n = static_cast<int32_t>(records.size());
    return n > 0 && !records.back().started ? n - 1 : n;
}

bool CMenuBonusHistory::Init() {
    const size_t n = samples.size();
    graphStep = n == 0 ? 1.0f : std::max(1.0f, static_cast<float>(n - 1) / kGraphColumns);
    if (n == 0) return true;
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    // In 64 bits: the extremes of int32 samples overflow the sums below.
    const int64_t unitsAbove = std::max<int64_t>(*high, 0) / 1000 + 1;  // +2 units reach the top
    const int64_t unitsBelow = -std::min<int64_t>(*low, 0) / 500 + 1;   // -1 unit reaches the bottom
    const int64_t scale = int64_t{kDefaultScale} * std::max(unitsAbove, unitsBelow);
    graphScale = static_cast<int32_t>(std::min<int64_t>(scale, INT32_MAX));
    return true;
}

int32_t CMenuBonusHistory::SampleIndex(int32_t column) const {
    // floor(column x (N - 1) / 419) in integers, so that the last column lands exactly on the
    // newest sample whatever N is; one sample per column while they fit.
    const int64_t span = std::max<int64_t>(static_cast<int64_t>(samples.size()) - 1, kGraphColumns);
    return static_cast<int32_t>(int64_t{column} * span / kGraphColumns);
}

// [SECTION] Drawing: graph, list, details

bool CMenuBonusHistory::Draw(int32_t alpha, int32_t screen) {
    const bool ok = DrawBase(alpha, screen);
    kit::SetBlendMode(kit::kBlendAlpha, alpha);
    kit::DrawImage(kPageBaseX, kPageBaseY, pageBase, 1);
    DrawGraph();
    if (selected < 0) {
        menutext::DrawCentred(kNoDataListX, kNoDataListY, "NO DATA", kMenuRed, dataFontMid);
        menutext::DrawCentred(kNoDataDetailX, kNoDataDetailY, "NO DATA", kMenuRed, dataFontMid);
        return ok;
    }
    if (!DrawList()) return false;
    DrawDetails();
    return ok;
}

void CMenuBonusHistory::DrawGraph() const {
    const auto yOf = [this](int32_t v) {
        const float offset = -(static_cast<float>(v) / static_cast<float>(graphScale) * kPixelsPerScale);
        return kGraphZeroY + static_cast<int32_t>(std::trunc(offset));
    };
    const int32_t n = static_cast<int32_t>(samples.size());
    if (n > 0) {
        int32_t previousY = yOf(samples[0]);
        for (int32_t i = 1; i <= kGraphColumns && SampleIndex(i) < n; ++i) {
            const int32_t y = yOf(samples[static_cast<size_t>(SampleIndex(i))]);
            kit::DrawLine(kGraphLeft + i - 1, previousY, kGraphLeft + i, y, kMenuWhite, 2);
            previousY = y;
        }
    }
    for (int32_t k = 2; k >= -1; --k) {
        const int64_t medals = int64_t{k} * graphScale;
        const int32_t y = kLabelZeroY - static_cast<int32_t>(kPixelsPerScale) * k;
        menutext::DrawRight(kLabelRight, y, std::to_string(medals), kMenuGrey, dataFont);
    }
}

const BonusTypeEntry* CMenuBonusHistory::FindBonusType(int32_t id) const {
    for (const BonusTypeEntry& e : bonusTypes) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

bool CMenuBonusHistory::DrawList() const {
    const int32_t count = StartedCount();
    int32_t last = std::min(selected + kRowsAboveSelection, count - 1);
    int32_t first = last - (kRowsShown - 1);
    if (first < 0) {
        first = 0;
        last = std::min(count - 1, kRowsShown - 1);
    }
    for (int32_t i = last; i >= first; --i) {
        const CBonusHistoryRecord& record = records[static_cast<size_t>(i)];
        const int32_t y = kFirstRowY + kRowPitch * (last - i);
        menutext::DrawCentred(kNumberX, y, std::to_string(i + 1), kMenuWhite, dataFontMid);
        menutext::DrawCentred(kGamesX, y, std::to_string(record.gamesBefore), kMenuWhite, dataFontMid);
        const BonusTypeEntry* icon = FindBonusType(record.bonusType);
        if (!icon || icon->picture == -1) return false;
        kit::DrawImagePart(kIconX - icon->width / 2, y - icon->height / 2 + kIconMiddleDrop, icon->x, icon->y,
                           icon->width, icon->height, icon->picture, 1);
        if (record.ended) {
            menutext::DrawCentred(kMedalsX, y, std::to_string(record.MedalsGained()), kMenuWhite,
                                  dataFontMid);
        }
        if (i == selected) {
            kit::DrawLine(kUnderlineLeft, y + kUnderlineDrop, kUnderlineRight, y + kUnderlineDrop,
                          kMenuYellow, kUnderlineThickness);
        }
    }
    return true;
}

void CMenuBonusHistory::DrawDetails() const {
    const CBonusHistoryRecord& record = records[static_cast<size_t>(selected)];
    // How many games before the bonus started its flag was won: the stops below are of that game.
    const int32_t w = menutext::DrawLeft(kFlagGamesX, kDetailY, std::to_string(record.gamesAfterFlag),
                                         kMenuWhite, dataFontMid);
    if (w >= 0) menutext::DrawLeft(kFlagGamesX + w, kDetailY + kLabelDrop, "G前", kMenuWhite, dataFont);
    menutext::DrawRight(kBetRight, kDetailY, std::to_string(record.bet), kMenuWhite, dataFontMid);
    menutext::DrawLeft(kBetRight, kDetailY + kLabelDrop, "BET", kMenuWhite, dataFont);
    for (size_t r = 0; r < record.stopPositions.size(); ++r) {
        const int32_t stop = record.stopPositions[r];
        if (stop < 0) continue;  // a reel without a stop position shows nothing
        const int32_t column = static_cast<int32_t>(r);
        kit::DrawImagePart(kReelX + kReelPitch * column, kReelY, kReelColumnWidth * column,
                           stop * kSymbolHeight, kReelColumnWidth, kSymbolHeight * kSymbolsShown, reelPicture,
                           1);
    }
    if (record.firstStoppedReel >= 0) {
        menutext::DrawLeft(kFirstMarkX + kReelPitch * record.firstStoppedReel, kFirstMarkY, "<1st>",
                           kMenuWhite, dataFont);
    }
}

// [SECTION] Keys

int32_t CMenuBonusHistory::OnKey(int32_t key) {
    const int32_t count = StartedCount();
    if (count == 0 || (key != kit::KEY_UP && key != kit::KEY_DOWN))
        return RingNeighbour(kMenuPageBonusHistory, key);
    if (key == kit::KEY_UP) {
        selected = selected + 1 >= count ? 0 : selected + 1;  // newer, wrapping to the oldest
    } else {
        selected = selected <= 0 ? count - 1 : selected - 1;  // older, wrapping to the newest
    }
    return kMenuPageNone;
}
