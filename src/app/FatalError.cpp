// The fatal-error screen.
#include "app/FatalError.h"

#include <algorithm>
#include <cstring>

#include "app/ScreenText.h"
#include "cli/TextColumns.h"
#include "platform/kit.h"

namespace {

struct Raised {
    bool set = false;
    std::string what;
    std::string cause;
};

Raised& Current() {
    static Raised raised;
    return raised;
}

constexpr int32_t kScreenWidth = 1920;
constexpr int32_t kScale = 3;          // the default font at three times its size, as the notes
constexpr int32_t kMargin = 96;
constexpr int32_t kLineColumns = 60;  // narrow letters that fit the width at that size
constexpr uint32_t kTitleColour = 0xFF6060;
constexpr uint32_t kTextColour = 0xFFFFFF;

bool AnyKeyDown() {
    uint8_t keys[256] = {};
    if (kit::GetKeyboardState(keys) != 0) return false;
    return std::any_of(std::begin(keys), std::end(keys), [](uint8_t k) { return k != 0; });
}

// The lines drawn at the default font's size into one screen, then scaled onto the back buffer.
void DrawLines(const std::vector<std::string>& lines, int32_t& screen) {
    const int32_t lineHeight = kit::GetDefaultFontSize() + 6;
    const int32_t width = (kScreenWidth - 2 * kMargin) / kScale;
    const int32_t height = lineHeight * int32_t(lines.size()) + 8;
    if (screen < 0) screen = kit::MakeScreen(width, height, 0);
    if (screen < 0) return;
    kit::SetDrawTarget(screen);
    kit::ClearDrawTarget();
    for (size_t i = 0; i < lines.size(); ++i) {
        kit::DrawText(0, 4 + int32_t(i) * lineHeight, lines[i].c_str(), i == 0 ? kTitleColour : kTextColour);
    }
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::ClearDrawTarget();
    kit::SetBlendMode(kit::kBlendNone, 255);
    kit::SetScaleFilter(kit::kFilterBilinear);
    kit::DrawImagePartScaled(kMargin, kMargin, kMargin + width * kScale, kMargin + height * kScale, 0, 0, width,
                             height, screen, 0);
}

// `text` as lines of at most kLineColumns (cli::DisplayWidth: a Japanese character takes two).
void AddWrapped(const std::string& text, std::vector<std::string>& lines) {
    const auto columns = [](const std::string& line) { return static_cast<int32_t>(cli::DisplayWidth(line)); };
    for (std::string& line : screentext::Wrap(text, kLineColumns, columns)) lines.push_back(std::move(line));
}

}  // namespace

void RaiseFatalError(const std::string& what, int errnoCause) {
    Raised& r = Current();
    const std::string cause = errnoCause != 0 ? std::strerror(errnoCause) : "";
    kit::LogText((cause.empty() ? what : what + " (" + cause + ")").c_str());
    if (r.set) return;
    r = {true, what, cause};
}

bool FatalErrorRaised() { return Current().set; }

void ClearFatalError() { Current() = {}; }

std::vector<std::string> FatalErrorLines(bool pointToLog) {
    const Raised& r = Current();
    std::vector<std::string> lines{_("The game has to stop.")};
    AddWrapped(r.set ? r.what : _("An error stopped the game."), lines);
    if (!r.cause.empty()) AddWrapped(kit::Format(_("Cause: %s"), r.cause.c_str()), lines);
    lines.push_back("");
    if (pointToLog) {
        const std::string folder = kit::GetPlayDataFolder();
        AddWrapped(folder == "." ? std::string(_("log.txt in the machine folder says more."))
                                 : kit::Format(_("log.txt in %s says more."), folder.c_str()),
                   lines);
    }
    lines.push_back(_("Press any key to close."));
    return lines;
}

void ShowFatalErrorScreen(bool pointToLog) {
    const std::vector<std::string> lines = FatalErrorLines(pointToLog);
    int32_t screen = -1;
    kit::ShowNote("", 0);
    kit::SetCompositionSkipped(0);
    kit::SetFixedFrameTime(0);
    // A key still held from the game (the one that led here) does not close the screen: only a
    // key pressed after it opened does.
    bool released = !AnyKeyDown();
    while (kit::ProcessWindowMessages() == 0) {
        DrawLines(lines, screen);
        kit::PresentFrame();
        const bool down = AnyKeyDown();
        if (down && released) break;
        if (!down) released = true;
    }
    if (screen >= 0) kit::ReleaseHandle(screen);
}
