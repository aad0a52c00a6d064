// The font data file: read, and when a font loads, text drawn and measured with it.
#include <cstdint>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    std::ofstream("fuzz.font", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const int32_t font = kit::LoadFont("fuzz.font", 0);
    if (font == -1) return 0;
    static const int32_t screen = kit::MakeScreen(256, 256, 1);
    kit::SetDrawTarget(screen);
    kit::DrawTextWithFont(4, 4, "BET 3 リール\n払い出し", 0xFFFFFF, font, 0x000000, 0);
    kit::DrawTextWithFont(200, 4, "縦書き", 0xFFFFFF, font, 0x000000, 1);
    kit::GetTextWidth("WIDTH", 5, font, 0);
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::ReleaseHandle(font);
    return 0;
}
