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

// Blocks the calling thread, looking once per millisecond, until the kit counts no pending load.
void WaitForBackgroundLoads() {
    while (kit::GetPendingLoadCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

EffectScriptCheckResult CheckLoadedMachine(CDataList& table, EffectScriptCheckResult r) {
    CGetSysDataFromCSV sysData;
    sysData.LoadFromHandle(table.GetHandle(0));

    CSlotMachine core;
    if (!LoadReelSet(table, sysData, core.reels, core.reelWorkScreen)) {
        r.summary = _("the reels could not be read (the lines above say why); the effect script needs them");
        return r;
    }
    core.timings.init(static_cast<int32_t>(core.reels.size()));
    core.ResetState();
    core.stateExport.Declare(core.variables);

    const uint32_t index = sysData.GetIndex("effect");
    if (index == CGetSysDataFromCSV::kNotDefined) {
        r.summary = _("the system data names no effect script (\"#sysData,effect,<IndexNo>\")");
        return r;
    }
    CReadEffectDataFromCSV reader;
    reader.LoadFromHandle(table.GetHandle(index));
    if (reader.text.empty()) {
        r.summary = kit::Format(_("the effect script (IndexNo %u) is missing or empty"),
                                static_cast<unsigned>(index));
        return r;
    }
    CEffectData data(core.variables);
    r.ok = reader.read(data, core.variables, core.timings, core);
    r.commandCount = data.commands.size();
    if (r.ok && CommandCounts(data).empty()) {
        r.summary =
            // TRANSLATORS: the verdict of the check ("ok" stays as it is).
            kit::Format(_("ok: %zu commands, %zu colour maps"), r.commandCount, data.colors.colorData.size());
    } else if (r.ok) {
        // TRANSLATORS: the verdict of the check ("ok" stays as it is); the list in parentheses counts the
        // commands by their names in the script ("12 image, 30 setValue"), which stay as they are.
        r.summary = kit::Format(_("ok: %zu commands (%s), %zu colour maps"), r.commandCount,
                                CommandCounts(data).c_str(), data.colors.colorData.size());
    } else if (reader.numberFailed) {
        r.summary =
            // TRANSLATORS: %s is the command in column 0 of the script's line.
            kit::Format(_("line %d (%s) is illegal: a number column there is not a decimal integer in "
                          "the 32-bit range"),
                        reader.lineNumber, reader.lineCommand.c_str());
    } else {
        // TRANSLATORS: %s is the command in column 0 of the script's line.
        r.summary = kit::Format(_("line %d (%s) is illegal"), reader.lineNumber, reader.lineCommand.c_str());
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
        r.summary = kit::Format(_("the launch list %s could not be read (the lines above say why)"),
                                launchList.c_str());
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
