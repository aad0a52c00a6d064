// The effect script with its image, colour-map, sound and condition lines: read against the
// fixture machine (its reels, pictures and sounds), then, when it loads, run for a few frames
// while the reels turn, so that the commands it stored are executed too.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/kit.h"
#include "render/EffectData.h"
#include "render/ReadEffectDataFromCSV.h"
#include "slot/SlotMachine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    static const int32_t mainScreen = kit::MakeScreen(1920, 1080, 0);
    CDataList& table = fuzz::MachineTable();
    CSlotMachine core;
    if (!core.LoadReels(table, fuzz::MachineSysData())) __builtin_trap();
    core.timings.init(static_cast<int32_t>(core.reels.size()));
    core.ResetState();
    core.stateExport.Declare(core.variables);
    // The game allows 1 GiB of script screens; a lower limit keeps the runs fast.
    core.variables.setScreenMemoryLimit(int64_t{64} << 20);

    CEffectData effect(core.variables);
    CReadEffectDataFromCSV reader;
    reader.text.assign(reinterpret_cast<const char*>(data), size);
    if (!reader.read(effect, core.variables, core.timings, core)) return 0;
    core.timings.tick();
    for (int32_t frame = 0; frame < 6; ++frame) {
        if (frame == 1) {
            for (CReel& reel : core.reels) reel.Start();
        }
        core.timings.tick();
        core.MoveReels();
        core.stateExport.Export(core.variables, core.state, nullptr, core, 0);
        effect.RefreshTiming(core.timings);
        kit::SetDrawTarget(mainScreen);
        effect.run(table, core.timings, mainScreen);
        effect.sounds.serve(core.timings, table);
        kit::PresentFrame();  // the headless clock moves one frame on
    }
    kit::SetDrawTarget(kit::kBackBuffer);
    for (int32_t s = 0; s < 8; ++s) kit::StopSound(table.GetHandle(static_cast<uint32_t>(11 + s % 3)));
    return 0;
}
