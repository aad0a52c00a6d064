// headless.h: the headless backend's controls, for the pachislot-headless driver and for tests.
//
// A headless run has no window. Its clock is virtual: frame k (counted from 0, one frame per
// PresentFrame) starts at floor(k * 1000 / 60) ms. Input comes from a script or is set directly;
// screenshots of the back buffer are written as PNG files at chosen frames; every sound call is
// recorded (unless switched off), with the IndexNo of the sound it was made for. Select it with kit::SelectBackend(kit::Backend::Headless) before kit::KitInit.
//
// Options are set before KitInit and stay until ResetOptions. KitInit starts a run afresh: frame
// 0, no keys down, no touches, an empty sound record, the script from its first line. The record
// of the last run stays readable after KitEnd.
//
// Input script: one event per line, `<frame> <op> [arguments]`; '#' starts a comment; blank lines
// are skipped. The frame is a number, or `+N` for N frames after the previous line's frame.
// Events of frame k are applied before frame k's input is read.
//   <frame> down KEY      key goes down (held until `up`)
//   <frame> up KEY        key goes up
//   <frame> press KEY     down in that frame, up in the next
//   <frame> touch X Y     a touch point at back-buffer pixel (X, Y), held until `release`
//   <frame> tap X Y       a touch point for that frame only
//   <frame> release       every held touch point goes away
//   <frame> close         the window is closed: ProcessWindowMessages reports it from that frame
//   <frame> wait bet      from that frame on, the script waits until the game is in a bet phase
//                         that waits for the player (a bet, or in a replay the lever) and that no
//                         earlier `wait bet` has waited for (the game says so through
//                         ReportBetPhase); the lines after it are then due
//                         counted from the frame in which the wait ended, so they must be
//                         relative (`+N`), and a wait may not come before an earlier line's frame.
//                         A wait that never ends holds the rest of the script back for good.
// KEY is a name (ESCAPE, 1, Q, SPACE, RETURN, LEFT, LSHIFT, F5, NUMPAD0, ...; any case) or a
// DirectInput code written in hexadecimal with 0x (0xCB).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit::headless {

//--------------------------------------------------------------------------------------------
// Clock
//--------------------------------------------------------------------------------------------
int64_t FrameTimeMs(int64_t frame);  // floor(frame * 1000 / 60)

//--------------------------------------------------------------------------------------------
// Input script
//--------------------------------------------------------------------------------------------
enum class InputOp { Down, Up, Press, Touch, Tap, Release, Close, WaitBet };

struct InputEvent {
    int64_t frame = 0;     // counted from the end of the last `wait bet` before it (0 before any)
    int32_t segment = 0;   // how many `wait bet` lines come before it
    InputOp op = InputOp::Down;
    int32_t key = 0;       // Down, Up, Press: the DirectInput code
    int32_t x = 0, y = 0;  // Touch, Tap: back-buffer pixels
};

// Parses a script into its events, one per line in the order written. On a bad line: false, and
// `error` (when given) says "line N: ..." of the first one.
bool ParseInputScript(const std::string& text, std::vector<InputEvent>* events, std::string* error);
// The DirectInput code of a key name or 0x code; -1 when unknown.
int32_t KeyCodeFromName(const std::string& name);

//--------------------------------------------------------------------------------------------
// Options (before KitInit)
//--------------------------------------------------------------------------------------------
// No frame limit, no screenshots, a random seed, no script, no sound log.
void ResetOptions();
// ProcessWindowMessages reports a closed window once this many frames were presented; -1: never.
void SetFrameLimit(int64_t frames);
// The window counts as minimised for frames first to last (inclusive; frames counted as for
// screenshots); a screenshot asked for one of them is still taken. first > last: never.
void SetHiddenFrames(int64_t first, int64_t last);
// A PNG of the back buffer as frame `frame` is presented; several may be asked for.
void AddScreenshot(int64_t frame, const std::string& path);
// GetRandomSeed returns this.
void SetSeed(uint32_t seed);
// Replaces the input script; false (script unchanged) on a bad line.
bool SetInputScript(const std::string& text, std::string* error);
bool LoadInputScript(const std::string& path, std::string* error);
// Each sound call is also written to this file as one line; "" = none.
void SetSoundLogFile(const std::string& path);
// Whether SoundCalls() keeps every call of the run (the default). A long run (hours of play)
// turns it off: the record grows with every call.
void SetKeepSoundCalls(bool keep);

//--------------------------------------------------------------------------------------------
// Direct input, for unit tests: takes effect for the next ProcessWindowMessages
//--------------------------------------------------------------------------------------------
struct Touch {
    int32_t x, y, id;
};
void SetKey(int32_t code, bool down);
void SetTouches(const std::vector<Touch>& touches);

//--------------------------------------------------------------------------------------------
// What the game says, for `wait bet`
//--------------------------------------------------------------------------------------------
// The game calls it once per frame after its update: whether a bet phase is under way, and
// whether it waits for the player's key now. A bet phase begins where `inBetPhase` turns true.
void ReportBetPhase(bool inBetPhase, bool waitsForPlayer);

//--------------------------------------------------------------------------------------------
// What the run did
//--------------------------------------------------------------------------------------------
struct SoundCall {
    int64_t frame = 0;   // the frame being built when the call was made
    int64_t timeMs = 0;  // its virtual time
    std::string op;      // "play", "stop", "volume", "pan", "loopStart", ...
    int32_t handle = 0;
    int32_t indexNo = -1;  // the sound's IndexNo as the caller named it (SetSoundCallIndexNo); -1: none
    int32_t value = 0;
};
const std::vector<SoundCall>& SoundCalls();  // empty when not kept
// The sound log's line: "<frame> <timeMs> <op> <handle> <indexNo> <value>", "-" for no indexNo.
std::string FormatSoundCall(const SoundCall& call);
int64_t FrameCount();        // frames presented since KitInit

}  // namespace kit::headless
