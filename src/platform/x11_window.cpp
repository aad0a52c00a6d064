// What the X server and its window manager say of an X11 window (see backend_sdl.h). Kept apart
// from the backend so that Xlib's macros (None, Bool, Status) stay out of every other file.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/backend_sdl.h"

namespace kit::detail {
namespace {

struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

bool GetX11Window(SDL_Window* window, X11Window* out) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    out->display = info.info.x11.display;
    out->window = info.info.x11.window;
    return out->display != nullptr && out->window != 0;
}

// Up to `count` 32-bit items of a property (XGetWindowProperty hands them over as longs); the
// number read, 0 when the window has no such property of that type.
unsigned long ReadProperty(Display* display, Window window, const char* name, Atom type, long* items,
                           unsigned long count) {
    Atom actualType = 0;
    int format = 0;
    unsigned long got = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0 || XGetWindowProperty(display, window, atom, 0, long(count), False, type, &actualType, &format,
                                        &got, &after, &data) != Success) {
        return 0;
    }
    unsigned long n = 0;
    if (data && actualType == type && format == 32) {
        const long* values = reinterpret_cast<const long*>(data);
        for (; n < got && n < count; ++n) items[n] = values[n];
    }
    if (data) XFree(data);
    return n;
}

// A window manager runs (it names its check window on the root) and says it answers requests
// for a window's frame.
bool ManagerAnswersFrameRequests(Display* display) {
    const Window root = DefaultRootWindow(display);
    long check = 0;
    if (ReadProperty(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &check, 1) != 1 || check == 0) return false;
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", True);
    if (request == 0) return false;
    long supported[1024];
    const unsigned long n = ReadProperty(display, root, "_NET_SUPPORTED", XA_ATOM, supported, 1024);
    for (unsigned long i = 0; i < n; ++i) {
        if (Atom(supported[i]) == request) return true;
    }
    return false;
}

}  // namespace

bool QueryX11WindowSize(SDL_Window* window, int* width, int* height) {
    X11Window x;
    if (!GetX11Window(window, &x)) return false;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x.display, x.window, &attributes) == 0) return false;
    if (attributes.width <= 0 || attributes.height <= 0) return false;
    *width = attributes.width;
    *height = attributes.height;
    return true;
}

bool RequestX11FrameExtents(SDL_Window* window) {
    X11Window x;
    if (!GetX11Window(window, &x) || !ManagerAnswersFrameRequests(x.display)) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = x.window;
    event.xclient.message_type = XInternAtom(x.display, "_NET_REQUEST_FRAME_EXTENTS", False);
    event.xclient.format = 32;
    if (XSendEvent(x.display, DefaultRootWindow(x.display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event) == 0)
        return false;
    XFlush(x.display);
    return true;
}

bool QueryX11FrameExtents(SDL_Window* window, FrameBorders* frame) {
    X11Window x;
    long extents[4] = {};  // left, right, top, bottom
    if (!GetX11Window(window, &x) || ReadProperty(x.display, x.window, "_NET_FRAME_EXTENTS", XA_CARDINAL, extents, 4) != 4)
        return false;
    *frame = {int32_t(extents[2]), int32_t(extents[0]), int32_t(extents[3]), int32_t(extents[1])};
    return true;
}

}  // namespace kit::detail
