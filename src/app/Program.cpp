// The start-up routine and the frame loop. For now the loop shows the kit demonstration.
#include "app/Program.h"

#include "app/KitDemo.h"
#include "platform/kit.h"

namespace {

void ConfigureKit(const ProgramOptions& options) {
    kit::SetStringEncoding(65001);
    kit::SetRunInBackground(1);
    kit::SetScreenMode(1920, 1080, 32, 60);
    kit::SetWindowed(1);
    kit::SetMultisampling(3, 2);
    if (options.halfSize) kit::SetWindowScale(0.5, -1.0);
}

// Runs frames until the window is closed or the demonstration ends; its last frame is shown.
void RunDemo() {
    CKitDemo demo;
    demo.Load();
    while (kit::ProcessWindowMessages() == 0) {
        if (kit::ClearDrawTarget() != 0) break;
        kit::ClearDebugText();
        const bool more = demo.Update();
        demo.Draw();
        kit::PresentFrame();
        if (!more) break;
    }
}

}  // namespace

int RunProgram(const ProgramOptions& options) {
    ConfigureKit(options);
    if (kit::KitInit() != 0) return -1;
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::SetDepthTest(1);
    kit::SetDepthWrite(1);
    kit::SetScaleFilter(kit::kFilterBilinear);
    RunDemo();
    kit::KitEnd();
    return 0;
}
