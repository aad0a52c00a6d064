#include "render/EffectScriptCheck.h"

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"
#include "platform/kit.h"
#include "render/EffectData.h"
#include "render/ReadEffectDataFromCSV.h"
#include "slot/SlotMachine.h"

namespace {

// What the script holds, for the summary: "12 image, 30 setValue, ...".
std::string CommandCounts(const CEffectData& data) {
    std::string text;
    for (size_t k = 0; k < kEffectCommandKindCount; ++k) {
        const auto kind = static_cast<EffectCommandKind>(k);
        const size_t n = data.CountOf(kind);
        if (n == 0) continue;
        text += (text.empty() ? "" : ", ") + std::to_string(n) + " " + EffectCommandKindName(kind);
    }
    return text;
}

void WaitForBackgroundLoads() {
    while (kit::GetPendingLoadCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

EffectScriptCheckResult CheckLoadedMachine(CDataList& table, EffectScriptCheckResult r) {
    CGetSysDataFromCSV sysData;
    sysData.LoadFromHandle(table.GetHandle(0));

    CSlotMachine core;
    if (!LoadReelSet(table, sysData, core.reels, core.reelWorkScreen)) {
        r.summary = "the reels could not be read (the lines above say why); the effect script needs them";
        return r;
    }
    core.timings.init(static_cast<int32_t>(core.reels.size()));
    core.ResetState();
    core.stateExport.Declare(core.variables);

    const uint32_t index = sysData.GetIndex("effect");
    if (index == CGetSysDataFromCSV::kNotDefined) {
        r.summary = "the system data names no effect script (\"#sysData,effect,<IndexNo>\")";
        return r;
    }
    CReadEffectDataFromCSV reader;
    reader.LoadFromHandle(table.GetHandle(index));
    if (reader.text.empty()) {
        r.summary = "the effect script (IndexNo " + std::to_string(index) + ") is missing or empty";
        return r;
    }
    CEffectData data(core.variables);
    r.ok = reader.read(data, core.variables, core.timings, core);
    r.commandCount = data.commands.size();
    if (r.ok) {
        const std::string counts = CommandCounts(data);
        r.summary = "ok: " + std::to_string(r.commandCount) + " commands" +
                    (counts.empty() ? "" : " (" + counts + ")") + ", " +
                    std::to_string(data.colors.colorData.size()) + " colour maps";
    } else {
        r.summary = "line " + std::to_string(reader.lineNumber) + " (" + reader.lineCommand + ") is illegal";
        if (reader.numberFailed)
            r.summary += ": a number column there is not a decimal integer in the 32-bit range";
    }
    return r;
}

}  // namespace

EffectScriptCheckResult CheckEffectScript(const std::string& launchList) {
    kit::DiagnosticCollector log;
    EffectScriptCheckResult r;
    CDataList table;
    if (!table.LoadLaunchList(launchList)) {
        WaitForBackgroundLoads();
        table.ReleaseAll();
        r.summary = "the launch list " + launchList + " could not be read (the lines above say why)";
        r.diagnostics = log.Take();
        return r;
    }
    WaitForBackgroundLoads();
    r.resourcesOk = table.CheckLoaded();
    r = CheckLoadedMachine(table, r);
    table.ReleaseAll();
    r.diagnostics = log.Take();
    return r;
}
