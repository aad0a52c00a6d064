// The play-data save file.
//
// [SECTION] Slot state
// [SECTION] Data counter
// [SECTION] Reels and stop history
// [SECTION] Timers and variables
// [SECTION] Collection
// [SECTION] The whole file
#include "app/PlayDataFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/PlayDataRanges.h"
#include "effect/EffectTimingManager.h"
#include "effect/EffectVarManager.h"
#include "effect/ErrClass.h"
#include "menu/ReachCollection.h"
#include "platform/kit.h"
#include "slot/DataCounter.h"
#include "slot/PlayDataReader.h"
#include "slot/PlayDataWriter.h"
#include "slot/Reel.h"
#include "slot/SlotMachine.h"
#include "slot/SlotState.h"
#include "slot/StopHistoryRecord.h"

namespace playdata {

//----------------------------------------------------------------------------------------------
// [SECTION] Slot state: every field in record order, 84 bytes
//----------------------------------------------------------------------------------------------
bool WriteSlotState(CPlayDataWriter& w, const CSlotState& s) {
    for (int32_t v : {s.set, s.flagID, s.bonusID, s.gameMode, s.modeLim[0], s.modeLim[1]}) w.WriteInt32(v);
    for (uint8_t b : {s.isGameLim[0], s.isGameLim[1], s.countOnlyJac}) w.WriteBool(b != 0);
    for (int32_t v : {s.nextGame[0], s.nextGame[1], s.nowRTMode, s.nowRTLimit, s.nextRTMode, s.nextRTLimit}) {
        w.WriteInt32(v);
    }
    w.WriteBool(s.canOverwriteRT != 0);
    for (int32_t v : {s.betNum, s.inCount, s.outCount}) w.WriteInt32(v);
    w.WriteBool(s.isReplay != 0);
    for (int32_t v : {s.credit, s.payout, s.payoutFreeze, s.betFreeze}) w.WriteInt32(v);
    for (uint8_t b : {s.betFromCredit, s.limitJustSet[0], s.limitJustSet[1]}) w.WriteBool(b != 0);
    return w.Good();
}

bool ReadSlotState(CPlayDataReader& r, CSlotState& s) {
    bool ok = true;
    for (int32_t* v : {&s.set, &s.flagID, &s.bonusID, &s.gameMode, &s.modeLim[0], &s.modeLim[1]}) {
        ok = ok && r.ReadInt32(*v);
    }
    for (uint8_t* b : {&s.isGameLim[0], &s.isGameLim[1], &s.countOnlyJac}) ok = ok && r.ReadBool(*b);
    for (int32_t* v : {&s.nextGame[0], &s.nextGame[1], &s.nowRTMode, &s.nowRTLimit, &s.nextRTMode, &s.nextRTLimit}) {
        ok = ok && r.ReadInt32(*v);
    }
    ok = ok && r.ReadBool(s.canOverwriteRT);
    for (int32_t* v : {&s.betNum, &s.inCount, &s.outCount}) ok = ok && r.ReadInt32(*v);
    ok = ok && r.ReadBool(s.isReplay);
    for (int32_t* v : {&s.credit, &s.payout, &s.payoutFreeze, &s.betFreeze}) ok = ok && r.ReadInt32(*v);
    for (uint8_t* b : {&s.betFromCredit, &s.limitJustSet[0], &s.limitJustSet[1]}) ok = ok && r.ReadBool(*b);
    return ok;
}

//----------------------------------------------------------------------------------------------
// [SECTION] Data counter
//----------------------------------------------------------------------------------------------
namespace {

constexpr uint64_t kBonusRecordMinBytes = 5 * 4 + 8 + 2 * 4 + 2;

void WriteBonusRecord(CPlayDataWriter& w, const CBonusHistoryRecord& b) {
    for (int32_t v : {b.gamesBefore, b.balanceAtStart, b.balanceAtEnd, b.bonusType, b.gamesAfterFlag}) w.WriteInt32(v);
    w.WriteU64(b.stopPositions.size());
    for (int32_t p : b.stopPositions) w.WriteInt32(p);
    w.WriteInt32(b.bet);
    w.WriteInt32(b.firstStoppedReel);
    w.WriteBool(b.started);
    w.WriteBool(b.ended);
}

bool ReadBonusRecord(CPlayDataReader& r, CBonusHistoryRecord& b) {
    bool ok = true;
    for (int32_t* v : {&b.gamesBefore, &b.balanceAtStart, &b.balanceAtEnd, &b.bonusType, &b.gamesAfterFlag}) {
        ok = ok && r.ReadInt32(*v);
    }
    uint64_t n = 0;
    if (!ok || !r.ReadCount(n, 4)) return false;
    b.stopPositions.assign(static_cast<size_t>(n), -1);
    for (int32_t& p : b.stopPositions) ok = ok && r.ReadInt32(p);
    b.slips.clear();  // not saved
    return ok && r.ReadInt32(b.bet) && r.ReadInt32(b.firstStoppedReel) && r.ReadBool(b.started) &&
           r.ReadBool(b.ended);
}

}  // namespace

bool WriteDataCounter(CPlayDataWriter& w, const CDataCounter& d) {
    w.WriteInt32(d.totalGames);
    w.WriteInt32(d.gamesSinceBonus);
    w.WriteInt32(d.medalsIn);
    w.WriteInt32(d.medalsOut);
    w.WriteFloat(d.payoutRate);
    for (int32_t v : {d.payoutRateX10, d.lastGameMode, d.lastBonus, d.graphCountdown}) w.WriteInt32(v);
    w.WriteBool(d.bonusPending);
    w.WriteU64(d.graph.size());
    for (int32_t sample : d.graph) w.WriteInt32(sample);
    w.WriteU64(d.bonusHistory.size());
    for (const CBonusHistoryRecord& b : d.bonusHistory) WriteBonusRecord(w, b);
    w.WriteU64(d.modeCounts.size());
    for (const ModeCount& m : d.modeCounts) {
        w.WriteInt64(static_cast<int64_t>(uint64_t{static_cast<uint32_t>(m.count)} << 32 |
                                          static_cast<uint32_t>(m.gameMode)));
    }
    return w.Good();
}

bool ReadDataCounter(CPlayDataReader& r, CDataCounter& d) {
    bool ok = r.ReadInt32(d.totalGames) && r.ReadInt32(d.gamesSinceBonus) && r.ReadInt32(d.medalsIn) &&
              r.ReadInt32(d.medalsOut) && r.ReadFloat(d.payoutRate);
    for (int32_t* v : {&d.payoutRateX10, &d.lastGameMode, &d.lastBonus, &d.graphCountdown}) ok = ok && r.ReadInt32(*v);
    ok = ok && r.ReadBool(d.bonusPending);

    uint64_t g = 0;
    if (!ok || !r.ReadCount(g, 4)) return false;
    d.graph.clear();
    for (uint64_t i = 0; i < g; ++i) {
        int32_t sample = 0;
        if (!r.ReadInt32(sample)) return false;
        d.graph.push_back(sample);
        if (d.graph.size() > CDataCounter::kGraphCapacity) d.graph.pop_front();
    }

    uint64_t h = 0;
    if (!r.ReadCount(h, kBonusRecordMinBytes)) return false;
    for (uint64_t i = 0; i < h; ++i) {
        CBonusHistoryRecord b;
        if (!ReadBonusRecord(r, b)) return false;
        d.bonusHistory.push_back(std::move(b));
    }

    uint64_t k = 0;
    if (!r.ReadCount(k, 8)) return false;
    for (uint64_t i = 0; i < k; ++i) {
        int64_t pair = 0;
        if (!r.ReadInt64(pair)) return false;
        const uint64_t u = static_cast<uint64_t>(pair);
        d.modeCounts.push_back({static_cast<int32_t>(static_cast<uint32_t>(u)), static_cast<int32_t>(u >> 32)});
    }
    return true;
}

//----------------------------------------------------------------------------------------------
// [SECTION] Reels and stop history
//----------------------------------------------------------------------------------------------
bool WriteReels(CPlayDataWriter& w, const std::vector<CReel>& reels) {
    w.WriteInt32(static_cast<int32_t>(reels.size()));
    for (const CReel& reel : reels) {
        w.WriteInt32(reel.positionIndex);
        w.WriteFloat(reel.positionAtPress);
    }
    return w.Good();
}

bool ReadReels(CPlayDataReader& r, std::vector<CReel>& reels) {
    int32_t count = 0;
    if (!r.ReadInt32(count)) return false;
    if (count < 0 || static_cast<size_t>(count) > reels.size()) {
        kit::LogFormat("セーブデータのリール数%dがリール数%zuと合いません。", count, reels.size());
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t p = 0;
        float atPress = 0;
        if (!r.ReadInt32(p) || !r.ReadFloat(atPress)) return false;
        reels[static_cast<size_t>(i)].RestoreAt(static_cast<uint32_t>(p), atPress);
    }
    return true;
}

bool WriteStopHistory(CPlayDataWriter& w, const std::deque<CStopHistoryRecord>& history) {
    w.WriteU64(history.size());
    for (const CStopHistoryRecord& record : history) {
        const size_t n = record.stopPositions.size();
        w.WriteInt32(static_cast<int32_t>(n));
        for (size_t i = 0; i < n; ++i) {
            w.WriteInt32(record.stopPositions[i]);
            w.WriteInt32(i < record.slips.size() ? record.slips[i] : 0);
        }
        w.WriteInt32(record.bet);
        w.WriteInt32(record.firstStoppedReel);
    }
    return w.Good();
}

bool ReadStopHistory(CPlayDataReader& r, std::deque<CStopHistoryRecord>& history) {
    const bool withSlips = r.version >= 2;
    uint64_t h = 0;
    if (!r.ReadCount(h, 3 * 4)) return false;
    for (uint64_t k = 0; k < h; ++k) {
        int32_t n = 0;
        if (!r.ReadInt32(n) || n < 0) return false;
        if (static_cast<uint64_t>(n) > r.Remaining() / (withSlips ? 8 : 4)) return false;
        CStopHistoryRecord record;
        record.stopPositions.assign(static_cast<size_t>(n), -1);
        record.slips.assign(static_cast<size_t>(n), 0);
        for (int32_t i = 0; i < n; ++i) {
            if (!r.ReadInt32(record.stopPositions[static_cast<size_t>(i)])) return false;
            if (withSlips && !r.ReadInt32(record.slips[static_cast<size_t>(i)])) return false;
        }
        if (!r.ReadInt32(record.bet) || !r.ReadInt32(record.firstStoppedReel)) return false;
        history.push_back(std::move(record));
    }
    return true;
}

//----------------------------------------------------------------------------------------------
// [SECTION] Timers and variables
//----------------------------------------------------------------------------------------------
bool WriteTimers(CPlayDataWriter& w, const CEffectTimingManager& timings) {
    const std::vector<std::string> names = timings.runningUserTimerNames();
    w.WriteInt32(static_cast<int32_t>(names.size()));
    for (const std::string& name : names) w.WriteString(name);
    return w.Good();
}

bool ReadTimers(CPlayDataReader& r, CEffectTimingManager& timings) {
    int32_t t = 0;
    if (!r.ReadInt32(t) || t < 0 || static_cast<uint64_t>(t) > r.Remaining() / 8) return false;
    for (int32_t i = 0; i < t; ++i) {
        std::string name;
        if (!r.ReadString(name)) return false;
        timings.addPendingRestart(name);  // started by the next tick, dropped there if unknown
    }
    return true;
}

bool WriteVariables(CPlayDataWriter& w, const CEffectVarManager& vars) {
    try {
        const auto saved = vars.savedVariables();
        w.WriteU64(saved.size());
        for (const auto& [name, value] : saved) {
            w.WriteString(name);
            w.WriteInt32(value);
        }
    } catch (const ErrUndeclaredVar& e) {
        e.report();
        return false;
    }
    return w.Good();
}

bool ReadVariables(CPlayDataReader& r, CEffectVarManager& vars) {
    uint64_t v = 0;
    if (!r.ReadCount(v, 8 + 4)) return false;
    for (uint64_t i = 0; i < v; ++i) {
        std::string name;
        int32_t value = 0;
        if (!r.ReadString(name) || !r.ReadInt32(value)) return false;
        try {
            vars.setVariable(name, value);
        } catch (const ErrUndeclaredVar& e) {
            e.report();
            kit::LogFormat("セーブデータの変数\"%s\"はエフェクトスクリプトにありません。", name.c_str());
            return false;
        }
    }
    return true;
}

//----------------------------------------------------------------------------------------------
// [SECTION] Collection
//----------------------------------------------------------------------------------------------
bool WriteCollection(CPlayDataWriter& w, const CReachCollection& c) {
    w.WriteU64(c.entries.size());
    for (const ReachCollectionEntry& e : c.entries) {
        w.WriteInt32(e.count);
        w.WriteString(e.firstTime);
        w.WriteString(e.latestTime);
    }
    w.WriteU64(c.recent.size());
    for (size_t i : c.recent) w.WriteInt32(c.entries[i].number);
    return w.Good();
}

bool ReadCollection(CPlayDataReader& r, CReachCollection& c) {
    uint64_t e = 0;
    if (!r.ReadU64(e)) return false;
    if (e != c.entries.size()) {
        kit::LogFormat("セーブデータのコレクション数%lluがコレクションファイルの%zu件と違います。",
                       static_cast<unsigned long long>(e), c.entries.size());
        return false;
    }
    for (ReachCollectionEntry& entry : c.entries) {
        if (!r.ReadInt32(entry.count) || !r.ReadString(entry.firstTime) || !r.ReadString(entry.latestTime)) {
            return false;
        }
    }
    uint64_t k = 0;
    if (!r.ReadCount(k, 4)) return false;
    c.recent.clear();
    for (uint64_t i = 0; i < k; ++i) {
        int32_t id = 0;
        if (!r.ReadInt32(id)) return false;
        const ReachCollectionEntry* entry = c.FindByNumber(id);
        if (entry == nullptr) {
            kit::LogFormat("セーブデータのコレクション番号%dがコレクションファイルにありません。", id);
            return false;
        }
        c.recent.push_back(static_cast<size_t>(entry - c.entries.data()));
    }
    while (c.recent.size() > CReachCollection::kRecentSize) c.recent.pop_back();
    return true;
}

}  // namespace playdata

//----------------------------------------------------------------------------------------------
// [SECTION] The whole file
//----------------------------------------------------------------------------------------------
PlayDataLoad LoadPlayData(CSlotMachine& core, CReachCollection& collection, const std::string& directory) {
    using namespace playdata;
    CPlayDataReader r;
    const std::string file = directory + r.path;
    // No file, an empty one or a bad byte sum: a fresh start.
    if (!r.Open(file) || r.Remaining() == 0 || !r.ByteSumIsZero()) return PlayDataLoad::kNoFile;

    const char* failed = nullptr;
    if (!r.ReadInt32(r.version)) {
        failed = "バージョン";
    } else if (!ReadSlotState(r, core.state)) {
        failed = "スロット状態";
    } else if (!ReadDataCounter(r, core.dataCounter)) {
        failed = "データカウンタ";
    } else if (!ReadReels(r, core.reels)) {
        failed = "リール";
    } else if (!ReadStopHistory(r, core.stopHistory)) {
        failed = "停止履歴";
    } else if (!ReadTimers(r, core.timings)) {
        failed = "タイマー";
    } else if (!ReadVariables(r, core.variables)) {
        failed = "変数";
    } else if (!ReadCollection(r, collection)) {
        failed = "コレクション";
    }
    if (failed != nullptr) {
        kit::LogFormat("セーブデータ\"%s\"の%sが読み込めませんでした。", file.c_str(), failed);
        return PlayDataLoad::kFailed;
    }
    // Values the machine could never have written fail the start like an unreadable file: the
    // game quits and the file stays as it is, for the player to keep or remove.
    const std::string outOfRange = FindOutOfRangeField(core);
    if (outOfRange.empty()) return PlayDataLoad::kLoaded;
    kit::LogFormat("セーブデータ\"%s\"の%sが範囲外です。", file.c_str(), outOfRange.c_str());
    return PlayDataLoad::kFailed;
}

bool SavePlayData(CSlotMachine& core, const CReachCollection& collection, const std::string& directory) {
    using namespace playdata;
    CPlayDataWriter& w = core.playDataWriter;
    const std::string file = directory + w.path;
    const std::string temporary = file + ".tmp";
    bool ok = w.Open(temporary);
    if (ok) {
        w.WriteInt32(kVersion);
        ok = WriteSlotState(w, core.state) && WriteDataCounter(w, core.dataCounter) && WriteReels(w, core.reels) &&
             WriteStopHistory(w, core.stopHistory) && WriteTimers(w, core.timings) &&
             WriteVariables(w, core.variables) && WriteCollection(w, collection);
        ok = w.Close() && ok;
    }
    // The new bytes reach the disk before the rename, so that a power loss never leaves an
    // empty file under the save's name; the folder is synced after it so that the rename lasts.
    ok = ok && kit::FileSync(temporary.c_str()) == 0;
    std::error_code error;
    if (ok) {
        std::filesystem::rename(temporary, file, error);
        ok = !error;
    }
    if (ok) kit::FileSync(directory.c_str());  // some file systems cannot sync a folder: best effort
    if (!ok) {
        std::filesystem::remove(temporary, error);
        kit::LogFormat("セーブデータ\"%s\"が書き込めませんでした。", file.c_str());
    }
    return ok;
}
