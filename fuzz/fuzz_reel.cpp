// The reel file with its strip file: the input is the reel file's text, then "\n#STRIP\n", then
// the strip file's bytes. The strip file is entry 1 of the table ("#O,0,1,...").
// Reels that load are turned, stopped and restored a little.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "effect/EffectTimingManager.h"
#include "platform/kit.h"
#include "slot/Reel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    const auto [reelText, stripBytes] = fuzz::SplitInput(data, size, "\n#STRIP\n");
    fuzz::DataFiles files;
    files.Add("", stripBytes);
    files.Add("reelCha", reelText);
    if (!files.Load()) return 0;
    std::vector<CReel> reels;
    int32_t workScreen = -1;
    if (LoadReelSet(files.table, files.sysData, reels, workScreen)) {
        int32_t now = 1000;
        CEffectTimingManager timings([&now] { return now; });
        timings.init(static_cast<int32_t>(reels.size()));
        for (CReel& reel : reels) {
            reel.Update(timings);
            reel.Start();
            for (int32_t frame = 0; frame < 4; ++frame) {
                now += 500;
                timings.tick();
                reel.Update(timings);
                reel.SymbolAt(frame - 1);
            }
            reel.AcceptStop(reel.SymbolCount() - 1);
            now += 17;
            timings.tick();
            reel.Update(timings);
            reel.RestoreAt(0xFFFFFFFFu, 1.0f);
            reel.SymbolAt(1);
        }
    }
    if (workScreen != -1) kit::ReleaseHandle(workScreen);
    return 0;
}
