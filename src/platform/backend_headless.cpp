// Placeholder until the headless backend lands.
#include "platform/kit_internal.h"
namespace kit::detail {
namespace {
class HeadlessBackend : public IBackend {
public:
    bool Init(const WindowConfig&) override { return true; }
    void Shutdown() override {}
    bool ProcessMessages() override { return true; }
    void Present(const Surface&) override { ++frame_; }
    int64_t NowMs() override { return frame_ * 1000 / 60; }
    bool GetKeys(uint8_t keys[256]) override { for (int i = 0; i < 256; ++i) keys[i] = 0; return true; }
    std::vector<TouchPoint> GetTouches() override { return {}; }
    void SetTitle(const std::string&) override {}
    uint32_t RandomSeed() override { return 1; }
    void OnSoundCall(const char*, int32_t, int32_t) override {}
private:
    int64_t frame_ = 0;
};
}
std::unique_ptr<IBackend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }
}
