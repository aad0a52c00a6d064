// The headless driver's input script.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/headless.h"

// The same bytes serve as a whole script and as one key name. Results are ignored, so a parse
// error simply ends the run normally.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<kit::headless::InputEvent> events;
    std::string error;
    kit::headless::ParseInputScript(text, &events, &error);
    kit::headless::KeyCodeFromName(text);
    return 0;
}
