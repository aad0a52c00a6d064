// The reach-pattern collection file: parsed, then checked against the fixture machine's reels
// stopped where the first input bytes say, and recorded.
#include <cstdint>

#include "FuzzSupport.h"
#include "menu/ReachCollection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    CSlotMachine* core = &fuzz::MachineWithReels();
    CReadReachCollectionFromCSV reader;
    reader.text.assign(reinterpret_cast<const char*>(data), size);
    CReachCollection collection([] { return std::time_t{1700000000}; });
    reader.Parse(collection);
    collection.SetRecording(true);
    for (size_t k = 0; k < 4; ++k) {
        for (size_t r = 0; r < core->reels.size(); ++r) {
            const uint8_t pick = size > 0 ? data[(k * 3 + r) % size] : 0;
            if (k == 3 && r == 1) {
                core->reels[r].TurnAt(pick);
            } else {
                core->reels[r].RestoreAt(pick, 0.0f);
            }
        }
        core->state.flagID = static_cast<int32_t>(k);
        collection.Check(*core, core->state);
        collection.Record(k % 2 == 0);
    }
    return 0;
}
