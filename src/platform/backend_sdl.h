// backend_sdl.h: the pure parts of the window backend, kept apart from SDL's window and event
// handling so that tests can check them without a display.
//
// Coordinates: a window point is measured in window pixels with pixel i covering [i, i + 1);
// a mouse position (whole pixels) is passed as its pixel centre (x + 0.5). The back buffer is
// shown letterboxed: the largest rectangle of its aspect ratio that fits the window, centred,
// with black bars left and right (a wide window) or above and below (a tall window).
#pragma once

#include <cstdint>
#include <span>

struct SDL_Window;

namespace kit::detail {

// Where the back buffer lands inside a window, in window pixels.
struct Letterbox {
    int32_t x = 0, y = 0;  // top-left corner of the picture
    int32_t w = 0, h = 0;  // its size (0 when the window has no area)
};

// The letterbox of a bufferW x bufferH back buffer in a windowW x windowH window.
Letterbox ComputeLetterbox(int32_t windowW, int32_t windowH, int32_t bufferW, int32_t bufferH);

// The back-buffer pixel under a window point. False (outputs untouched) when the point lies in a
// bar or outside the window: such points are not reported as touches, so that a finger on the
// black bar below the picture does not land in the game's lower touch regions.
bool WindowToBackBuffer(const Letterbox& box, int32_t bufferW, int32_t bufferH, double windowX,
                        double windowY, int32_t* bufferX, int32_t* bufferY);

// The size of the window as the X server has it (x11_window.cpp); false, outputs untouched, when
// the window is not an X11 one. On an X server without a window manager a switch to or from full
// screen leaves the window as it was, but SDL takes the new size as given: SDL's own idea of the
// size then draws the picture for the wrong size, cropped to the window's corner.
bool QueryX11WindowSize(SDL_Window* window, int* width, int* height);

// The DirectInput scan code (kit::KeyCode) of an SDL scan code, 0 for keys the kit does not map.
int32_t DirectInputKeyFromScancode(int32_t sdlScancode);

// The key a button of a game controller presses (SDL's standard controller mapping, an
// SDL_GameControllerButton), 0 for buttons without one:
//   A: Up (bet, then the lever)   X, Y, B: stop the left, centre, right reel
//   left shoulder: 3 (bet the maximum)   right shoulder: Up (the lever)
//   Start: M (the menu)   Back: Escape   d-pad: the arrow keys (page control in the menu)
int32_t DirectInputKeyFromGamepadButton(int32_t sdlButton);

// A rectangle of screen pixels.
struct ScreenRect {
    int32_t x = 0, y = 0, w = 0, h = 0;
};
// The window manager's frame round a window's inside (title bar on top), in pixels.
struct FrameBorders {
    int32_t top = 0, left = 0, bottom = 0, right = 0;
};

// The inside of a first window of width x height that fits the work area together with its
// frame: shrunk keeping its shape when it would not fit, and centred with its frame.
ScreenRect FitWindowToWorkArea(int32_t width, int32_t height, const ScreenRect& workArea,
                               const FrameBorders& borders);

// Where a window opens under a window manager. X11 window managers put a new window's frame, not
// its inside, at the place it asks for (the gravity SDL's windows get), so the window asks for
// its inside's place less the frame: SDL_SetWindowPosition, which takes the inside, does that
// subtraction itself once it knows the frame.
struct WindowRequest {
    ScreenRect inside;               // the window's inside
    int32_t frameX = 0, frameY = 0;  // its frame's top-left corner: the place asked for
};

// The place of a window whose inside was left at `remembered` (width or height 0: never placed;
// a first window is width x height), given every screen's work area (the first one the primary
// screen's) and the frame the window manager gives it (all 0 without one):
//  - a window whose frame lies wholly inside one work area opens exactly where it was left;
//  - a window partly off every work area moves into the one that holds most of it, by the
//    shortest way, shrunk (keeping its shape) when it would not fit there with its frame;
//  - a first window, or one wholly off every screen, is fitted with its frame into the primary
//    work area and centred there (FitWindowToWorkArea).
// Without any work area the window keeps its remembered place (or opens at 0, 0).
WindowRequest PlaceWindow(const ScreenRect& remembered, int32_t width, int32_t height,
                          std::span<const ScreenRect> workAreas, const FrameBorders& frame);

// Asks the window manager for the frame it will give `window` before it is shown
// (_NET_REQUEST_FRAME_EXTENTS, x11_window.cpp). False when there is nothing to wait for: not an
// X11 window, no window manager, or one that does not answer such requests.
bool RequestX11FrameExtents(SDL_Window* window);
// The frame the window manager gives `window` (_NET_FRAME_EXTENTS); false while it has not said.
bool QueryX11FrameExtents(SDL_Window* window, FrameBorders* frame);

}  // namespace kit::detail
