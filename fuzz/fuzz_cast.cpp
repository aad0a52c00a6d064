// The cast file: the table is read for the fixture machine's three reels and, when it loads,
// evaluated and reach-checked with the reels stopped where the first input bytes say.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "slot/CastReaderFromCSV.h"
#include "slot/CastTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    CSlotMachine* core = &fuzz::MachineWithReels();
    CCastReaderFromCSV reader;
    reader.text.assign(reinterpret_cast<const char*>(data), size);
    CCastTable casts;
    if (!casts.Load(reader, static_cast<int32_t>(core->reels.size()))) return 0;
    std::vector<CReel> reels = core->reels;
    CSlotState state;
    for (size_t k = 0; k < 8; ++k) {
        for (size_t r = 0; r < reels.size(); ++r) {
            const uint8_t pick = size > 0 ? data[(k * reels.size() + r) % size] : 0;
            if (k == 7 && r == 0) {
                reels[r].TurnAt(pick);  // one reel still turning
            } else {
                reels[r].RestoreAt(pick, 0.0f);
            }
        }
        state.betNum = 1 + static_cast<int32_t>(k % 3);
        state.gameMode = static_cast<int32_t>(k % 2);
        casts.ResetGame();
        casts.Evaluate(reels, state);
        casts.ReachCheck(reels, state);
        ApplyReplay(casts.PayoutAmount(), state);
    }
    return 0;
}
