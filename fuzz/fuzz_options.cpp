// The player's options file: any text is read, and what it gives, written and read back, must
// give the same options without a problem (the writer's form is one the reader takes whole).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "app/PlayerOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const PlayerOptionsRead first = ParsePlayerOptions(text, "options.csv");
    const PlayerOptions kept = ClampedToRanges(first.options);
    if (!WritePlayerOptions(kept, "options.csv")) std::abort();
    const PlayerOptionsRead again = ReadPlayerOptions("options.csv");
    if (!again.problem.empty() || !(again.options == kept)) std::abort();
    return 0;
}
