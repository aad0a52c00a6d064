// Placeholder until the compositor lands.
#include "platform/kit_internal.h"
namespace kit::detail {
namespace { std::unique_ptr<Surface> g_back; DrawState g_state; }
DrawState& CurrentDrawState() { return g_state; }
Surface* CurrentTarget() { return g_back.get(); }
Surface* BackBuffer() { return g_back.get(); }
void CreateBackBuffer(int32_t w, int32_t h) { g_back = std::make_unique<Surface>(w, h, false, PackRGBA(0, 0, 0, 255)); }
void ReleaseBackBuffer() { g_back.reset(); }
void DrawCoverageMask(Surface&, int32_t, int32_t, const uint8_t*, int32_t, int32_t, int32_t, uint32_t) {}
}
namespace kit {
int32_t MakeScreen(int32_t, int32_t, int32_t) { return -1; }
int32_t SetDrawTarget(int32_t) { return 0; }
int32_t GetDrawTarget() { return kBackBuffer; }
int32_t ClearDrawTarget() { return 0; }
int32_t ClearDrawTarget(int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t SetScaleFilter(int32_t) { return 0; }
int32_t SetBlendMode(int32_t, int32_t) { return 0; }
int32_t SetDrawBrightness(int32_t, int32_t, int32_t) { return 0; }
int32_t GetImageSize(int32_t, int32_t*, int32_t*) { return -1; }
int32_t DrawImage(int32_t, int32_t, int32_t, int32_t) { return -1; }
int32_t DrawImagePart(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return -1; }
int32_t DrawImagePartScaled(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return -1; }
int32_t DrawImagePartScaledF(float, float, float, float, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return -1; }
int32_t BlendImages(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return -1; }
int32_t DrawRectangle(int32_t, int32_t, int32_t, int32_t, uint32_t, int32_t) { return 0; }
int32_t DrawLine(int32_t, int32_t, int32_t, int32_t, uint32_t, int32_t) { return 0; }
}
