// The lottery file: the tables are read and, when they load, drawn from in every setting, bet
// and mode the first bytes pick.
#include <cstdint>

#include "FuzzSupport.h"
#include "slot/Randomizer.h"
#include "slot/SlotState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    CRandomizerReaderFromCSV reader;
    reader.text.assign(reinterpret_cast<const char*>(data), size);
    CRandomizer lottery;
    if (!lottery.Load(reader, 1)) return 0;
    CSlotState state;
    for (int32_t k = 0; k < 16; ++k) {
        state.set = k % 7;
        state.betNum = 1 + k % 3;
        state.gameMode = k % 4;
        state.nowRTMode = k % 3 - 1;
        lottery.Draw(state);
        lottery.FindBetRule(state.gameMode);
    }
    return 0;
}
