// The size of an X11 window as the X server has it (see backend_sdl.h). Kept apart from the
// backend so that Xlib's macros (None, Bool, Status) stay out of every other file.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/backend_sdl.h"

namespace kit::detail {

bool QueryX11WindowSize(SDL_Window* window, int* width, int* height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return false;
    if (attributes.width <= 0 || attributes.height <= 0) return false;
    *width = attributes.width;
    *height = attributes.height;
    return true;
}

}  // namespace kit::detail
