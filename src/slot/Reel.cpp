// The reels: reading the reel file and the strips, and the motion update of every frame.
#include "slot/Reel.h"

#include <cmath>
#include <limits>

#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"
#include "effect/EffectTimingManager.h"
#include "platform/kit.h"

namespace {

constexpr const char* kKey = "reelCha";
constexpr int32_t kStripColumns = 3;  // the strip file has one column per reel number 0 to 2
constexpr int32_t kWorkScreenSymbols = 7;  // the work screen is one symbol wide and 7 symbols tall

int32_t IntOf(const std::string& field) {
    int32_t value = 0;
    IReadCSVBase::StringToInt(field, value);
    return value;
}

bool RequireColumns(const std::vector<std::string>& cols, size_t count, int32_t line) {
    if (cols.size() >= count) return true;
    kit::LogFormatAt(line, "\"%s\"の%d行目: \"%s\"行には%zu列以上が必要です（%zu列しかありません）。", kKey, line,
                   cols[0].c_str(), count, cols.size());
    return false;
}

// "#O" row as written, with its line for the messages.
struct ReelRow {
    int32_t line = 0;
    int32_t reelId = 0;
    int32_t stripIndexNo = -1;
    int32_t symbols = 0;
    int32_t revolutions = 0;
    int32_t accelerationTime = 0;
};

bool CheckReelRow(const ReelRow& row, int32_t order) {
    const char* problem = nullptr;
    int32_t value = 0;
    if (row.reelId != order) {
        kit::LogFormatAt(
            row.line, "\"%s\"の%d行目: \"#O\"行はリール番号の順に並べてください（%d番目の行のリール番号が%dです）。",
            kKey, row.line, order + 1, row.reelId);
        return false;
    }
    if (row.reelId >= kStripColumns) {
        problem = "リール番号は0から2まででなければなりません";
        value = row.reelId;
    } else if (row.symbols <= 0) {
        problem = "シンボル数が不正です";
        value = row.symbols;
    } else if (row.revolutions <= 0) {
        problem = "回転数が不正です";
        value = row.revolutions;
    } else if (row.accelerationTime < 0) {
        problem = "加速時間が不正です";
        value = row.accelerationTime;
    }
    if (problem == nullptr) return true;
    kit::LogFormatAt(row.line, "\"%s\"の%d行目: %s（%d）。", kKey, row.line, problem, value);
    return false;
}

// Reads the N symbol numbers of one reel column from the strip file.
bool ReadStrip(const CDataList& table, const ReelRow& row, std::vector<int32_t>& strip) {
    const int32_t file = table.GetHandle(static_cast<uint32_t>(row.stripIndexNo));
    if (file == -1) {
        kit::LogFormatAt(row.line, "\"%s\"の%d行目: 配列ファイル（IndexNo %d）が読み込めません。", kKey, row.line,
                       row.stripIndexNo);
        return false;
    }
    strip.clear();
    for (int32_t j = 0; j < row.symbols; ++j) {
        const int64_t offset = (static_cast<int64_t>(row.reelId) + int64_t{kStripColumns} * j) * 4;
        uint8_t bytes[4] = {};
        if (kit::FileSeek(file, offset) != 0 || kit::FileRead(bytes, 4, file) != 4) {
            kit::LogFormatAt(
                row.line, "\"%s\"の%d行目: 配列ファイル（IndexNo %d）がリール%dの%d個目の値の前で終わっています。",
                kKey, row.line, row.stripIndexNo, row.reelId, j + 1);
            return false;
        }
        const uint32_t value = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                               uint32_t{bytes[3]} << 24;
        strip.push_back(static_cast<int32_t>(value));
    }
    return true;
}

// The first symbol sets the work screen (its width by 7 of its heights), so its size must make
// a screen: a side of 1 to kit::kMaxImageSide pixels.
bool CheckWorkScreenSize(const SymbolArt& first, int32_t line) {
    if (first.height <= 0 || first.height > kit::kMaxImageSide / kWorkScreenSymbols) {
        kit::LogFormatAt(line, "\"%s\"の%d行目: 最初の\"#C\"行の高さ（%d）が不正です（1から%dまで）。", kKey, line,
                       first.height, kit::kMaxImageSide / kWorkScreenSymbols);
        return false;
    }
    if (first.width <= 0 || first.width > kit::kMaxImageSide) {
        kit::LogFormatAt(line, "\"%s\"の%d行目: 最初の\"#C\"行の幅（%d）が不正です（1から%dまで）。", kKey, line,
                       first.width, kit::kMaxImageSide);
        return false;
    }
    return true;
}

bool IsOn(const CEffectTimingManager& timings, int32_t k) { return timings.timing(k).start != 0; }

}  // namespace

//--------------------------------------------------------------------------------------------
// Reading the reel file
//--------------------------------------------------------------------------------------------
bool CReelDataReaderFromCSV::ReadReels(const CDataList& table, std::vector<ReelDefinition>& reels) {
    std::vector<SymbolArt> art;
    std::vector<ReelRow> rows;
    std::vector<std::string> cols;
    int32_t line = 0;
    int32_t firstArtLine = 0;
    while (!IsEnd()) {
        cols.clear();
        SplitLine(cols);
        ++line;
        if (cols[0] == "#O") {
            if (!RequireColumns(cols, 6, line)) return false;
            rows.push_back(
                {line, IntOf(cols[1]), IntOf(cols[2]), IntOf(cols[3]), IntOf(cols[4]), IntOf(cols[5])});
        } else if (cols[0] == "#C") {
            if (!RequireColumns(cols, 7, line)) return false;
            if (art.empty()) firstArtLine = line;
            art.push_back({IntOf(cols[1]), IntOf(cols[2]), IntOf(cols[3]), IntOf(cols[4]), IntOf(cols[5]),
                           IntOf(cols[6])});
        }
    }
    if (rows.empty()) {
        kit::LogFormat("\"%s\"に\"#O\"行（リール）がありません。", kKey);
        return false;
    }
    if (art.empty()) {
        kit::LogFormat("\"%s\"に\"#C\"行（シンボルの絵）がありません。", kKey);
        return false;
    }
    if (!CheckWorkScreenSize(art[0], firstArtLine)) return false;

    reels.clear();
    for (size_t k = 0; k < rows.size(); ++k) {
        const ReelRow& row = rows[k];
        if (!CheckReelRow(row, static_cast<int32_t>(k))) return false;
        ReelDefinition def;
        def.art = art;
        def.reelId = row.reelId;
        def.revolutions = row.revolutions;
        def.accelerationTime = row.accelerationTime;
        if (!ReadStrip(table, row, def.strip)) return false;
        reels.push_back(std::move(def));
    }
    return true;
}

bool LoadReelSet(const CDataList& table, CGetSysDataFromCSV& sysData, std::vector<CReel>& reels,
                 int32_t& workScreen) {
    reels.clear();
    workScreen = -1;
    CReelDataReaderFromCSV reader;
    reader.LoadFromHandle(table.GetHandle(sysData.GetIndex(kKey)));
    if (reader.text.empty()) {
        kit::LogFormat("\"%s\"のリールファイルが空か読み込めません。", kKey);
        return false;
    }
    const kit::DiagnosticPlace place(reader.file, 0);
    std::vector<ReelDefinition> definitions;
    if (!reader.ReadReels(table, definitions)) return false;

    const SymbolArt& first = definitions[0].art[0];
    workScreen = kit::MakeScreen(first.width, kWorkScreenSymbols * first.height, 1);
    if (workScreen == -1) {
        // Without it the reels cannot be drawn: a machine that plays with invisible reels is
        // worse than one that refuses to start.
        kit::LogFormat("\"%s\": リールの作業用スクリーン（%d x %d）が作れません。", kKey, first.width,
                       kWorkScreenSymbols * first.height);
        return false;
    }

    for (const ReelDefinition& def : definitions) {
        CReel reel;
        if (!reel.Init(def)) return false;  // ReadReels has already ruled out every reason
        reels.push_back(std::move(reel));
    }
    return true;
}

//--------------------------------------------------------------------------------------------
// One reel
//--------------------------------------------------------------------------------------------
bool CReel::Init(const ReelDefinition& def) {
    if (def.strip.empty() || def.art.empty() || def.art[0].height <= 0) return false;
    art_ = def.art;
    reelId_ = def.reelId;
    revolutions_ = def.revolutions;
    accelerationTime_ = def.accelerationTime;
    strip_ = def.strip;
    position_ = positionAtPress_ = speed_ = 0;
    positionIndex_ = stopIndex_ = 0;
    elapsed_ = -1;
    state_ = kAtRest;
    previousState_ = 0;
    speedPercent_ = 100;
    ComputeSpeeds();
    return true;
}

void CReel::ComputeSpeeds() {
    fullSpeed_ = StripLength() * static_cast<float>(revolutions_) / 60000.0f;
    // At 100 % the reel file's speed stays exactly as computed above.
    if (speedPercent_ != 100) fullSpeed_ = fullSpeed_ * static_cast<float>(speedPercent_) / 100.0f;
    // No acceleration time: full speed within the first ms.
    acceleration_ = accelerationTime_ > 0 ? fullSpeed_ / static_cast<float>(accelerationTime_)
                                          : std::numeric_limits<float>::infinity();
}

bool CReel::SetSpeedPercent(int32_t percent) {
    if (state_ != kAtRest || percent < 1 || percent > 100) return false;
    if (percent == speedPercent_) return true;
    speedPercent_ = percent;
    ComputeSpeeds();
    return true;
}

void CReel::RestoreAt(uint32_t p, float positionAtPress) {
    const uint32_t n = static_cast<uint32_t>(SymbolCount());
    position_ = static_cast<float>(SymbolHeight()) * static_cast<float>(p);
    stopIndex_ = positionIndex_ = n == 0 ? 0 : static_cast<int32_t>(p % n);
    speed_ = 0;
    state_ = kAtRest;
    positionAtPress_ = positionAtPress;
}

bool CReel::Start() {
    if (state_ != kAtRest) return false;
    state_ = kAccelerating;
    return true;
}

void CReel::AcceptStop(int32_t s) {
    const uint32_t n = static_cast<uint32_t>(SymbolCount());
    positionAtPress_ = position_;
    stopIndex_ = n == 0 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(s) % n);
    state_ = kStopping;
}

void CReel::TurnAt(uint32_t p) {
    const uint32_t n = static_cast<uint32_t>(SymbolCount());
    position_ = static_cast<float>(SymbolHeight()) * static_cast<float>(p);
    positionIndex_ = n == 0 ? 0 : static_cast<int32_t>(p % n);
    speed_ = fullSpeed_;
    state_ = kFullSpeed;
}

int32_t CReel::SymbolAt(int32_t d) const {
    if (state_ != kAtRest || strip_.empty()) return -1;
    const int64_t n = SymbolCount();
    const int64_t j = ((int64_t{positionIndex_} + d) % n + n) % n;
    return strip_[static_cast<size_t>(j)];
}

bool CReel::TimingsValid(const CEffectTimingManager& timings) const {
    return reelId_ >= 0 && reelId_ < timings.reelCount() &&
           CEffectTimingManager::ReelStop(reelId_) < timings.timingCount();
}

// The start, press and first-update edges of the reel's timings.
void CReel::SwitchTimingsOnEdges(CEffectTimingManager& timings) const {
    const int32_t i = reelId_;
    if (state_ == kAccelerating && previousState_ == kAtRest) {
        timings.clear(CEffectTimingManager::ReelPush(i));
        timings.clear(CEffectTimingManager::ReelStop(i));
        timings.fire(CEffectTimingManager::ReelStart(i));
        timings.fire(kTimingAnyReelStart);
    }
    if (state_ == kStopping && previousState_ == kFullSpeed) {
        timings.clear(CEffectTimingManager::ReelStopAvailable(i));
        timings.fire(CEffectTimingManager::ReelPush(i));
        timings.fire(kTimingAnyReelPush);
    }
    // Effects see a reel that is at rest from the start as one that has come to rest.
    if (previousState_ == 0 && !IsOn(timings, CEffectTimingManager::ReelStop(i))) {
        timings.fire(CEffectTimingManager::ReelStop(i));
        timings.fire(kTimingAnyReelStop);
    }
}

// Moves the reel by the ms since its last update. False when the reel may not move at all
// (its start timing is off, or the timing store does not know it): the update ends there.
bool CReel::Move(CEffectTimingManager& timings) {
    if (state_ != kAccelerating && state_ != kFullSpeed && state_ != kStopping) return true;
    if (!TimingsValid(timings)) return false;
    CEffectTiming& start = timings.timing(CEffectTimingManager::ReelStart(reelId_));
    if (start.start == 0) return false;
    const int64_t now = timings.now();
    const int64_t dt = now - start.step;
    start.step = now;

    if (state_ != kAccelerating) {
        position_ -= static_cast<float>(dt) * speed_;
        return true;
    }
    // Acceleration in exact 1 ms steps, so the motion does not depend on the frame rate.
    for (int64_t ms = 0; ms < dt; ++ms) {
        speed_ += acceleration_;
        if (speed_ > fullSpeed_) {
            const int32_t available = CEffectTimingManager::ReelStopAvailable(reelId_);
            if (!IsOn(timings, available)) {
                timings.fire(available);
                timings.fire(kTimingAnyReelStopAvailable);
            }
            state_ = kFullSpeed;
            speed_ = fullSpeed_;
        }
        position_ -= speed_;
    }
    return true;
}

// Whether the reel, which stood at `before` when the frame began, went beyond its stop index in
// this frame. The target is the first copy of the stop index's position on the reel's way: at
// `before` itself or less than one strip ahead in its direction of travel. The reel has passed
// it only when this frame moved it strictly farther than the distance to the target: a frame
// that ends exactly on the target has not, so the reel is still stopping there and comes to
// rest in the next frame that moves it (its target is then where it stands).
bool CReel::PassedStop(float before) const {
    const float length = StripLength();
    float target = static_cast<float>(stopIndex_) * static_cast<float>(SymbolHeight());
    if (speed_ > 0) {
        if (target > before) target -= std::ceil((target - before) / length) * length;
        while (target > before) target -= length;
        return before - position_ > before - target;
    }
    if (speed_ < 0) {
        if (target < before) target += std::ceil((before - target) / length) * length;
        while (target < before) target += length;
        return before - position_ < before - target;
    }
    return false;
}

void CReel::Stop(CEffectTimingManager& timings) {
    position_ = static_cast<float>(stopIndex_) * static_cast<float>(SymbolHeight());
    speed_ = 0;
    state_ = kAtRest;
    timings.clear(CEffectTimingManager::ReelStart(reelId_));
    timings.fire(CEffectTimingManager::ReelStop(reelId_));
    timings.fire(kTimingAnyReelStop);
}

void CReel::WrapPosition() {
    const float length = StripLength();
    if (!std::isfinite(position_)) position_ = 0;
    // fmod is exact: in a normal frame it gives what one addition or subtraction of L gives, and
    // after a long pause it needs no loop.
    position_ = std::fmod(position_, length);
    if (position_ < 0) position_ += length;
    if (position_ >= length) position_ -= length;  // a tiny negative value may round up to L
}

bool CReel::Update(CEffectTimingManager& timings) {
    const bool valid = TimingsValid(timings);
    if (valid) SwitchTimingsOnEdges(timings);

    const float before = position_;
    if (!Move(timings)) return true;
    if (state_ == kStopping && PassedStop(before)) Stop(timings);

    WrapPosition();
    const int32_t n = SymbolCount();
    positionIndex_ = static_cast<int32_t>(std::floor(position_ / static_cast<float>(SymbolHeight())));
    if (positionIndex_ >= n) positionIndex_ = n - 1;  // position / H may round up to N just below L
    if (positionIndex_ < 0) positionIndex_ = 0;
    previousState_ = state_;

    const int32_t startTiming = CEffectTimingManager::ReelStart(reelId_);
    elapsed_ = valid && IsOn(timings, startTiming) ? timings.now() - timings.timing(startTiming).start : -1;
    return true;
}
