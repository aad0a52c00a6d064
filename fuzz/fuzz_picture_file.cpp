// Whole picture files as the game loads them: the input is written as a file whose name ends
// in .png, .jpg, .bmp or .tga (chosen by the input's last byte, so that TGA, which has no
// signature, is reached too) and loaded through kit::LoadImage, every format and every decoder
// path: the fast PNG decoder, libpng, SDL_image, the early-end checks and the decode budget. A
// loaded picture must have the size it says; the budget is small so that a claimed size costs
// no more than the fuzzer allows.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/decode_budget.h"
#include "platform/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    // Whatever the kit holds already stays charged; each input must give back all it took.
    static const int64_t left = (kit::detail::SetDecodedBudget(int64_t{256} << 20), kit::detail::DecodedBudgetLeft());
    static const char* const kEndings[] = {".png", ".jpg", ".bmp", ".tga"};
    const char* ending = kEndings[size == 0 ? 0 : data[size - 1] % 4];
    const std::string path = std::string("picture") + ending;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  std::streamsize(size));
    kit::SetAsyncLoading(0);
    const int32_t image = kit::LoadImage(path.c_str(), 0);
    if (image != -1) {
        int32_t width = 0, height = 0;
        if (kit::GetImageSize(image, &width, &height) != 0 || width <= 0 || height <= 0 ||
            width > kit::kMaxImageSide || height > kit::kMaxImageSide)
            std::abort();
        kit::ReleaseHandle(image);
    }
    if (kit::detail::DecodedBudgetLeft() != left) std::abort();
    return 0;
}
