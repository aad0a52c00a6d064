// Placeholder until picture loading lands.
#include "platform/kit_internal.h"
namespace kit {
int32_t LoadImage(const char*, int32_t) { return -1; }
int32_t LoadPixelImage(const char*) { return -1; }
int32_t GetPixel(int32_t, int32_t, int32_t, int32_t*, int32_t*, int32_t*, int32_t*) { return -1; }
int32_t DeletePixelImage(int32_t) { return -1; }
int32_t LoadModel(const char*) { return -1; }
int32_t CopyModel(int32_t) { return -1; }
int32_t DeleteModel(int32_t) { return -1; }
}
