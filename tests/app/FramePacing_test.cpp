// The frame loop's pacing under fast-forward: of the frames run, which are composed and shown
// (every Nth at N game frames per frame shown, and every frame a screenshot is taken of).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameLoop.h"
#include "app/GameModeBase.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "support/TestWorkDir.h"

struct CGameLoopTestAccess {
    static bool StartFrame(const IGameModeBase* mode, int32_t& unshown) {
        return CGameLoop_S::StartFrame(mode, unshown);
    }
    static void EndFrame(bool shown) { CGameLoop_S::EndFrame(shown, false); }
};

namespace {

// A mode that only says how many game frames it runs per frame shown.
class PacedMode : public IGameModeBase {
public:
    explicit PacedMode(int32_t perShown) : perShown_(perShown) {}
    int32_t FramesPerShownFrame() const override { return perShown_; }

protected:
    const char* LaunchListPath() const override { return ""; }
    const Messages& GetMessages() const override {
        static constexpr Messages kMessages = {"", "", ""};
        return kMessages;
    }
    std::unique_ptr<IGameStateBase> MakeMainState() override { return nullptr; }

private:
    int32_t perShown_;
};

TEST(FramePacing, FastForwardShowsOneFrameInNAndEveryWatchedFrame) {
    struct Case {
        const char* what;
        int32_t perShown;
        std::vector<int64_t> watched;  // frames a screenshot is taken of
        const char* shown;             // per frame run: 'x' shown, '.' run unshown
    };
    const Case cases[] = {
        {"normal speed", 1, {}, "xxxxxxxx"},
        {"2x", 2, {}, ".x.x.x.x"},
        {"4x", 4, {}, "...x...x...x"},
        {"8x", 8, {}, ".......x.......x"},
        {"a watched frame is shown and the count starts again from it", 4, {1, 7}, ".x...x.x...x"},
        {"a factor below 1 is normal speed", 0, {}, "xxxx"},
    };
    const std::string shot = testsupport::WorkDir() + "/pacing.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit::headless::ResetOptions();
        for (int64_t frame : c.watched) kit::headless::AddScreenshot(frame, shot);
        kit::SelectBackend(kit::Backend::Headless);
        ASSERT_EQ(kit::KitInit(), 0);
        const PacedMode mode(c.perShown);
        const int64_t presentedBefore = kit::GetPresentedFrameCount();
        int32_t unshown = 0;
        std::string shown;
        for (size_t frame = 0; frame < std::char_traits<char>::length(c.shown); ++frame) {
            const bool show = CGameLoopTestAccess::StartFrame(&mode, unshown);
            CGameLoopTestAccess::EndFrame(show);
            shown += show ? 'x' : '.';
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(kit::GetPresentedFrameCount() - presentedBefore,
                  int64_t(std::count(shown.begin(), shown.end(), 'x')));
        kit::SetFixedFrameTime(0);
        kit::SetCompositionSkipped(0);
        kit::KitEnd();
    }
    std::remove(shot.c_str());
}

}  // namespace
