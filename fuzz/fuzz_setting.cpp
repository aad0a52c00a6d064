// setting.csv, the player's choice of the machine's setting: any text is read, and what it
// gives, written and read back, must be the same choice.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "app/SettingChoice.h"

namespace {

bool Same(const SettingChoice& a, const SettingChoice& b) {
    return a.hidden == b.hidden && a.revealAfter == b.revealAfter && a.chosenAtGames == b.chosenAtGames &&
           a.revealed == b.revealed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    std::ofstream(kSettingChoiceFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const SettingChoice first = LoadSettingChoice(".");
    if (!SaveSettingChoice(first, ".")) std::abort();
    const SettingChoice again = LoadSettingChoice(".");
    if (!Same(first, again)) std::abort();
    RemoveSettingChoice(".");
    return 0;
}
