// The play-data save file.
//
// [SECTION] Slot state
// [SECTION] Lists
// [SECTION] Data counter
// [SECTION] Reels and stop history
// [SECTION] Timers and variables
// [SECTION] Collection
// [SECTION] The whole file
#include "app/PlayDataFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/FatalError.h"
#include "app/PlayDataRanges.h"
#include "effect/EffectTimingManager.h"
#include "effect/EffectVarManager.h"
#include "effect/ErrClass.h"
#include "menu/ReachCollection.h"
#include "platform/kit.h"
#include "slot/DataCounter.h"
#include "slot/PlayDataSerializer.h"
#include "slot/Reel.h"
#include "slot/SlotMachine.h"
#include "slot/SlotState.h"
#include "slot/StopHistoryRecord.h"

namespace playdata {

//----------------------------------------------------------------------------------------------
// [SECTION] Slot state: every field of SLOT_STATE_TABLE in row order, 84 bytes
//----------------------------------------------------------------------------------------------
bool SerializeSlotState(CPlayDataSerializer& s, CSlotState& state) {
#define SLOT_SAVE_FIELD(type, name, start, publish) s.Serialize(state.name);
#define SLOT_SAVE_LEVEL_FIELD(type, name, start, publish) \
    for (type & value : state.name) s.Serialize(value);
#define SLOT_SAVE_NOTHING(...)
    SLOT_STATE_TABLE(SLOT_SAVE_FIELD, SLOT_SAVE_LEVEL_FIELD, SLOT_SAVE_NOTHING, SLOT_SAVE_NOTHING)
#undef SLOT_SAVE_FIELD
#undef SLOT_SAVE_LEVEL_FIELD
#undef SLOT_SAVE_NOTHING
    return s.Good();
}

//----------------------------------------------------------------------------------------------
// [SECTION] Lists
//----------------------------------------------------------------------------------------------
namespace {

// A u64 count and the items. Reading appends the items read to `list`, each once it has been
// read whole.
template <class List, class SerializeItem>
bool SerializeList(CPlayDataSerializer& s, List& list, uint64_t minBytesEach, SerializeItem serializeItem) {
    uint64_t n = list.size();
    if (!s.SerializeCount(n, minBytesEach)) return false;
    if (!s.IsReading()) {
        for (auto& item : list) serializeItem(s, item);
        return s.Good();
    }
    for (uint64_t i = 0; i < n; ++i) {
        typename List::value_type item{};
        serializeItem(s, item);
        if (!s.Good()) return false;
        list.push_back(std::move(item));
    }
    return true;
}

}  // namespace

//----------------------------------------------------------------------------------------------
// [SECTION] Data counter
//----------------------------------------------------------------------------------------------
namespace {

constexpr uint64_t kBonusRecordMinBytes = 5 * 4 + 8 + 2 * 4 + 2;

// The record's slips are not saved: a record read gets none.
void SerializeBonusRecord(CPlayDataSerializer& s, CBonusHistoryRecord& b) {
    for (int32_t* v : {&b.gamesBefore, &b.balanceAtStart, &b.balanceAtEnd, &b.bonusType, &b.gamesAfterFlag}) {
        s.Serialize(*v);
    }
    uint64_t n = b.stopPositions.size();
    if (!s.SerializeCount(n, 4)) return;
    if (s.IsReading()) {
        b.stopPositions.assign(static_cast<size_t>(n), -1);
        b.slips.clear();
    }
    for (int32_t& p : b.stopPositions) s.Serialize(p);
    s.Serialize(b.bet);
    s.Serialize(b.firstStoppedReel);
    s.Serialize(b.started);
    s.Serialize(b.ended);
}

// One pair as an int64: the game mode in the low 32 bits, the count in the high ones.
void SerializeModeCount(CPlayDataSerializer& s, ModeCount& m) {
    const uint64_t packed =
        uint64_t{static_cast<uint32_t>(m.count)} << 32 | static_cast<uint32_t>(m.gameMode);
    int64_t pair = static_cast<int64_t>(packed);
    s.Serialize(pair);
    if (!s.IsReading()) return;
    const uint64_t u = static_cast<uint64_t>(pair);
    m.gameMode = static_cast<int32_t>(static_cast<uint32_t>(u));
    m.count = static_cast<int32_t>(u >> 32);
}

// Reading replaces the graph, keeping the newest samples when the file holds more than fit.
bool SerializeGraph(CPlayDataSerializer& s, std::deque<int32_t>& graph) {
    uint64_t g = graph.size();
    if (!s.SerializeCount(g, 4)) return false;
    if (!s.IsReading()) {
        for (int32_t& sample : graph) s.Serialize(sample);
        return s.Good();
    }
    graph.clear();
    for (uint64_t i = 0; i < g; ++i) {
        int32_t sample = 0;
        s.Serialize(sample);
        if (!s.Good()) return false;
        graph.push_back(sample);
        if (graph.size() > CDataCounter::kGraphCapacity) graph.pop_front();
    }
    return true;
}

}  // namespace

bool SerializeDataCounter(CPlayDataSerializer& s, CDataCounter& d) {
    s.Serialize(d.totalGames);
    s.Serialize(d.gamesSinceBonus);
    s.Serialize(d.medalsIn);
    s.Serialize(d.medalsOut);
    s.Serialize(d.payoutRate);
    for (int32_t* v : {&d.payoutRateX10, &d.lastGameMode, &d.lastBonus, &d.graphCountdown}) s.Serialize(*v);
    s.Serialize(d.bonusPending);
    return s.Good() && SerializeGraph(s, d.graph) &&
           SerializeList(s, d.bonusHistory, kBonusRecordMinBytes, SerializeBonusRecord) &&
           SerializeList(s, d.modeCounts, 8, SerializeModeCount);
}

//----------------------------------------------------------------------------------------------
// [SECTION] Reels and stop history
//----------------------------------------------------------------------------------------------
bool SerializeReels(CPlayDataSerializer& s, std::vector<CReel>& reels) {
    int32_t count = static_cast<int32_t>(reels.size());
    s.Serialize(count);
    if (!s.Good()) return false;
    if (count < 0 || static_cast<size_t>(count) > reels.size()) {
        kit::LogFormat("セーブデータのリール数%dがリール数%zuと合いません。", count, reels.size());
        return s.Fail();
    }
    for (int32_t i = 0; i < count; ++i) {
        CReel& reel = reels[static_cast<size_t>(i)];
        int32_t p = reel.PositionIndex();
        float atPress = reel.PositionAtPress();
        s.Serialize(p);
        s.Serialize(atPress);
        if (!s.Good()) return false;
        if (s.IsReading()) reel.RestoreAt(static_cast<uint32_t>(p), atPress);
    }
    return true;
}

namespace {

// n, then n pairs (stop position, slip) in reel order, then bet and first-stopped reel. Files of
// version 1 hold the stop positions only; their records read with slips 0.
void SerializeStopRecord(CPlayDataSerializer& s, CStopHistoryRecord& record) {
    const bool withSlips = s.Version() >= 2;
    int32_t n = static_cast<int32_t>(record.stopPositions.size());
    s.Serialize(n);
    if (!s.Good()) return;
    if (s.IsReading()) {
        if (n < 0 || static_cast<uint64_t>(n) > s.Remaining() / (withSlips ? 8 : 4)) {
            s.Fail();
            return;
        }
        record.stopPositions.assign(static_cast<size_t>(n), -1);
        record.slips.assign(static_cast<size_t>(n), 0);
    }
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        s.Serialize(record.stopPositions[i]);
        if (!withSlips) continue;
        int32_t slip = i < record.slips.size() ? record.slips[i] : 0;
        s.Serialize(slip);
        if (s.IsReading()) record.slips[i] = slip;
    }
    s.Serialize(record.bet);
    s.Serialize(record.firstStoppedReel);
}

}  // namespace

bool SerializeStopHistory(CPlayDataSerializer& s, CStopHistory& history) {
    std::deque<CStopHistoryRecord> records = history.Records();
    const bool good = SerializeList(s, records, 3 * 4, SerializeStopRecord);
    if (s.IsReading()) history.Restore(std::move(records));  // what was read, also when it failed
    return good;
}

//----------------------------------------------------------------------------------------------
// [SECTION] Timers and variables
//----------------------------------------------------------------------------------------------
bool SerializeTimers(CPlayDataSerializer& s, CEffectTimingManager& timings) {
    std::vector<std::string> names;
    if (!s.IsReading()) names = timings.runningUserTimerNames();
    int32_t t = static_cast<int32_t>(names.size());
    s.Serialize(t);
    if (!s.Good()) return false;
    if (s.IsReading()) {
        if (t < 0 || static_cast<uint64_t>(t) > s.Remaining() / 8) return s.Fail();
        names.resize(static_cast<size_t>(t));
    }
    for (std::string& name : names) {
        s.Serialize(name);
        if (!s.Good()) return false;
        if (s.IsReading())
            timings.addPendingRestart(name);  // started by the next tick, dropped there if unknown
    }
    return true;
}

bool SerializeVariables(CPlayDataSerializer& s, CEffectVarManager& vars) {
    std::vector<std::pair<std::string, int32_t>> saved;
    if (!s.IsReading()) {
        try {
            saved = vars.savedVariables();
        } catch (const ErrUndeclaredVar& e) {
            e.report();
            return s.Fail();
        }
    }
    uint64_t v = saved.size();
    if (!s.SerializeCount(v, 8 + 4)) return false;
    if (!s.IsReading()) {
        for (auto& [name, value] : saved) {
            s.Serialize(name);
            s.Serialize(value);
        }
        return s.Good();
    }
    for (uint64_t i = 0; i < v; ++i) {
        std::string name;
        int32_t value = 0;
        s.Serialize(name);
        s.Serialize(value);
        if (!s.Good()) return false;
        try {
            vars.setVariable(name, value);
        } catch (const ErrUndeclaredVar& e) {
            e.report();
            kit::LogFormat("セーブデータの変数\"%s\"はエフェクトスクリプトにありません。", name.c_str());
            return s.Fail();
        }
    }
    return true;
}

//----------------------------------------------------------------------------------------------
// [SECTION] Collection
//----------------------------------------------------------------------------------------------
namespace {

// The recent list as entry ids, front first. Reading looks every id up among the entries.
bool SerializeRecent(CPlayDataSerializer& s, CReachCollection& c) {
    uint64_t k = c.recent.size();
    if (!s.SerializeCount(k, 4)) return false;
    if (!s.IsReading()) {
        for (size_t i : c.recent) {
            int32_t id = c.entries[i].number;
            s.Serialize(id);
        }
        return s.Good();
    }
    c.recent.clear();
    for (uint64_t i = 0; i < k; ++i) {
        int32_t id = 0;
        s.Serialize(id);
        if (!s.Good()) return false;
        const ReachCollectionEntry* entry = c.FindByNumber(id);
        if (entry == nullptr) {
            kit::LogFormat("セーブデータのコレクション番号%dがコレクションファイルにありません。", id);
            return s.Fail();
        }
        c.recent.push_back(static_cast<size_t>(entry - c.entries.data()));
    }
    while (c.recent.size() > CReachCollection::kRecentSize) c.recent.pop_back();
    return true;
}

}  // namespace

bool SerializeCollection(CPlayDataSerializer& s, CReachCollection& c) {
    uint64_t e = c.entries.size();
    s.Serialize(e);
    if (!s.Good()) return false;
    if (e != c.entries.size()) {
        kit::LogFormat("セーブデータのコレクション数%lluがコレクションファイルの%zu件と違います。",
                       static_cast<unsigned long long>(e), c.entries.size());
        return s.Fail();
    }
    for (ReachCollectionEntry& entry : c.entries) {
        s.Serialize(entry.count);
        s.Serialize(entry.firstTime);
        s.Serialize(entry.latestTime);
    }
    return s.Good() && SerializeRecent(s, c);
}

}  // namespace playdata

//----------------------------------------------------------------------------------------------
// [SECTION] The whole file
//----------------------------------------------------------------------------------------------
namespace {

// Every block in file order. The name of the block that failed, for the log, or null.
const char* SerializeFile(CPlayDataSerializer& s, CSlotMachine& core, CReachCollection& collection) {
    using namespace playdata;
    s.SerializeVersion();
    if (!s.Good()) return "バージョン";
    if (!SerializeSlotState(s, core.state)) return "スロット状態";
    if (!SerializeDataCounter(s, core.dataCounter)) return "データカウンタ";
    if (!SerializeReels(s, core.reels)) return "リール";
    if (!SerializeStopHistory(s, core.stopHistory)) return "停止履歴";
    if (!SerializeTimers(s, core.timings)) return "タイマー";
    if (!SerializeVariables(s, core.variables)) return "変数";
    if (!SerializeCollection(s, collection)) return "コレクション";
    return nullptr;
}

}  // namespace

namespace {

constexpr int32_t kDamagedNoteFrames = 300;  // five seconds

// "<file>.damaged-YYYYMMDD-HHMMSS" in local time (with "-2", "-3", ... when that name is taken).
std::string DamagedName(const std::string& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file + ".damaged-" + stamp;
    std::string name = base;
    std::error_code error;
    for (int n = 2; std::filesystem::symlink_status(name, error).type() != std::filesystem::file_type::not_found; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// A save file that cannot be read gives a fresh start; the file itself is kept aside so that the
// first save of the fresh start does not overwrite it.
void MoveDamagedAside(const std::string& file) {
    const std::string aside = DamagedName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        kit::LogFormat("The damaged save file \"%s\" could not be moved aside (%s): it will be overwritten.",
                       file.c_str(), error.message().c_str());
        return;
    }
    kit::LogFormat("The save file \"%s\" is damaged: it was moved to \"%s\" and the game starts afresh.",
                   file.c_str(), aside.c_str());
    kit::ShowNote(_("The save file was damaged: kept aside, new start."), kDamagedNoteFrames);
}

}  // namespace

PlayDataLoad LoadPlayData(CSlotMachine& core, CReachCollection& collection, const std::string& directory) {
    CPlayDataReader r;
    const std::string file = directory + r.path;
    // Only a regular file of the folder itself is read: not a link, a fifo or a folder.
    const int fd = kit::PlayDataOpenRead(file);
    if (fd < 0) {
        if (errno == ENOENT) return PlayDataLoad::kNoFile;
        const int cause = errno;
        RaiseFatalError(kit::Format(_("The save file %s is not a plain file (a link, a folder or a pipe): move it away."), file.c_str()),
                        cause == ELOOP || cause == EINVAL ? 0 : cause);
        return PlayDataLoad::kFailed;
    }
    ::close(fd);
    // No file or an empty one: a fresh start. A bad byte sum (a file cut short, a byte changed):
    // a fresh start, the damaged file kept aside.
    if (!r.Open(file) || r.Remaining() == 0) return PlayDataLoad::kNoFile;
    if (!r.ByteSumIsZero()) {
        MoveDamagedAside(file);
        return PlayDataLoad::kNoFile;
    }

    CPlayDataSerializer s(r);
    const char* failed = SerializeFile(s, core, collection);
    if (failed != nullptr) {
        kit::LogFormat("セーブデータ\"%s\"の%sが読み込めませんでした。", file.c_str(), failed);
        RaiseFatalError(kit::Format(_("The save file %s does not fit this machine: move it away to start afresh."), file.c_str()));
        return PlayDataLoad::kFailed;
    }
    // Values the machine could never have written fail the start like an unreadable file: the
    // game quits and the file stays as it is, for the player to keep or remove.
    const std::string outOfRange = FindOutOfRangeField(core);
    if (outOfRange.empty()) return PlayDataLoad::kLoaded;
    kit::LogFormat("セーブデータ\"%s\"の%sが範囲外です。", file.c_str(), outOfRange.c_str());
    RaiseFatalError(kit::Format(_("The save file %s holds values this machine cannot have written: move it away."), file.c_str()));
    return PlayDataLoad::kFailed;
}

bool SavePlayData(CSlotMachine& core, const CReachCollection& collection, const std::string& directory) {
    CPlayDataWriter& w = core.playDataWriter;
    const std::string file = directory + w.path;
    // A temporary of this process's own, made afresh: a link left under its name is replaced.
    const std::string temporary = kit::PlayDataTemporary(file);
    int cause = 0;
    const int fd = kit::PlayDataCreate(temporary);
    bool ok = fd >= 0;
    if (!ok) cause = errno;
    if (ok) ::close(fd);
    ok = ok && w.Open(temporary);
    if (ok) {
        CPlayDataSerializer s(w, playdata::kVersion);
        // Writing only reads the collection.
        errno = 0;
        ok = SerializeFile(s, core, const_cast<CReachCollection&>(collection)) == nullptr;
        ok = w.Close() && ok;
        if (!ok) cause = errno;
    } else if (cause == 0) {
        cause = errno;
    }
    // The new bytes reach the disk before the rename, so that a power loss never leaves an
    // empty file under the save's name; the folder is synced after it so that the rename lasts.
    if (ok && kit::FileSync(temporary.c_str()) != 0) {
        ok = false;
        cause = errno;
    }
    if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
        ok = false;
        cause = errno;
    }
    if (ok) kit::FileSync(directory.c_str());  // some file systems cannot sync a folder: best effort
    if (!ok) {
        std::error_code error;
        if (fd >= 0) std::filesystem::remove(temporary, error);
        kit::LogFormat("セーブデータ\"%s\"が書き込めませんでした。", file.c_str());
        RaiseFatalError(kit::Format(_("Your play could not be saved to %s, so the game ends here."), file.c_str()), cause);
    }
    return ok;
}

void RemovePlayData(const std::string& directory) {
    std::error_code error;
    const std::string file = directory + CPlayDataWriter().path;
    std::filesystem::remove(file, error);
    std::filesystem::remove(kit::PlayDataTemporary(file), error);
}
