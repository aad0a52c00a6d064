// The reel-control test: computing every case, browsing and searching them, and the screen.
//
// [SECTION] Helpers
// [SECTION] Init: checks, the case table, the pattern table and the reach counts
// [SECTION] Update: keys, search, the chosen case
// [SECTION] Draw
#include "controltest/GameState_ControlTestMain.h"

#include <algorithm>

#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"
#include "platform/kit.h"
#include "render/ReelDraw.h"

namespace {

//--------------------------------------------------------------------------------------------
// [SECTION] Helpers
//--------------------------------------------------------------------------------------------
constexpr int64_t kLotterySeed = 0;
constexpr int32_t kLayoutSymbols = 21;  // the screen is laid out for strips of 21 symbols

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kPressBlue = 0xB1E2FF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kHeaderGrey = 0xA0A0A0;
constexpr uint32_t kGridGrey = 0x808080;

// The map: one 16 x 16 cell per pair of strip indexes of the two reels not stopped first.
constexpr int32_t kCell = 16;
constexpr int32_t kMapX = 172;
constexpr int32_t kMapY = 135;

int32_t Wrap(int64_t value, int32_t n) {
    const int64_t m = value % n;
    return static_cast<int32_t>(m < 0 ? m + n : m);
}

// A strip index as one character: "0"-"9", then "A", "B", ...
std::string IndexChar(int32_t i) {
    return std::string(1, static_cast<char>(i < 10 ? '0' + i : 'A' + (i - 10)));
}

// The two reels other than `first`, lower number first.
void OtherReels(int32_t first, int32_t& low, int32_t& high) {
    low = first == 0 ? 1 : 0;
    high = first == 2 ? 1 : 2;
}

// How a pattern byte is shown: whether the cell is filled, and its colour.
struct CellLook {
    bool filled;
    uint32_t colour;
};

CellLook LookOfPattern(uint8_t c) {
    if (c == 0) return {false, 0x000000};  // no tested flag ends here
    if (c == 1) return {true, 0xE0E0E0};   // misses only
    if (c & 1) return {true, 0x0000C0};    // a miss and something else
    if (c & 2) return {true, 0x00C000};    // a small win
    if (c == 4) return {true, 0xAA00FF};   // the first bonus kind only
    if (c == 8) return {true, 0xC0C000};   // the second bonus kind only
    if (c & 8) return {true, 0xC00000};    // both bonus kinds (or more)
    // Only kind bits above bit 3 (perhaps with bit 2): a colour of their own.
    if (c & 4) return {true, 0xAA00FF};
    return {true, 0x606060};
}

}  // namespace

int64_t CGameState_ControlTestMain::CaseNumber(int32_t orderIndex, int32_t flagPosition,
                                               const std::vector<int32_t>& press) const {
    const int64_t n = symbols_;
    const int64_t block = n * n * n;
    return (int64_t{orderIndex} * TestedFlagCount() + flagPosition) * block + press[0] * n * n +
           press[1] * n + press[2];
}

void CGameState_ControlTestMain::SetStopOrder(int32_t orderIndex) {
    const ::StopOrder& order = kStopOrders[static_cast<size_t>(orderIndex)];
    stopOrder_.assign(order.begin(), order.end());
}

std::vector<int32_t> CGameState_ControlTestMain::Unpack(uint16_t result) {
    return {result >> 10 & 31, result >> 5 & 31, result & 31};
}

int32_t CGameState_ControlTestMain::PatternIndex(int32_t sFirst, int32_t sLow, int32_t sHigh) const {
    return (sFirst * symbols_ + sLow) * symbols_ + sHigh;
}

uint8_t CGameState_ControlTestMain::PatternByte(int32_t first, const std::vector<int32_t>& s) const {
    if (first < 0 || first >= kReels || patternTable_.empty()) return 0;
    int32_t low = 0, high = 0;
    OtherReels(first, low, high);
    for (int32_t r = 0; r < kReels; ++r) {
        if (s[r] < 0 || s[r] >= symbols_) return 0;
    }
    return patternTable_[first][PatternIndex(s[first], s[low], s[high])];
}

std::string CGameState_ControlTestMain::FlagName(int32_t flagPosition) const {
    if (flagPosition < 0 || flagPosition >= TestedFlagCount()) return "";
    const std::vector<std::string>& names = core_.randomizer.FlagNames();
    const size_t row = static_cast<size_t>(flagList_[flagPosition]);
    return row < names.size() ? names[row] : "";
}

//--------------------------------------------------------------------------------------------
// [SECTION] Init: checks, the case table, the pattern table and the reach counts
//--------------------------------------------------------------------------------------------
bool CGameState_ControlTestMain::Init(CDataList& table) {
    CGetSysDataFromCSV sysData;
    sysData.LoadFromHandle(table.GetHandle(0));
    // The test's own rules are about the reel file, and its flags are the lottery file's.
    const auto placeOf = [&](const char* key) { return kit::FilePath(table.GetHandle(sysData.GetIndex(key))); };
    {
        const kit::DiagnosticPlace reelFile(placeOf("reelCha"), 0);
        if (!CheckReelFile(table, sysData)) return false;
        if (!core_.LoadReels(table, sysData)) return false;
        if (!CheckReels()) return false;
    }
    if (!core_.LoadLottery(table, sysData, kLotterySeed)) return false;

    SetStopOrder(0);
    stopOrderCount_ = kStopOrderCount;
    {
        const kit::DiagnosticPlace flagsFile(placeOf("flags"), 0);
        if (!CollectTestedFlags()) return false;
    }
    if (!ComputeResults()) return false;
    BuildPatternTable();
    CountReaches();

    pressPositions_.assign(kReels, 0);
    resultPositions_.assign(kReels, 0);
    selectedReel_ = -1;
    flagPosition_ = 0;
    orderIndex_ = 0;
    resultPage_ = 0;
    searchMode_ = 0;
    searchResults_.clear();
    // The first frame is drawn before the first Update: show case 0 already.
    resultPositions_ = Unpack(results_[0]);
    kit::SetWindowTitle("Reel control test mode");
    return true;
}

// The test covers machines of exactly three reels: the case numbers, the packed results and the
// pattern map are made for three. Counting the reel file's "#O" rows first gives a machine of
// four or more reels this message rather than the reel loader's.
bool CGameState_ControlTestMain::CheckReelFile(const CDataList& table, CGetSysDataFromCSV& sysData) const {
    IReadCSVBase reader;
    reader.LoadFromHandle(table.GetHandle(sysData.GetIndex("reelCha")));
    int32_t reels = 0;
    std::vector<std::string> cols;
    while (!reader.IsEnd()) {
        cols.clear();
        reader.SplitLine(cols);
        if (cols[0] == "#O") ++reels;
    }
    if (reels > kReels) {
        kit::LogFormat("制御テストはリールが3本のマシン専用です（\"reelCha\"のリールは%d本です）。", reels);
        return false;
    }
    return true;  // no file, or fewer reels: the reel loader and CheckReels say what is wrong
}

bool CGameState_ControlTestMain::CheckReels() {
    const std::vector<CReel>& reels = core_.reels;
    if (static_cast<int32_t>(reels.size()) != kReels) {
        kit::LogFormat("制御テストはリールが3本のマシン専用です（\"reelCha\"のリールは%zu本です）。",
                       reels.size());
        return false;
    }
    const int32_t n = reels[0].SymbolCount();
    for (const CReel& reel : reels) {
        if (reel.SymbolCount() > kMaxSymbols) {
            kit::LogFormat("制御テストのリールは32コマまでです（リール%dは%dコマです）。", reel.ReelId(),
                           reel.SymbolCount());
            return false;
        }
        if (reel.SymbolCount() != n) {
            kit::LogFormat(
                "制御テストでは3本のリールのコマ数がそろっている必要があります"
                "（リール0は%dコマ、リール%dは%dコマです）。",
                n, reel.ReelId(), reel.SymbolCount());
            return false;
        }
    }
    symbols_ = n;
    return true;
}

bool CGameState_ControlTestMain::CollectTestedFlags() {
    flagList_.clear();
    const std::vector<LotteryFlag>& flags = core_.randomizer.Flags();
    for (size_t i = 0; i < flags.size(); ++i) {
        if (flags[i].testMarker > 0) flagList_.push_back(static_cast<int32_t>(i));
    }
    if (flagList_.empty()) {
        kit::LogText(
            "制御テストの対象フラグがありません"
            "（\"flags\"のF行の5列目に1以上の値を書いたフラグが試されます）。");
        return false;
    }
    return true;
}

// Every case in case-number order: the stop orders in lexicographic order, within each the
// tested flags, within each the press positions of reel 0, 1 and 2.
bool CGameState_ControlTestMain::ComputeResults() {
    const int64_t n = symbols_;
    const int64_t block = n * n * n;
    const int64_t cases = block * TestedFlagCount() * stopOrderCount_;
    results_.assign(static_cast<size_t>(cases), 0);

    int64_t noTable = 0;
    std::vector<int32_t> press(kReels, 0);
    for (int64_t j = 0; j < cases; ++j) {
        for (int32_t k = 0; k < kReels; ++k) {
            int64_t power = 1;
            for (int32_t e = 0; e < kReels - 1 - k; ++e) power *= n;
            press[k] = static_cast<int32_t>(j / power % n);
        }
        SetStopOrder(static_cast<int32_t>(j / (block * TestedFlagCount())));
        if (!ComputeCase(j, press)) return false;
        if (results_[static_cast<size_t>(j)] & kNoTableMark) ++noTable;
    }
    SetStopOrder(0);
    if (noTable > 0) {
        kit::LogFormat(
            "制御テスト: "
            "%lld件のケースで制御テーブルが見つかりませんでした（そのリールは押した位置で止まります）。",
            static_cast<long long>(noTable));
    }
    return true;
}

// One case: start the reels with the flag's number and bonus, stop them in the stop order at
// the press positions, and pack where they rest.
bool CGameState_ControlTestMain::ComputeCase(int64_t j, const std::vector<int32_t>& press) {
    const int64_t block = int64_t{symbols_} * symbols_ * symbols_;
    const int32_t q = static_cast<int32_t>(j / block % TestedFlagCount());
    const std::vector<LotteryFlag>& flags = core_.randomizer.Flags();
    const size_t row = static_cast<size_t>(flagList_[static_cast<size_t>(q)]);
    const int32_t flag = row < flags.size() ? flags[row].flagNumber : -1;
    const int32_t bonus = row < flags.size() ? flags[row].bonusNumber : -1;

    CReelController& controller = core_.reelController;
    if (!core_.StartReels(flag, bonus, 0)) {
        kit::LogText("制御テスト: リールを回し始められませんでした。");
        return false;
    }
    bool noTable = false;
    for (const int32_t r : stopOrder_) {
        if (r < 0 || r >= static_cast<int32_t>(core_.reels.size())) {
            kit::LogFormat("制御テスト: 停止順のリール%dがありません。", r);
            return false;
        }
        int32_t s = controller.ComputeStop(flag, bonus, r, press[r]);
        if (s < 0) {  // no table serves this press: the game stops the reel where it was pressed
            noTable = true;
            s = press[r];
        }
        core_.gameStops.Apply({r, s, 0, CReelController::FirstStoppedReelOfCode(controller.StopOrderCode())});
        CReel& reel = core_.reels[r];
        reel.RestoreAt(static_cast<uint32_t>(Wrap(s, reel.SymbolCount())), reel.Position());
    }
    uint16_t result = 0;
    for (int32_t r = 0; r < kReels; ++r) {
        result =
            static_cast<uint16_t>(result | (core_.reels[r].PositionIndex() & 31) << (5 * (kReels - 1 - r)));
    }
    if (noTable) result |= kNoTableMark;
    results_[static_cast<size_t>(j)] = result;
    return true;
}

// For every case, the kind mask of its flag is ORed into the byte of its final pattern, in the
// table of its first-stopped reel.
void CGameState_ControlTestMain::BuildPatternTable() {
    const int32_t n = symbols_;
    const int64_t block = int64_t{n} * n * n;
    patternTable_.assign(kReels, std::vector<uint8_t>(static_cast<size_t>(block), 0));
    const std::vector<LotteryFlag>& flags = core_.randomizer.Flags();
    size_t j = 0;
    for (int32_t k = 0; k < stopOrderCount_; ++k) {
        const int32_t f = kStopOrders[static_cast<size_t>(k)][0];
        int32_t low = 0, high = 0;
        OtherReels(f, low, high);
        std::vector<uint8_t>& table = patternTable_[f];
        for (int32_t q = 0; q < TestedFlagCount(); ++q) {
            const uint8_t mask =
                static_cast<uint8_t>(flags[static_cast<size_t>(flagList_[q])].testMarker & 0xFF);
            for (int64_t i = 0; i < block; ++i, ++j) {
                const std::vector<int32_t> s = Unpack(results_[j]);
                table[PatternIndex(s[f], s[low], s[high])] |= mask;
            }
        }
    }
}

// The reach count of a first-stopped reel: the final patterns that only flags without kind
// bits 0 and 1 (neither a miss nor a small win) can produce.
void CGameState_ControlTestMain::CountReaches() {
    reachCounts_.assign(kReels, 0);
    for (int32_t f = 0; f < kReels; ++f) {
        int32_t count = static_cast<int32_t>(patternTable_[f].size());
        for (const uint8_t c : patternTable_[f]) {
            if (c == 0 || (c & 3) != 0) --count;
        }
        reachCounts_[f] = count;
    }
}

//--------------------------------------------------------------------------------------------
// [SECTION] Update: keys, search, the chosen case
//--------------------------------------------------------------------------------------------
StateHandle CGameState_ControlTestMain::Update(CDataList&, uint8_t) {
    bool changed = false;
    if (selectedReel_ == -1) {
        selectedReel_ = 0;
        changed = true;
    }
    if (!ActOnKeys(changed)) return kStateQuit;
    if (changed) Recompute();
    return kStateStay;
}

// The keys in their fixed order; false when Escape asks to quit.
bool CGameState_ControlTestMain::ActOnKeys(bool& changed) {
    const int32_t n = symbols_;
    int32_t& press = pressPositions_[static_cast<size_t>(selectedReel_)];
    if (Pressed(kit::KEY_UP)) {
        press = Wrap(int64_t{press} - 1, n);
        changed = true;
    }
    if (Pressed(kit::KEY_DOWN)) {
        press = Wrap(int64_t{press} + 1, n);
        changed = true;
    }
    if (Pressed(kit::KEY_RIGHT)) selectedReel_ = (selectedReel_ + 1) % kReels;
    if (Pressed(kit::KEY_LEFT)) selectedReel_ = (selectedReel_ + kReels - 1) % kReels;
    if (Pressed(kit::KEY_Q)) {
        orderIndex_ = (orderIndex_ + 1) % stopOrderCount_;
        SetStopOrder(orderIndex_);
        changed = true;
    }
    if (Pressed(kit::KEY_A)) {
        orderIndex_ = (orderIndex_ + stopOrderCount_ - 1) % stopOrderCount_;
        SetStopOrder(orderIndex_);
        changed = true;
    }
    if (Pressed(kit::KEY_W)) {
        flagPosition_ = (flagPosition_ + 1) % TestedFlagCount();
        changed = true;
    }
    if (Pressed(kit::KEY_S)) {
        flagPosition_ = (flagPosition_ + TestedFlagCount() - 1) % TestedFlagCount();
        changed = true;
    }
    if (Pressed(kit::KEY_E)) NextPage();
    if (Pressed(kit::KEY_D)) PreviousPage();
    if (Pressed(kit::KEY_P) && searchResults_.empty()) Search();
    return !Pressed(kit::KEY_ESCAPE);
}

void CGameState_ControlTestMain::NextPage() {
    const int64_t start = int64_t{resultPage_ + 1} * kResultsPerPage;
    resultPage_ = start >= static_cast<int64_t>(searchResults_.size()) ? 0 : resultPage_ + 1;
}

void CGameState_ControlTestMain::PreviousPage() {
    if (resultPage_ > 0) {
        --resultPage_;
        return;
    }
    const int32_t size = static_cast<int32_t>(searchResults_.size());
    resultPage_ = size == 0 ? 0 : (size - 1) / kResultsPerPage;
}

// Every case of the current stop order whose final pattern equals the target: the press
// positions, or with Shift held the result positions of the chosen case.
void CGameState_ControlTestMain::Search() {
    resultPage_ = 0;
    searchMode_ = Held(kit::KEY_LSHIFT) || Held(kit::KEY_RSHIFT) ? 1 : 0;
    const std::vector<int32_t>& target = searchMode_ == 1 ? resultPositions_ : pressPositions_;
    const uint16_t key = static_cast<uint16_t>(target[0] << 10 | target[1] << 5 | target[2]);
    const int64_t block = static_cast<int64_t>(results_.size()) / stopOrderCount_;
    const int64_t base = int64_t{orderIndex_} * block;
    searchResults_.clear();
    for (int64_t i = 0; i < block; ++i) {
        if ((results_[static_cast<size_t>(base + i)] & ~kNoTableMark) == key) {
            searchResults_.push_back(static_cast<int32_t>(i));
        }
    }
}

void CGameState_ControlTestMain::Recompute() {
    const uint16_t result =
        results_[static_cast<size_t>(CaseNumber(orderIndex_, flagPosition_, pressPositions_))];
    resultPositions_ = Unpack(result);
    searchResults_.clear();
    resultPage_ = 0;
}

//--------------------------------------------------------------------------------------------
// [SECTION] Draw
//--------------------------------------------------------------------------------------------
bool CGameState_ControlTestMain::Draw(CDataList& table) {
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::SetBlendMode(kit::kBlendAlpha, 255);
    kit::SetDrawBrightness(255, 255, 255);
    if (symbols_ <= 0 || core_.reels.size() != static_cast<size_t>(kReels)) return true;
    DrawStrips(table);
    DrawPatternMap();
    DrawCrosshair();
    DrawReelColumns(table);
    DrawTexts();
    DrawSearchResults();
    return true;
}

// Strips wider than the screen was laid out for push the texts right of the map further right.
int32_t CGameState_ControlTestMain::RightColumnShift() const {
    return std::max(0, kCell * (symbols_ - kLayoutSymbols));
}

// Left: the strip indexes, and every reel's whole strip in windows of three symbols (the last
// window holds the one or two symbols left over when N is not a multiple of 3).
void CGameState_ControlTestMain::DrawStrips(const CDataList& table) const {
    for (int32_t i = 0; i < symbols_; ++i) kit::DrawText(5, 12 + 22 * i, IndexChar(i).c_str(), kWhite);
    for (int32_t r = 0; r < kReels; ++r) {
        for (int32_t k = 0; 3 * k < symbols_; ++k) {
            const int32_t count = std::min(3, symbols_ - 3 * k);
            const StripWindow window{
                static_cast<float>(19 + 44 * r), static_cast<float>(9 + 66 * k), 44, 22, 0, 0, count};
            DrawStripWindow(core_.reels[r], table, window, core_.reelWorkScreen, 3 * k);
        }
    }
    kit::SetBlendMode(kit::kBlendAlpha, 255);
}

// The map of the first-stopped reel at its result position: one cell per pair of positions of
// the other two reels (the lower-numbered across, the higher-numbered down).
void CGameState_ControlTestMain::DrawPatternMap() const {
    const int32_t n = symbols_;
    for (int32_t i = 0; i < n; ++i) {
        kit::DrawText(kMapX + 4 + kCell * i, kMapY - 16, IndexChar(i).c_str(), kHeaderGrey);
        kit::DrawText(kMapX - 12, kMapY + kCell * i, IndexChar(i).c_str(), kHeaderGrey);
    }
    const int32_t f = stopOrder_[0];
    const int32_t sf = resultPositions_[static_cast<size_t>(f)];
    const std::vector<uint8_t>& table = patternTable_[static_cast<size_t>(f)];
    for (int32_t a = 0; a < n; ++a) {
        for (int32_t b = 0; b < n; ++b) {
            const int32_t x = kMapX + kCell * a, y = kMapY + kCell * b;
            const uint8_t c = sf >= 0 && sf < n ? table[PatternIndex(sf, a, b)] : 0;
            const CellLook look = LookOfPattern(c);
            kit::DrawRectangle(x, y, x + kCell, y + kCell, look.colour, look.filled ? 1 : 0);
            kit::DrawRectangle(x, y, x + kCell, y + kCell, kGridGrey, 0);
        }
    }
    kit::DrawRectangle(kMapX - 1, kMapY - 1, kCell * n + kMapX + 1, kCell * n + kMapY + 1, kGridGrey, 0);
}

// The press and result positions of the two reels not stopped first, across the map: the
// lower-numbered reel marks a column, the other a row.
void CGameState_ControlTestMain::DrawCrosshair() const {
    const int32_t n = symbols_;
    int32_t low = 0, high = 0;
    OtherReels(stopOrder_[0], low, high);
    const int32_t span = kCell * n;
    for (const auto& [position, colour] :
         {std::pair{pressPositions_[low], kPressBlue}, std::pair{resultPositions_[low], kYellow}}) {
        const int32_t x = kMapX + kCell * position;
        kit::DrawRectangle(x, kMapY, x + kCell, kMapY + span, colour, 0);
    }
    for (const auto& [position, colour] :
         {std::pair{pressPositions_[high], kPressBlue}, std::pair{resultPositions_[high], kYellow}}) {
        const int32_t y = kMapY + kCell * position;
        kit::DrawRectangle(kMapX, y, kMapX + span, y + kCell, colour, 0);
    }
}

// Top: per reel the press position and the three symbols from it, the arrow, the result
// position and the three symbols from it, the place in the stop order and the slip.
void CGameState_ControlTestMain::DrawReelColumns(const CDataList& table) const {
    const int32_t n = symbols_;
    kit::DrawText(324, 56, "→", kYellow);
    for (int32_t r = 0; r < kReels; ++r) {
        const int32_t t = 360 + 45 * r;
        const int32_t press = pressPositions_[r], result = resultPositions_[r];
        kit::DrawText(t - 154, 3, IndexChar(press).c_str(), kPressBlue);
        kit::DrawText(t, 3, IndexChar(result).c_str(), kYellow);
        const int32_t placed = stopOrder_[r];  // the reel stopped at place r + 1
        kit::DrawTextFormat(206 + 45 * placed, 98, placed == selectedReel_ ? kRed : kWhite, "%d", r + 1);
        kit::DrawText(t, 98, IndexChar(Wrap(int64_t{press} - result, n)).c_str(), kWhite);

        const CReel& reel = core_.reels[r];
        const StripWindow pressWindow{static_cast<float>(t - 172), 21, 44, 22, 5, 5, 3};
        DrawStripWindow(reel, table, pressWindow, core_.reelWorkScreen, press);
        const StripWindow resultWindow{static_cast<float>(t - 18), 21, 44, 22, 5, 5, 3};
        DrawStripWindow(reel, table, resultWindow, core_.reelWorkScreen, result);
    }
    kit::SetBlendMode(kit::kBlendAlpha, 255);
}

void CGameState_ControlTestMain::DrawTexts() const {
    const int32_t dx = RightColumnShift();
    kit::DrawTextFormat(500, 0, kWhite, "Flag: %s", FlagName(flagPosition_).c_str());
    const uint16_t result =
        results_[static_cast<size_t>(CaseNumber(orderIndex_, flagPosition_, pressPositions_))];
    if (result & kNoTableMark) kit::DrawText(500, 20, "No control table: stops where pressed", kRed);
    kit::DrawTextFormat(540 + dx, 460, kWhite, "reach:%5d", reachCounts_[static_cast<size_t>(stopOrder_[0])]);
    kit::DrawTextFormat(566 + dx, 440, kWhite, "Info: %02x",
                        PatternByte(stopOrder_[0], resultPositions_) & 0xF);
}

void CGameState_ControlTestMain::DrawSearchResults() const {
    if (searchResults_.empty()) return;
    const int32_t dx = RightColumnShift();
    const int64_t n = symbols_;
    const int64_t block = n * n * n;
    const size_t first = static_cast<size_t>(resultPage_) * kResultsPerPage;
    int32_t shown = 0;
    for (size_t i = first; i < searchResults_.size() && shown < kResultsPerPage; ++i, ++shown) {
        const int32_t y = kMapY + 15 * shown;
        if (y >= 435) break;
        const int64_t c = searchResults_[i];
        kit::DrawTextFormat(512 + dx, y, kWhite, "%2d-%2d-%2d:%s", static_cast<int32_t>(c / (n * n) % n),
                            static_cast<int32_t>(c / n % n), static_cast<int32_t>(c % n),
                            FlagName(static_cast<int32_t>(c / block % TestedFlagCount())).c_str());
    }
    const std::vector<int32_t>& target = searchMode_ == 1 ? resultPositions_ : pressPositions_;
    kit::DrawTextFormat(512 + dx, 105, kWhite, "Stop→%2d-%2d-%2d", target[0], target[1], target[2]);
    kit::DrawTextFormat(512 + dx, 120, kWhite, "%4d-%4d/%4d", resultPage_ * kResultsPerPage + 1,
                        resultPage_ * kResultsPerPage + shown, static_cast<int32_t>(searchResults_.size()));
}
