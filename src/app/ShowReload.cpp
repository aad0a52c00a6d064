#include "app/ShowReload.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include <unistd.h>

#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"
#include "data/ReadDataListGeterFromCSV.h"
#include "effect/EffectTimingManager.h"
#include "effect/EffectVarManager.h"
#include "effect/ErrClass.h"
#include "platform/kit.h"
#include "render/EffectData.h"
#include "render/ReadEffectDataFromCSV.h"
#include "slot/SlotMachine.h"
#include "slot/SlotStateExport.h"

namespace {

// The diagnostics collected since the last call, in the checker's form; those without a file
// of their own are placed in `fallback`.
void TakeMessages(kit::DiagnosticCollector& log, const std::string& fallback, std::vector<std::string>& messages) {
    for (kit::Diagnostic& d : log.Take()) {
        if (d.file.empty()) d.file = fallback;
        messages.push_back(kit::FormatWithSeverity(d));
    }
}

// The digest of a file's bytes on disk now, read in chunks: a core file of hundreds of megabytes
// costs a pass over it, not a copy kept for the whole game.
CShowReload::FileDigest DigestOf(const std::string& path) {
    CShowReload::FileDigest digest;
    const int fd = kit::OpenForReading(path.c_str());
    if (fd < 0) return digest;
    digest.size = 0;
    char chunk[65536];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            digest.hash = (digest.hash ^ static_cast<uint8_t>(chunk[i])) * 0x100000001b3ULL;  // FNV-1a
        }
        digest.size += n;
    }
    ::close(fd);
    return digest;
}

std::string EntryPath(const CDataList& table, uint32_t indexNo) {
    if (indexNo >= table.GetCount()) return {};
    const DataListEntry& entry = table.GetEntry(indexNo);
    return entry.type == kDataCopy ? std::string() : entry.name;
}

// The slot core's files: the reel, lottery, cast and control files and every strip file the
// reel file names, each as the digest of its bytes on disk now.
std::vector<CShowReload::FileDigest> CoreFileDigests(const CDataList& table, CGetSysDataFromCSV& sysData) {
    std::vector<CShowReload::FileDigest> contents;
    for (const char* key : {"reelCha", "flags", "cast", "control"})
        contents.push_back(DigestOf(EntryPath(table, sysData.GetIndex(key))));
    IReadCSVBase reels;
    reels.LoadFromHandle(table.GetHandle(sysData.GetIndex("reelCha")));
    std::vector<std::string> fields;
    while (!reels.IsEnd()) {
        fields.clear();
        reels.SplitLine(fields);
        if (fields.size() < 3 || fields[0] != "#O") continue;
        int32_t strip = -1;
        IReadCSVBase::StringToInt(fields[2], strip);
        contents.push_back(DigestOf(EntryPath(table, static_cast<uint32_t>(strip))));
    }
    return contents;
}

CShowReload::FileStamp StampOf(const std::string& path) {
    std::error_code ec;
    CShowReload::FileStamp stamp;
    stamp.size = std::filesystem::file_size(path, ec);
    if (ec) return {};
    stamp.time = std::filesystem::last_write_time(path, ec);
    stamp.exists = !ec;
    return stamp;
}

// Pictures, sounds and fonts can be kept when their file did not change; data files are always
// opened afresh (the script among them).
bool Keepable(const DataListEntry& fresh, const CDataList& running, size_t i,
              const std::vector<CShowReload::FileStamp>& stamps) {
    if (fresh.type != kDataImage && fresh.type != kDataSound && fresh.type != kDataPixelImage &&
        fresh.type != kDataFont)
        return false;
    if (i >= running.GetCount() || i >= stamps.size()) return false;
    const DataListEntry& old = running.GetEntry(i);
    return old.type == fresh.type && old.name == fresh.name && old.soundKeepMode == fresh.soundKeepMode &&
           old.handle != -1 && stamps[i].exists && StampOf(fresh.name) == stamps[i];
}

// Every entry of the launch list, loaded (the frame waits for it), or kept from the
// running table (`kept` gets their handles). False with the reasons.
bool LoadTable(const std::string& launchList, CDataList& table, const CDataList& running,
               const std::vector<CShowReload::FileStamp>& stamps, std::vector<int32_t>& kept,
               kit::DiagnosticCollector& log, std::vector<std::string>& messages) {
    table.SetListFile(launchList);
    table.SetConfined(true);
    CReadDataListGeterFromCSV reader;
    std::vector<DataListEntry> entries;
    bool ok = reader.LoadFromFile(launchList) && reader.GetDataList(entries);
    if (ok) {
        for (size_t i = 0; i < entries.size(); ++i) {
            const DataListEntry& entry = entries[i];
            if (Keepable(entry, running, i, stamps)) {
                table.Adopt(running.GetEntry(i));
                kept.push_back(running.GetEntry(i).handle);
            } else {
                ok = table.LoadAll({entry}) && ok;
            }
        }
        // The entries the list loads in the background load on the kit's worker meanwhile, as at
        // the game's start; the frame waits for them.
        while (kit::GetPendingLoadCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ok = table.CheckLoaded() && ok;
        for (size_t i = 0; ok && i < table.GetCount(); ++i) {
            const DataListEntry& entry = table.GetEntry(i);
            if (entry.handle == -1 && entry.type != kDataModel) {
                kit::ReportAt(launchList, entry.line,
                              kit::Format(_("IndexNo %zu: \"%s\" cannot be loaded"), i, entry.name.c_str()));
                ok = false;
            }
        }
    }
    TakeMessages(log, launchList, messages);
    if (!ok && messages.empty()) messages.push_back(launchList + ": error: " + _("the launch list cannot be read"));
    return ok;
}

// Reads the script of `table` into `data`; false with the game's lines in the checker's form.
bool ReadScript(const CDataList& table, CGetSysDataFromCSV& sysData, CEffectData& data,
                CEffectVarManager& vars, CEffectTimingManager& timings, CSlotMachine& core,
                kit::DiagnosticCollector& log, std::vector<std::string>& messages) {
    const uint32_t index = sysData.GetIndex("effect");
    const std::string path = EntryPath(table, index);
    CReadEffectDataFromCSV reader;
    reader.LoadFromHandle(table.GetHandle(index));
    if (reader.text.empty()) {
        messages.push_back((path.empty() ? std::string("effect") : path) + ": error: " +
                           _("the effect script is missing or empty"));
        return false;
    }
    if (reader.read(data, vars, timings, core)) return true;
    TakeMessages(log, path, messages);
    return false;
}

}  // namespace

// Drops, without releasing, every handle of `table` that `kept` holds: the other table owns it.
void ForgetKept(CDataList& table, const std::vector<int32_t>& kept) {
    for (size_t i = 0; i < table.GetCount(); ++i)
        if (std::find(kept.begin(), kept.end(), table.GetEntry(i).handle) != kept.end()) table.Forget(i);
}

std::vector<CShowReload::FileStamp> StampsOfList(const std::string& launchList) {
    CReadDataListGeterFromCSV reader;
    std::vector<DataListEntry> entries;
    std::vector<CShowReload::FileStamp> stamps;
    if (reader.LoadFromFile(launchList) && reader.GetDataList(entries))
        for (const DataListEntry& e : entries)
            stamps.push_back(e.type == kDataCopy ? CShowReload::FileStamp{} : StampOf(e.name));
    return stamps;
}

void CShowReload::RememberCoreFiles(const CDataList& table, CGetSysDataFromCSV& sysData) {
    coreFiles_ = CoreFileDigests(table, sysData);
    stamps_.clear();
    for (size_t i = 0; i < table.GetCount(); ++i) {
        const DataListEntry& e = table.GetEntry(i);
        stamps_.push_back(e.type == kDataCopy ? FileStamp{} : StampOf(e.name));
    }
}

ShowReloadResult CShowReload::Reload(const std::string& launchList, CDataList& table, CSlotMachine& core,
                                     std::unique_ptr<CEffectData>& effect) {
    const auto started = std::chrono::steady_clock::now();
    ShowReloadResult result;
    kit::DiagnosticCollector log;
    CDataList fresh;
    CGetSysDataFromCSV sysData;
    std::vector<int32_t> kept;
    // Stamped before loading, so that a file written during the load is loaded again next time.
    const std::vector<FileStamp> freshStamps = StampsOfList(launchList);
    bool ok = LoadTable(launchList, fresh, table, stamps_, kept, log, result.messages);
    if (ok) {
        sysData.LoadFromHandle(fresh.GetHandle(0));
        // The trial: the new script into stores of its own, beside the running show.
        CEffectVarManager trialVars(1);
        CSlotStateExport trialExport;
        trialExport.Declare(trialVars);
        CEffectTimingManager trialTimings;
        trialTimings.init(static_cast<int32_t>(core.reels.size()));
        CEffectData trial(trialVars);
        ok = ReadScript(fresh, sysData, trial, trialVars, trialTimings, core, log, result.messages);
    }
    if (ok) {
        // The swap: the same script read again, now into the slot core's stores.
        const std::vector<std::pair<std::string, int32_t>> kept = core.variables.savedVariables();
        effect.reset();
        core.variables.reset();
        core.stateExport = CSlotStateExport();
        core.stateExport.Declare(core.variables);
        core.timings.dropUserTimers();
        effect = std::make_unique<CEffectData>(core.variables);
        ReadScript(fresh, sysData, *effect, core.variables, core.timings, core, log, result.messages);
        for (const auto& [name, value] : kept) {
            try {
                core.variables.findVariable("$" + name);
                core.variables.setVariable(name, value);
            } catch (const ErrUndeclaredVar&) {
                // a variable the new script no longer declares
            }
        }
        table.Swap(fresh);
        stamps_ = freshStamps;
        result.swapped = true;
        result.restartNeeded = CoreFileDigests(table, sysData) != coreFiles_;
    }
    log.Take();
    ForgetKept(fresh, kept);  // the kept handles live on in the running table
    fresh.ReleaseAll();       // after a swap: the old show's handles
    result.wallMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
            .count();
    return result;
}
