// Placeholder until text lands.
#include "platform/kit_internal.h"
namespace kit {
int32_t LoadFont(const char*, int32_t) { return -1; }
int32_t DrawTextWithFont(int32_t, int32_t, const char*, uint32_t, int32_t, uint32_t, int32_t) { return -1; }
int32_t GetTextWidth(const char*, int32_t, int32_t, int32_t) { return -1; }
int32_t DrawText(int32_t, int32_t, const char*, uint32_t, uint32_t) { return 0; }
int32_t DrawTextFormat(int32_t, int32_t, uint32_t, const char*, ...) { return 0; }
int32_t GetDefaultFontSize() { return 16; }
}
