// The reel-control file: the records are read and checked for three reels.
#include <cstdint>

#include "FuzzSupport.h"
#include "slot/ReelController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    CReelController controller;
    controller.LoadFromBytes(data, size, 3);
    return 0;
}
