// kit.h: the platform layer. Every folder outside src/platform reaches the window, drawing,
// text, sound, input, files, background loading and the error log only through this header.
//
// Rules callers rely on:
//  - Handles are int32. -1 means failure or "none"; FileOpen alone returns 0 on failure.
//  - Every operation given a bad handle (never issued, released, of the wrong kind or still
//    loading where it must be ready) returns -1 and does nothing.
//  - Strings are UTF-8. Colours are 0xRRGGBB. Positions are pixels of the current draw target.
//  - One thread: call everything from the thread that called KitInit. Background loads run on
//    the kit's own worker; their handles are usable once IsHandleLoading says 0.
//  - Pictures and screens share one handle space: a screen can be drawn like a picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit_blend_modes.h"
#include "platform/kit_keys.h"

namespace kit {

//--------------------------------------------------------------------------------------------
// Types and constants
//--------------------------------------------------------------------------------------------
constexpr int32_t kBackBuffer = -2;  // SetDrawTarget: the back buffer
constexpr int32_t kMaxImageSide = 16384;  // pixels: no picture or screen is wider or taller

// SetBlendMode codes and BlendImages types (the lists, with what each mode does, are in
// kit_blend_modes.h).
enum BlendMode : int32_t {
#define KIT_BLEND_MODE_ENUMERATOR(name, code, word, family, pixel, pma) kBlend##name = code,
    KIT_ENUMERATE_BLEND_MODES(KIT_BLEND_MODE_ENUMERATOR)
#undef KIT_BLEND_MODE_ENUMERATOR
};

enum BlendImagesType : int32_t {    // separable blend functions
#define KIT_IMAGE_FILTER_ENUMERATOR(name, code, word, channel) kFilter##name = code,
    KIT_ENUMERATE_IMAGE_FILTERS(KIT_IMAGE_FILTER_ENUMERATOR)
#undef KIT_IMAGE_FILTER_ENUMERATOR
};

// A SetBlendMode code of the list.
constexpr bool IsBlendMode(int32_t code) {
#define KIT_BLEND_MODE_IS(name, code_, word, family, pixel, pma) code == code_ ||
    return KIT_ENUMERATE_BLEND_MODES(KIT_BLEND_MODE_IS) false;
#undef KIT_BLEND_MODE_IS
}
// The scanline loop a mode runs (see kit_blend_modes.h).
enum class BlendFamily : int32_t { Copy, Over, Add, Sub };
constexpr BlendFamily BlendFamilyOf(int32_t code) {
#define KIT_BLEND_MODE_FAMILY(name, code_, word, family, pixel, pma) \
    if (code == code_) return BlendFamily::family;
    KIT_ENUMERATE_BLEND_MODES(KIT_BLEND_MODE_FAMILY)
#undef KIT_BLEND_MODE_FAMILY
    return BlendFamily::Copy;
}
// A mode that adds light to the target or takes it away: with nothing to add (brightness 0) it
// leaves the target as it is.
constexpr bool IsAdditiveBlend(int32_t code) {
    return BlendFamilyOf(code) == BlendFamily::Add || BlendFamilyOf(code) == BlendFamily::Sub;
}
// A mode for pictures whose colours are premultiplied by their alpha.
constexpr bool IsPremultipliedBlend(int32_t code) {
#define KIT_BLEND_MODE_PMA(name, code_, word, family, pixel, pma) (code == code_ && (pma)) ||
    return KIT_ENUMERATE_BLEND_MODES(KIT_BLEND_MODE_PMA) false;
#undef KIT_BLEND_MODE_PMA
}

namespace blend_list_checks {
constexpr int32_t kModeCodes[] = {
#define KIT_BLEND_MODE_CODE(name, code, word, family, pixel, pma) code,
    KIT_ENUMERATE_BLEND_MODES(KIT_BLEND_MODE_CODE)
#undef KIT_BLEND_MODE_CODE
};
constexpr int32_t kFilterCodes[] = {
#define KIT_IMAGE_FILTER_CODE(name, code, word, channel) code,
    KIT_ENUMERATE_IMAGE_FILTERS(KIT_IMAGE_FILTER_CODE)
#undef KIT_IMAGE_FILTER_CODE
};
constexpr const char* kWords[] = {
#define KIT_BLEND_WORD(name, code, word, ...) word,
    KIT_ENUMERATE_BLEND_MODES(KIT_BLEND_WORD) KIT_ENUMERATE_IMAGE_FILTERS(KIT_BLEND_WORD)
#undef KIT_BLEND_WORD
};
template <typename T, size_t N>
constexpr bool AllDifferent(const T (&v)[N], bool (*same)(T, T)) {
    for (size_t i = 0; i < N; ++i)
        for (size_t j = i + 1; j < N; ++j)
            if (same(v[i], v[j])) return false;
    return true;
}
constexpr bool SameCode(int32_t a, int32_t b) { return a == b; }
constexpr bool SameWord(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}
static_assert(AllDifferent(kModeCodes, SameCode), "two blend modes share a code in kit_blend_modes.h");
static_assert(AllDifferent(kFilterCodes, SameCode), "two image filters share a code in kit_blend_modes.h");
static_assert(AllDifferent(kWords, SameWord), "two blends share a script word in kit_blend_modes.h");
}  // namespace blend_list_checks

enum ScaleFilter : int32_t { kFilterNearest = 0, kFilterBilinear = 1 };

enum PlayType : int32_t { kPlayOnce = 1, kPlayLoop = 3 };  // PlaySound

struct Rect { int32_t x1, y1, x2, y2; };  // x2, y2 exclusive

//--------------------------------------------------------------------------------------------
// The player's language (language.cpp): GNU gettext, text domain "pachislot"
//--------------------------------------------------------------------------------------------
// The programs' own texts are English in the source and marked for translation: _("...") where
// a text is used, N_("...") where a table keeps it (whoever shows the row translates it with
// Translate). Texts the machine's data or the game's log lines fix are never marked: they read
// the same in every language.
//
// SetUpLanguage chooses the language of the messages as GNU programs do (LANGUAGE, then LC_ALL,
// LC_MESSAGES, LANG) and reads the translations from `localeDir`
// (<localeDir>/<language>/LC_MESSAGES/pachislot.mo), as UTF-8 whatever the locale's character
// set. Only the messages' category is set: numbers are written and read the C way in every
// language. A language whose locale is not installed still gets its messages. Until it is called
// (the tests), and for a text without a translation, Translate returns the English; "" stays "".
void SetUpLanguage(const std::string& localeDir);
// The browser build's form: `language` is the page's ("ja", "en-GB", ...).
void SetUpLanguageAs(const std::string& localeDir, const std::string& language);
const char* Translate(const char* english) __attribute__((format_arg(1)));
// The form for `n` of a text with a plural ("%d game" / "%d games").
const char* TranslatePlural(const char* one, const char* many, unsigned long n)
    __attribute__((format_arg(1), format_arg(2)));
// A message put together the printf way, so that a translation may order its parts:
// Format(_("%s takes no value"), name).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

//--------------------------------------------------------------------------------------------
// Window, frame and time (kit_window.cpp and the backends)
//--------------------------------------------------------------------------------------------
enum class Backend : int32_t { Window = 0, Headless = 1 };
int32_t SelectBackend(Backend backend);                                 // before KitInit; Window is the default
int32_t SetStringEncoding(int32_t codePage);                            // 65001 = UTF-8, the only encoding used
int32_t SetRunInBackground(int32_t flag);                               // keep running while the window is inactive
int32_t SetScreenMode(int32_t width, int32_t height, int32_t colourBits, int32_t refreshRate);  // back buffer size; -1 if unsupported
int32_t SetWindowed(int32_t flag);                                      // 1: a window, 0: full screen
int32_t SetMultisampling(int32_t samples, int32_t quality);            // accepted; the software compositor draws without it
int32_t SetWindowScale(double xRate, double yRate = -1.0);              // window size / back buffer size; y -1 = same as x
// Before KitInit: where the window opens, its inside in screen pixels (a place off every screen
// is ignored); width or height 0: centred, at the scaled size fitted to the screen's work area.
int32_t SetWindowPlacement(int32_t x, int32_t y, int32_t width, int32_t height);
// The window's place (its last one out of full screen) and 1 in *fullscreen while it is in full
// screen; before KitInit (and headless) what was configured. Any pointer may be null.
int32_t GetWindowPlacement(int32_t* x, int32_t* y, int32_t* width, int32_t* height, int32_t* fullscreen);
int32_t KitInit();                                                      // 0, or -1 (with one line on stderr) when no window can be made
int32_t KitEnd();                                                       // releases everything the kit holds
int32_t ProcessWindowMessages();                                        // 0, non-zero when the window was closed
int32_t PresentFrame();                                                 // shows the back buffer; paces to 60 Hz
int64_t GetPresentedFrameCount();                                       // frames presented since the program started
int32_t SkipPresent();                                                  // ends a frame unshown: its time passes, nothing is shown or paced
int32_t SetFixedFrameTime(int32_t flag);                                // 1: GetTimeMs advances 1000/60 ms per frame ended; 0: wall clock again
int32_t SetCompositionSkipped(int32_t flag);                            // 1: draws check their arguments and return, changing no pixel
// 1 while the window is minimised or hidden (unmapped): the frame loop then runs the game's
// updates without composing, and ends each frame with PassHiddenFrame.
int32_t IsWindowHidden();
int32_t PassHiddenFrame();                                              // ends a frame unshown, paced to 60 Hz like a shown one
int32_t IsFrameWatched();                                               // 1 when the coming frame must be shown (a headless screenshot of it)
// The game says once per frame, after its update, whether a bet phase is under way and whether
// it waits for the player's key now (the headless input script's `wait bet` waits for it).
int32_t ReportBetPhase(int32_t inBetPhase, int32_t waitsForPlayer);
int32_t ClearDebugText();                                               // clears the on-screen debug text (none is drawn)
// A short note (white on black, three times the default font's size) at the top left of the
// picture for the next `frames` presented frames, drawn over the back buffer as each is presented
// (so screenshots show it); the draw target and draw state are left as they were. A new note
// replaces the old one; "" or frames <= 0 removes it.
int32_t ShowNote(const char* text, int32_t frames);
int32_t SetWindowTitle(const char* text);                               // window caption
int32_t SetDepthTest(int32_t flag);                                     // accepted; nothing is drawn in 3D
int32_t SetDepthWrite(int32_t flag);                                    // accepted; nothing is drawn in 3D
int32_t GetTimeMs();                                                    // milliseconds, 31 bits, wraps to 0
uint32_t GetRandomSeed();                                               // non-deterministic seed (fixed in headless runs)

//--------------------------------------------------------------------------------------------
// Drawing (compositor.cpp): state and operations on the current draw target
//--------------------------------------------------------------------------------------------
int32_t MakeScreen(int32_t width, int32_t height, int32_t alphaFlag);   // off-screen surface; alpha ones start (0,0,0,0)
int32_t SetDrawTarget(int32_t screen);                                  // a screen handle or kBackBuffer
int32_t GetDrawTarget();                                                // the current target handle
int32_t ClearDrawTarget();                                              // whole target to black (transparent on alpha screens)
int32_t ClearDrawTarget(int32_t x1, int32_t y1, int32_t x2, int32_t y2);  // one rectangle of it
int32_t SetScaleFilter(int32_t filter);                                 // kFilterNearest or kFilterBilinear
int32_t SetBlendMode(int32_t mode, int32_t param);                      // a BlendMode code; param clamped to 0-255
int32_t SetDrawBrightness(int32_t red, int32_t green, int32_t blue);    // later draws multiplied by this colour
int32_t GetImageSize(int32_t image, int32_t* width, int32_t* height);  // size of a picture or screen
int32_t DrawImage(int32_t x, int32_t y, int32_t image, int32_t transFlag);  // whole picture; trans: skip alpha-0 pixels
int32_t DrawImagePart(int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t width, int32_t height,
                      int32_t image, int32_t transFlag, int32_t mirrorX = 0, int32_t mirrorY = 0);  // a rectangle of a picture
int32_t DrawImagePartScaled(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t srcX, int32_t srcY,
                            int32_t width, int32_t height, int32_t image, int32_t transFlag);  // stretched into (x1,y1)-(x2,y2)
int32_t DrawImagePartScaledF(float x1, float y1, float x2, float y2, int32_t srcX, int32_t srcY,
                             int32_t width, int32_t height, int32_t image, int32_t transFlag);  // same, fractional corners
int32_t BlendImages(int32_t srcImage, int32_t blendImage, int32_t dstImage, int32_t srcX1, int32_t srcY1,
                    int32_t srcX2, int32_t srcY2, int32_t blendX, int32_t blendY, int32_t dstX, int32_t dstY,
                    int32_t ratio, int32_t type);  // src rect blended with blendImage into dstImage (kBackBuffer allowed)
int32_t DrawRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t fillFlag);  // box, filled or 1-pixel outline
int32_t DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t thickness = 1);  // line

//--------------------------------------------------------------------------------------------
// Text (text.cpp)
//--------------------------------------------------------------------------------------------
int32_t LoadFont(const char* path, int32_t edgeSize);                   // font data file -> font handle
int32_t DrawTextWithFont(int32_t x, int32_t y, const char* text, uint32_t colour, int32_t font,
                         uint32_t edgeColour = 0, int32_t verticalFlag = 0);  // text in a loaded font
int32_t GetTextWidth(const char* text, int32_t length, int32_t font, int32_t verticalFlag = 0);  // pixels; length in bytes
// The program's own screens (the options screen, the key help, the aid marks): as
// DrawTextWithFont and GetTextWidth, but a character the font lacks is drawn from the default
// font's family at the font's size and edge, so that the player's language shows whatever fonts
// a machine brings. Text the machine's show draws keeps to the machine's own fonts.
int32_t DrawScreenText(int32_t x, int32_t y, const char* text, uint32_t colour, int32_t font, uint32_t edgeColour = 0);
int32_t GetScreenTextWidth(const char* text, int32_t length, int32_t font);  // pixels; length in bytes
// A font of a fontconfig family at the size, edge and spacing of `font`, opened at once (the
// key names of those screens are drawn in a proportional face, where O and 0 differ); -1 when
// `font` is bad or the family cannot be opened. Released with ReleaseHandle.
int32_t LoadFontLike(int32_t font, const char* family);
int32_t DrawText(int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t edgeColour = 0);  // default font
int32_t DrawTextFormat(int32_t x, int32_t y, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));                             // default font, printf format
int32_t GetDefaultFontSize();                                           // pixel size of the default font

//--------------------------------------------------------------------------------------------
// Pictures and models (images.cpp)
//--------------------------------------------------------------------------------------------
int32_t LoadImage(const char* path, int32_t flags = 0);                 // PNG, JPEG, BMP or TGA -> picture handle
int32_t LoadPixelImage(const char* path);                               // picture kept for pixel reads
int32_t GetPixel(int32_t pixelImage, int32_t x, int32_t y, int32_t* r, int32_t* g, int32_t* b, int32_t* a);  // channels 0-255
int32_t DeletePixelImage(int32_t pixelImage);                           // releases a pixel image
int32_t LoadModel(const char* path);                                    // a model file, held as bytes
int32_t CopyModel(int32_t model);                                       // a new handle sharing the bytes
int32_t DeleteModel(int32_t model);                                     // releases a model handle

//--------------------------------------------------------------------------------------------
// Sound (sound.cpp, mixer.cpp)
//--------------------------------------------------------------------------------------------
int32_t SetSoundKeepMode(int32_t mode);                                 // 0 decoded, 2 compressed, 3 streamed; 1 counts as 0
int32_t LoadSound(const char* path, int32_t bufferCount = 3, int32_t unused = -1);  // WAV, FLAC, Ogg, MP3 -> sound handle
int32_t CopySound(int32_t sound, int32_t bufferCount = 3);             // new handle sharing the samples, own voices
int32_t PlaySound(int32_t sound, int32_t playType, int32_t fromStart = 1);  // kPlayOnce or kPlayLoop; takes a free voice
int32_t StopSound(int32_t sound);                                       // stops every voice of the handle
int32_t IsSoundPlaying(int32_t sound);                                  // 1 playing, 0 not, -1 bad handle
int32_t SetSoundVolume(int32_t volume, int32_t sound);                 // hundredths of a dB above -100 dB; 10000 = unity
int32_t SetSoundPan(int32_t pan, int32_t sound);                       // -10000 left .. 10000 right, constant power
int32_t SetSoundLoopStart(int32_t ms, int32_t sound);                  // where a looping sound returns to; -1 = its start
// The caller's number for the sound that the sound calls from now on are made for (the game
// gives the IndexNo of the sound in its launch list), written beside the handle in a headless
// run's sound log; -1, the start value, for none. It changes nothing else.
int32_t SetSoundCallIndexNo(int32_t indexNo);                          // 0
// The master volume scales the sum of every sound: percent 0-100 (clamped), 100 leaves it as it
// is, the scale is (percent/100)^2 so that each step sounds about as loud as the last. Mute
// silences the output without stopping any sound. Both may be set before KitInit and stay set.
// Where sounds overlap, the mixer's limiter lowers the sum smoothly instead of clipping it.
int32_t SetMasterVolume(int32_t percent);                              // 0, after clamping to 0-100
int32_t GetMasterVolume();                                              // percent 0-100
int32_t SetMute(bool mute);                                             // 0
bool IsMuted();

//--------------------------------------------------------------------------------------------
// Input (the backends)
//--------------------------------------------------------------------------------------------
int32_t GetKeyboardState(uint8_t keys[256]);                           // byte k non-zero while DirectInput key k is down
int32_t GetTouchCount();                                                // touch points (and the held left mouse button)
int32_t GetTouchPoint(int32_t index, int32_t* x, int32_t* y, int32_t* id, int32_t* device);  // back-buffer pixels


// DirectInput scan codes of the keys (the list is in kit_keys.h)
enum KeyCode : int32_t {
#define KIT_KEY_ENUMERATOR(name, code, sdl, web) KEY_##name = code,
    KIT_ENUMERATE_KEYS(KIT_KEY_ENUMERATOR)
#undef KIT_KEY_ENUMERATOR
};

//--------------------------------------------------------------------------------------------
// Files (files.cpp)
//--------------------------------------------------------------------------------------------
int32_t FileOpen(const char* path, int32_t flags = 0);                 // file handle, 0 on failure (not a regular file, over 1 GiB)
int32_t FileAtEnd(int32_t file);                                        // 1 at the end, 0 before it, -1 bad handle
int32_t FileReadByte(int32_t file);                                     // next byte 0-255; 255 at the end
int32_t FileReadLine(char* buffer, int32_t size, int32_t file);        // one line without CR LF / LF, at most size-1 bytes; length or -1
int32_t FileRead(void* buffer, int32_t size, int32_t file);            // bytes read, or -1
int32_t FileSeek(int32_t file, int64_t offset);                        // from the start; 0 or -1
int64_t FileTell(int32_t file);                                         // position, or -1
std::string FilePath(int32_t file);                                     // the path it was opened with; "" for a bad handle
int64_t FileLength(int32_t file);                                       // bytes of an open file, or -1
int64_t FileSize(const char* path);                                     // bytes; -1 when the file cannot be opened
int32_t FileSync(const char* path);                                     // a written file or a folder to disk (fsync); 0 or -1
int32_t ReleaseHandle(int32_t handle);                                  // any handle kind; 0, or -1 for a bad handle

// Every file the programs read is opened this way (FileOpen, pictures, sounds, fonts, the save
// file, setting.csv, the options file, the authors' tools): without blocking (a fifo would wait
// for a writer for ever) and close-on-exec, then checked to be a regular file before a byte is
// read. What is not one (a fifo, a device, a folder; with kOpenNoFollow a symbolic link as well)
// is refused with a log line naming it (none with kOpenQuiet, for a caller that says it itself),
// errno EINVAL (ELOOP for a link); a missing file is refused without one.
enum OpenFlag : int32_t { kOpenNoFollow = 1, kOpenQuiet = 2 };
int OpenForReading(const char* path, int32_t flags = 0);               // a blocking descriptor, or -1
// The whole file as OpenForReading opens it (at most 1 GiB, as FileOpen); false when it cannot
// be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out, int32_t flags = 0);

// A name copied from an archive or a file into a message, with its control characters written
// as escapes (\n, \r, \t, \xHH; a backslash doubled): a name can then never start a line of
// the log of its own or hide part of the message.
std::string EscapeControls(std::string_view text);

// Every path a machine names (its launch list's entries, the font file of a font data file)
// stays inside the machine folder. `name` is the path as the machine's data writes it, relative
// to `folder` ("" or "." for the working directory): an absolute path, one that climbs out with
// "..", and one that leads out through a symbolic link are refused. One check, used by the game's
// resource table, the font reader and the machine checker.
enum class PathEscape : int32_t { kInside, kAbsolute, kClimbsOut, kLinkOut };
PathEscape CheckMachinePath(const std::string& folder, const std::string& name);
const char* PathEscapeWords(PathEscape escape);  // the reason as the game's log says it; "" inside
// The machine folder the font reader confines relative font files to ("" = the working
// directory, the game's machine folder); the machine checker sets the folder it checks.
void SetMachineFolder(const std::string& folder);
const std::string& MachineFolder();

//--------------------------------------------------------------------------------------------
// Play-data files (playdata_files.cpp): the files the game writes (log.txt, playData.sav,
// setting.csv, the options). None is opened through a symbolic link, and one that is not a
// regular file is refused (errno ELOOP for a link, EINVAL for a fifo, device or folder).
//--------------------------------------------------------------------------------------------
// The temporary of `file` that only this process writes: "<file>.<pid>.tmp".
std::string PlayDataTemporary(const std::string& file);
// Opens an existing play-data file for reading as OpenForReading does, not following a link and
// without a log line; a descriptor, or -1 with errno set.
int PlayDataOpenRead(const std::string& path);
// Makes `path` afresh for writing (a stale one of that name removed first, then O_CREAT |
// O_EXCL, so a link placed there is replaced, never written through); a descriptor or -1.
int PlayDataCreate(const std::string& path);
// Writes `bytes` to `file` atomically: its temporary made afresh, written, synced, renamed over
// `file`, the folder synced. False with *error set to the errno of the step that failed (the
// temporary is removed then).
bool PlayDataWriteAtomically(const std::string& file, const std::string& bytes, int* error);
// Reads a whole play-data file of at most `limit` bytes. False with *error = errno (ENOENT when
// there is none, EFBIG when it is larger).
bool PlayDataReadAll(const std::string& path, std::string* out, int* error, size_t limit = size_t(64) << 20);

//--------------------------------------------------------------------------------------------
// Background loading (loader.cpp)
//--------------------------------------------------------------------------------------------
int32_t SetAsyncLoading(int32_t flag);                                  // while set, loads return at once and finish on a worker
int32_t GetPendingLoadCount();                                          // background loads not yet finished
int32_t IsHandleLoading(int32_t handle);                                // 1 loading, 0 ready, -1 failed or bad

//--------------------------------------------------------------------------------------------
// Error log (log.cpp): log.txt in the play data folder, UTF-8, new each run, echoed to stderr
//--------------------------------------------------------------------------------------------
// The play data folder holds every file the game writes: log.txt, the save file and any other
// file kept for the machine. "" (the default) is the working directory, the machine folder; an
// installed machine writes to a folder in the player's home instead. Set it before KitInit: the
// log opens there at its first entry. GetPlayDataFolder gives "." for ""; its text stays valid
// until the next SetPlayDataFolder.
void SetPlayDataFolder(const char* folder);
const char* GetPlayDataFolder();
// 0: log.txt is not opened (a program refused the play data another one holds writes its
// diagnostics to standard error only); 1, the default: it is. Before the log starts.
void SetLogFileWritten(int32_t flag);
int32_t LogText(const char* text);                                      // one entry, as given; returns -1
int32_t LogFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));  // printf form; returns -1

//--------------------------------------------------------------------------------------------
// Diagnostics (log.cpp): the one path of every message
//--------------------------------------------------------------------------------------------
// Every problem a reader finds in a data file, and every message the game writes, is one
// diagnostic: its place (the file as it was opened, the line), a severity and the text. LogText
// and LogFormat report a diagnostic without a place of its own. The place is attached once,
// where the problem is raised: a reader names it itself (ReportAt), or the innermost
// DiagnosticPlace of the reporting thread lends it to a diagnostic that has none (a script
// reader sets one for each line, the frame's run one for each command).
// log.txt gets "file:line: text" ("file: text" for line 0, the bare text without a file); the
// text itself is kept word for word.
enum class Severity : uint8_t { kError, kWarning };

struct Diagnostic {
    std::string file;  // as opened, e.g. "data/effect/effect.csv"; "" = no file is meant
    int32_t line = 0;  // 1-based; 0 = the whole file
    Severity severity = Severity::kError;
    std::string text;  // without its place and without a line end
};

void Report(Diagnostic diagnostic);
void ReportAt(const std::string& file, int32_t line, const std::string& text,
              Severity severity = Severity::kError);
// printf form of a diagnostic at `line` of the innermost place's file (a reader that set a
// DiagnosticPlace for its file names the line where it finds the problem); returns -1.
int32_t LogFormatAt(int32_t line, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The line log.txt writes for `diagnostic` (without the line feed).
std::string FormatDiagnostic(const Diagnostic& diagnostic);
// The authors' tools' form, as compilers write it: "file:line: error: text" (":line" left out
// for line 0, "file: " for a diagnostic without a file).
std::string FormatWithSeverity(const Diagnostic& diagnostic);

// While it lives, diagnostics without a place of their own take this one (the innermost of
// the thread). Scoped, on the stack. A file given as a named string is borrowed (it must outlive
// the place: the frame's run sets one per command and copies nothing); a temporary is kept.
class DiagnosticPlace {
public:
    DiagnosticPlace(const std::string& file, int32_t line);
    DiagnosticPlace(std::string&& file, int32_t line);
    ~DiagnosticPlace();
    DiagnosticPlace(const DiagnosticPlace&) = delete;
    DiagnosticPlace& operator=(const DiagnosticPlace&) = delete;

    const std::string& file() const { return *file_; }
    int32_t line() const { return line_; }
    // The innermost place of the calling thread; null when there is none.
    static const DiagnosticPlace* Current();

private:
    std::string kept_;
    const std::string* file_;
    int32_t line_;
    DiagnosticPlace* outer_;
};

// While a collector lives, every diagnostic goes to it instead of log.txt and standard error
// (the machine checker, the live reload and the script check take the game's messages this
// way); it may be fed from the loading worker. Collectors nest: the innermost collects, and the
// one outside it collects again once it is gone. Created and destroyed on one thread.
class DiagnosticCollector {
public:
    DiagnosticCollector();
    ~DiagnosticCollector();
    DiagnosticCollector(const DiagnosticCollector&) = delete;
    DiagnosticCollector& operator=(const DiagnosticCollector&) = delete;

    // What was collected since the last call, in the order reported.
    std::vector<Diagnostic> Take();

private:
    struct State;
    std::unique_ptr<State> state_;
    DiagnosticCollector* outer_;
    friend void Report(Diagnostic diagnostic);
};

}  // namespace kit

// The marks of the programs' own texts (see "The player's language" above); xgettext finds them.
#define _(english) ::kit::Translate(english)
#define N_(english) english
