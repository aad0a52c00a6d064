// The fatal-error screen.
#include "app/FatalError.h"

#include <algorithm>
#include <cstring>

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

// The columns a character takes at the default font's size: one for ASCII and the other narrow
// letters, two for the Japanese ones (a lead byte of three or more bytes).
int32_t Columns(unsigned char lead) { return lead >= 0xE0 ? 2 : 1; }

// The end of the longest start of `text` that fits kLineColumns, at a character's edge.
size_t FittingEnd(const std::string& text) {
    size_t end = 0;
    int32_t columns = 0;
    while (end < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[end]);
        if (columns + Columns(lead) > kLineColumns) break;
        columns += Columns(lead);
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return end;
}

// `text` as lines of at most kLineColumns, broken at spaces (a word longer than a line, a long
// path or a Japanese sentence, between any two characters).
void AddWrapped(const std::string& text, std::vector<std::string>& lines) {
    std::string rest = text;
    while (true) {
        const size_t end = FittingEnd(rest);
        if (end == rest.size()) break;
        size_t cut = rest.rfind(' ', end);
        if (cut == std::string::npos || cut == 0) cut = end;
        lines.push_back(rest.substr(0, cut));
        rest.erase(0, rest[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(rest);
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
