// platform/sdl/SdlDesktop.cpp — the primary monitor from X11, and the window over it.

// The X11 parts of SDL's window-system information are declared only when
// this is set; the library itself is built with X11.
#define SDL_VIDEO_DRIVER_X11 1

#include "platform/sdl/SdlDesktop.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>

#include <algorithm>

namespace skyrend::platform {

namespace {

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

// The primary monitor: the first Xinerama head (a server that also speaks
// RandR lists the primary output first), kept inside the root window. A
// desktop of one monitor is the whole root window: a nested server's lone
// head can keep its first size after the desktop has changed.
Area PrimaryMonitor(Display* display, const XWindowAttributes& root) {
    Area area{0, 0, root.width, root.height};
    int events = 0, errors = 0, count = 0;
    if (!XineramaQueryExtension(display, &events, &errors) || !XineramaIsActive(display)) return area;
    XineramaScreenInfo* heads = XineramaQueryScreens(display, &count);
    if (heads && count > 1) {
        const int left = std::max<int>(heads[0].x_org, 0), top = std::max<int>(heads[0].y_org, 0);
        const int right = std::min(heads[0].x_org + heads[0].width, root.width);
        const int bottom = std::min(heads[0].y_org + heads[0].height, root.height);
        if (right > left && bottom > top) area = {left, top, right - left, bottom - top};
    }
    if (heads) XFree(heads);
    return area;
}

}  // namespace

bool CoverDesktop(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    XWindowAttributes root{}, own{};
    if (!XGetWindowAttributes(display, DefaultRootWindow(display), &root) ||
        !XGetWindowAttributes(display, info.info.x11.window, &own))
        return false;
    const Area monitor = PrimaryMonitor(display, root);
    // The window's place on the root window, whoever's frame it sits in.
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, info.info.x11.window, root.root, 0, 0, &x, &y, &child);
    if (x == monitor.x && y == monitor.y && own.width == monitor.width && own.height == monitor.height) return false;
    XMoveResizeWindow(display, info.info.x11.window, monitor.x, monitor.y, static_cast<unsigned>(monitor.width),
                      static_cast<unsigned>(monitor.height));
    XFlush(display);
    return true;
}

}  // namespace skyrend::platform
