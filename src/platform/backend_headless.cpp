// The headless backend: no window, a virtual 60 Hz clock, scripted input, PNG screenshots and a
// record of every sound call. The controls are in headless.h.
//
// [SECTION] Clock and key names
// [SECTION] Input script parser
// [SECTION] Run state and options
// [SECTION] HeadlessBackend

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <utility>

#include "platform/headless.h"
#include "platform/kit_internal.h"
#include "platform/screenshot_png.h"

namespace kit::headless {

//--------------------------------------------------------------------------------------------
// [SECTION] Clock and key names
//--------------------------------------------------------------------------------------------
int64_t FrameTimeMs(int64_t frame) { return frame * 1000 / 60; }

namespace {

// Each key's name is its name in the kit's key list; a few keys also answer to a common alias.
constexpr std::pair<const char*, KeyCode> kKeyAliases[] = {
    {"ESC", KEY_ESCAPE}, {"BACKSPACE", KEY_BACK}, {"ENTER", KEY_RETURN}, {"LCTRL", KEY_LCONTROL}, {"RCTRL", KEY_RCONTROL},
};

// A DirectInput code given to two keys of the list would make one of them an alias by accident.
constexpr bool EveryKeyHasItsOwnCode() {
    constexpr int32_t codes[] = {
#define KIT_KEY_CODE(name, code, sdl, web) code,
        KIT_ENUMERATE_KEYS(KIT_KEY_CODE)
#undef KIT_KEY_CODE
    };
    bool seen[256] = {};
    for (int32_t code : codes) {
        // The range test stands before the lookup because the code is the index into seen. Code 0
        // is refused too, so a parsed key is never 0.
        if (code < 1 || code > 0xFF || seen[code]) return false;
        seen[code] = true;
    }
    return true;
}
static_assert(EveryKeyHasItsOwnCode(), "two keys share a DirectInput code in kit_keys.h (or one is out of 1-255)");

// Built once, on the first call. The key list goes in first and emplace leaves an existing name
// alone, so an alias can add a name but not redirect one from the list.
const std::map<std::string, int32_t>& KeyNames() {
    static const std::map<std::string, int32_t> names = [] {
        std::map<std::string, int32_t> m = {
#define KIT_KEY_NAME(name, code, sdl, web) {#name, KEY_##name},
            KIT_ENUMERATE_KEYS(KIT_KEY_NAME)
#undef KIT_KEY_NAME
        };
        for (const auto& [alias, code] : kKeyAliases) m.emplace(alias, code);
        return m;
    }();
    return names;
}

// Takes an optional minus and digits, nothing else. The limit of 18 characters keeps the value
// below 10^18, so the sum in the loop cannot overflow. On failure *out is left untouched.
bool ParseInt64(const std::string& s, int64_t* out) {
    if (s.empty() || s.size() > 18) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        v = v * 10 + (s[i] - '0');
    }
    *out = s[0] == '-' ? -v : v;
    return true;
}

}  // namespace

// Accepts a hex code or a key name in either case, and returns -1 for anything else. "0x1F" gives
// 1 * 16 + 15 = 31, while "0x0" and "0x100" fall outside 1-255. A bare "0x" is too short for the
// hex branch and fails as an unknown name.
int32_t KeyCodeFromName(const std::string& name) {
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        int32_t v = 0;
        for (size_t i = 2; i < name.size(); ++i) {
            const int c = std::tolower(static_cast<unsigned char>(name[i]));
            // Testing v before it grows bounds it at 255 * 16 + 15 = 4095, so a long run of digits
            // cannot overflow.
            if (!std::isxdigit(c) || v > 0xFF) return -1;
            v = v * 16 + (std::isdigit(c) ? c - '0' : c - 'a' + 10);
        }
        return v >= 1 && v <= 0xFF ? v : -1;
    }
    std::string upper = name;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    const auto it = KeyNames().find(upper);
    return it == KeyNames().end() ? -1 : it->second;
}

//--------------------------------------------------------------------------------------------
// [SECTION] Input script parser
//--------------------------------------------------------------------------------------------
namespace {

// Returns false in all cases, so that a parser branch can report and leave in one statement.
bool Fail(std::string* error, int line, const std::string& what) {
    if (error) *error = "line " + std::to_string(line) + ": " + what;
    return false;
}

}  // namespace

// Reads one event per line: a frame, an event name and its arguments. Events are collected in a
// local list and handed over at the end, so a bad line leaves *events as it was. Lines need not be
// in frame order, since SetInputScript sorts them afterwards.
bool ParseInputScript(const std::string& text, std::vector<InputEvent>* events, std::string* error) {
    static const std::map<std::string, std::pair<InputOp, int>> kOps = {
        {"down", {InputOp::Down, 1}},   {"up", {InputOp::Up, 1}},   {"press", {InputOp::Press, 1}},
        {"touch", {InputOp::Touch, 2}}, {"tap", {InputOp::Tap, 2}}, {"release", {InputOp::Release, 0}},
        {"close", {InputOp::Close, 0}},     {"wait", {InputOp::WaitBet, 1}},
    };
    std::vector<InputEvent> out;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    int64_t previousFrame = 0;
    int64_t latestFrame = 0;  // the latest frame of the lines since the last wait
    int32_t segment = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        const size_t hash = raw.find('#');
        // Cuts the comment off. A line left with no words is skipped but has been counted, so
        // error messages keep the file's line numbers.
        if (hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        InputEvent e;
        const bool relative = w[0][0] == '+';
        int64_t frame = 0;
        // A lone "+" leaves an empty string and fails in ParseInt64; "+-3" parses as -3 and is
        // refused by the sign test.
        if (!ParseInt64(relative ? w[0].substr(1) : w[0], &frame) || frame < 0) {
            return Fail(error, lineNo, "'" + w[0] + "' is not a frame number");
        }
        // The frame in which a wait ends is known only during the run, so an absolute number would
        // have no meaning after it.
        if (segment > 0 && !relative) {
            return Fail(error, lineNo, "after 'wait bet' a frame is relative to the one before (+N)");
        }
        // With "10 press ENTER" followed by "+5 press ENTER", the second event falls on frame 15.
        e.frame = relative ? previousFrame + frame : frame;
        e.segment = segment;
        if (w.size() < 2) return Fail(error, lineNo, "an event is missing after the frame");
        const auto op = kOps.find(w[1]);
        if (op == kOps.end()) {
            return Fail(error, lineNo,
                        "unknown event '" + w[1] + "' (down, up, press, touch, tap, release, close, wait)");
        }
        e.op = op->second.first;
        const size_t argc = size_t(op->second.second);
        if (w.size() != 2 + argc) {
            return Fail(error, lineNo, "'" + w[1] + "' takes " + std::to_string(argc) + " argument(s)");
        }
        // A wait also has one argument, so it must be caught here before the next branch reads
        // that argument as a key name.
        if (e.op == InputOp::WaitBet) {
            if (w[2] != "bet") return Fail(error, lineNo, "unknown wait '" + w[2] + "' (bet)");
            // Sorting by frame would otherwise move the wait ahead of a line written before it.
            // Equal frames are fine, because the sort is stable.
            if (e.frame < latestFrame) {
                return Fail(error, lineNo, "a wait may not come before an earlier line's frame");
            }
        } else if (argc == 1) {
            e.key = KeyCodeFromName(w[2]);
            if (e.key < 0) return Fail(error, lineNo, "unknown key '" + w[2] + "'");
        } else if (argc == 2) {
            int64_t x = 0, y = 0;
            if (!ParseInt64(w[2], &x) || !ParseInt64(w[3], &y) || x < INT32_MIN || x > INT32_MAX ||
                y < INT32_MIN || y > INT32_MAX) {
                return Fail(error, lineNo, "a touch needs two whole numbers, x and y");
            }
            e.x = int32_t(x);
            e.y = int32_t(y);
        }
        out.push_back(e);
        previousFrame = e.frame;
        latestFrame = std::max(latestFrame, e.frame);
        if (e.op == InputOp::WaitBet) {
            // The wait itself still belongs to the segment it closes; the lines after it form the
            // next one. Their frames count from 0 again, so "+3" right after a wait means three
            // frames after the wait ended.
            ++segment;
            previousFrame = latestFrame = 0;
        }
    }
    if (events) *events = std::move(out);
    return true;
}

//--------------------------------------------------------------------------------------------
// [SECTION] Run state and options
//--------------------------------------------------------------------------------------------
namespace {

// Settings made from outside, kept apart from Run so that they survive the start of a new run.
// ResetOptions brings back the defaults.
struct Options {
    int64_t frameLimit = -1;
    // First above last is an empty range: by default no frame is hidden.
    int64_t hiddenFirst = 1, hiddenLast = 0;  // frames the window counts as minimised
    // A multimap, so one frame may be written to several files.
    std::multimap<int64_t, std::string> screenshots;
    bool seedFixed = false;
    uint32_t seed = 0;
    std::vector<InputEvent> script;  // sorted by segment and frame, in the written order within a frame
    std::string soundLogPath;
    bool keepSoundCalls = true;
};

// Everything that changes while a run goes on. StartRun replaces it whole, so keys, touches or
// reports set before Init are lost.
struct Run {
    int64_t frame = 0;  // frames presented
    uint8_t keys[256] = {};
    std::vector<Touch> touches;
    int32_t nextTouchId = 0;
    std::vector<int32_t> tapsToLift;  // touch ids of taps, lifted in the next frame
    std::vector<int32_t> pressesToLift;
    size_t scriptPos = 0;
    int64_t segmentStart = 0;  // the frame in which the last `wait bet` ended
    bool inBetPhase = false;   // the game's last report
    bool waitsForPlayer = false;
    int64_t betPhases = 0;     // bet phases begun
    // The value of betPhases when the last wait ended; a wait needs a later bet phase than this
    // one.
    int64_t betPhasesWaited = 0;
    bool closed = false;
    std::vector<SoundCall> sounds;
    FILE* soundLog = nullptr;
};

Options& Opt() {
    static Options options;
    return options;
}

Run& CurrentRun() {
    static Run run;
    return run;
}

// The old log must be closed before the assignment, which overwrites its pointer. A log that
// cannot be opened is reported, and the run goes on without it.
void StartRun() {
    Run& r = CurrentRun();
    if (r.soundLog) std::fclose(r.soundLog);
    r = Run{};
    if (!Opt().soundLogPath.empty()) {
        r.soundLog = std::fopen(Opt().soundLogPath.c_str(), "w");
        if (!r.soundLog) {
            std::fprintf(stderr, _("pachislot-headless: cannot write the sound log %s\n"),
                         Opt().soundLogPath.c_str());
        }
    }
}

// Called by both Shutdown and the destructor; the null pointer makes the second call do nothing.
// The frame count and the sound calls stay readable until the next StartRun.
void EndRun() {
    Run& r = CurrentRun();
    if (r.soundLog) std::fclose(r.soundLog);
    r.soundLog = nullptr;
}

}  // namespace

void ResetOptions() { Opt() = Options{}; }
// With a limit of 3, frames 0, 1 and 2 are played and the next ProcessMessages returns false. Any
// negative number means no limit.
void SetFrameLimit(int64_t frames) { Opt().frameLimit = frames < 0 ? -1 : frames; }

// Both ends count: 10 and 12 hide three frames.
void SetHiddenFrames(int64_t first, int64_t last) {
    Opt().hiddenFirst = first;
    Opt().hiddenLast = last;
}
void AddScreenshot(int64_t frame, const std::string& path) { Opt().screenshots.emplace(frame, path); }

void SetSeed(uint32_t seed) {
    Opt().seedFixed = true;
    Opt().seed = seed;
}

// Replaces the script only when the whole text parses. ApplyScript walks the list once from front
// to back, so it depends on this order, and the stable sort keeps events of one frame as they were
// written.
bool SetInputScript(const std::string& text, std::string* error) {
    std::vector<InputEvent> events;
    if (!ParseInputScript(text, &events, error)) return false;
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) {
                         return a.segment != b.segment ? a.segment < b.segment : a.frame < b.frame;
                     });
    Opt().script = std::move(events);
    return true;
}

// The file is read as raw bytes; a carriage return at a line's end counts as white space for the
// parser.
bool LoadInputScript(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string lineError;
    if (!SetInputScript(text.str(), &lineError)) {
        if (error) *error = path + ": " + lineError;
        return false;
    }
    return true;
}

void SetSoundLogFile(const std::string& path) { Opt().soundLogPath = path; }
void SetKeepSoundCalls(bool keep) { Opt().keepSoundCalls = keep; }

// Codes outside the table are ignored. The key stays as set until another call or a script event
// changes it.
void SetKey(int32_t code, bool down) {
    if (code >= 0 && code < 256) CurrentRun().keys[code] = down ? 0x80 : 0;
}

// Replaces the whole list, including touches the script has put there.
void SetTouches(const std::vector<Touch>& touches) { CurrentRun().touches = touches; }

// Refers to the live list, which grows with later calls and is emptied by StartRun.
const std::vector<SoundCall>& SoundCalls() { return CurrentRun().sounds; }

// Fields are frame, milliseconds, operation, handle, index and value, parted by spaces. A negative
// index becomes "-", so frame 60 with handle 3, index -1 and value 255 ends in "3 - 255".
std::string FormatSoundCall(const SoundCall& c) {
    return std::to_string(c.frame) + " " + std::to_string(c.timeMs) + " " + c.op + " " +
           std::to_string(c.handle) + " " + (c.indexNo < 0 ? "-" : std::to_string(c.indexNo)) + " " +
           std::to_string(c.value);
}

int64_t FrameCount() { return CurrentRun().frame; }

// Counts a bet phase on the change from outside to inside, so reporting the same phase on many
// frames counts it once. ApplyScript reads these fields to decide when a wait ends.
void ReportBetPhase(bool inBetPhase, bool waitsForPlayer) {
    Run& r = CurrentRun();
    if (inBetPhase && !r.inBetPhase) ++r.betPhases;
    r.inBetPhase = inBetPhase;
    r.waitsForPlayer = inBetPhase && waitsForPlayer;
}

}  // namespace kit::headless

//--------------------------------------------------------------------------------------------
// [SECTION] HeadlessBackend
//--------------------------------------------------------------------------------------------
namespace kit::detail {
namespace {

using namespace kit::headless;

// Runs one frame as ProcessMessages, the game's own work, then Present or SkipPresent, which both
// close the frame through EndFrame. The state sits in CurrentRun rather than in the object, so the
// free functions above can steer and inspect it.
class HeadlessBackend : public IBackend {
public:
    ~HeadlessBackend() override { EndRun(); }

    bool Init(const WindowConfig& config) override {
        title_ = config.title;
        StartRun();
        return true;
    }

    void Shutdown() override { EndRun(); }

    // Lifting comes before the script, so a press is down for exactly one frame and the same key
    // can be pressed again on the next.
    bool ProcessMessages() override {
        Run& r = CurrentRun();
        LiftLastFrameTaps(r);
        ApplyScript(r);
        const int64_t limit = Opt().frameLimit;
        if (limit >= 0 && r.frame >= limit) r.closed = true;
        return !r.closed;
    }

    // Frames are numbered from 0 and the count rises in EndFrame, so a screenshot of frame 0 is
    // the first picture presented. A failed write is reported and does not stop the run.
    void Present(const Surface& backBuffer) override {
        Run& r = CurrentRun();
        const auto shots = Opt().screenshots.equal_range(r.frame);
        for (auto it = shots.first; it != shots.second; ++it) {
            std::string why;
            if (!WriteScreenshotPng(backBuffer, it->second, &why)) {
                std::fprintf(stderr, _("pachislot-headless: cannot write the screenshot %s (%s)\n"),
                             it->second.c_str(), why.c_str());
            }
        }
        EndFrame(r);
    }

    // A frame not shown is a frame of the virtual clock all the same: the script, the sounds and
    // the loads advance exactly as for a frame shown, so a run gives the same game either way.
    void SkipPresent() override { EndFrame(CurrentRun()); }

    bool ClockIsVirtual() override { return true; }

    bool WindowHidden() override {
        const int64_t frame = CurrentRun().frame;
        return frame >= Opt().hiddenFirst && frame <= Opt().hiddenLast;
    }

    // SkipPresent writes no screenshots, so a frame that has one must go through Present.
    bool FrameWatched() override { return Opt().screenshots.count(CurrentRun().frame) != 0; }

    void EndFrame(Run& r) {
        MixAudio(scratch_, kFramesPerVideoFrame);  // sounds advance in virtual time
        // Background loads finish within the frame that started them, so a scripted run sees the
        // same frames every time: the loading screen shows for one frame, not for however long
        // the loader thread happened to take.
        WaitForLoads();
        // Raised last, so that the clock keeps the ending frame's time while sounds are mixed and
        // loads finish.
        ++r.frame;
    }

    // Worked out from the frame count each time, so rounding does not add up: frames 1, 2 and 3
    // give 16, 33 and 50 ms.
    int64_t NowMs() override { return FrameTimeMs(CurrentRun().frame); }

    bool GetKeys(uint8_t keys[256]) override {
        std::copy(std::begin(CurrentRun().keys), std::end(CurrentRun().keys), keys);
        return true;
    }

    std::vector<TouchPoint> GetTouches() override {
        std::vector<TouchPoint> points;
        for (const Touch& t : CurrentRun().touches) points.push_back({t.x, t.y, t.id, 0});
        return points;
    }

    void SetTitle(const std::string& title) override { title_ = title; }

    // Without a fixed seed two runs of one script may draw different random numbers.
    uint32_t RandomSeed() override {
        if (Opt().seedFixed) return Opt().seed;
        std::random_device rd;
        return rd();
    }

    void OnSoundCall(const char* op, int32_t handle, int32_t indexNo, int32_t value) override {
        Run& r = CurrentRun();
        SoundCall call{r.frame, FrameTimeMs(r.frame), op ? op : "", handle, indexNo, value};
        if (r.soundLog) {
            std::fprintf(r.soundLog, "%s\n", FormatSoundCall(call).c_str());
            // Flushed line by line, so the log is complete up to the last call even if the program
            // dies.
            std::fflush(r.soundLog);
        }
        // Comes after the log line because the move empties the call. The list grows for the whole
        // run unless keeping is switched off.
        if (Opt().keepSoundCalls) r.sounds.push_back(std::move(call));
    }

private:
    static constexpr int32_t kFramesPerVideoFrame = kMixRate / 60;  // 800

    static void LiftLastFrameTaps(Run& r) {
        // The key goes up even if a "down" event was holding it as well.
        for (int32_t code : r.pressesToLift) r.keys[code] = 0;
        r.pressesToLift.clear();
        for (int32_t id : r.tapsToLift) {
            // Removes by id, so other touches stay; a tap already cleared by "release" is simply
            // not found.
            std::erase_if(r.touches, [id](const Touch& t) { return t.id == id; });
        }
        r.tapsToLift.clear();
    }

    // Applies the events that are due, in order, and stops at the first one that is not. Event
    // frames count from segmentStart: if a wait ends in frame 130, "+5" falls on frame 135.
    static void ApplyScript(Run& r) {
        const std::vector<InputEvent>& script = Opt().script;
        while (r.scriptPos < script.size() && r.segmentStart + script[r.scriptPos].frame <= r.frame) {
            const InputEvent& e = script[r.scriptPos];
            if (e.op == InputOp::WaitBet) {
                // Returning leaves scriptPos on the wait, so it is tried again next frame and
                // holds back all that follows. The second test lets one bet phase end no more than
                // one wait: two waits in a row need two phases.
                if (!r.waitsForPlayer || r.betPhases == r.betPhasesWaited) return;
                r.betPhasesWaited = r.betPhases;
                r.segmentStart = r.frame;
                ++r.scriptPos;
                // Goes on in the same frame, so a "+0" event after the wait takes effect at once.
                continue;
            }
            ++r.scriptPos;
            switch (e.op) {
                case InputOp::Down:
                    r.keys[e.key] = 0x80;
                    break;
                case InputOp::Up:
                    r.keys[e.key] = 0;
                    break;
                case InputOp::Press:
                    r.keys[e.key] = 0x80;
                    r.pressesToLift.push_back(e.key);
                    break;
                case InputOp::Touch:
                    r.touches.push_back({e.x, e.y, r.nextTouchId++});
                    break;
                case InputOp::Tap:
                    // The id is stored for lifting and used up in the next line, so later touches
                    // get a fresh one.
                    r.touches.push_back({e.x, e.y, r.nextTouchId});
                    r.tapsToLift.push_back(r.nextTouchId++);
                    break;
                case InputOp::Release:
                    r.touches.clear();
                    break;
                case InputOp::Close:
                    // Stays set for the rest of the run; other events due in this frame are still
                    // applied.
                    r.closed = true;
                    break;
                case InputOp::WaitBet:
                    break;
            }
        }
    }

    std::string title_;
    // Two floats per sample frame, for left and right.
    float scratch_[kFramesPerVideoFrame * 2] = {};
};

}  // namespace

std::unique_ptr<IBackend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace kit::detail
