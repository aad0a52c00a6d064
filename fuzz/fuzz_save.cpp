// The save file: the input becomes "playData.sav" with its check byte fixed (so the fuzzer gets
// past the byte sum), and is loaded into the fixture machine as the slot game does at its start.
// A file that loads is then shown: the stop-history, bonus-history and collection pages are
// drawn and paged.
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "app/PlayDataFile.h"
#include "menu/MenuElements.h"
#include "menu/MenuManager.h"
#include "menu/ReachCollection.h"
#include "platform/kit.h"
#include "render/EffectData.h"
#include "slot/SlotMachine.h"

namespace {

void WriteWithCheckByte(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    uint8_t sum = 0;
    for (char c : bytes) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    bytes.push_back(static_cast<char>(static_cast<uint8_t>(256 - sum)));
    std::ofstream("playData.sav", std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    // A quarter of the screen: the pages clip, and a whole-screen page per draw is too slow under ASan.
    static const int32_t screen = kit::MakeScreen(960, 540, 0);
    CDataList& table = fuzz::MachineTable();
    CGetSysDataFromCSV& sysData = fuzz::MachineSysData();
    CSlotMachine core;
    CEffectData effect(core.variables);
    CReachCollection collection([] { return std::time_t{1700000000}; });
    core.collection = &collection;
    if (!core.LoadReels(table, sysData) || !core.LoadLottery(table, sysData, 1) ||
        !core.LoadCasts(table, sysData) || !core.timings.init(static_cast<int32_t>(core.reels.size()))) {
        __builtin_trap();
    }
    core.ResetState();
    if (!effect.load(table, sysData.GetIndex("effect"), core.timings, core) ||
        !collection.Load(table, static_cast<int32_t>(sysData.GetIndex("collection")),
                         static_cast<int32_t>(core.reels.size()))) {
        __builtin_trap();
    }

    WriteWithCheckByte(data, size);
    if (LoadPlayData(core, collection) != PlayDataLoad::kLoaded) return 0;

    CMenuManager menu([] { return 0; });
    menu.titleFont = table.GetHandle(sysData.GetIndex("menuTitleFont"));
    menu.dataFont = table.GetHandle(sysData.GetIndex("menuDataFont"));
    menu.dataFontMid = table.GetHandle(sysData.GetIndex("menuDataFontMid"));
    for (int32_t page : {kMenuPageReelHistory, kMenuPageBonusHistory, kMenuPageReachCollection}) {
        menu.OpenPage(page, table, core);
        for (int32_t key : {0, int32_t{kit::KEY_DOWN}, int32_t{kit::KEY_DOWN}, int32_t{kit::KEY_UP}}) {
            if (key != 0 && menu.page) menu.page->OnKey(key);
            menu.Draw(screen);
        }
    }
    return 0;
}
