#include "app/ScreenText.h"

#include "platform/kit.h"

namespace screentext {

void Draw(int32_t x, int32_t y, const std::string& text, uint32_t colour, int32_t font) {
    if (font >= 0) {
        kit::DrawScreenText(x, y, text.c_str(), colour, font, 0x000000);
    } else {
        kit::DrawText(x, y, text.c_str(), colour, 0x000000);
    }
}

int32_t Width(const std::string& text, int32_t font) {
    if (font < 0) return static_cast<int32_t>(text.size()) * kit::GetDefaultFontSize() / 2;
    return kit::GetScreenTextWidth(text.c_str(), static_cast<int32_t>(text.size()), font);
}

}  // namespace screentext
